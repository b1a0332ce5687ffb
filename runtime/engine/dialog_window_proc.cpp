#include "runtime/engine/dialog_window_proc.h"

#include <shellapi.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/dropped_files.h"
#include "framework/gdi.h"
#include "framework/owner_draw_menu.h"
#include "framework/window.h"
#include "runtime/engine/control_layout.h"
#include "runtime/engine/control_notifications.h"
#include "runtime/engine/dialog_window.h"
#include "runtime/engine/item_drag.h"
#include "runtime/engine/key_names.h"
#include "runtime/engine/object_events.h"
#include "runtime/engine/text_number.h"
#include "runtime/engine/window_messages.h"
#include "runtime/services/dvd_player.h"
#include "runtime/services/image_bitmap.h"
#include "runtime/services/owner_draw_menu.h"

namespace {

// Events of the Dialog object.
enum DialogEvent {
    EventCloseRequest = 0, EventFilesDropped = 1, EventResized = 2, EventHorzScroll = 3,
    EventMoved = 11, EventSized = 15, EventVertScroll = 17,
};
constexpr int KeyboardSlot = 6, MouseSlot = 9, TimeSlot = 11;

struct MouseEvent {
    UINT message;
    int event;
};

// Mouse buttons on the dialog's own client area; moves and left-button releases are handled
// apart because a drag takes them over.
constexpr MouseEvent DialogMouseEvents[] = {
    {WM_LBUTTONDOWN, 5}, {WM_LBUTTONDBLCLK, 4},
    {WM_RBUTTONDOWN, 13}, {WM_RBUTTONUP, 14}, {WM_RBUTTONDBLCLK, 12},
    {WM_MBUTTONDOWN, 8}, {WM_MBUTTONUP, 9}, {WM_MBUTTONDBLCLK, 7},
};

int DialogMouseEvent(UINT message)
{
    for (const MouseEvent& entry : DialogMouseEvents)
        if (entry.message == message) return entry.event;
    return -1;
}

std::string FireDialogEvent(DialogRecord* dialog, int event, const CallerValue& arguments = {})
{
    return FireEvent(dialog, dialog->DialogObject(), event, arguments);
}

// The first object of the dialog with a DVD player takes part in the dialog's size, key, mouse
// and timer messages.
CDvdPlayer* DialogDvdPlayer(const DialogRecord* dialog)
{
    for (int slot = BuiltInObjectCount; slot < dialog->ObjectCount(); ++slot)
        if (CDvdPlayer* player = dialog->Slot(slot)->m_pDvdPlayer.get()) return player;
    return nullptr;
}

bool IsMain(const DialogRecord* dialog)
{
    const ObjectRecord* self = dialog->DialogObject();
    return self && self->m_name == "MAIN";
}

bool IsDialogWindow(HWND window)
{
    return window && theRunEngine.FindDialogByWindow(window) != nullptr;
}

bool RefusesClose(HWND window)
{
    return SendMessageA(window, WM_CLOSE, 0, 0) == -1;
}

// The closing order: child dialogs, MDI children, for "MAIN" every other open dialog, then the
// dialog's own close event; the first refusal stops it (closes done so far stay done).
LRESULT OnClose(HWND window, DialogRecord* dialog)
{
    RuntimeEngine& engine = theRunEngine;
    std::vector<HWND> children;  // collected first: each close changes the list of children
    for (HWND child = GetTopWindow(window); child; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    for (HWND child : children)
        if (IsWindow(child) && IsDialogWindow(child) && RefusesClose(child)) return -1;

    for (int slot = BuiltInObjectCount; slot < dialog->ObjectCount(); ++slot) {
        ObjectRecord* object = dialog->Slot(slot);
        if (object->m_type != TypeMdiClient || !object->GetHwnd()) continue;
        HWND previous = nullptr;
        for (;;) {
            HWND client = object->GetHwnd();
            if (!client) break;
            auto active = reinterpret_cast<HWND>(SendMessageA(client, WM_MDIGETACTIVE, 0, 0));
            if (!IsDialogWindow(active) || active == previous) break;  // none left, or one that stays
            if (RefusesClose(active)) return -1;
            previous = active;
        }
    }

    if (IsMain(dialog)) {
        std::vector<int> others;
        for (int i = 0; i < engine.DialogCount(); ++i)
            if (engine.DialogAt(i) != dialog) others.push_back(engine.DialogAt(i)->m_id);
        for (int id : others) {
            DialogRecord* other = engine.FindDialog(id);
            HWND otherWindow = other ? other->GetHwnd() : nullptr;
            if (otherWindow && RefusesClose(otherWindow)) return -1;
        }
    }

    if (IsRefusal(FireDialogEvent(dialog, EventCloseRequest))) return -1;
    return DialogDefaultProc(window, WM_CLOSE, 0, 0);
}

// What a closed dialog's objects give back; the records and their events stay, so the dialog
// can be opened again.
void ReleaseForClose(ObjectRecord& object)
{
    theRunEngine.ReleaseAttachments(object);
    object.m_pWindow2.reset();
}

// Tooltip controls are owned windows, gone before their dialog's WM_DESTROY: a toolbar's and a
// ToolTip object's alike. The message loop must not relay to their handles any more.
void ForgetDestroyedToolTips(RuntimeEngine& engine)
{
    std::erase_if(engine.ToolTipWindows, [](HWND tip) { return !IsWindow(tip); });
}

LRESULT OnDestroy(HWND window, DialogRecord* dialog)
{
    RuntimeEngine& engine = theRunEngine;
    ForgetDestroyedToolTips(engine);
    for (int slot = 0; slot < dialog->ObjectCount(); ++slot) {
        ObjectRecord* object = dialog->Slot(slot);
        ReleaseForClose(*object);
        if (object->m_type == TypeDialog) continue;
        object->m_pWindow.reset();
        object->m_pWindowFont.reset();  // only now: the window drew with it until it went
    }
    ObjectRecord* self = dialog->DialogObject();
    if (IsMain(dialog)) {
        if (engine.m_loopActive) PostQuitMessage(0);
        // Without its window object "MAIN" reads as closed: a start event that closed it is
        // not followed by a message loop that nothing would ever end.
        if (self && self->m_pWindow) self->m_pWindow->Detach();
        if (self) self->m_pWindow.reset();
        if (self) self->m_pWindowFont.reset();
        return 0;
    }
    DialogRecord* opener = engine.FindDialog(dialog->m_openerId);
    if (HWND openerWindow = opener ? opener->GetHwnd() : nullptr; openerWindow &&
                                                                 !IsWindowEnabled(openerWindow)) {
        EnableWindow(openerWindow, TRUE);
        BringWindowToTop(openerWindow);
    }
    dialog->m_openerId = -1;
    if (self && self->m_pWindow) self->m_pWindow->Detach();
    if (self) self->m_pWindow.reset();
    if (self) self->m_pWindowFont.reset();
    return DialogDefaultProc(window, WM_DESTROY, 0, 0);
}

void OnPaint(HWND window, DialogRecord* dialog)
{
    CPaintDc paint(window);
    ObjectRecord* self = dialog->DialogObject();
    if (!self || !self->m_pImage || self->m_pImage->IsEmpty()) return;
    RECT client;
    GetClientRect(window, &client);
    CMemoryDc memory(paint.Get());
    CSelectScope select(memory.Get(), self->m_pImage->GetHandle());
    BitBlt(paint.Get(), 0, 0, client.right, client.bottom, memory.Get(), 0, 0, SRCCOPY);
}

void OnGetMinMaxInfo(DialogRecord* dialog, MINMAXINFO* info)
{
    ObjectRecord* self = dialog->DialogObject();
    if (!self || self->m_numbers.size() < 4 || !info) return;
    LONG* limits[4] = {&info->ptMinTrackSize.x, &info->ptMinTrackSize.y,
                       &info->ptMaxTrackSize.x, &info->ptMaxTrackSize.y};
    for (int i = 0; i < 4; ++i)
        if (self->m_numbers[i] != -1) *limits[i] = static_cast<LONG>(self->m_numbers[i]);
}

void OnDropFiles(DialogRecord* dialog, HDROP drop)
{
    const std::vector<std::string> paths = TakeDroppedFiles(drop);
    CallerValue arguments{IntToText(static_cast<int>(paths.size()))};
    arguments.arguments.insert(arguments.arguments.end(), paths.begin(), paths.end());
    arguments.count = static_cast<int>(arguments.arguments.size());
    FireDialogEvent(dialog, EventFilesDropped, arguments);
}

// The dialog's own scroll bars: move by the settings' steps, then tell the Dialog object.
void OnDialogScroll(HWND window, DialogRecord* dialog, bool horizontal, WPARAM wParam)
{
    ObjectRecord* self = dialog->DialogObject();
    int bar = horizontal ? SB_HORZ : SB_VERT;
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_POS | SIF_RANGE;
    GetScrollInfo(window, bar, &info);
    int line = 1, page = 10;
    if (self->m_numbers.size() >= DialogSettingCount) {
        line = static_cast<int>(self->m_numbers[horizontal ? SettingHorzLineStep : SettingVertLineStep]);
        page = static_cast<int>(self->m_numbers[horizontal ? SettingHorzPageStep : SettingVertPageStep]);
    }
    int old = info.nPos;
    int position = ScrollPosition(LOWORD(wParam), HIWORD(wParam), old,
                                  info.nMin, info.nMax, line, page);
    SetScrollPos(window, bar, position, TRUE);
    FireDialogEvent(dialog, horizontal ? EventHorzScroll : EventVertScroll,
                    {IntToText(old), IntToText(position), IntToText(position - old)});
}

void OnScroll(HWND window, DialogRecord* dialog, bool horizontal, WPARAM wParam, LPARAM lParam)
{
    auto control = reinterpret_cast<HWND>(lParam);
    if (!control) {
        OnDialogScroll(window, dialog, horizontal, wParam);
        return;
    }
    ObjectRecord* object = theRunEngine.FindObjectByWindowHandle(dialog, control);
    if (object) OnControlScroll(dialog, object, wParam);
}

// An extension's request to fire event 0 of an object: a block in the sender's memory with the
// argument count at 4, the argument array at 8 (the call block of the extension interface)
// and the dialog and object ids after it.
struct ExtensionEventRequest {
    int32_t nextArgument;
    int32_t argumentCount;
    const char* const* arguments;
    char* textResult;
    double numberResult;
    int32_t resultKind;
    int32_t dialogId;
    int32_t objectId;
};
#if defined(__i386__)
static_assert(offsetof(ExtensionEventRequest, dialogId) == 28);
static_assert(offsetof(ExtensionEventRequest, objectId) == 32);
#endif

// Only an extension running in this program, on this thread, may send the request: a
// pointer from any other sender means nothing here.
void OnExtensionEvent(LPARAM lParam)
{
    if (InSendMessageEx(nullptr) != ISMEX_NOSEND || !lParam) return;
    const auto* request = reinterpret_cast<const ExtensionEventRequest*>(lParam);
    RuntimeEngine& engine = theRunEngine;
    ObjectRecord* object = engine.FindObjectInDialog(request->dialogId, request->objectId);
    if (!object) return;
    CallerValue arguments;
    for (int32_t i = 0; request->arguments && i < request->argumentCount; ++i)
        arguments.arguments.push_back(request->arguments[i] ? request->arguments[i] : "");
    arguments.count = static_cast<int>(arguments.arguments.size());
    FireEvent(engine.FindDialog(request->dialogId), object, 0, arguments);
}

// Escape belongs to a running drag; every other key is the Keyboard object's, drag or not.
LRESULT OnKeyPreview(DialogRecord* dialog, WPARAM wParam)
{
    if (IsDragging() && wParam == VK_ESCAPE) {
        CancelItemDrag();
        return 0;
    }
    std::string result = FireEvent(dialog, dialog->Slot(KeyboardSlot), 0,
                                   {KeyCodeToName(static_cast<unsigned>(wParam))});
    return result == "-1" ? -1 : 0;
}

// An MDI frame dialog lets the frame procedure see its commands, with its first MdiClient.
HWND FrameClient(const DialogRecord* dialog)
{
    const ObjectRecord* self = dialog->DialogObject();
    if (!self || !self->m_runFlag) return nullptr;
    for (int slot = BuiltInObjectCount; slot < dialog->ObjectCount(); ++slot) {
        const ObjectRecord* object = dialog->Slot(slot);
        if (object->m_type == TypeMdiClient && object->GetHwnd()) return object->GetHwnd();
    }
    return nullptr;
}

}  // namespace

LRESULT DialogDefaultProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    DialogRecord* dialog = theRunEngine.FindDialogByWindow(window);
    ObjectRecord* self = dialog ? dialog->DialogObject() : nullptr;
    // A dialog being created or already released is an MDI child by its window's style.
    bool mdiChild = self ? self->m_runState2 != 0
                         : (GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_MDICHILD) != 0;
    if (mdiChild) return DefMDIChildProcA(window, message, wParam, lParam);
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK DialogWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    RuntimeEngine& engine = theRunEngine;
    DialogRecord* dialog = engine.FindDialogByWindow(window);
    if (!dialog) return DialogDefaultProc(window, message, wParam, lParam);
    ObjectRecord* self = dialog->DialogObject();
    CDvdPlayer* dvd = DialogDvdPlayer(dialog);

