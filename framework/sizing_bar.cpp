#include "framework/sizing_bar.h"

#include "framework/dock_site.h"
#include "framework/frame.h"
#include "framework/gdi.h"

#include <windowsx.h>

#include <algorithm>

namespace {

constexpr int kCaption = 18;      // the caption strip's thickness
constexpr int kEdge = 5;          // the sizing edge's thickness
constexpr int kCloseBox = 12;
constexpr int kThinnest = 32;     // a bar is never sized thinner than this

}  // namespace

bool CSizingBar::Create(const std::string& caption, CFrameWindow& frame, SIZE size, bool gripper,
                        UINT id, DWORD style)
{
    if (!RegisterWindowClass("ZtxSizingBar", CS_DBLCLKS, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)))
        return false;
    size_ = SIZE{std::max<LONG>(size.cx, kThinnest), std::max<LONG>(size.cy, kThinnest)};
    gripper_ = gripper;
    return CreateBar(frame, "ZtxSizingBar", caption, style | WS_CLIPCHILDREN, 0, id);
}

void CSizingBar::SetSize(SIZE size)
{
    size_ = SIZE{std::max<LONG>(size.cx, kThinnest), std::max<LONG>(size.cy, kThinnest)};
    if (Frame()) Frame()->RecalcLayout();
}

SIZE CSizingBar::CalcSize(bool) const
{
    return size_;
}

void CSizingBar::OnUpdateCommands(CFrameWindow& frame)
{
    UpdateChildControls(GetHwnd(), frame);
}

LRESULT CSizingBar::SizingEdge() const
{
    if (IsFloating() || !Site()) return 0;
    switch (Site()->Side()) {
    case BarAlignLeft: return HTRIGHT;
    case BarAlignRight: return HTLEFT;
    case BarAlignTop: return HTBOTTOM;
    default: return HTTOP;
    }
}

RECT CSizingBar::NonClientInsets() const
{
    RECT insets{};
    bool docked = Site() && !IsFloating();
    if (gripper_ && docked) {
        if (IsHorizontal()) insets.left = kCaption;
        else insets.top = kCaption;
    }
    switch (SizingEdge()) {
    case HTRIGHT: insets.right = kEdge; break;
    case HTLEFT: insets.left += kEdge; break;
    case HTBOTTOM: insets.bottom = kEdge; break;
    case HTTOP: insets.top += kEdge; break;
    }
    return insets;
}

RECT CSizingBar::CloseBox(const RECT& window) const
{
    RECT insets = NonClientInsets();
    if (IsHorizontal()) {  // the strip runs down the left side, the box at its top
        int left = window.left + insets.left - kCaption + (kCaption - kCloseBox) / 2;
        int top = window.top + insets.top + 3;
        return RECT{left, top, left + kCloseBox, top + kCloseBox};
    }
    int right = window.right - insets.right - 3;
    int top = window.top + insets.top - kCaption + (kCaption - kCloseBox) / 2;
    return RECT{right - kCloseBox, top, right, top + kCloseBox};
}

