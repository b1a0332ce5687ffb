/*
 * Turns the window messages of a dialog's controls, menus and tray icons into events of the
 * objects behind them. Each entry point finds the object from the id or handle in the message,
 * picks an event by the object's type and the notification code, and passes it to FireEvent with
 * its arguments as text. Simple codes go through the constant tables; those that need arguments, a
 * change to the control or an answer have their own branches. For label edits and drags the
 * event's result is examined, and a refusal stops the action. The functions keep no state of their
 * own between messages.
 */
#include "runtime/engine/control_notifications.h"

#include <windows.h>
#include <commctrl.h>
#include <richedit.h>

#include <cstdint>
#include <string>

#include "runtime/engine/control_layout.h"
#include "runtime/engine/item_drag.h"
#include "runtime/engine/key_names.h"
#include "runtime/engine/object_events.h"
#include "runtime/engine/text_number.h"
#include "runtime/engine/window_messages.h"
#include "runtime/services/directory_tree.h"
#include "runtime/services/image_button.h"
#include "runtime/services/media_player.h"
#include "runtime/services/owner_draw_menu.h"

namespace {

// One row of a notification table: for objects of a type, a code fires an event.
struct CodeEvent {
    int type;
    UINT code;
    // Event numbers start at 0 within each type, which is why a failed lookup reports -1 and
    // callers test for event >= 0.
    int event;
};

// WM_COMMAND notifications (high word of wParam) that fire an event without arguments. A
// check box flips its mark and a radio button checks itself in its group before the event.
constexpr CodeEvent CommandEvents[] = {
    {TypeAnimation, 0x201, 1}, {TypeAnimation, 0x202, 2}, {TypeAnimation, 0x203, 0},
    {TypeAnimation, 0x204, 10}, {TypeAnimation, 0x205, 11}, {TypeAnimation, 0x206, 9},
    {TypeAnimation, 0x207, 4}, {TypeAnimation, 0x208, 5}, {TypeAnimation, 0x209, 3},
    {TypeAnimation, 0x200, 6}, {TypeAnimation, 7, 8}, {TypeAnimation, 8, 7},
    {TypePicture, 0x201, 1}, {TypePicture, 0x202, 2}, {TypePicture, 0x203, 0},
    {TypePicture, 0x204, 10}, {TypePicture, 0x205, 11}, {TypePicture, 0x206, 9},
    {TypePicture, 0x207, 4}, {TypePicture, 0x208, 5}, {TypePicture, 0x209, 3},
    {TypePicture, 0x200, 6}, {TypePicture, 7, 8}, {TypePicture, 8, 7},
    {TypePushButton, BN_CLICKED, 0}, {TypePushButton, BN_SETFOCUS, 5},
    {TypePushButton, BN_KILLFOCUS, 3},
    {TypeImageButton, BN_CLICKED, 0}, {TypeImageButton, 6, 3}, {TypeImageButton, 7, 2},
    {TypeImageButton, 0x200, 1},
    {TypeCheckBox, BN_CLICKED, 0}, {TypeCheckBox, BN_SETFOCUS, 2}, {TypeCheckBox, BN_KILLFOCUS, 1},
    {TypeComboBox, CBN_SELCHANGE, 2}, {TypeComboBox, CBN_DBLCLK, 0},
    {TypeComboBox, CBN_SETFOCUS, 3}, {TypeComboBox, CBN_KILLFOCUS, 1},
    {TypeEditBox, EN_CHANGE, 0}, {TypeEditBox, EN_HSCROLL, 1}, {TypeEditBox, EN_KILLFOCUS, 2},
    {TypeEditBox, EN_SETFOCUS, 3}, {TypeEditBox, EN_VSCROLL, 4},
    {TypeListBox, LBN_SELCHANGE, 2}, {TypeListBox, LBN_DBLCLK, 0},
    {TypeListBox, LBN_SETFOCUS, 3}, {TypeListBox, LBN_KILLFOCUS, 1},
    {TypeRadioButton, BN_CLICKED, 0}, {TypeRadioButton, BN_SETFOCUS, 2},
    {TypeRadioButton, BN_KILLFOCUS, 1},
    {TypeRichEdit, EN_CHANGE, 0}, {TypeRichEdit, EN_HSCROLL, 1}, {TypeRichEdit, EN_KILLFOCUS, 4},
    {TypeRichEdit, EN_SETFOCUS, 14}, {TypeRichEdit, EN_VSCROLL, 15},
};

// WM_NOTIFY codes that fire an event without arguments and leave the answer to default
// processing.
constexpr CodeEvent PlainNotifyEvents[] = {
    {TypeGrid, NM_CLICK, 0},
    {TypeListView, NM_KILLFOCUS, 7}, {TypeListView, NM_SETFOCUS, 11},
    {TypeListView, NM_RDBLCLK, 8}, {TypeListView, NM_RCLICK, 9},
    {TypeListView, NM_DBLCLK, 4}, {TypeListView, NM_CLICK, 2},
    {TypeTreeView, TVN_SELCHANGEDA, 2}, {TypeTreeView, NM_KILLFOCUS, 10},
    {TypeTreeView, NM_SETFOCUS, 13}, {TypeTreeView, NM_RDBLCLK, 11},
    {TypeTreeView, NM_DBLCLK, 5}, {TypeTreeView, NM_CLICK, 3},
};

// Mouse and key messages a rich edit filters to its dialog (EN_MSGFILTER).
struct MessageEvent {
    UINT message;
    int event;
};
constexpr MessageEvent RichEditFilterEvents[] = {
    {WM_LBUTTONDOWN, 6}, {WM_LBUTTONUP, 7}, {WM_LBUTTONDBLCLK, 5},
    {WM_RBUTTONDOWN, 12}, {WM_RBUTTONUP, 13}, {WM_RBUTTONDBLCLK, 11},
    {WM_MBUTTONDOWN, 9}, {WM_MBUTTONUP, 10}, {WM_MBUTTONDBLCLK, 8},
};

// A tray icon's mouse messages (low word of lParam).
constexpr MessageEvent TrayEvents[] = {
    {WM_LBUTTONUP, 0}, {WM_LBUTTONDBLCLK, 1}, {WM_MBUTTONUP, 2},
    {WM_MBUTTONDBLCLK, 3}, {WM_RBUTTONUP, 4}, {WM_RBUTTONDBLCLK, 5},
};

// Looks up by type and code together, because control types reuse the same codes: code 7 is event
// 8 for a picture but event 2 for an image button. The first matching row wins, so a second row
// with the same type and code would have no effect.
template <size_t N>
int EventFor(const CodeEvent (&table)[N], int type, UINT code)
{
    for (const CodeEvent& row : table)
        if (row.type == type && row.code == code) return row.event;
    return -1;
}

// The same lookup for tables that serve a single object type, so the message alone decides.
template <size_t N>
int EventFor(const MessageEvent (&table)[N], UINT message)
{
    for (const MessageEvent& row : table)
        if (row.message == message) return row.event;
    return -1;
}

// Control ids are the object's id plus ControlIdBase, and this takes the base off again. The
// lookup may find no object, so callers test the result for null before using it.
ObjectRecord* ObjectOfControl(DialogRecord* dialog, int controlId)
{
    return theRunEngine.FindObject(dialog, controlId - ControlIdBase);
}

std::string KeyName(uintptr_t code)
{
    return KeyCodeToName(static_cast<unsigned>(code));
}

std::string TreeItemText(intptr_t item)
{
    // Tree items are passed as the decimal value of their handle, whole on 64-bit systems.
    return Int64ToText(item);
}

// Asks the control for the label in column 0. The buffer starts zeroed, so a request that fills in
// nothing gives an empty text; a label longer than 1023 bytes is cut.
std::string ListItemText(HWND list, int item)
{
    char buffer[1024] = {};
    LVITEMA record{};
    record.iSubItem = 0;
    record.pszText = buffer;
    record.cchTextMax = sizeof(buffer);
    SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&record));
    return buffer;
}