    switch (message) {
    case WM_CLOSE:
        return OnClose(window, dialog);
    case WM_DESTROY:
        if (IsDragging() && GetCapture() == window) CancelItemDrag();  // its source goes now
        return OnDestroy(window, dialog);
    case WM_MOVE:
    case WM_MOVING:
        if (engine.m_running) FireDialogEvent(dialog, EventMoved);
        break;
    case WM_SIZE:
        if (engine.m_running) {
            if (dvd) dvd->OnSize(wParam, lParam);
            PaintDialogBackground(dialog);
            FireDialogEvent(dialog, EventResized);
            ApplyAnchors(dialog);
            FireDialogEvent(dialog, EventSized);
        }
        break;
    case WM_SIZING:
        if (engine.m_running) {
            if (dvd) dvd->OnSize(wParam, lParam);
            PaintDialogBackground(dialog);
            ApplyAnchors(dialog);
            FireDialogEvent(dialog, EventSized);
        }
        break;
    case WM_PAINT:
        OnPaint(window, dialog);
        return 0;
    case WM_GETMINMAXINFO:
        OnGetMinMaxInfo(dialog, reinterpret_cast<MINMAXINFO*>(lParam));
        break;
    case WM_KEYDOWN:
        FireEvent(dialog, dialog->Slot(KeyboardSlot), 1, {KeyCodeToName(static_cast<unsigned>(wParam))});
        break;
    case WM_KEYUP:
        if (dvd) dvd->OnKeyUp(wParam, lParam);
        FireEvent(dialog, dialog->Slot(KeyboardSlot), 2, {KeyCodeToName(static_cast<unsigned>(wParam))});
        break;
    case WM_MOUSEMOVE:
        if (dvd) dvd->OnMouse(message, wParam, lParam);
        if (IsDragging()) MoveItemDrag(dialog);
        else FireDialogEvent(dialog, 10);
        break;
    case WM_LBUTTONUP:
        if (dvd) dvd->OnMouse(message, wParam, lParam);
        if (IsDragging()) DropItem(dialog);
        else FireDialogEvent(dialog, 6);
        break;
    case WM_CAPTURECHANGED:
        // A drag that lost the mouse (a box shown by an event, another program, the source's
        // window gone) would never see its button come up: it ends as Escape ends it.
        if (IsDragging()) CancelItemDrag();
        break;
    case WM_MOUSEWHEEL:
        FireEvent(dialog, dialog->Slot(MouseSlot), 1,
                  {static_cast<int32_t>(static_cast<uint32_t>(wParam)) < 0 ? "-1" : "1"});
        break;
    case WM_TIMER:
        FireEvent(dialog, dialog->Slot(TimeSlot), 0, {IntToText(static_cast<int>(wParam))});
        // Looked up again: the event may have closed the player.
        if (CDvdPlayer* player = DialogDvdPlayer(dialog)) return player->OnTimer(wParam, lParam);
        break;
    case WM_DROPFILES:
        OnDropFiles(dialog, reinterpret_cast<HDROP>(wParam));
        return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
        if (LOWORD(wParam) > SB_ENDSCROLL) break;
        OnScroll(window, dialog, message == WM_HSCROLL, wParam, lParam);
        break;
    case WM_COMMAND: {
        OnControlCommand(dialog, wParam, lParam);
        if (HWND client = FrameClient(dialog))
            return DefFrameProcA(window, client, message, wParam, lParam);
        break;
    }
    case WM_MENUCOMMAND:
        OnMenuCommand(dialog, wParam, reinterpret_cast<HMENU>(lParam));
        return 0;
    case WM_MEASUREITEM:
    case WM_DRAWITEM:
        if (RouteMenuOwnerDraw(message, lParam)) return TRUE;
        break;
    case WM_MENUCHAR:
        // Owner-drawn items have no mnemonics of their own: the menu finds the marked item.
        if (const COwnerDrawMenu* menu = FindOwnerDrawMenu(reinterpret_cast<HMENU>(lParam)))
            if (LRESULT answer = menu->MenuChar(static_cast<char>(LOWORD(wParam)))) return answer;
        break;
    case WM_NOTIFY: {
        auto answer = OnControlNotify(dialog, reinterpret_cast<const NMHDR*>(lParam));
        if (answer) return *answer;
        break;
    }
    case WM_PRINT:
        if (wParam != static_cast<WPARAM>(-1)) break;
        OnExtensionEvent(lParam);
        return 0;
    case UM_KEY_PREVIEW:
        return OnKeyPreview(dialog, wParam);
    case UM_MOUSE_PREVIEW:
        FireEvent(dialog, dialog->Slot(MouseSlot), 0);
        break;
    case UM_TRAY_NOTIFY:
        OnTrayNotify(dialog, wParam, lParam);
        break;
    case UM_CONTROL_INPUT:
        OnControlInput(dialog, wParam, lParam);
        break;
    case UM_MEDIA_EVENT:
        OnMediaEvent(dialog, wParam, lParam);
        break;
    case UM_DVD_EVENT:
        if (dvd) return dvd->OnGraphEvent();
        break;
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        if (dvd) dvd->OnMouse(message, wParam, lParam);
        FireDialogEvent(dialog, DialogMouseEvent(message));
        break;
    default:
        if (int event = DialogMouseEvent(message); event >= 0) FireDialogEvent(dialog, event);
        break;
    }
    (void)self;
    return DialogDefaultProc(window, message, wParam, lParam);
}

namespace {

// Posted requests are never ours: an extension sends its request and waits for it.
LRESULT CALLBACK DropPostedRequests(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION) {
        auto* message = reinterpret_cast<MSG*>(lParam);
        if (message->message == WM_PRINT && message->wParam == static_cast<WPARAM>(-1)) {
            message->message = WM_NULL;
            message->lParam = 0;
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

CPostedRequestFilter::CPostedRequestFilter()
    : hook_(SetWindowsHookExA(WH_GETMESSAGE, DropPostedRequests, nullptr, GetCurrentThreadId()))
{
}

CPostedRequestFilter::~CPostedRequestFilter()
{
    if (hook_) UnhookWindowsHookEx(hook_);
}
