/*
 * Runs one mouse drag of a list or tree item from start to drop, with the state kept in the
 * engine's m_drag. StartItemDrag fills that state and captures the mouse, MoveItemDrag notes the
 * item under the cursor on each move, and DropItem or CancelItemDrag finishes through EndDrag.
 * Source and target are looked up again from their window handles at each step, so no record
 * pointer is kept between messages. DropItem reports the position found by the last allowed move.
 */
#include "runtime/engine/item_drag.h"

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "runtime/engine/object_events.h"
#include "runtime/engine/text_number.h"

namespace {

constexpr int ListDrag = 1, TreeDrag = 2;
constexpr int ListViewDropEvent = 5, TreeViewDropEvent = 6;

struct Located {
    DialogRecord* dialog = nullptr;
    ObjectRecord* object = nullptr;
};

// The object whose window this is: in the given dialog first, else in any dialog.
Located FindObjectOfWindow(DialogRecord* preferred, HWND window)
{
    RuntimeEngine& engine = theRunEngine;
    if (!window) return {};
    if (ObjectRecord* object = engine.FindObjectByWindowHandle(preferred, window))
        return {preferred, object};
    for (int i = 0; i < engine.DialogCount(); ++i) {
        DialogRecord* dialog = engine.DialogAt(i);
        if (ObjectRecord* object = engine.FindObjectByWindowHandle(dialog, window)) return {dialog, object};
    }
    return {};
}

// Pairs of (dialog id, object id) onto which the source's items may be dropped.
bool IsDropTarget(const ObjectRecord& source, const Located& target)
{
    // An object accepts its own items without being listed.
    if (target.object == &source) return true;
    const std::vector<double>& pairs = source.m_numberList;
    // The bound i + 1 leaves out an odd number at the end: with {3, 7, 4} only object 7 of dialog
    // 3 is a target.
    for (size_t i = 0; i + 1 < pairs.size(); i += 2)
        if (pairs[i] == target.dialog->m_id && pairs[i + 1] == target.object->m_id) return true;
    return false;
}

struct DropCandidate {
    Located source;
    Located target;
    bool allowed = false;
};

// Finds both ends of the drag for the present mouse position, which the caller gets in cursor.
// Both objects must be found before IsDropTarget is asked, since it reads through the target's
// pointers.
DropCandidate UnderCursor(DialogRecord* dialog, POINT& cursor)
{
    DragState& drag = theRunEngine.m_drag;
    GetCursorPos(&cursor);
    DropCandidate candidate;
    candidate.source = FindObjectOfWindow(dialog, drag.source);
    candidate.target = FindObjectOfWindow(dialog, WindowFromPoint(cursor));
    candidate.allowed = candidate.source.object && candidate.target.object &&
                        IsDropTarget(*candidate.source.object, candidate.target);
    return candidate;
}

void SetDropHighlight(HWND tree, intptr_t item)
{
    if (tree) SendMessageA(tree, TVM_SELECTITEM, TVGN_DROPHILITE, static_cast<LPARAM>(item));
}

// Ends the drag: the image goes, the state is reset, the capture released, and the drop
// highlights of the source tree and of the trees it may drop onto are cleared.
void EndDrag(DialogRecord* dialog)
{
    RuntimeEngine& engine = theRunEngine;
    DragState& drag = engine.m_drag;
    // Looked up first, because the reset below wipes the source handle.
    Located source = FindObjectOfWindow(dialog, drag.source);
    ImageList_DragLeave(nullptr);
    ImageList_EndDrag();
    if (drag.image) ImageList_Destroy(drag.image);
    // Reset before the capture is released: ReleaseCapture sends WM_CAPTURECHANGED at once, and a
    // handler that asks IsDragging then already hears that no drag runs.
    drag = DragState{};
    ReleaseCapture();
    if (!source.object) return;
    if (source.object->m_type == TypeTreeView) SetDropHighlight(source.object->GetHwnd(), 0);
    const std::vector<double>& pairs = source.object->m_numberList;
    for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
        ObjectRecord* target = engine.FindObjectInDialog(static_cast<int>(pairs[i]),
                                                         static_cast<int>(pairs[i + 1]));
        if (target && target->m_type == TypeTreeView) SetDropHighlight(target->GetHwnd(), 0);
    }
}

}  // namespace

bool IsDragging()
{
    return theRunEngine.m_drag.kind != 0;
}