std::string TreeItemLabel(HWND tree, HTREEITEM item)
{
    char buffer[1024] = {};
    TVITEMA record{};
    // The tree view fills in only what the mask names; without TVIF_TEXT the buffer would stay
    // empty.
    record.mask = TVIF_TEXT;
    record.hItem = item;
    record.pszText = buffer;
    record.cchTextMax = sizeof(buffer);
    SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&record));
    return buffer;
}

// A label edit's end: -1 rejects the new text, anything else accepts it.
LRESULT EndLabelEdit(DialogRecord* dialog, ObjectRecord* object, int event,
                     const CallerValue& arguments)
{
    // The answer to an end-of-edit notification is a yes or no: 0 makes the control keep its old
    // label, 1 makes it take the typed text.
    return IsRefusal(FireEvent(dialog, object, event, arguments)) ? 0 : 1;
}

// Both begin-drag branches test this before firing, so the style bit suppresses the object's drag
// event as well as the drag itself.
bool DragDisabled(const ObjectRecord* object)
{
    return (object->m_typeStyle1 & 0x10) != 0;
}

// The notification code tells which larger structure starts with this header, so each cast is
// valid only inside its own case. Only label edits produce an answer; every path that leaves the
// switch returns nullopt and so leaves the message to default processing.
std::optional<LRESULT> OnListViewNotify(DialogRecord* dialog, ObjectRecord* object,
                                        const NMHDR* header)
{
    HWND list = object->GetHwnd();
    switch (header->code) {
    case LVN_BEGINDRAG: {
        if (DragDisabled(object)) break;
        const auto* info = reinterpret_cast<const NMLISTVIEW*>(header);
        // The event comes first so that the project can refuse the drag. A list drag is started as
        // kind 1 with the row index and no tree item; the tree view below uses kind 2, row -1 and
        // the item handle.
        if (!IsRefusal(FireEvent(dialog, object, 0, {IntToText(info->iItem)})))
            StartItemDrag(dialog, object, 1, info->iItem, 0, info->ptAction);
        break;
    }
    case LVN_COLUMNCLICK:
        // For a column click the column index is in iSubItem; iItem names no row here.
        FireEvent(dialog, object, 3, {IntToText(reinterpret_cast<const NMLISTVIEW*>(header)->iSubItem)});
        break;
    case LVN_ENDLABELEDITA: {
        const auto* info = reinterpret_cast<const NMLVDISPINFOA*>(header);
        // A cancelled edit comes without a text (some controls keep LVIF_TEXT in the mask).
        if (!(info->item.mask & LVIF_TEXT) || !info->item.pszText) break;
        int item = info->item.iItem;
        // The control has not stored the new text yet, so ListItemText still reads the old label.
        // The event thus gets row, old text and new text, in that order.
        return EndLabelEdit(dialog, object, 6,
                            {IntToText(item), ListItemText(list, item), info->item.pszText});
    }
    case LVN_BEGINLABELEDITA: {
        const auto* info = reinterpret_cast<const NMLVDISPINFOA*>(header);
        // Answering 1 cancels the edit before the edit field opens; with no answer, it goes ahead.
        if (IsRefusal(FireEvent(dialog, object, 1, {IntToText(info->item.iItem)}))) return 1;
        break;
    }
    case LVN_ITEMCHANGED: {
        const auto* info = reinterpret_cast<const NMLISTVIEW*>(header);
        // One move of the focus sends several change notifications, and this test picks the one
        // where a row gains it. Going from row 2 to row 5, the notification for row 2 has no
        // LVIS_FOCUSED in its new state and is skipped; the one for row 5 has it only in the new
        // state and fires once. An index of -1 stands for all rows at once and is skipped too.
        if (info->iItem != -1 && (info->uNewState & LVIS_FOCUSED) && !(info->uOldState & LVIS_FOCUSED))
            FireEvent(dialog, object, 10);
        break;
    }
    default:
        if (int event = EventFor(PlainNotifyEvents, TypeListView, header->code);
            event >= 0)
            FireEvent(dialog, object, event);
        break;
    }
    return std::nullopt;
}

