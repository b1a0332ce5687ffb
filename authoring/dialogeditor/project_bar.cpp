/*
 * Lays three tree panes over a tab control inside a docking bar and passes their messages up to
 * the main frame. Notifications climb from a tree to the tab control and from there straight to
 * the frame, while those of the tab control itself go through the bar. LayOut runs when the panes
 * are given and on each WM_SIZE, so either may come first.
 */
#include "authoring/dialogeditor/project_bar.h"

#include <commctrl.h>

#include "authoring/shell/shell_resource_ids.h"
#include "framework/frame.h"
#include "framework/window.h"

// The parent of the tab control is the bar and the bar's parent is the frame. The frame's answer
// is returned, since some notifications depend on it; without a frame the message is handled here
// as usual.
LRESULT CProjectTab::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY || message == WM_COMMAND) {
        HWND bar = GetParent(GetHwnd());
        HWND frame = bar ? GetParent(bar) : nullptr;
        if (frame) return SendMessageA(frame, message, wParam, lParam);
    }
    return CWindow::WindowProc(message, wParam, lParam);
}

void CProjectBar::SetPages(HWND resources, HWND events, HWND objects)
{
    m_pPage = {resources, events, objects};
    const RECT client = ClientRect();
    LayOut(client.right, client.bottom);
}

void CProjectBar::LayOut(int cx, int cy)
{
    const HWND tab = Tab();
    if (!tab) return;
    MoveWindow(tab, 0, 0, cx, cy, TRUE);
    // Before SetPages there are no panes, and the first one is needed below to find the parent.
    if (!m_pPage[0]) return;
    POINT origin{7, 30};
    // MoveWindow takes coordinates of the pane's parent, so the point is converted from the tab
    // control's.
    MapWindowPoints(tab, GetParent(m_pPage[0]), &origin, 1);
    // In a bar of 200 by 400 each pane becomes 185 by 365, leaving the tab strip free above and a
    // margin at the other sides.
    for (HWND page : m_pPage)
        if (page) MoveWindow(page, origin.x, origin.y, cx - 15, cy - 35, TRUE);
}

LRESULT CProjectBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        if (CSizingBar::WindowProc(message, wParam, lParam) == -1) return -1;
        if (!m_tab.Create(0, WC_TABCONTROLA, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0,
                          0, GetHwnd(), ID_PROJECT_TAB))
            return -1;
        HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
        if (!font) {
            m_ownFont = CreatePointFontHandle(80, "MS Sans Serif");
            font = m_ownFont.Get();
        }
        if (!font) return -1;
        SendMessageA(Tab(), WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        return 0;
    }
    case WM_SIZE: {
        const LRESULT result = CSizingBar::WindowProc(message, wParam, lParam);
        LayOut(LOWORD(lParam), HIWORD(lParam));
        return result;
    }
    case 0x0317:   // the tree-refresh message that editors send here, and the notifications
    case WM_NOTIFY:
    case WM_COMMAND:
        // The tab control's notifications, and the tree refresh that editors send here, are the
        // main frame's.
        if (Frame()) return SendMessageA(Frame()->GetHwnd(), message, wParam, lParam);
        break;
    }
    return CSizingBar::WindowProc(message, wParam, lParam);
}
