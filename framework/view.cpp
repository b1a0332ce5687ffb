#include "framework/view.h"

#include "framework/frame.h"
#include "framework/gdi.h"
#include "framework/owner_draw_menu.h"

void CView::OnInitialUpdate()
{
    if (GetHwnd()) InvalidateRect(GetHwnd(), nullptr, TRUE);
}

LRESULT CView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        CPaintDc dc(GetHwnd());
        OnDraw(dc.Get());
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        if (GetFocus() != GetHwnd()) SetFocus(GetHwnd());
        break;
    case WM_COMMAND:
        // Popup menus tracked with the view as their owner: the frame's routing, view first.
        if (frame_ && HIWORD(wParam) <= 1 && !lParam && frame_->RouteCommand(LOWORD(wParam))) return 0;
        break;
    case WM_INITMENUPOPUP:
        if (frame_ && !HIWORD(lParam)) frame_->UpdateMenuItems(reinterpret_cast<HMENU>(wParam));
        break;
    case WM_MEASUREITEM:
    case WM_DRAWITEM:
        if (RouteMenuOwnerDraw(message, lParam)) return TRUE;
        break;
    }
    return CWindow::WindowProc(message, wParam, lParam);
}