// Follows the same scheme as the list view, but names items by their handle, not by an index.
// Answers again come only from the two label edit cases.
std::optional<LRESULT> OnTreeViewNotify(DialogRecord* dialog, ObjectRecord* object,
                                        const NMHDR* header)
{
    HWND tree = object->GetHwnd();
    switch (header->code) {
    case TVN_KEYDOWN:
        FireEvent(dialog, object, 9, {KeyName(reinterpret_cast<const NMTVKEYDOWN*>(header)->wVKey)});
        break;
    case TVN_ENDLABELEDITA: {
        const auto* info = reinterpret_cast<const NMTVDISPINFOA*>(header);
        if (!(info->item.mask & TVIF_TEXT) || !info->item.pszText) break;  // cancelled
        auto item = reinterpret_cast<intptr_t>(info->item.hItem);
        // TreeItemLabel reads the label before the control replaces it, so the arguments are item,
        // old text and new text.
        return EndLabelEdit(dialog, object, 7,
                            {TreeItemText(item), TreeItemLabel(tree, info->item.hItem),
                             info->item.pszText});
    }
    case TVN_BEGINLABELEDITA: {
        const auto* info = reinterpret_cast<const NMTVDISPINFOA*>(header);
        auto item = reinterpret_cast<intptr_t>(info->item.hItem);
        if (IsRefusal(FireEvent(dialog, object, 1, {TreeItemText(item)}))) return 1;
        break;
    }
    case TVN_DELETEITEMA: {
        // The item is still there for the event; after it, the project can no longer name it.
        const auto* info = reinterpret_cast<const NMTREEVIEWA*>(header);
        // A deletion describes its item in itemOld; itemNew is not filled in. The folder tree
        // forgets the item only after the event, and for an ordinary tree the cast gives null and
        // that step is skipped.
        FireEvent(dialog, object, 4, {TreeItemText(reinterpret_cast<intptr_t>(info->itemOld.hItem))});
        if (auto* folders = dynamic_cast<CDirectoryTree*>(object->m_pWindow.get()))
            folders->ForgetItem(info->itemOld.hItem);
        break;
    }
    case TVN_BEGINDRAGA: {
        if (DragDisabled(object)) break;
        const auto* info = reinterpret_cast<const NMTREEVIEWA*>(header);
        auto item = reinterpret_cast<intptr_t>(info->itemNew.hItem);
        // As with the list view, a refusal from event 0 prevents the drag from starting.
        if (!IsRefusal(FireEvent(dialog, object, 0, {TreeItemText(item)})))
            StartItemDrag(dialog, object, 2, -1, item, info->ptDrag);
        break;
    }
    case TVN_ITEMEXPANDEDA: {
        // A folder tree lists or empties the item's folder first.
        const auto* info = reinterpret_cast<const NMTREEVIEWA*>(header);
        auto* folders = dynamic_cast<CDirectoryTree*>(object->m_pWindow.get());
        // The folder work needs both the value 1 on the object and a window that really is a
        // directory tree; the event fires in either case.
        if (object->m_value == 1 && folders) folders->OnItemExpanded(info->itemNew.hItem);
        FireEvent(dialog, object, 8,
                  {TreeItemText(reinterpret_cast<intptr_t>(info->itemNew.hItem)),
                   info->action == TVE_EXPAND ? "1" : "0"});
        break;
    }
    case NM_RCLICK: {
        // A right click only highlights the item under the mouse and leaves the selection where it
        // was. The highlighted item is therefore selected first, so that event 12 finds the
        // clicked item selected. When the highlight and the selection agree, or nothing is
        // highlighted, the selection is left alone.
        auto drop = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_DROPHILITE, 0));
        auto caret = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
        if (drop && drop != caret)
            SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(drop));
        FireEvent(dialog, object, 12);
        break;
    }
    default:
        if (int event = EventFor(PlainNotifyEvents, TypeTreeView, header->code);
            event >= 0)
            FireEvent(dialog, object, event);
        break;
    }
    return std::nullopt;
}

