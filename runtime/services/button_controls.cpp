/*
 * Reports keys and mouse moves of dialog controls to the parent window, before or instead of the
 * standard handling. The parent's reaction may destroy the control, so ReportControlInput watches
 * for that and its callers leave the object alone once it returns false.
 */
#include "runtime/services/button_controls.h"

#include "runtime/engine/window_messages.h"

bool ReportControlInput(CWindow& control, int code, LPARAM value)
{
    HWND self = control.GetHwnd();
    HWND parent = GetParent(self);
    if (!parent) return true;
    WPARAM wParam = MAKEWPARAM(GetDlgCtrlID(self), code);
    // Must exist before the send, which returns only after the parent has handled the message.
    CWindowWatch watch(control);
    SendMessageA(parent, UM_CONTROL_INPUT, wParam, value);
    return watch.Alive();
}

namespace {

bool IsTabStop(HWND window)
{
    return (GetWindowLongPtrA(window, GWL_STYLE) & WS_TABSTOP) != 0;
}

}  // namespace

LRESULT CKeyButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    bool alive = true;
    switch (message) {
    case WM_KEYDOWN:
        if (wParam == VK_TAB && IsTabStop(GetHwnd())) alive = ReportControlInput(*this, ControlInputTab, 0);
        else alive = ReportControlInput(*this, ControlInputKeyDown, static_cast<LPARAM>(wParam));
        break;
    case WM_KEYUP:
        alive = ReportControlInput(*this, ControlInputKeyUp, static_cast<LPARAM>(wParam));
        break;
    case WM_MOUSEMOVE:
        alive = ReportControlInput(*this, ControlInputMouseMove, 0);
        break;
    default:
        break;
    }
    if (!alive) return 0;
    return CButtonControl::WindowProc(message, wParam, lParam);
}

LRESULT CTabEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CHAR && wParam == '\t' && swallowTabCharacter_) {
        swallowTabCharacter_ = false;  // the Tab that moved the focus types nothing
        return 0;
    }
    // A new key press clears a mark whose character never came, so a later tab is not lost.
    if (message == WM_KEYDOWN) swallowTabCharacter_ = false;
    if (message != WM_KEYDOWN || wParam != VK_TAB || !IsTabStop(GetHwnd()))
        return CEditControl::WindowProc(message, wParam, lParam);
    bool multiLine = (GetWindowLongPtrA(GetHwnd(), GWL_STYLE) & ES_MULTILINE) != 0;
    // GetKeyState is negative while the key is down.
    if (multiLine && GetKeyState(VK_CONTROL) >= 0) return 0;  // its character types a tab
    // The member is written only if the control still exists.
    if (ReportControlInput(*this, ControlInputTab, 0)) swallowTabCharacter_ = true;
    return 0;
}
