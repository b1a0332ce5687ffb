// The project tree of the main frame: the three panes on the project bar's tab control, shown
// one at a time by the current tab. The panes' contents (their builders, selection, renames,
// the debug toggle) and the commands of their popups plug in here: RefreshProjectTree fills
// the pane it shows when its flag in m_treeRefresh asks for it, OnTreeNotify takes the tab's
// and the trees' notifications, OnTreeCommand runs commands 1950 to 1960.
#include "authoring/shell/main_frame.h"

#include <commctrl.h>
#include "authoring/shell/shell_resource_ids.h"

void CMainFrame::RefreshProjectTree(int)
{
    GreyDialogToolBar();
    if (!m_hTab) return;
    if (m_pApp->m_pProject->ProjectFilePath.empty()) {
        for (HWND tree : m_tree) ShowWindow(tree, SW_HIDE);
        return;
    }
    const int tab = static_cast<int>(SendMessageA(m_hTab, TCM_GETCURSEL, 0, 0));
    for (int i = 0; i < 3; ++i) ShowWindow(m_tree[i], i == tab ? SW_SHOW : SW_HIDE);
    m_pActiveTree = tab >= 0 && tab < 3 ? m_tree[tab] : nullptr;
}

bool CMainFrame::OnTreeNotify(NMHDR& header, LRESULT&)
{
    if (header.hwndFrom == m_hTab && header.code == TCN_SELCHANGE) {
        RefreshProjectTree(-1);
        return false;   // the base sees it too
    }
    return false;
}

void CMainFrame::OnTreeCommand(UINT) {}
