/*
 * Keeps one small popup window for showing a text in place of a cell. Show creates the window on
 * first use, stores text, font and colours, then sizes and invalidates it; WindowProc paints later
 * from those stored values. The font is held as a bare handle, so it must outlive the tip's
 * painting.
 */
#include "runtime/services/grid_title_tip.h"

#include "framework/gdi.h"
#include "runtime/services/grid_ctrl.h"

namespace {

constexpr char TitleTipClassName[] = "ZTitleTip";

}  // namespace

void CGridTitleTip::Show(HWND owner, const RECT& cell, const std::string& text, HFONT font,
                         COLORREF textColour, COLORREF backColour)
{
    if (!GetHwnd()) {
        // CS_SAVEBITS lets the system restore the screen under the tip when it is hidden.
        RegisterWindowClass(TitleTipClassName, CS_SAVEBITS, nullptr);
        if (!Create(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, TitleTipClassName, "", WS_POPUP | WS_BORDER,
                    0, 0, 0, 0, owner, 0))
            return;
    }
    text_ = text;
    font_ = font;
    textColour_ = textColour;
    backColour_ = backColour;
    SIZE size{};
    {
        CClientDc dc(GetHwnd());
        // The extent depends on the selected font, so it must be the one WM_PAINT draws with.
        CSelectScope select(dc.Get(), font);
        GetTextExtentPoint32A(dc.Get(), text.data(), static_cast<int>(text.size()), &size);
    }
    int border = 2 * GetSystemMetrics(SM_CXBORDER);
    // With one-pixel borders, text 80 wide needs 80 + 2 × CellMargin + 2.
    int width = size.cx + 2 * CGridCtrl::CellMargin + border;
    SetWindowPos(GetHwnd(), HWND_TOPMOST, cell.left, cell.top, width, cell.bottom - cell.top,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // A tip already visible at the same size would otherwise keep the old text.
    InvalidateRect(GetHwnd(), nullptr, TRUE);
}

void CGridTitleTip::Hide()
{
    if (GetHwnd() && IsWindowVisible(GetHwnd())) ShowWindow(GetHwnd(), SW_HIDE);
}

LRESULT CGridTitleTip::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCHITTEST:
        return HTTRANSPARENT;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    // WM_PAINT fills the whole client area, so erasing first would only flicker.
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        CPaintDc paint(GetHwnd());
        RECT client = ClientRect();
        CBrushHandle back(CreateSolidBrush(backColour_));
        FillRect(paint.Get(), &client, back.Get());
        CSelectScope select(paint.Get(), font_);
        SetBkMode(paint.Get(), TRANSPARENT);
        SetTextColor(paint.Get(), textColour_);
        client.left += CGridCtrl::CellMargin;
        DrawTextA(paint.Get(), text_.data(), static_cast<int>(text_.size()), &client,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        return 0;
    }
    default:
        return CWindow::WindowProc(message, wParam, lParam);
    }
}
