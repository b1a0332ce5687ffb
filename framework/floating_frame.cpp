/*
 * Wraps a floating control bar in a small popup window owned by the main frame. Create makes the
 * window, moves the bar into it as a child and sizes the window around it; from then on WindowProc
 * turns caption and close-box actions into calls on the bar or the frame. The bar and frame are
 * only pointed to, not owned.
 */
#include "framework/floating_frame.h"

#include "framework/control_bar.h"
#include "framework/frame.h"

#include <windowsx.h>

namespace {

constexpr DWORD kFloatingStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;

}  // namespace

bool CFloatingFrame::Create(CFrameWindow& frame, CControlBar& bar, POINT topLeft)
{
    if (!RegisterWindowClass("ZtxFloatingFrame", CS_DBLCLKS, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)))
        return false;
    frame_ = &frame;
    bar_ = &bar;
    DWORD style = kFloatingStyle | (bar.Stretches() ? WS_THICKFRAME : 0);
    // The size of 100 by 50 is provisional; FitToBar replaces it once the bar is inside.
    if (!CWindow::Create(WS_EX_TOOLWINDOW, "ZtxFloatingFrame", bar.GetText(), style, topLeft.x,
                         topLeft.y, 100, 50, frame.GetHwnd(), 0))
        return false;
    SetParent(bar.GetHwnd(), GetHwnd());
    bar.SetOrientation(true);
    // SWP_FRAMECHANGED alone does the work here: the bar's non-client area is computed again for
    // its new orientation.
    SetWindowPos(bar.GetHwnd(), nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    FitToBar();
    return true;
}

void CFloatingFrame::FitToBar()
{
    if (!bar_ || !GetHwnd()) return;
    SIZE size = bar_->CalcSize(true);  // a resizable bar keeps the size it was given floating
    // Grows the client size to the outer size. The left and top become negative, hence the
    // differences below: borders of 3 and a caption of 20 turn 200 by 30 into -3,-23,203,33, so
    // 206 by 56.
    RECT outer{0, 0, size.cx, size.cy};
    AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongA(GetHwnd(), GWL_STYLE)), FALSE,
                       WS_EX_TOOLWINDOW);
    SetWindowPos(GetHwnd(), nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(bar_->GetHwnd(), nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CFloatingFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        // The parent test leaves the bar alone while it sits elsewhere, as during creation or when
        // docked.
        if (bar_ && bar_->Stretches() && bar_->GetHwnd() && GetParent(bar_->GetHwnd()) == GetHwnd())
            SetWindowPos(bar_->GetHwnd(), nullptr, 0, 0, LOWORD(lParam), HIWORD(lParam),
                         SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    case WM_CLOSE:
        // Closing only hides; the window stays for the next time the bar is shown.
        if (frame_ && bar_) frame_->ShowControlBar(*bar_, false);
        return 0;
    case WM_NCLBUTTONDOWN:
        if (wParam == HTCAPTION && bar_ && bar_->DockingSides()) {
            // Returning 0 keeps Windows from starting its own move loop for the caption.
            bar_->TrackDockDrag(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        }
        break;
    case WM_NCLBUTTONDBLCLK:
        if (wParam == HTCAPTION && bar_ && frame_ && bar_->DockingSides()) {
            frame_->DockControlBar(*bar_, bar_->lastDocked_);
            return 0;
        }
        break;
    case WM_COMMAND:
    case WM_NOTIFY:
        if (frame_ && frame_->GetHwnd()) return SendMessageA(frame_->GetHwnd(), message, wParam, lParam);
        break;
    }
    return CWindow::WindowProc(message, wParam, lParam);
}