// For key messages wParam holds the virtual key code, which becomes the event's argument; mouse
// events carry none. The results are ignored and the caller gives no answer, so these events
// cannot keep a key or click from the control.
void OnRichEditFilter(DialogRecord* dialog, ObjectRecord* object, const MSGFILTER* filter)
{
    if (filter->msg == WM_KEYDOWN) FireEvent(dialog, object, 2, {KeyName(filter->wParam)});
    else if (filter->msg == WM_KEYUP) FireEvent(dialog, object, 3, {KeyName(filter->wParam)});
    else if (int event = EventFor(RichEditFilterEvents, filter->msg); event >= 0)
        FireEvent(dialog, object, event);
}

// Tab goes on to the next tab stop, Shift+Tab back to the one before (the key's state as it was
// when the control reported it).
void MoveFocusOn(DialogRecord* dialog, ObjectRecord* from)
{
    // GetKeyState sets the high bit while a key is down, which makes the short result negative.
    theRunEngine.FocusNextTabStop(dialog, from, GetKeyState(VK_SHIFT) < 0);
}

bool IsMenuType(int type)
{
    return type == TypeMenuBar || type == TypePopupMenu;
}

// The menu object a command belongs to. Only the low 8 bits of its id travel in the command,
// so a command that could belong to two menu objects of the dialog fires neither.
ObjectRecord* MenuOfCommand(DialogRecord* dialog, int objectId)
{
    // The id here is at most 255 and is compared with full ids, so only a menu object with such an
    // id can be returned. For example, objects 44 and 300 share the low byte 44: if both are
    // menus, a command carrying 44 finds object 44, the loop then meets object 300, and the result
    // is null.
    ObjectRecord* menu = theRunEngine.FindObject(dialog, objectId);
    if (!menu || !IsMenuType(menu->m_type)) return nullptr;
    for (int slot = BuiltInObjectCount; slot < dialog->ObjectCount(); ++slot) {
        ObjectRecord* other = dialog->Slot(slot);
        if (other != menu && IsMenuType(other->m_type) && (other->m_id & 0xFF) == objectId)
            return nullptr;
    }
    return menu;
}

}  // namespace

