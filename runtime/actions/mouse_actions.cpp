#include "runtime/actions/mouse_actions.h"

#include <windows.h>

#include <initializer_list>

#include "runtime/engine/engine_records.h"

namespace {

constexpr DWORD LeftDown = MOUSEEVENTF_LEFTDOWN, LeftUp = MOUSEEVENTF_LEFTUP;
constexpr DWORD MiddleDown = MOUSEEVENTF_MIDDLEDOWN, MiddleUp = MOUSEEVENTF_MIDDLEUP;
constexpr DWORD RightDown = MOUSEEVENTF_RIGHTDOWN, RightUp = MOUSEEVENTF_RIGHTUP;

// One event per flag, in order and without a pause, so that four of them at a standing cursor
// read as a double click.
void SendButtons(std::initializer_list<DWORD> events)
{
    for (DWORD flags : events) mouse_event(flags, 0, 0, 0, 0);
}

struct CursorName {
    const char* name;
    WORD id;  // the system cursor's resource number (IDC_ARROW...)
};

constexpr CursorName CursorNames[] = {
    {"APPSTARTING", 32650}, {"ARROW", 32512},    {"CROSS", 32515},    {"HAND", 32649},
    {"HELP", 32651},        {"IBEAM", 32513},    {"NO", 32648},       {"SIZEALL", 32646},
    {"SIZENESW", 32643},    {"SIZENS", 32645},   {"SIZENWSE", 32642}, {"SIZEWE", 32644},
    {"UPARROW", 32516},     {"WAIT", 32514},
};

POINT CursorPos()
{
    POINT point = {0, 0};
    GetCursorPos(&point);
    return point;
}

// The cursor in the client coordinates of the dialog's window; false without a window.
bool ClientCursorPos(const ActionCall& call, POINT& point)
{
    HWND window = call.dialog.GetHwnd();
    if (!window) return false;
    point = CursorPos();
    return ScreenToClient(window, &point) != FALSE;
}

void AnswerButton(const ActionCall& call, int virtualKey)
{
    // Any bit counts, so a press and release since the last look answers "1" as well.
    call.SetResult(GetAsyncKeyState(virtualKey) != 0 ? "1" : "0");
}

}  // namespace

int SystemCursorId(const std::string& name)
{
    for (const CursorName& entry : CursorNames)
        if (name == entry.name) return entry.id;
    return 0;
}

void Mouse_LeftClick(const ActionCall&) { SendButtons({LeftDown, LeftUp}); }
void Mouse_LeftDoubleClick(const ActionCall&) { SendButtons({LeftDown, LeftUp, LeftDown, LeftUp}); }
void Mouse_LeftDown(const ActionCall&) { SendButtons({LeftDown}); }
void Mouse_LeftUp(const ActionCall&) { SendButtons({LeftUp}); }
void Mouse_MiddleClick(const ActionCall&) { SendButtons({MiddleDown, MiddleUp}); }
void Mouse_MiddleDoubleClick(const ActionCall&)
{
    SendButtons({MiddleDown, MiddleUp, MiddleDown, MiddleUp});
}
void Mouse_MiddleDown(const ActionCall&) { SendButtons({MiddleDown}); }
void Mouse_MiddleUp(const ActionCall&) { SendButtons({MiddleUp}); }
void Mouse_RightClick(const ActionCall&) { SendButtons({RightDown, RightUp}); }
void Mouse_RightDoubleClick(const ActionCall&)
{
    SendButtons({RightDown, RightUp, RightDown, RightUp});
}
void Mouse_RightDown(const ActionCall&) { SendButtons({RightDown}); }
void Mouse_RightUp(const ActionCall&) { SendButtons({RightUp}); }

void Mouse_GetScreenX(const ActionCall& call)
{
    call.SetResultInt(CursorPos().x);
}

void Mouse_GetX(const ActionCall& call)
{
    POINT point;
    if (ClientCursorPos(call, point)) call.SetResultInt(point.x);
}

void Mouse_GetScreenY(const ActionCall& call)
{
    call.SetResultInt(CursorPos().y);
}

void Mouse_GetY(const ActionCall& call)
{
    POINT point;
    if (ClientCursorPos(call, point)) call.SetResultInt(point.y);
}

void Mouse_HasCapture(const ActionCall& call)
{
    // Any window of the thread holding the capture counts, not only the dialog's.
    call.SetResult(call.dialog.GetHwnd() && GetCapture() ? "1" : "0");
}

void Mouse_IsLeftDown(const ActionCall& call)
{
    AnswerButton(call, VK_LBUTTON);
}

void Mouse_IsMiddleDown(const ActionCall& call)
{
    AnswerButton(call, VK_MBUTTON);
}

void Mouse_IsRightDown(const ActionCall& call)
{
    AnswerButton(call, VK_RBUTTON);
}

void Mouse_SetCapture(const ActionCall& call)
{
    int capture = call.ReadInt();
    if (capture == 0) {
        ReleaseCapture();
    } else if (HWND window = call.dialog.GetHwnd()) {
        SetCapture(window);
    }
}

void Mouse_SetCursor(const ActionCall& call)
{
    PooledText name(call.Texts());
    call.Read(*name);
    // Lasts until the system or a window sets another shape, usually at the next move.
    if (int id = SystemCursorId(*name)) SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(id)));
}

void Mouse_SetScreenPos(const ActionCall& call)
{
    int x = call.ReadInt();
    int y = call.ReadInt();
    SetCursorPos(x, y);
}

void Mouse_SetPos(const ActionCall& call)
{
    POINT point;
    point.x = call.ReadInt();
    point.y = call.ReadInt();
    HWND window = call.dialog.GetHwnd();
    if (window && ClientToScreen(window, &point)) SetCursorPos(point.x, point.y);
}

void Mouse_ShowCursor(const ActionCall& call)
{
    // The display count may stand anywhere after other code's calls: step it until the cursor
    // is shown (count above 0) or hidden (below 0), whatever it was.
    if (call.ReadInt() != 0) {
        while (ShowCursor(TRUE) <= 0) {
        }
    } else {
        while (ShowCursor(FALSE) >= 0) {
        }
    }
}
