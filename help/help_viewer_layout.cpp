// The help viewer's layout: the pages and the search box follow the window's size, and the
// splitter between the tree and the pages moves the tree's right edge.
#include <algorithm>

#include "help/help_viewer_dialog.h"

namespace {

constexpr int SplitterBand = 5;  // the band right of the tree that shows the sizing cursor
constexpr int NarrowestPane = 24;

void Grow(RECT& rect, int dx, int dy)
{
    rect.right += dx;
    rect.bottom += dy;
}

}  // namespace

RECT CHelpViewerDlg::ChildRect(int id) const
{
    RECT rect{};
    HWND child = Item(id);
    if (!child) return rect;
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, GetHwnd(), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void CHelpViewerDlg::MoveChild(int id, const RECT& rect)
{
    if (HWND child = Item(id))
        MoveWindow(child, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}

void CHelpViewerDlg::OnSize(int width, int height)
{
    if (width <= 0 || height <= 0 || m_lastClient.cx <= 0) return;  // minimised, or not laid out yet
    const int dx = width - m_lastClient.cx, dy = height - m_lastClient.cy;
    m_lastClient = SIZE{width, height};
    RECT browser = ChildRect(IDC_HELP_BROWSER), tree = ChildRect(IDC_HELP_TREE);
    RECT search = ChildRect(IDC_HELP_SEARCH), go = ChildRect(IDC_HELP_GO);
    Grow(browser, dx, dy);
    Grow(tree, 0, dy);
    Grow(search, dx, 0);
    OffsetRect(&go, dx, 0);
    MoveChild(IDC_HELP_BROWSER, browser);
    MoveChild(IDC_HELP_TREE, tree);
    MoveChild(IDC_HELP_SEARCH, search);
    MoveChild(IDC_HELP_GO, go);
}

bool CHelpViewerDlg::InSplitter(POINT client) const
{
    const RECT tree = ChildRect(IDC_HELP_TREE);
    RECT browser = ChildRect(IDC_HELP_BROWSER);
    const int right = Item(IDC_HELP_BROWSER) ? std::max<int>(browser.left, tree.right + SplitterBand)
                                             : tree.right + SplitterBand;
    return client.x >= tree.right && client.x < right && client.y >= tree.top && client.y < tree.bottom;
}

bool CHelpViewerDlg::OnSetCursor()
{
    POINT cursor;
    GetCursorPos(&cursor);
    ScreenToClient(GetHwnd(), &cursor);
    if (!InSplitter(cursor)) return false;
    SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_SIZEWE)));
    return true;
}

void CHelpViewerDlg::OnLButtonDown(POINT point)
{
    if (!InSplitter(point)) return;
    m_bDragging = true;
    m_dragX = point.x;
    SetCapture(GetHwnd());
}

void CHelpViewerDlg::OnSplitterDrag(POINT point)
{
    RECT tree = ChildRect(IDC_HELP_TREE), browser = ChildRect(IDC_HELP_BROWSER);
    RECT search = ChildRect(IDC_HELP_SEARCH), label = ChildRect(IDC_HELP_SEARCH_LABEL);
    // The tree, the pages and the search box keep a little width each, so that the splitter
    // stays where it can be dragged back.
    const bool hasBrowser = Item(IDC_HELP_BROWSER) != nullptr;
    const int gap = hasBrowser ? browser.left - tree.right : SplitterBand;
    const int paneRight = hasBrowser ? browser.right : m_lastClient.cx;
    const int leftmost = std::min(0, static_cast<int>(tree.left + NarrowestPane - tree.right));
    const int rightmost = std::max(0, std::min(static_cast<int>(paneRight - NarrowestPane - tree.right - gap),
                                               static_cast<int>(search.right - NarrowestPane - search.left)));
    const int dx = std::clamp(static_cast<int>(point.x - m_dragX), leftmost, rightmost);
    if (dx == 0) return;
    m_dragX += dx;
    tree.right += dx;
    browser.left += dx;
    search.left += dx;
    OffsetRect(&label, dx, 0);
    MoveChild(IDC_HELP_TREE, tree);
    MoveChild(IDC_HELP_BROWSER, browser);
    MoveChild(IDC_HELP_SEARCH, search);
    MoveChild(IDC_HELP_SEARCH_LABEL, label);
    RedrawWindow(GetHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}
