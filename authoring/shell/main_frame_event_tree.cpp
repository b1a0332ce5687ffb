// The events pane of the project tree: every event of every object of each dialog, with icons
// that tell which events hold instructions or run step by step. Selecting an event opens it in
// the event editor; a click on its icon switches its debug mode.
#include <windows.h>
#include <commctrl.h>

#include "authoring/eventeditor/event_editor.h"
#include "authoring/project/catalogue_names.h"
#include "authoring/shell/language_table.h"
#include "authoring/shell/main_frame.h"
#include "authoring/shell/tree_items.h"
#include "authoring/shell/ztx_doc.h"
#include "authoring/shell/view_editor.h"
#include "authoring/shell/ztx_view.h"
#include "runtime/engine/runtime_engine.h"

namespace {

enum TreeImage { ImageFolder = 0, ImagePlain = 1, ImageObjectWithCode = 2, ImageDebug = 3, ImageCode = 4 };
constexpr int EmptyFunctionSlotsListed = 10;   // untouched function slots beyond these are left out

bool HoldsInstructions(const EventRecord& event)
{
    for (const std::string& line : event.lines)
        if (line.empty() || line[0] != '$') return true;
    return false;
}

int EventImage(const EventRecord& event)
{
    return event.debugFlag ? ImageDebug : HoldsInstructions(event) ? ImageCode : ImagePlain;
}

// The object's events under its item; the object's image tells whether any holds something.
void FillObjectEvents(const RuntimeEngine& project, const DialogRecord& dialog, const ObjectRecord& object,
                      HWND tree, HTREEITEM item)
{
    bool marked = false;
    int emptySlots = 0;
    for (int e = 0; e < object.EventCount(); ++e) {
        const EventRecord& event = object.m_events[static_cast<size_t>(e)];
        const int image = EventImage(event);
        if (object.m_type == TypeFunctions && !HoldsInstructions(event) &&
            ++emptySlots > EmptyFunctionSlotsListed)
            continue;
        InsertTreeItem(tree, item, EventFileName(project, dialog, object, e), image);
        marked = marked || image != ImagePlain;
    }
    if (object.m_type == TypeFunctions) TreeView_SortChildren(tree, item, FALSE);
    if (marked) SetTreeItemImage(tree, item, ImageObjectWithCode);
}

}  // namespace

void CMainFrame::FillEventTree()
{
    const HWND tree = m_tree[1];
    if (m_wndPropertyBar.GetHwnd() && m_wndPropertyBar.IsVisible()) ShowControlBar(m_wndPropertyBar, false);
    if (!m_treeRefresh.events) return;
    m_treeRefresh.events = 0;
    const RuntimeEngine& project = *m_pApp->m_pProject;
    TreeView_DeleteAllItems(tree);
    const HTREEITEM root = InsertTreeItem(tree, TVI_ROOT, m_arrRootText[1], ImageFolder);
    for (int d = 0; d < project.DialogCount(); ++d) {
        const DialogRecord& dialog = *project.DialogAt(d);
        const ObjectRecord* dialogObject = dialog.DialogObject();
        if (!dialogObject) continue;
        const HTREEITEM dialogItem = InsertTreeItem(tree, root, dialogObject->m_name, ImageFolder);
        for (const auto& object : dialog.m_objects) {
            const int type = object->m_type;
            if (type == TypeDialog || !IsValidObjectType(type)) continue;
            if (EventCountByType[type] == 0 && type != TypeFunctions) continue;
            // A built-in object shows under its name in the interface language; the item
            // keeps its type, by which GetTreeItemText finds its own name again.
            const std::string shown = BuiltInObjectText(type);
            const HTREEITEM item =
                InsertTreeItem(tree, dialogItem, shown.empty() ? object->m_name : shown, ImageFolder);
            if (!shown.empty()) SetTreeItemParam(tree, item, type + 1);
            FillObjectEvents(project, dialog, *object, tree, item);
        }
        TreeView_SortChildren(tree, dialogItem, FALSE);
        const HTREEITEM item = InsertTreeItem(tree, dialogItem, dialogObject->m_name, ImageFolder, TVI_FIRST);
        FillObjectEvents(project, dialog, *dialogObject, tree, item);
    }
    TreeView_SortChildren(tree, root, FALSE);
    TreeView_Expand(tree, root, TVE_EXPAND);
}

bool CMainFrame::OnEventTreeSelection(HTREEITEM item)
{
    const HWND tree = m_tree[1];
    const int image = TreeItemImage(tree, item);
    if (image != ImagePlain && image != ImageDebug && image != ImageCode) return false;
    const HTREEITEM parent = TreeView_GetParent(tree, item);
    const HTREEITEM grandparent = parent ? TreeView_GetParent(tree, parent) : nullptr;
    RuntimeEngine& project = *m_pApp->m_pProject;
    const int dialogId = project.FindDialogId(GetTreeItemText(tree, grandparent));
    if (!project.FindDialog(dialogId)) return false;
    const int objectId = project.FindObjectIdInDialog(dialogId, GetTreeItemText(tree, parent));
    if (!project.FindObjectInDialog(dialogId, objectId)) return false;
    const int event = FindEventIndex(project, dialogId, objectId, GetTreeItemText(tree, item));
    if (event < 0) return false;
    m_pApp->SetViewMode(ViewEventEditor);
    m_pApp->m_pEventEditor->SelectEvent(dialogId, objectId, event);
    RedrawNow(view_->GetHwnd());
    return true;
}

void CMainFrame::OnEventTreeClick()
{
    const HWND tree = m_tree[1];
    TVHITTESTINFO hit{};
    GetCursorPos(&hit.pt);
    ScreenToClient(tree, &hit.pt);
    const HTREEITEM item = TreeView_HitTest(tree, &hit);
    if (!item || !(hit.flags & TVHT_ONITEMICON)) return;
    const HTREEITEM parent = TreeView_GetParent(tree, item);
    const HTREEITEM grandparent = parent ? TreeView_GetParent(tree, parent) : nullptr;
    if (!grandparent || !TreeView_GetParent(tree, grandparent)) return;   // not an event
    RuntimeEngine& project = *m_pApp->m_pProject;
    const int dialogId = project.FindDialogIdByName(GetTreeItemText(tree, grandparent));
    const int objectId = dialogId < 0 ? -1 : project.FindObjectIdByName(dialogId, GetTreeItemText(tree, parent));
    const int event = objectId < 0 ? -1 : FindEventIndex(project, dialogId, objectId, GetTreeItemText(tree, item));
    if (event < 0) return;
    EventRecord& record = project.FindObjectInDialog(dialogId, objectId)->m_events[static_cast<size_t>(event)];
    record.debugFlag = record.debugFlag ? 0 : 1;
    // The debug mode is stored with the project: switching it is a change to save.
    if (m_pApp->m_pDoc) m_pApp->m_pDoc->SetModified(true);
    CEventEditor::UpdateTreeIcons(tree, item, &record);
}
