// The project tree of the main frame: the three panes on the project bar's tab control, shown
// one at a time by the current tab. RefreshProjectTree shows the pane of the current tab and
// rebuilds it (project_tree_panes.cpp); OnTreeNotify takes the tab's and the panes'
// notifications: a selection opens what the item stands for in the view, a click on an event's
// icon switches its debug mode, label edits rename (project_tree_rename.cpp), a right click or
// Delete runs the pane's popup (main_frame_tree_commands.cpp).
#include "authoring/shell/main_frame.h"

#include <commctrl.h>
#include <windowsx.h>

#include "authoring/dialogeditor/dialog_editor.h"
#include "authoring/eventeditor/event_editor.h"
#include "authoring/project/catalogue_names.h"
#include "authoring/shell/hex_view.h"
#include "authoring/shell/image_viewer.h"
#include "authoring/shell/sound_preview.h"
#include "authoring/shell/selection_link.h"
#include "authoring/shell/shell_resource_ids.h"
#include "authoring/shell/tree_images.h"
#include "authoring/shell/tree_items.h"
#include "authoring/shell/ztx_doc.h"
#include "authoring/shell/ztx_view.h"

namespace {

constexpr size_t LabelLength = 99;   // the longest name a label edit gives

HTREEITEM ItemUnderCursor(HWND tree)
{
    TVHITTESTINFO hit{};
    const DWORD position = GetMessagePos();
    hit.pt = POINT{GET_X_LPARAM(position), GET_Y_LPARAM(position)};
    ScreenToClient(tree, &hit.pt);
    return TreeView_HitTest(tree, &hit);
}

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
    if (!TreeView_GetItem(tree, &info)) return "";
    // A built-in object of the events pane shows a name in the interface language and keeps its
    // type: it stands for the object's own name in its dialog (the item's parent).
    const LPARAM type = tree == m_tree[1] ? TreeItemParam(tree, item) - 1 : -1;
    if (type < 0 || type >= BuiltInObjectCount) return text;
    const RuntimeEngine& project = *m_pApp->m_pProject;
    const std::string dialogName = GetTreeItemText(tree, TreeView_GetParent(tree, item));
    const DialogRecord* dialog = project.FindDialog(project.FindDialogId(dialogName));
    const ObjectRecord* object = dialog ? dialog->Slot(static_cast<int>(type)) : nullptr;
    return object && object->m_type == type ? object->m_name : text;
}

int CMainFrame::CurrentTab() const
{
    return m_hTab ? static_cast<int>(SendMessageA(m_hTab, TCM_GETCURSEL, 0, 0)) : -1;
}

int CMainFrame::KindOfName(const std::string& text) const
{
    for (size_t kind = 0; kind < m_arrKindName.size(); ++kind)
        if (m_arrKindName[kind] == text) return static_cast<int>(kind);
    return -1;
}

int CMainFrame::PaneOf(HWND window) const
{
    for (int i = 0; i < 3; ++i)
        if (m_tree[i] && m_tree[i] == window) return i;
    return -1;
}

void CMainFrame::RefreshProjectTree(int dialogId)
{
    GreyDialogToolBar();
    if (!m_hTab) return;
    if (m_pApp->m_pProject->ProjectFilePath.empty()) {
        for (HWND tree : m_tree) ShowWindow(tree, SW_HIDE);
        return;
    }
    const int tab = CurrentTab();
    for (int i = 0; i < 3; ++i) ShowWindow(m_tree[i], i == tab ? SW_SHOW : SW_HIDE);
    m_pActiveTree = tab >= 0 && tab < 3 ? m_tree[tab] : nullptr;
    switch (tab) {
    case 0: FillResourceTree(); break;
    case 1: FillEventTree(); break;
    case 2: FillObjectTree(dialogId); break;
    default: return;
    }
    // The selection is handled once more: after a rebuild nothing is selected, so nothing opens.
    const HTREEITEM selected = TreeView_GetSelection(m_pActiveTree);
    TreeView_SelectItem(m_pActiveTree, nullptr);
    if (selected) TreeView_SelectItem(m_pActiveTree, selected);
}

bool CMainFrame::OnTreeSelection(int tab, HWND tree, HTREEITEM item)
{
    if (!item) return false;
    const HTREEITEM parent = TreeView_GetParent(tree, item);
    const std::string text = GetTreeItemText(tree, item);
    const std::string parentText = GetTreeItemText(tree, parent);
    const int image = TreeItemImage(tree, item);
    RuntimeEngine& project = *m_pApp->m_pProject;
    const HWND view = view_->GetHwnd();

    if (tab == 0) {
        const int kind = parent ? KindOfName(parentText) : -1;
        if (kind == 0) {
            const int dialogId = project.FindDialogId(text);
            if (dialogId < 0) return false;
            m_pApp->SetViewMode(ViewDialogEditor);
            m_pApp->m_pDialogEditor->LoadDialog(dialogId);
        } else if (kind == 1 || kind == 2) {
            m_pApp->SetViewMode(ViewImage);
            m_pApp->m_pImageViewer->SetFile(text, kind == 2);
        } else if (kind == 3 || kind == 4) {
            m_pApp->SetViewMode(ViewSound);
            m_pApp->m_pSoundPreview->SetFile(text);
        } else if (kind >= 5) {
            m_pApp->SetViewMode(ViewHex);
            m_pApp->m_pHexView->SetFile(text, m_arrKindFolder[static_cast<size_t>(kind)]);
        } else {
            return false;
        }
        RedrawNow(view);
        return true;
    }
    if (tab == 1) return OnEventTreeSelection(item);
    if (tab == 2 && image == TreeImageFile) {
        const int dialogId = project.FindDialogId(parentText);
        if (!project.FindDialog(dialogId)) return false;
        const int objectId = project.FindObjectIdInDialog(dialogId, text);
        if (!project.FindObjectInDialog(dialogId, objectId)) return false;
        m_pApp->SetViewMode(ViewObjectProperties);
        m_pApp->m_pSelectionLink->Select(dialogId, objectId);
        RedrawNow(view);
        return true;
    }
    return false;
}