// A high word of 0 means a menu and 1 an accelerator; larger values are notification codes. Bit 15
// marks the ids built for owner-drawn items. For example, 0x8305 decodes to object 5 and position
// 3. The position has 7 bits, so it ranges from 0 to 127.
std::optional<MenuCommand> DecodeMenuCommand(WPARAM wParam, LPARAM lParam)
{
    // Controls send their window with the notification; menus and accelerators send none.
    if (lParam != 0 || HIWORD(wParam) > 1) return std::nullopt;
    unsigned id = LOWORD(wParam);
    if (!(id & 0x8000)) return std::nullopt;
    return MenuCommand{static_cast<int>(id & 0xFF), static_cast<int>((id >> 8) & 0x7F)};
}

// Works for both directions, as the horizontal scroll codes have the same values as the vertical
// ones. The thumb value counts only while the thumb is dragged or released. With position 40 and a
// page step of 10, SB_PAGEDOWN gives 50.
int ScrollPosition(int code, int thumb, int position, int minimum, int maximum, int lineStep,
                   int pageStep)
{
    switch (code) {
    case SB_LINEUP: return position - lineStep;
    case SB_LINEDOWN: return position + lineStep;
    case SB_PAGEUP: return position - pageStep;
    case SB_PAGEDOWN: return position + pageStep;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: return thumb;
    case SB_TOP: return minimum;
    case SB_BOTTOM: return maximum;
    default: return position;  // SB_ENDSCROLL
    }
}

