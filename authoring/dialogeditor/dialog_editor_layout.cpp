// Alignment, sizing and spacing of the selection, the z-order (the order of the dialog's object
// list from slot 12 on), and the greyed state of the "Dialog Editor" toolbar's buttons.
#include <algorithm>

#include "authoring/dialogeditor/dialog_editor.h"
#include "authoring/dialogeditor/editor_geometry.h"
#include "authoring/shell/shell_resource_ids.h"
#include "authoring/shell/ztx_app.h"
#include "framework/toolbar_ex.h"

namespace {

// Which buttons the selection leaves usable, by the number of selected objects (0, 1, 2, 3
// or more).
struct ButtonRange {
    // Both ends are included, so the command ids from first to last must be consecutive.
    UINT first, last;
    // Indexed by the selection count, capped at 3. With two objects, aligning and equal sizes are
    // usable, but equal spacing needs a third; moving by one step works for exactly one object.
    bool greyed[4];
};
constexpr ButtonRange ToolbarStates[] = {
    {ID_ALIGN_LEFT, ID_ALIGN_BOTTOM, {true, true, false, false}},
    {ID_ALIGN_VCENTER, ID_ALIGN_HCENTER, {true, false, false, false}},
    {ID_SAME_HSPACE, ID_SAME_VSPACE, {true, true, true, false}},
    {ID_SAME_WIDTH, ID_SAME_SIZE, {true, true, false, false}},
    {ID_TO_FRONT, ID_TO_BACK, {true, false, false, false}},
    {ID_BACKWARD_ONE, ID_FORWARD_ONE, {true, false, true, true}},
};

}  // namespace

// Keeps the selection order. Ids that no longer lead to an object are left out, so the result can
// be shorter than m_arrSelection and must not be indexed in parallel with it.
std::vector<ObjectRecord*> CDialogEditor::SelectedRecords(bool withDialogObject) const
{
    std::vector<ObjectRecord*> records;
    for (size_t i = 0; i < m_arrSelection.size(); ++i) {
        ObjectRecord* object = GetSelectedObject(static_cast<int>(i));
        if (object && (withDialogObject || object->m_type != TypeDialog)) records.push_back(object);
    }
    return records;
}

void CDialogEditor::AlignSelection(int code)
{
    const DialogRecord* dialog = Dialog();
    if (!dialog || m_arrSelection.empty()) return;
    const std::vector<ObjectRecord*> records = SelectedRecords(true);
    // Undo needs the old positions and sizes, so it is saved before the records are written below.
    SaveUndoMoved(records);
    std::vector<RECT> rects;
    // rects runs parallel to records: entry i of one belongs to entry i of the other, and the loop
    // that writes back depends on it.
    for (const ObjectRecord* object : records) {
        RECT r{};
        GetObjectRect(object, r);
        rects.push_back(r);
    }
    const ObjectRecord* self = dialog->DialogObject();
    AlignRects(code, rects, SIZE{self->m_width, self->m_height});
    for (size_t i = 0; i < records.size(); ++i) {
        records[i]->m_x = rects[i].left;
        records[i]->m_y = rects[i].top;
        // Width and height are written as well as the position, because the codes can also change
        // sizes. The right and bottom edges are exclusive: 10 to 110 is a width of 100.
        records[i]->m_width = rects[i].right - rects[i].left;
        records[i]->m_height = rects[i].bottom - rects[i].top;
    }
    RedrawView();
    RefillPropertyBar(false);
    SetModified();
}

// Takes the selected records out of the list (in their list order) and puts them back as one
// block starting at firstSlot, or at the end for -1.
void CDialogEditor::MoveInList(const std::vector<int>& ids, int firstSlot)
{
    DialogRecord* dialog = Dialog();
    auto& list = dialog->m_objects;
    std::vector<std::unique_ptr<ObjectRecord>> moved;
    // Starting after the built-in slots keeps those in place even if one of their ids is selected.
    // Only the owning pointers move, so addresses of records stay valid.
    for (auto it = list.begin() + BuiltInObjectCount; it != list.end();) {
        if (std::find(ids.begin(), ids.end(), (*it)->m_id) != ids.end()) {
            moved.push_back(std::move(*it));
            it = list.erase(it);
        } else {
            ++it;
        }
    }
    // Worked out after the erasures, which invalidate earlier iterators; firstSlot therefore
    // counts in the shortened list.
    const auto at = firstSlot < 0 ? list.end() : list.begin() + firstSlot;
    list.insert(at, std::make_move_iterator(moved.begin()), std::make_move_iterator(moved.end()));
}