void StartItemDrag(DialogRecord* dialog, ObjectRecord* source, int kind, int listItem,
                   intptr_t treeItem, POINT point)
{
    HWND control = source ? source->GetHwnd() : nullptr;
    HWND dialogWindow = dialog ? dialog->GetHwnd() : nullptr;
    // The control supplies the drag image and the dialog window takes the capture, so both must
    // exist. A start during a running drag is ignored and leaves that drag as it is.
    if (!control || !dialogWindow || IsDragging()) return;
    DragState& drag = theRunEngine.m_drag;
    drag = DragState{};
    drag.kind = kind;
    drag.source = control;
    // The field of the other kind gets its "no item" value, -1 for a list and 0 for a tree.
    drag.listItem = kind == ListDrag ? listItem : -1;
    drag.treeItem = kind == TreeDrag ? treeItem : 0;
    if (kind == ListDrag) {
        POINT origin{};
        // The control makes a new image list for this message and leaves it to the caller, so it
        // stays in the drag state until EndDrag destroys it.
        drag.image = reinterpret_cast<HIMAGELIST>(SendMessageA(
            control, LVM_CREATEDRAGIMAGE, static_cast<WPARAM>(listItem), reinterpret_cast<LPARAM>(&origin)));
    } else {
        drag.image = reinterpret_cast<HIMAGELIST>(
            SendMessageA(control, TVM_CREATEDRAGIMAGE, 0, static_cast<LPARAM>(treeItem)));
    }
    if (drag.image) {
        // The negative hot spot puts the image 10 pixels right of and 5 below the cursor, so it
        // does not cover the spot aimed at.
        ImageList_BeginDrag(drag.image, 0, -10, -5);
        // With no window given, ImageList_DragEnter works in screen coordinates, so the client
        // point is converted first.
        ClientToScreen(control, &point);
        ImageList_DragEnter(nullptr, point.x, point.y);
    }
    // From here mouse messages reach the dialog window even when the cursor is over other
    // controls.
    SetCapture(dialogWindow);
}

void MoveItemDrag(DialogRecord* dialog)
{
    DragState& drag = theRunEngine.m_drag;
    POINT cursor;
    DropCandidate candidate = UnderCursor(dialog, cursor);
    ImageList_DragMove(cursor.x, cursor.y);
    if (!candidate.allowed) {
        SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(32648)));  // IDC_NO
        return;
    }
    SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(32516)));  // IDC_UPARROW
    ObjectRecord* target = candidate.target.object;
    HWND targetWindow = target->GetHwnd();
    POINT local = cursor;
    ScreenToClient(targetWindow, &local);
    if (target->m_type == TypeListView) {
        // The drag image is hidden while the target is tested and may repaint, then shown again,
        // so that it leaves no traces on the screen.
        ImageList_DragShowNolock(FALSE);
        LVHITTESTINFO hit{};
        hit.pt = local;
        // The answer is -1 when the cursor is over no item, and DropItem passes that on as the
        // position.
        drag.dropIndex = static_cast<int>(SendMessageA(targetWindow, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
        ImageList_DragShowNolock(TRUE);
    } else if (target->m_type == TypeTreeView) {
        ImageList_DragShowNolock(FALSE);
        TVHITTESTINFO hit{};
        hit.pt = local;
        auto item = static_cast<intptr_t>(
            SendMessageA(targetWindow, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
        // Over no item the handle is 0, which clears the highlight.
        SetDropHighlight(targetWindow, item);
        drag.dropItem = item;
        ImageList_DragShowNolock(TRUE);
    }
}

void DropItem(DialogRecord* dialog)
{
    // A copy, because EndDrag resets the engine's state before the items are put into the event's
    // arguments.
    DragState drag = theRunEngine.m_drag;
    POINT cursor;
    DropCandidate candidate = UnderCursor(dialog, cursor);
    // Ended before the event fires, so the event's actions run with the capture released and the
    // image gone.
    EndDrag(dialog);
    if (!candidate.allowed) return;
    ObjectRecord* source = candidate.source.object;
    ObjectRecord* target = candidate.target.object;
    std::string dragged = drag.kind == ListDrag ? IntToText(drag.listItem)
                                                : Int64ToText(drag.treeItem);
    // Stays -1 for a target that is neither a list view nor a tree view, since such a target has
    // no item to name.
    std::string position = "-1";
    if (target->m_type == TypeListView) position = IntToText(drag.dropIndex);
    else if (target->m_type == TypeTreeView) position = Int64ToText(drag.dropItem);
    // The source's type picks the event, not the target's: a list item dropped on a tree fires the
    // list view's event. A source of another type fires none.
    int event = source->m_type == TypeListView ? ListViewDropEvent
              : source->m_type == TypeTreeView ? TreeViewDropEvent : -1;
    if (event < 0) return;
    FireEvent(candidate.source.dialog, source, event,
              {candidate.target.dialog->DialogObject()->m_name, IntToText(target->m_id), dragged,
               position});
}

void CancelItemDrag()
{
    // Without a preferred dialog the source may be found in any of the engine's dialogs.
    EndDrag(nullptr);
}