ObjectRecord* FindMenuObject(DialogRecord* dialog, HMENU menu)
{
    // The test of the handle in the loop condition makes a null menu find nothing, instead of
    // matching an object whose own handle is null.
    for (int slot = BuiltInObjectCount; menu && slot < dialog->ObjectCount(); ++slot) {
        ObjectRecord* object = dialog->Slot(slot);
        if (IsMenuType(object->m_type) && object->m_pMenu && object->m_pMenu->MenuHandle() == menu) return object;
    }
    return nullptr;
}

// The position is passed on as Windows counts it, from 0. A menu that belongs to no object of the
// dialog is ignored.
void OnMenuCommand(DialogRecord* dialog, WPARAM position, HMENU menu)
{
    if (ObjectRecord* object = FindMenuObject(dialog, menu))
        FireEvent(dialog, object, 0, {IntToText(static_cast<int>(position))});
}

void OnControlCommand(DialogRecord* dialog, WPARAM wParam, LPARAM lParam)
{
    // Menu commands are sorted out first and end here even when no menu object matches, so their
    // ids are never taken for control ids.
    if (auto command = DecodeMenuCommand(wParam, lParam)) {
        if (ObjectRecord* menu = MenuOfCommand(dialog, command->objectId))
            FireEvent(dialog, menu, 0, {IntToText(command->position)});
        return;
    }
    ObjectRecord* object = ObjectOfControl(dialog, LOWORD(wParam));
    if (!object) return;
    UINT code = HIWORD(wParam);
    int event = EventFor(CommandEvents, object->m_type, code);
    // Leaving here for codes without a table row also keeps the mark changes below from running
    // for them.
    if (event < 0) return;
    if (code == BN_CLICKED) {
        HWND window = object->GetHwnd();
        if (object->m_type == TypeCheckBox && window) {
            // The program flips the mark itself, which relies on a check box style that does not
            // do so; with an automatic style the two flips would cancel out. Any state other than
            // checked, including the undetermined one, becomes checked.
            bool checked = SendMessageA(window, BM_GETCHECK, 0, 0) == BST_CHECKED;
            SendMessageA(window, BM_SETCHECK, checked ? BST_UNCHECKED : BST_CHECKED, 0);
        } else if (object->m_type == TypeRadioButton) {
            CheckRadioInGroup(dialog, object);
        } else if (auto* button = dynamic_cast<CImageButton*>(object->m_pWindow.get());
                 button && button->IsCheckBoxMode()) {
            button->SetCheck(!button->IsChecked(), 1);
        }
    }
    // Fired last, so a handler that reads the control sees the state after the click.
    FireEvent(dialog, object, event);
}

// Only list and tree views can return an answer. The other types fire their events and fall
// through to nullopt, so default processing follows whatever the event returned.
std::optional<LRESULT> OnControlNotify(DialogRecord* dialog, const NMHDR* header)
{
    if (!header) return std::nullopt;
    ObjectRecord* object = ObjectOfControl(dialog, static_cast<int>(header->idFrom));
    if (!object) return std::nullopt;
    UINT code = header->code;
    switch (object->m_type) {
    case TypeListView:
        return OnListViewNotify(dialog, object, header);
    case TypeTreeView:
        return OnTreeViewNotify(dialog, object, header);
    case TypeRichEdit:
        if (code == EN_MSGFILTER)
            OnRichEditFilter(dialog, object, reinterpret_cast<const MSGFILTER*>(header));
        break;
    case TypeTabControl:
        if (code == TCN_SELCHANGE) {
            // The notification comes after the switch, so this is the index of the new tab,
            // counted from 0.
            auto selected = static_cast<int>(SendMessageA(object->GetHwnd(), TCM_GETCURSEL, 0, 0));
            FireEvent(dialog, object, 0, {IntToText(selected)});
        }
        break;
    default:
        if (int event = EventFor(PlainNotifyEvents, object->m_type, code); event >= 0)
            FireEvent(dialog, object, event);
        break;
    }
    return std::nullopt;
}

