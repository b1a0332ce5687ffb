/*
 * Turns what an MDI client window, a video window and a thumbnail list receive into numbered
 * object events. Each entry point first finds the dialog and object records behind the window,
 * then looks the message up in its own table with EventOf, or handles it by name when the event
 * carries arguments, and hands the result to FireEvent. The MDI client finds its records by stored
 * ids, the other two by window handle. An event can close the dialog it belongs to, so the window
 * procedures take care over what they touch afterwards.
 */
#include "runtime/engine/control_window_procs.h"

#include "framework/gdi.h"
#include "runtime/engine/key_names.h"
#include "runtime/engine/object_events.h"
#include "runtime/engine/text_number.h"
#include "runtime/engine/window_messages.h"
#include "runtime/services/media_player.h"

namespace {

// Event numbers belong to one object type, so a table fits that type alone: WM_LBUTTONDOWN is
// event 1 for an MdiClient, 2 for a Video and 5 for a thumbnail list.
struct MessageEvent {
    UINT message;
    int event;
};

// The mouse buttons of an MdiClient object's window.
constexpr MessageEvent MdiClientMouseEvents[] = {
    {WM_LBUTTONDBLCLK, 0}, {WM_LBUTTONDOWN, 1}, {WM_LBUTTONUP, 2},
    {WM_MBUTTONDBLCLK, 3}, {WM_MBUTTONDOWN, 4}, {WM_MBUTTONUP, 5},
    {WM_RBUTTONDBLCLK, 6}, {WM_RBUTTONDOWN, 7}, {WM_RBUTTONUP, 8},
};

// The mouse buttons of a Video object's window.
constexpr MessageEvent VideoMouseEvents[] = {
    {WM_LBUTTONDBLCLK, 1}, {WM_LBUTTONDOWN, 2}, {WM_LBUTTONUP, 3},
    {WM_MBUTTONDBLCLK, 4}, {WM_MBUTTONDOWN, 5}, {WM_MBUTTONUP, 6},
    {WM_RBUTTONDBLCLK, 7}, {WM_RBUTTONDOWN, 8}, {WM_RBUTTONUP, 9},
};

// What a thumbnail list reports: the focus and mouse messages; selection, drag and drop come
// with arguments (see ThumbListNotify).
constexpr MessageEvent ThumbnailEvents[] = {
    {WM_SETFOCUS, 15}, {WM_KILLFOCUS, 3}, {WM_MOUSEMOVE, 10},
    {WM_LBUTTONDOWN, 5}, {WM_LBUTTONUP, 6}, {WM_LBUTTONDBLCLK, 4},
    {WM_MBUTTONDOWN, 8}, {WM_MBUTTONUP, 9}, {WM_MBUTTONDBLCLK, 7},
    {WM_RBUTTONDOWN, 12}, {WM_RBUTTONUP, 13}, {WM_RBUTTONDBLCLK, 11},
};
// These three codes lie just above WM_USER (1024), so they cannot collide with the mouse and focus
// messages that arrive through the same parameter.
constexpr UINT ThumbSelectionChanged = 1025;
constexpr UINT ThumbDragStart = 1026;
constexpr UINT ThumbDrop = 1027;

// Answers -1 for a message not in the table, because 0 is a real event number; callers must test
// for >= 0.
template <size_t N>
int EventOf(const MessageEvent (&table)[N], UINT message)
{
    for (const MessageEvent& entry : table)
        if (entry.message == message) return entry.event;
    return -1;
}

std::string LowWord(int value)
{
    return IntToText(value & 0xFFFF);
}

// Together with LowWord this splits a packed pair: 0x0014000A gives "20" here and "10" there. Both
// halves come out unsigned, 0 to 65535.
std::string HighWord(int value)
{
    return IntToText((static_cast<unsigned>(value) >> 16) & 0xFFFF);
}

}  // namespace

bool CMdiClientWindow::CreateClient(DWORD exStyle, DWORD style, const RECT& rect,
                                    HWND dialogWindow, int controlId)
{
    // The MDICLIENT class reads this structure while it is being created. A null window menu means
    // no list of child windows is added to a menu.
    CLIENTCREATESTRUCT create{};
    create.hWindowMenu = nullptr;
    create.idFirstChild = 0;
    // The rectangle holds edges but Create takes a size: edges 10, 20, 210, 120 become position
    // 10, 20 and size 200 by 100.
    if (!Create(exStyle, "MDICLIENT", "", style, rect.left, rect.top, rect.right - rect.left,
                rect.bottom - rect.top, dialogWindow, static_cast<UINT_PTR>(controlId), &create))
        return false;
    // Double-clicks are events of the object; the system class does not ask for them.
    SetClassLongPtrA(GetHwnd(), GCL_STYLE, GetClassLongPtrA(GetHwnd(), GCL_STYLE) | CS_DBLCLKS);
    return true;
}

