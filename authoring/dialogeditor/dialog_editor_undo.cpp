// The dialog editor's one undo step: full copies of the records an insertion, a removal or a
// move touched, kept in a dialog of the editor's own engine. Undo swaps the live state with the
// copies, so a second Undo redoes.
#include "authoring/dialogeditor/dialog_editor.h"

#include <algorithm>

DialogRecord* CDialogEditor::UndoDialog() const
{
    return m_undoEngine.DialogAt(0);
}

void CDialogEditor::ResetUndo(int kind)
{
    m_nUndoKind = kind;
    // The copies own no window and no attachment: they can simply go.
    if (DialogRecord* copies = UndoDialog(); copies && copies->ObjectCount() > BuiltInObjectCount)
        copies->m_objects.resize(BuiltInObjectCount);
}

void CDialogEditor::SaveUndo(int kind, const std::vector<ObjectRecord*>& records)
{
    ResetUndo(kind);
    const DialogRecord* copies = UndoDialog();
    if (!copies) return;
    for (const ObjectRecord* record : records) {
        if (!record) continue;
        ObjectRecord* copy = m_undoEngine.NewObjectDefaults(copies->m_id, record->m_type);
        if (copy) RuntimeEngine::CopyObjectRecord(*record, *copy);
    }
}

void CDialogEditor::SaveUndoInserted(const std::vector<ObjectRecord*>& records)
{
    SaveUndo(UndoInserted, records);
}

void CDialogEditor::SaveUndoRemoved(const std::vector<ObjectRecord*>& records)
{
    SaveUndo(UndoRemoved, records);
}

void CDialogEditor::SaveUndoMoved(const std::vector<ObjectRecord*>& records)
{
    SaveUndo(UndoMoved, records);
}

void CDialogEditor::Undo()
{
    const DialogRecord* copies = UndoDialog();
    const bool anyCopy = copies && copies->ObjectCount() > BuiltInObjectCount;
    switch (m_nUndoKind) {
    case UndoInserted:
        if (anyCopy) UndoInsert();
        break;
    case UndoRemoved:
        if (anyCopy) UndoRemove();
        break;
    case UndoMoved: UndoMove(); break;
    default: return;
    }
    RedrawView();
    if (!m_arrSelection.empty()) RefillPropertyBar(false);
    if (anyCopy) SetModified();
}

void CDialogEditor::UndoInsert()
{
    SelectObject(-1, false, true);
    const DialogRecord* copies = UndoDialog();
    for (int slot = BuiltInObjectCount; slot < copies->ObjectCount(); ++slot) {
        const int id = copies->Slot(slot)->m_id;
        ObjectRecord* live = m_pProject->FindObject(Dialog(), id);
        if (!live || live->m_type == TypeDialog) continue;
        DestroyPreviewWindow(live);
        m_pProject->RemoveObject(m_nDialogId, id);
    }
    m_nUndoKind = UndoRemoved;
    MarkTreeForRebuild();
}

void CDialogEditor::UndoRemove()
{
    SelectObject(-1, false, true);
    const DialogRecord* copies = UndoDialog();
    for (int slot = BuiltInObjectCount; slot < copies->ObjectCount(); ++slot) {
        const ObjectRecord& copy = *copies->Slot(slot);
        // An id taken again meanwhile would make two objects answer to one id.
        if (m_pProject->FindObject(Dialog(), copy.m_id)) continue;
        ObjectRecord* restored = m_pProject->NewObjectDefaults(m_nDialogId, copy.m_type);
        if (!restored) continue;
        RuntimeEngine::CopyObjectRecord(copy, *restored);
        CreatePreviewControl(restored);
    }
    m_nUndoKind = UndoInserted;
    MarkTreeForRebuild();
}

void CDialogEditor::UndoMove()
{
    const DialogRecord* copies = UndoDialog();
    for (int slot = BuiltInObjectCount; copies && slot < copies->ObjectCount(); ++slot) {
        ObjectRecord& copy = *copies->Slot(slot);
        ObjectRecord* live = m_pProject->FindObject(Dialog(), copy.m_id);
        if (!live) continue;
        std::swap(copy.m_x, live->m_x);
        std::swap(copy.m_y, live->m_y);
        std::swap(copy.m_width, live->m_width);
        std::swap(copy.m_height, live->m_height);
    }
}