void CSizingBar::DrawNonClient(HDC dc, RECT rect)
{
    FillRect(dc, &rect, GetSysColorBrush(COLOR_BTNFACE));
    RECT insets = NonClientInsets();
    if (!gripper_ || !Site() || IsFloating()) return;
    RECT strip = rect;
    if (IsHorizontal()) {
        strip.left += insets.left - kCaption;
        strip.right = strip.left + kCaption;
        strip.top += insets.top;
        strip.bottom -= insets.bottom;
        InflateRect(&strip, -2, -2);
        RECT line = strip;
        line.top += kCloseBox + 6;
        line.left = (strip.left + strip.right) / 2 - 3;
        line.right = line.left + 3;
        for (int i = 0; i < 2; ++i) {
            DrawEdge(dc, &line, BDR_RAISEDINNER, BF_RECT);
            OffsetRect(&line, 3, 0);
        }
    } else {
        strip.top += insets.top - kCaption;
        strip.bottom = strip.top + kCaption;
        strip.left += insets.left;
        strip.right -= insets.right;
        InflateRect(&strip, -2, -1);
        std::string title = GetText();
        auto font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
        CSelectScope select(dc, font);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        RECT text = strip;
        text.left += 2;
        text.right -= kCloseBox + 4;
        DrawTextA(dc, title.c_str(), static_cast<int>(title.size()), &text,
                  DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
    RECT box = CloseBox(rect);
    DrawFrameControl(dc, &box, DFC_CAPTION, DFCS_CAPTIONCLOSE | DFCS_FLAT);
}

LRESULT CSizingBar::HitTest(POINT screen) const
{
    RECT window = WindowRect();
    if (!PtInRect(&window, screen)) return HTNOWHERE;
    POINT at{screen.x - window.left, screen.y - window.top};
    RECT local{0, 0, window.right - window.left, window.bottom - window.top};
    RECT insets = NonClientInsets();
    RECT client{insets.left, insets.top, local.right - insets.right, local.bottom - insets.bottom};
    if (PtInRect(&client, at)) return HTCLIENT;
    switch (SizingEdge()) {
    case HTRIGHT: if (at.x >= local.right - kEdge) return HTRIGHT; break;
    case HTLEFT: if (at.x < kEdge) return HTLEFT; break;
    case HTBOTTOM: if (at.y >= local.bottom - kEdge) return HTBOTTOM; break;
    case HTTOP: if (at.y < kEdge) return HTTOP; break;
    }
    RECT box = CloseBox(local);
    if (gripper_ && PtInRect(&box, at)) return HTCLOSE;
    return gripper_ ? HTCAPTION : HTBORDER;
}

void CSizingBar::TrackResize(POINT start)
{
    CFrameWindow* frame = Frame();
    if (!frame) return;
    LRESULT edge = SizingEdge();
    SIZE original = size_;
    RECT client = frame->ClientRect();
    TrackWithCapture(GetHwnd(), [&](const MSG& message) {
        if (message.message == WM_LBUTTONUP) return false;
        if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) {
            size_ = original;
            frame->RecalcLayout();
            return false;
        }
        if (message.message != WM_MOUSEMOVE) return true;
        POINT pointer;
        GetCursorPos(&pointer);
        int dx = pointer.x - start.x;
        int dy = pointer.y - start.y;
        SIZE wanted = original;
        if (edge == HTRIGHT) wanted.cx += dx;
        if (edge == HTLEFT) wanted.cx -= dx;
        if (edge == HTBOTTOM) wanted.cy += dy;
        if (edge == HTTOP) wanted.cy -= dy;
        wanted.cx = std::clamp<LONG>(wanted.cx, kThinnest, std::max<LONG>(kThinnest, client.right - kThinnest));
        wanted.cy = std::clamp<LONG>(wanted.cy, kThinnest, std::max<LONG>(kThinnest, client.bottom - kThinnest));
        if (wanted.cx != size_.cx || wanted.cy != size_.cy) {
            size_ = wanted;
            frame->RecalcLayout();
            UpdateWindow(frame->GetHwnd());
        }
        return true;
    });
}

LRESULT CSizingBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCHITTEST:
        return HitTest(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_NCLBUTTONDOWN:
        if (wParam == HTLEFT || wParam == HTRIGHT || wParam == HTTOP || wParam == HTBOTTOM) {
            TrackResize(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        }
        if (wParam == HTCLOSE) {
            if (Frame()) Frame()->ShowControlBar(*this, false);
            return 0;
        }
        break;
    case WM_SETTEXT: {
        LRESULT result = CControlBar::WindowProc(message, wParam, lParam);
        SetWindowPos(GetHwnd(), nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return result;
    }
    case WM_SIZE:
        if (IsFloating() && wParam != SIZE_MINIMIZED) {  // the floating window was sized
            RECT window = WindowRect();
            size_ = SIZE{window.right - window.left, window.bottom - window.top};
        }
        break;
    }
    return CControlBar::WindowProc(message, wParam, lParam);
}