LRESULT CMdiClientWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    DialogRecord* dialog = theRunEngine.FindDialog(dialogId_);
    ObjectRecord* object = theRunEngine.FindObject(dialog, objectId_);
    // Without its record there is no colour to paint with, so the message falls through to the
    // base class.
    if (message == WM_PAINT && object) {
        // Its own colour always: the class background never shows.
        CPaintDc paint(GetHwnd());
        COLORREF colour = object->m_color1 == -1 ? GetSysColor(COLOR_APPWORKSPACE)
                                                 : static_cast<COLORREF>(object->m_color1);
        CBrushHandle brush(CreateSolidBrush(colour));
        RECT client = ClientRect();
        FillRect(paint.Get(), &client, brush.Get());
        return 0;
    }
    if (int event = EventOf(MdiClientMouseEvents, message); event >= 0) {
        // Must be set up before the event fires, since afterwards this object itself may be gone
        // and the base class call below would use it.
        CWindowWatch watch(*this);
        FireEvent(dialog, object, event);
        if (!watch.Alive()) return 0;  // the event closed the dialog, and this client with it
    }
    // Mouse messages come here too after their event, so the system's own handling still runs.
    return CWindow::WindowProc(message, wParam, lParam);
}

ATOM RegisterVideoClass(HINSTANCE instance)
{
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    // Without CS_DBLCLKS the three double-click entries of VideoMouseEvents would never match.
    windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    windowClass.lpfnWndProc = VideoWndProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
    // Windows expects a system colour index plus one here, so that index 0 is not taken for a null
    // brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = "ZENTRIXVIDEO";
    return RegisterClassExA(&windowClass);
}

LRESULT CALLBACK VideoWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    RuntimeEngine& engine = theRunEngine;
    DialogRecord* dialog = nullptr;
    ObjectRecord* object = nullptr;
    // The test on object ends the loop before dialog moves on, so both describe the same match.
    for (int i = 0; i < engine.DialogCount() && !object; ++i) {
        dialog = engine.DialogAt(i);
        object = engine.FindObjectByWindowHandle(dialog, window);
    }
    if (!object) return DefWindowProcA(window, message, wParam, lParam);

    CMediaPlayer* player = object->m_pMediaPlayer.get();
    if (message == WM_KEYDOWN) {
        // Escape leaves full screen and is used up here, with no key event. Without a player it is
        // reported like other keys.
        if (wParam == VK_ESCAPE && player) {
            if (IVideoWindow* video = player->VideoWindow()) video->put_FullScreenMode(OAFALSE);
            return 0;
        }
        FireEvent(dialog, object, 0, {KeyCodeToName(static_cast<unsigned>(wParam))});
    } else if (int event = EventOf(VideoMouseEvents, message); event >= 0) {
        FireEvent(dialog, object, event);
    } else if (message == UM_MEDIA_EVENT && object->m_type == TypeVideo && player &&
               player->StopIfEnded()) {
        // Media notifications arrive for other reasons too; the event fires only when StopIfEnded
        // answers true.
        FireEvent(dialog, object, 10);
    }
    // Uses only the window handle and the message, not the records, which the event may have
    // closed.
    return DefWindowProcA(window, message, wParam, lParam);
}

int ThumbListNotify(HWND dialogWindow, HWND listWindow, UINT code, int value1, int value2)
{
    RuntimeEngine& engine = theRunEngine;
    DialogRecord* dialog = engine.FindDialogByWindow(dialogWindow);
    ObjectRecord* object = engine.FindObjectByWindowHandle(dialog, listWindow);
    // Notifications from a list that no record holds are dropped.
    if (!dialog || !object) return 0;
    switch (code) {
    case WM_KEYDOWN:
        FireEvent(dialog, object, 2, {KeyCodeToName(static_cast<unsigned>(value1))});
        break;
    case ThumbSelectionChanged:
        // The whole value goes first, then the halves of the packed one: value1 0x0014000A with
        // value2 3 gives "3", "10", "20". A drag start uses the same order.
        FireEvent(dialog, object, 14, {IntToText(value2), LowWord(value1), HighWord(value1)});
        break;
    case ThumbDragStart:
        FireEvent(dialog, object, 0, {IntToText(value2), LowWord(value1), HighWord(value1)});
        break;
    case ThumbDrop:
        // A drop packs nothing: both values are passed whole, in the order they came.
        FireEvent(dialog, object, 1, {IntToText(value1), IntToText(value2)});
        break;
    default:
        if (int event = EventOf(ThumbnailEvents, code); event >= 0) FireEvent(dialog, object, event);
        break;
    }
    return 0;
}
