// The project tree of the main frame: the three panes on the project bar's tab control, shown
// one at a time by the current tab. RefreshProjectTree fills the pane it shows (the resources
// pane every time, the others when their flag in m_treeRefresh asks for it), OnTreeNotify takes
// the tab's and the trees' notifications, OnTreeSelection opens what a selected item stands
// for, OnTreeCommand runs commands 1950 to 1960.
//
// Built so far: the resources pane, and its dialogs opening in the dialog editor; the events
// pane (main_frame_event_tree.cpp), and its events opening in the event editor. The objects
// pane, the other resource kinds' viewers, renames and the popups' commands plug in here.
#include "authoring/shell/main_frame.h"

#include <commctrl.h>

#include "authoring/dialogeditor/dialog_editor.h"
#include "authoring/shell/shell_resource_ids.h"
#include "authoring/shell/tree_items.h"
#include "authoring/shell/ztx_view.h"
#include "runtime/engine/folder_utils.h"

namespace {

constexpr int ImageFolder = 0;
constexpr int ImageFile = 1;

}  // namespace

std::string CMainFrame::GetTreeItemText(HWND tree, HTREEITEM item) const
{
    if (!item) return "";
    char text[256] = "";
    TVITEMA info{};
    info.mask = TVIF_TEXT;
    info.hItem = item;
    info.pszText = text;
    info.cchTextMax = sizeof text;
    return TreeView_GetItem(tree, &info) ? text : "";
}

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
    if (tab == 0) FillResourceTree();
    if (tab == 1)
        FillEventTree();
    else if (m_wndPropertyBar.GetHwnd() && !m_wndPropertyBar.IsVisible())
        ShowControlBar(m_wndPropertyBar, true);
    // The selection is handled once more: after a rebuild nothing is selected, so nothing opens.
    if (!m_pActiveTree) return;
    const HTREEITEM selected = TreeView_GetSelection(m_pActiveTree);
    TreeView_SelectItem(m_pActiveTree, nullptr);
    if (selected) TreeView_SelectItem(m_pActiveTree, selected);
}

void CMainFrame::FillResourceTree()
{
    const HWND tree = m_tree[0];
    const RuntimeEngine& project = *m_pApp->m_pProject;
    m_treeRefresh.resources = 1;
    TreeView_DeleteAllItems(tree);
    const HTREEITEM root = InsertTreeItem(tree, TVI_ROOT, m_arrRootText[0], ImageFolder);
    for (size_t kind = 0; kind < m_arrKindName.size(); ++kind) {
        const HTREEITEM folder = InsertTreeItem(tree, root, m_arrKindName[kind], ImageFolder);
        if (kind == 0) {
            for (int d = 0; d < project.DialogCount(); ++d)
                InsertTreeItem(tree, folder, project.DialogAt(d)->DialogObject()->m_name, ImageFile);
        } else {
            std::vector<std::string> entries;
            ListFolderRecursive(project.ProjectFolder + m_arrKindFolder[kind] + "\\*.*", entries,
                                false, true, true);
            for (std::string entry : entries) {
                if (!entry.empty() && entry.back() == '\\') entry.pop_back();
                InsertTreeItem(tree, folder, entry.substr(entry.rfind('\\') + 1), ImageFile);
            }
        }
        TreeView_SortChildren(tree, folder, FALSE);
        if (m_arrKindExpanded[kind]) TreeView_Expand(tree, folder, TVE_EXPAND);
    }
    TreeView_Expand(tree, root, TVE_EXPAND);
}

bool CMainFrame::OnTreeSelection(int tab, HWND tree, HTREEITEM item)
{
    const HTREEITEM parent = item ? TreeView_GetParent(tree, item) : nullptr;
    const std::string text = GetTreeItemText(tree, item);
    const std::string parentText = GetTreeItemText(tree, parent);
    if (tab == 1) return OnEventTreeSelection(item);
    if (tab != 0 || !item) return false;
    const int dialogId = m_pApp->m_pProject->FindDialogId(text);
    if (parentText == m_arrKindName[0] && dialogId >= 0) {
        m_pApp->SetViewMode(ViewDialogEditor);
        m_pApp->m_pDialogEditor->LoadDialog(dialogId);
        RedrawNow(view_->GetHwnd());
        return true;
    }
    return false;
}

bool CMainFrame::OnTreeNotify(NMHDR& header, LRESULT&)
{
    if (header.hwndFrom == m_hTab && header.code == TCN_SELCHANGE) {
        m_pApp->ResetEditorState();
        RedrawNow(view_->GetHwnd());
        RefreshProjectTree(-1);
        return false;   // the base sees it too
    }
    const int pane = header.hwndFrom == m_tree[0] ? 0 : header.hwndFrom == m_tree[1] ? 1
                     : header.hwndFrom == m_tree[2] ? 2 : -1;
    if (pane < 0) return false;
    if (header.code == TVN_SELCHANGEDA) {
        const HWND tree = header.hwndFrom;
        const HTREEITEM item = reinterpret_cast<NMTREEVIEWA&>(header).itemNew.hItem;
        m_pApp->m_hSelTree = tree;
        m_pApp->m_hSelResourceTree = TreeItemImage(tree, item) == 3 ? nullptr : item;
        const int tab = static_cast<int>(SendMessageA(m_hTab, TCM_GETCURSEL, 0, 0));
        if (!OnTreeSelection(tab, tree, item)) {
            m_pApp->ResetEditorState();
            RedrawNow(view_->GetHwnd());
            GreyDialogToolBar();
        }
    }
    if (pane == 1 && header.code == NM_CLICK) OnEventTreeClick();
    return false;
}

void CMainFrame::OnTreeCommand(UINT) {}
