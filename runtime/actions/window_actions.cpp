/*
 * Reads and changes the window behind any object that has one: size, position, text, font, focus,
 * visibility and coordinates. Each handler reads its parameters first and then asks the object for
 * its handle; without one, setters do nothing. Plain queries go through AnswerInt, which then
 * answers 0, and coordinate conversions through AnswerConverted, which leaves the result unset.
 * Dialogs, combo boxes, videos and scrolling texts have branches of their own, because the plain
 * window call does not suffice for them.
 */
#include "runtime/actions/window_actions.h"

#include <windows.h>

#include "framework/window.h"
#include "runtime/actions/control_access.h"
#include "runtime/engine/font_utils.h"
#include "runtime/engine/runtime_engine.h"
#include "runtime/services/media_player.h"
#include "runtime/services/scrolling_text.h"

namespace {

HWND WindowOf(const ActionCall& call)
{
    return call.object.GetHwnd();
}

RECT WindowRect(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

RECT ClientRect(HWND window)
{
    RECT rect{};
    GetClientRect(window, &rect);
    return rect;
}

// The client area's left-top corner in screen coordinates minus the window's.
POINT ClientOffset(HWND window)
{
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    RECT outer = WindowRect(window);
    return {origin.x - outer.left, origin.y - outer.top};
}

// Gives the rectangle the window has when restored, even while it is minimized or maximized. X and
// Y are answered from it, whereas width and height come from the window's current rectangle.
RECT NormalPosition(HWND window)
{
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    GetWindowPlacement(window, &placement);
    return placement.rcNormalPosition;
}

// Queries answer "0" without a window.
template <typename Query>
void AnswerInt(const ActionCall& call, Query query)
{
    HWND window = WindowOf(call);
    call.SetResultInt(window ? query(window) : 0);
}

// The conversions read their coordinate first and answer nothing without a window.
template <typename Convert>
void AnswerConverted(const ActionCall& call, Convert convert)
{
    int value = call.ReadInt();
    HWND window = WindowOf(call);
    if (window) call.SetResultInt(convert(window, value));
}

// The window that has the focus while a combo box "has" it: the box itself for a drop-down
// list, its edit field for a drop-down, the edit after the list for a simple combo box.
HWND ComboFocusWindow(HWND combo)
{
    LONG_PTR style = GetWindowLongPtrA(combo, GWL_STYLE);
    // The low two style bits hold the kind: 1 simple, 2 drop-down, 3 drop-down list. The value 3
    // has to be tested first, since it also contains the bit that the drop-down test below looks
    // at.
    if ((style & 3) == 3) return combo;
    HWND first = GetTopWindow(combo);
    if (!first) return nullptr;
    if (style & 2) return first;
    return GetWindow(first, GW_HWNDNEXT);
}

}  // namespace

// Turns an action's number into a state: 0 is off, a positive number on, and a negative one the
// opposite of the present state, so -1 on an enabled window gives false.
bool SwitchedOn(int value, bool now)
{
    if (value == 0) return false;
    if (value > 0) return true;
    return !now;
}

// Paints before it returns instead of waiting for the message loop. The background is not marked
// for erasing, so the window's own painting must cover what was there.
void RedrawWindowNow(HWND window)
{
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void Window_SetEnabled(const ActionCall& call)
{
    int value = call.ReadInt();
    if (HWND window = WindowOf(call)) EnableWindow(window, SwitchedOn(value, IsWindowEnabled(window)));
}

// While drawing is off, changes do not show. Switching it on again need not repaint what changed
// meanwhile; Window_Redraw does that.
void Window_SetRedraw(const ActionCall& call)
{
    int value = call.ReadInt();
    if (HWND window = WindowOf(call)) SendMessageA(window, WM_SETREDRAW, value != 0 ? 1 : 0, 0);
}

void Window_GetHeight(const ActionCall& call)
{
    AnswerInt(call, [](HWND w) { RECT r = WindowRect(w); return int(r.bottom - r.top); });
}

void Window_GetClientHeight(const ActionCall& call)
{
    AnswerInt(call, [](HWND w) { RECT r = ClientRect(w); return int(r.bottom - r.top); });
}

void Window_GetClientWidth(const ActionCall& call)
{
    AnswerInt(call, [](HWND w) { RECT r = ClientRect(w); return int(r.right - r.left); });
}

void Window_GetClientOffsetX(const ActionCall& call)
{
    AnswerInt(call, [](HWND w) { return int(ClientOffset(w).x); });
}

void Window_GetClientOffsetY(const ActionCall& call)
{
    AnswerInt(call, [](HWND w) { return int(ClientOffset(w).y); });
}

void Window_GetText(const ActionCall& call)
{
    if (HWND window = WindowOf(call)) call.SetResult(GetWindowTextString(window));
}

void Window_GetUserValue(const ActionCall& call)
{
    // The stored value is cut to an int, which matches what Window_SetUserValue puts there.
    AnswerInt(call, [](HWND w) { return static_cast<int>(GetWindowLongPtrA(w, GWLP_USERDATA)); });
}

void Window_GetWidth(const ActionCall& call)
{
    AnswerInt(call, [](HWND w) { RECT r = WindowRect(w); return int(r.right - r.left); });
}

void Window_GetHandle(const ActionCall& call)
{
    // Window handles carry 32 significant bits on every Windows.
    AnswerInt(call, [](HWND w) { return static_cast<int>(reinterpret_cast<intptr_t>(w)); });
}

void Window_GetX(const ActionCall& call)
{
    AnswerInt(call, [](HWND w) { return int(NormalPosition(w).left); });
}

void Window_GetY(const ActionCall& call)
{
    AnswerInt(call, [](HWND w) { return int(NormalPosition(w).top); });
}

void Window_HasFocus(const ActionCall& call)
{
    bool combo = call.object.m_type == TypeComboBox;
    AnswerInt(call, [combo](HWND w) {
        HWND focus = GetFocus();
        HWND own = combo ? ComboFocusWindow(w) : w;
        // GetFocus gives null when no window of this thread has the focus. Without the test of
        // own, a combo box whose inner window was not found would then match null and answer 1.
        return own && focus == own ? 1 : 0;
    });
}

void Window_IsEnabled(const ActionCall& call)
{
    AnswerInt(call, [](HWND w) { return IsWindowEnabled(w) ? 1 : 0; });
}

void Window_IsVisible(const ActionCall& call)
{
    AnswerInt(call, [](HWND w) { return IsWindowVisible(w) ? 1 : 0; });
}

void Window_Redraw(const ActionCall& call)
{
    if (HWND window = WindowOf(call)) RedrawWindowNow(window);
}

void Window_SetFocus(const ActionCall& call)
{
    if (HWND window = WindowOf(call)) SetFocus(window);
}

void Window_SetFont(const ActionCall& call)
{
    int fontId = call.ReadInt();
    HWND window = WindowOf(call);
    ObjectRecord* font = call.engine.FindObject(&call.dialog, fontId);
    // An id that finds nothing, an object of another type, or a font object that holds no font
    // leaves the window's present font in place.
    if (!window || !font || font->m_type != TypeFont || !font->m_pFont || !*font->m_pFont) return;
    // A thumbnail list takes it as its caption font through the same message.
    GiveFontToWindow(call.object, font->m_pFont);
}

void Window_SetPosition(const ActionCall& call)
{
    int x = call.ReadInt();
    int y = call.ReadInt();
    HWND window = WindowOf(call);
    if (!window) return;
    // The flags make the call ignore the zero size and the null order argument, so only the
    // position changes. For a control x and y count from the parent's client area, for a top-level
    // window from the screen.
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    UpdateWindow(window);
}

void Window_SetSize(const ActionCall& call)
{
    int width = call.ReadInt();
    int height = call.ReadInt();
    HWND window = WindowOf(call);
    if (!window) return;
    if (call.object.m_type == TypeDialog) {
        // Through the placement, so that a hidden dialog stays hidden.
        WINDOWPLACEMENT placement{};
        placement.length = sizeof(placement);
        GetWindowPlacement(window, &placement);
        // The left-top corner stays and the far edges move: with left at 100, a width of 300 puts
        // right at 400.
        placement.rcNormalPosition.right = placement.rcNormalPosition.left + width;
        placement.rcNormalPosition.bottom = placement.rcNormalPosition.top + height;
        if (!IsWindowVisible(window)) placement.showCmd = SW_HIDE;
        SetWindowPlacement(window, &placement);
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        return;
    }
    RECT rect = WindowRect(window);
    POINT corner{rect.left, rect.top};
    // MoveWindow needs a position as well as a size, and for a control that means client
    // coordinates. With the control at (150, 220) on the screen and the dialog's client area
    // starting at (100, 200), the corner becomes (50, 20) and the control stays where it is.
    ScreenToClient(call.dialog.GetHwnd() ? call.dialog.GetHwnd() : GetParent(window), &corner);
    MoveWindow(window, corner.x, corner.y, width, height, TRUE);
    // The video picture does not follow its window by itself, so it is fitted again after the
    // resize.
    if (call.object.m_type == TypeVideo && call.object.m_pMediaPlayer)
        call.object.m_pMediaPlayer->FitVideo(window);
}

void Window_SetClientSize(const ActionCall& call)
{
    int width = call.ReadInt();
    int height = call.ReadInt();
    HWND window = WindowOf(call);
    if (!window) return;
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    GetWindowPlacement(window, &placement);
    if (placement.flags & (WPF_SETMINPOSITION | WPF_RESTORETOMAXIMIZED)) return;
    RECT outer = WindowRect(window);
    RECT client = ClientRect(window);
    // The frame is what the window has beyond its client area and is added to the wanted size. A
    // window 316 wide with a client width of 300 has a frame of 16, so a request for 500 sets 516.
    int frameWidth = (outer.right - outer.left) - (client.right - client.left);
    int frameHeight = (outer.bottom - outer.top) - (client.bottom - client.top);
    SetWindowPos(window, nullptr, 0, 0, frameWidth + width, frameHeight + height,
                 SWP_NOMOVE | SWP_NOZORDER);
}

// The text is set first, so that the repaint draws the new one. A dialog gets no repaint here,
// since its text is its caption and not part of its client area.
void Window_SetText(const ActionCall& call)
{
    std::string text;
    call.Read(text);
    HWND window = WindowOf(call);
    if (!window) return;
    SetWindowTextA(window, text.c_str());
    // A scrolling text that lets the dialog show through needs the dialog painted under it
    // first: a repaint of the control alone would draw the new text over the old one.
    if (CScrollingText* scrolling = ControlOf<CScrollingText>(call)) scrolling->Refresh();
    else if (call.object.m_type != TypeDialog) RedrawWindowNow(window);
}

void Window_SetUserValue(const ActionCall& call)
{
    int value = call.ReadInt();
    if (HWND window = WindowOf(call)) SetWindowLongPtrA(window, GWLP_USERDATA, value);
}

void Window_SetVisible(const ActionCall& call)
{
    int value = call.ReadInt();
    // A control inside a hidden dialog counts as not visible, whatever its own state, so a
    // negative value there always picks SW_SHOW.
    if (HWND window = WindowOf(call))
        ShowWindow(window, SwitchedOn(value, IsWindowVisible(window)) ? SW_SHOW : SW_HIDE);
}

// Each axis is converted alone with the other set to 0, since the two spaces differ by a shift.
// With the client area starting at (100, 200), x = 15 becomes 115, and ScreenToClientX turns 115
// back into 15.
void Window_ClientToScreenX(const ActionCall& call)
{
    AnswerConverted(call, [](HWND w, int x) { POINT p{x, 0}; ClientToScreen(w, &p); return int(p.x); });
}

void Window_ScreenToClientX(const ActionCall& call)
{
    AnswerConverted(call, [](HWND w, int x) { POINT p{x, 0}; ScreenToClient(w, &p); return int(p.x); });
}

void Window_ClientToScreenY(const ActionCall& call)
{
    AnswerConverted(call, [](HWND w, int y) { POINT p{0, y}; ClientToScreen(w, &p); return int(p.y); });
}

void Window_ScreenToClientY(const ActionCall& call)
{
    AnswerConverted(call, [](HWND w, int y) { POINT p{0, y}; ScreenToClient(w, &p); return int(p.y); });
}
