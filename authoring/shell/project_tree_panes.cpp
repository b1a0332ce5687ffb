// The resources and objects panes of the project tree, each rebuilt from the project when it is
// shown: the resources pane every time (its files may have changed on disk), the objects pane
// when its flag in m_treeRefresh asks for it. Both show the property bar; the events pane
// (main_frame_event_tree.cpp) hides it.
#include "authoring/shell/main_frame.h"

#include <commctrl.h>

#include "authoring/shell/tree_images.h"
#include "authoring/shell/tree_items.h"
#include "runtime/engine/folder_utils.h"

// Safe to call on each refill: it does nothing before the bar's window exists, and ShowControlBar
// runs only when the visibility really changes.
void CMainFrame::ShowPropertyBar(bool show)
{
    if (m_wndPropertyBar.GetHwnd() && m_wndPropertyBar.IsVisible() != show)
        ShowControlBar(m_wndPropertyBar, show);
}

// Builds one folder per kind under a single root. Kind 0 holds the project's dialogs, taken from
// memory; the other kinds list what their folder on disk holds at that moment.
void CMainFrame::FillResourceTree()
{
    ShowPropertyBar(true);
    const HWND tree = m_tree[0];
    const RuntimeEngine& project = *m_pApp->m_pProject;
    // Stays set, unlike the objects flag that FillObjectTree clears, so this pane keeps asking for
    // a rebuild.
    m_treeRefresh.resources = 1;
    TreeView_DeleteAllItems(tree);
    const HTREEITEM root = InsertTreeItem(tree, TVI_ROOT, m_arrRootText[0], TreeImageFolder);
    for (size_t kind = 0; kind < m_arrKindName.size(); ++kind) {
        const HTREEITEM folder = InsertTreeItem(tree, root, m_arrKindName[kind], TreeImageFolder);
        if (kind == 0) {
            for (int d = 0; d < project.DialogCount(); ++d)
                if (const ObjectRecord* self = project.DialogAt(d)->DialogObject())
                    InsertTreeItem(tree, folder, self->m_name, TreeImageFile);
        } else {
            std::vector<std::string> entries;
            ListFolderRecursive(project.ProjectFolder + m_arrKindFolder[kind] + "\\*.*", entries,
                                false, true, true);
            for (std::string entry : entries) {
                if (!entry.empty() && entry.back() == '\\') entry.pop_back();   // a subfolder
                // Keeps the last path part only: "a\b\" has become "a\b" and gives "b". Without a
                // backslash rfind yields npos, and npos + 1 wraps to 0, so the whole entry is
                // kept.
                InsertTreeItem(tree, folder, entry.substr(entry.rfind('\\') + 1), TreeImageFile);
            }
        }
        TreeView_SortChildren(tree, folder, FALSE);
        // A tree item without children cannot be expanded, so this follows the inserts; the root
        // is expanded last for the same reason.
        if (m_arrKindExpanded[kind]) TreeView_Expand(tree, folder, TVE_EXPAND);
    }
    TreeView_Expand(tree, root, TVE_EXPAND);
}

// The dialog with the given id is left expanded after the rebuild; an id that matches none leaves
// them all collapsed. The property bar is shown even when the flag says that the tree is still
// current.
void CMainFrame::FillObjectTree(int dialogId)
{
    ShowPropertyBar(true);
    if (!m_treeRefresh.objects) return;
    m_treeRefresh.objects = 0;
    const HWND tree = m_tree[2];
    const RuntimeEngine& project = *m_pApp->m_pProject;
    TreeView_DeleteAllItems(tree);
    const HTREEITEM root = InsertTreeItem(tree, TVI_ROOT, m_arrRootText[2], TreeImageFolder);
    HTREEITEM expand = nullptr;
    for (int d = 0; d < project.DialogCount(); ++d) {
        const DialogRecord& dialog = *project.DialogAt(d);
        const ObjectRecord* self = dialog.DialogObject();
        if (!self) continue;
        const HTREEITEM dialogItem = InsertTreeItem(tree, root, self->m_name, TreeImageFolder);
        // Slots below BuiltInObjectCount are left out, so only the objects after the built-in ones
        // are listed.
        for (int slot = BuiltInObjectCount; slot < dialog.ObjectCount(); ++slot)
            InsertTreeItem(tree, dialogItem, dialog.Slot(slot)->m_name, TreeImageFile);
        TreeView_SortChildren(tree, dialogItem, FALSE);
        if (dialog.m_id == dialogId) expand = dialogItem;
    }
    TreeView_SortChildren(tree, root, FALSE);
    TreeView_Expand(tree, root, TVE_EXPAND);
    if (expand) TreeView_Expand(tree, expand, TVE_EXPAND);
}