// The low word of wParam is the control id and the high word says what happened; lParam holds the
// key code for key input and the toolbar's number for its event. Tab moves the focus without
// firing an event.
void OnControlInput(DialogRecord* dialog, WPARAM wParam, LPARAM lParam)
{
    ObjectRecord* object = ObjectOfControl(dialog, LOWORD(wParam));
    if (!object) return;
    int code = HIWORD(wParam);
    switch (object->m_type) {
    case TypePushButton:
        if (code == ControlInputMouseMove) FireEvent(dialog, object, 4);
        else if (code == ControlInputKeyDown) FireEvent(dialog, object, 1, {KeyName(lParam)});
        else if (code == ControlInputKeyUp) FireEvent(dialog, object, 2, {KeyName(lParam)});
        else if (code == ControlInputTab) MoveFocusOn(dialog, object);
        break;
    case TypeEditBox:
        if (code == ControlInputTab) MoveFocusOn(dialog, object);
        break;
    case TypeToolbar:
        if (code == 0) FireEvent(dialog, object, 0, {IntToText(static_cast<int>(lParam))});
        break;
    default:
        break;
    }
}

// Here the whole of wParam is the control id, with no code in its high word. The type is checked
// because the id alone could belong to another kind of object.
void OnTrayNotify(DialogRecord* dialog, WPARAM wParam, LPARAM lParam)
{
    ObjectRecord* object = ObjectOfControl(dialog, static_cast<int>(wParam));
    if (!object || object->m_type != TypeTrayIcon) return;
    if (int event = EventFor(TrayEvents, LOWORD(lParam)); event >= 0) FireEvent(dialog, object, event);
}

// Unlike the other messages, lParam carries the object's id itself, so no ControlIdBase is taken
// off. The event fires only if StopIfEnded reports the end; other media events pass without one.
void OnMediaEvent(DialogRecord* dialog, WPARAM, LPARAM lParam)
{
    ObjectRecord* object = theRunEngine.FindObject(dialog, static_cast<int>(lParam));
    if (!object || object->m_type != TypeMediaPlayer || !object->m_pMediaPlayer) return;
    if (object->m_pMediaPlayer->StopIfEnded()) FireEvent(dialog, object, 0);
}

void OnControlScroll(DialogRecord* dialog, ObjectRecord* object, WPARAM wParam)
{
    HWND window = object->GetHwnd();
    if (!window) return;
    if (object->m_type == TypeScrollBar) {
        int minimum = 0, maximum = 0;
        GetScrollRange(window, SB_CTL, &minimum, &maximum);
        // The object's first two numbers are the line and page steps; missing ones default to 1
        // and 10.
        int line = object->m_numbers.size() > 0 ? static_cast<int>(object->m_numbers[0]) : 1;
        int page = object->m_numbers.size() > 1 ? static_cast<int>(object->m_numbers[1]) : 10;
        int old = GetScrollPos(window, SB_CTL);
        int position = ScrollPosition(LOWORD(wParam), HIWORD(wParam), old,
                                      minimum, maximum, line, page);
        SetScrollPos(window, SB_CTL, position, TRUE);
        // The event gets the old position, the requested one and their difference. With a range of
        // 0 to 100, an old position of 95 and a page step of 10, a page down reports 95, 105 and
        // 10, while the bar itself stops within its range. The end of a scroll also fires, with a
        // difference of 0.
        FireEvent(dialog, object, 0, {IntToText(old), IntToText(position), IntToText(position - old)});
    } else if (object->m_type == TypeSlider) {
        // A slider moves its own thumb before it sends the message, so its position only has to be
        // read.
        auto position = static_cast<int>(SendMessageA(window, TBM_GETPOS, 0, 0));
        FireEvent(dialog, object, 0, {IntToText(position)});
    }
}