void CMainFrame::OnTreeItemExpanded(HWND tree, HTREEITEM item)
{
    if (CurrentTab() != 0 || tree != m_tree[0] || TreeItemImage(tree, item) == TreeImageFile) return;
    const int kind = KindOfName(GetTreeItemText(tree, item));
    if (kind < 0) return;
    const UINT state = TreeView_GetItemState(tree, item, TVIS_EXPANDED);
    m_arrKindExpanded[static_cast<size_t>(kind)] = (state & TVIS_EXPANDED) ? 1 : 0;
}

void CMainFrame::OnTreeClick(int pane)
{
    const HWND tree = m_tree[pane];
    const HTREEITEM item = ItemUnderCursor(tree);
    if (pane == 2) {
        if (!m_wndPropertyBar.ShownObject()) return;
        if (item && item == TreeView_GetSelection(tree)) m_wndPropertyBar.CommitOpenEdit();
        else m_wndPropertyBar.ClearObject(true);
        return;
    }
    if (pane == 1) OnEventTreeClick();
}

void CMainFrame::OnTreeRightClick(int pane)
{
    const HWND tree = m_tree[pane];
    HTREEITEM item = TreeView_GetDropHilight(tree);
    if (!item) item = ItemUnderCursor(tree);
    if (item && item != TreeView_GetSelection(tree)) TreeView_SelectItem(tree, item);
    ShowTreePopup(-1);
}

bool CMainFrame::OnTreeNotify(NMHDR& header, LRESULT& result)
{
    if (header.hwndFrom == m_hTab && header.code == TCN_SELCHANGE) {
        m_pApp->ResetEditorState();
        RedrawNow(view_->GetHwnd());
        RefreshProjectTree(-1);
        return false;   // the base sees it too
    }
    const int pane = PaneOf(header.hwndFrom);
    if (pane < 0) return false;
    const HWND tree = header.hwndFrom;
    switch (header.code) {
    case NM_CLICK: OnTreeClick(pane); break;
    case NM_RCLICK:
        OnTreeRightClick(pane);
        result = 1;   // the tree shows no menu of its own
        return true;
    case TVN_SELCHANGEDA: {
        const HTREEITEM item = reinterpret_cast<NMTREEVIEWA&>(header).itemNew.hItem;
        m_pApp->m_hSelTree = nullptr;
        m_pApp->m_hSelResourceTree = nullptr;
        if (item && TreeItemImage(tree, item) != TreeImageDebug) {
            m_pApp->m_hSelTree = tree;
            m_pApp->m_hSelResourceTree = item;
        }
        if (!OnTreeSelection(CurrentTab(), tree, item)) {
            m_pApp->ResetEditorState();
            RedrawNow(view_->GetHwnd());
            GreyDialogToolBar();
        }
        break;
    }
    case TVN_ITEMEXPANDEDA:
        OnTreeItemExpanded(tree, reinterpret_cast<NMTREEVIEWA&>(header).itemNew.hItem);
        break;
    case TVN_BEGINLABELEDITA:
        if (m_wndPropertyBar.ShownObject()) m_wndPropertyBar.CommitOpenEdit();
        result = FALSE;
        return true;
    case TVN_ENDLABELEDITA: {
        // A label edit left with Escape gives no text, and renames nothing.
        const NMTVDISPINFOA& edit = reinterpret_cast<NMTVDISPINFOA&>(header);
        const HTREEITEM item = TreeView_GetSelection(tree);
        if (edit.item.pszText && item)
            OnTreeLabelEdited(tree, item, std::string(edit.item.pszText).substr(0, LabelLength));
        RedrawNow(view_->GetHwnd());
        result = FALSE;   // the label changes only where the rename sets it
        return true;
    }
    case TVN_KEYDOWN: {
        const WORD key = reinterpret_cast<NMTVKEYDOWN&>(header).wVKey;
        if (!m_pActiveTree || !TreeView_GetSelection(m_pActiveTree)) break;
        if (key == VK_DELETE) {
            if (pane == 0) ShowTreePopup(ID_TREE_REMOVE);
            if (pane == 2) ShowTreePopup(ID_TREE_REMOVE_OBJECT);
        } else if (key == VK_F2) {
            TreeView_EditLabel(m_pActiveTree, TreeView_GetSelection(m_pActiveTree));
        }
        break;
    }
    }
    return false;
}