void CDialogEditor::BringToFront()
{
    const ObjectRecord* reference = GetSelectedObject(0);
    if (!Dialog() || !reference || reference->m_type == TypeDialog) return;
    MoveInList(m_arrSelection, -1);
    // The previews are rebuilt in the new list order. They must be destroyed first, because
    // CreatePreviewControl skips a record that still has a window.
    DestroyPreviewWindows();
    RecreatePreviews();
    RedrawView();
    SetModified();
}

void CDialogEditor::SendToBack()
{
    const ObjectRecord* reference = GetSelectedObject(0);
    if (!Dialog() || !reference || reference->m_type == TypeDialog) return;
    // The block goes to the first slot after the built-in objects, which have to stay at the head
    // of the list.
    MoveInList(m_arrSelection, BuiltInObjectCount);
    DestroyPreviewWindows();
    RecreatePreviews();
    RedrawView();
    SetModified();
}

// Moves the one selected control just past the next control in the list, stepping over entries
// that are not controls. If none follows, nothing changes and the project is not marked as
// modified.
void CDialogEditor::ForwardOne()
{
    DialogRecord* dialog = Dialog();
    const ObjectRecord* reference = GetSelectedObject(0);
    if (!dialog || m_arrSelection.size() != 1 || !reference || reference->m_type == TypeDialog) return;
    const int slot = m_pProject->FindObjectIndex(m_nDialogId, reference->m_id);
    if (slot < BuiltInObjectCount) return;
    for (int next = slot + 1; next < dialog->ObjectCount(); ++next) {
        if (!IsControlObject(dialog->Slot(next))) continue;
        auto& list = dialog->m_objects;
        // Rotates left by one: with slot 13 and next 15, the entries B, X, C become X, C, B. The
        // entries between keep their order.
        std::rotate(list.begin() + slot, list.begin() + slot + 1, list.begin() + next + 1);
        DestroyPreviewWindows();
        RecreatePreviews();
        RedrawView();
        SetModified();
        return;
    }
}

void CDialogEditor::BackwardOne()
{
    DialogRecord* dialog = Dialog();
    const ObjectRecord* reference = GetSelectedObject(0);
    if (!dialog || m_arrSelection.size() != 1 || !reference || reference->m_type == TypeDialog) return;
    const int slot = m_pProject->FindObjectIndex(m_nDialogId, reference->m_id);
    // A slot at or below the first movable one, or a negative index, leaves the loop without a
    // pass, so no separate check is needed.
    for (int previous = slot - 1; previous >= BuiltInObjectCount; --previous) {
        if (!IsControlObject(dialog->Slot(previous))) continue;
        auto& list = dialog->m_objects;
        // The mirror image of ForwardOne: with previous 13 and slot 15, the entries A, X, B become
        // B, A, X.
        std::rotate(list.begin() + previous, list.begin() + slot, list.begin() + slot + 1);
        DestroyPreviewWindows();
        RecreatePreviews();
        RedrawView();
        SetModified();
        return;
    }
}

void CDialogEditor::UpdateToolbarState()
{
    if (!m_pApp || !m_pApp->m_pDialogToolBar) return;
    const HWND toolbar = m_pApp->m_pDialogToolBar->GetHwnd();
    // Three or more objects share the last column of the table.
    const size_t row = std::min<size_t>(m_arrSelection.size(), 3);
    for (const ButtonRange& range : ToolbarStates)
        for (UINT id = range.first; id <= range.last; ++id)
            SendMessageA(toolbar, TB_INDETERMINATE, id, MAKELPARAM(range.greyed[row] ? TRUE : FALSE, 0));
}
