// Renames through the project tree's label edits: a dialog, a resource file, a dialog function
// or an object. A name that is not valid or already taken is ignored and the label keeps its
// old text; every rename of the project marks it modified.
#include "authoring/shell/main_frame.h"

#include <commctrl.h>

#include <algorithm>

#include "authoring/dialogeditor/property_bar.h"
#include "authoring/shell/project_tree_model.h"
#include "authoring/shell/tree_images.h"
#include "authoring/shell/ztx_doc.h"
#include "authoring/shell/tree_items.h"
#include "framework/message_box.h"
#include "framework/text.h"

namespace {

// The const_cast is needed because TVITEMA uses the same pointer for reading and setting text;
// setting an item only reads from it.
void SetItemText(HWND tree, HTREEITEM item, const std::string& text)
{
    TVITEMA change{};
    change.mask = TVIF_TEXT;
    change.hItem = item;
    change.pszText = const_cast<char*>(text.c_str());
    TreeView_SetItem(tree, &change);
}

// Letters, digits and "_", or nothing at all.
bool IsFunctionName(const std::string& name)
{
    return name.empty() || IsIdentifier(name);
}

}  // namespace

void CMainFrame::MarkProjectModified()
{
    if (m_pApp->m_pDoc) m_pApp->m_pDoc->SetModified(true);
}

// Does nothing unless the bar is showing some object. If it is, the given object replaces
// whichever one was shown, with its fields filled in afresh.
void CMainFrame::ShowInPropertyBar(int dialogId, ObjectRecord* object)
{
    if (!m_wndPropertyBar.ShownObject()) return;
    m_wndPropertyBar.ClearObject(false);
    m_wndPropertyBar.FillPropertyGrid(dialogId, object);
}

// The current tab decides what the item stands for: 0 a dialog or resource file, 1 a dialog
// function, 2 a dialog or object. Each branch returns early to refuse a name, leaving both the
// project and the label untouched.
void CMainFrame::OnTreeLabelEdited(HWND tree, HTREEITEM item, const std::string& name)
{
    const HTREEITEM parent = TreeView_GetParent(tree, item);
    const HTREEITEM grandparent = parent ? TreeView_GetParent(tree, parent) : nullptr;
    // The item still carries its old text here. That text is the key by which the record is found,
    // so it must be read before SetItemText replaces it.
    const std::string old = GetTreeItemText(tree, item);
    const std::string parentText = GetTreeItemText(tree, parent);
    RuntimeEngine& project = *m_pApp->m_pProject;
    const int tab = CurrentTab();

    if (tab == 0) {
        if (!parent || TreeItemImage(tree, item) != TreeImageFile) return;
        // A result below 0 matches neither branch, and nothing is renamed.
        const int kind = KindOfName(parentText);
        if (kind == 0) {
            // The lookup answers -3 when no dialog has the name; any other result means that it is
            // taken.
            if (project.FindDialogIdByName(name) != -3) return;
            DialogRecord* dialog = project.FindDialogByName(old);
            if (!dialog) return;
            dialog->DialogObject()->m_name = name;
            SetItemText(tree, item, name);
            // Dialog names appear in all three panes, so each of them is asked to refresh.
            m_pApp->SetTreeRefresh(true, true, true);
            MarkProjectModified();
            ShowInPropertyBar(dialog->m_id, dialog->DialogObject());
        } else if (kind > 0) {
            RenameResourceFile(kind, old, name);
        }
        return;
    }
    if (tab == 1) {
        // A dialog function: the item's parent is the dialog's Functions object.
        const int dialogId = project.FindDialogId(GetTreeItemText(tree, grandparent));
        DialogRecord* dialog = project.FindDialog(dialogId);
        const ObjectRecord* owner =
            dialog ? project.FindObjectInDialog(dialogId, project.FindObjectIdInDialog(dialogId, parentText))
                   : nullptr;
        if (!owner || owner->m_type != TypeFunctions || !IsFunctionName(name)) return;
        std::vector<std::string>& names = dialog->m_functionNames;
        // Function names are unique within their dialog. An unchanged name is found here too and
        // ends the edit, and an empty name passes only while no other entry is empty.
        if (std::find(names.begin(), names.end(), name) != names.end()) return;
        // The entry is replaced in place, because a function's position in this list is its event
        // number; moving it would pair names with other events. Only the tree items are sorted.
        auto slot = std::find(names.begin(), names.end(), old);
        if (slot == names.end()) return;
        *slot = name;
        SetItemText(tree, item, name);
        TreeView_SortChildren(tree, parent, FALSE);
        TreeView_SelectItem(tree, item);
        MarkProjectModified();
        return;
    }
    if (tab != 2 || !parent) return;
    // Items directly under the root are dialogs; deeper ones are objects, whose parent's text
    // names the dialog.
    if (parent == TreeView_GetRoot(tree)) {
        if (project.FindDialogIdByName(name) != -3 || name == old) return;
        DialogRecord* dialog = project.FindDialogByName(old);
        if (!dialog) return;
        dialog->DialogObject()->m_name = name;
    } else {
        const int dialogId = project.FindDialogId(parentText);
        // Object names need to be unique only within their own dialog, so two dialogs may each
        // have an object of the same name.
        if (!project.FindDialog(dialogId) || project.FindObjectIdByName(dialogId, name) != -3) return;
        ObjectRecord* object =
            project.FindObjectInDialog(dialogId, project.FindObjectIdInDialog(dialogId, old));
        if (!object || name == old) return;
        object->m_name = name;
        ShowInPropertyBar(dialogId, object);
    }
    SetItemText(tree, item, name);
    m_pApp->SetTreeRefresh(true, true, true);
    MarkProjectModified();
}

// Renames the file on disk only; the project's records are not touched, so it is not marked
// modified.
void CMainFrame::RenameResourceFile(int kind, const std::string& old, const std::string& name)
{
    // The new name stays a plain file name: it can never move the file out of its folder.
    if (name == old || !IsResourceFileName(name)) return;
    const std::string folder =
        m_pApp->m_pProject->ProjectFolder + m_arrKindFolder[static_cast<size_t>(kind)] + "\\";
    // MoveFileA fails when the target exists, so another resource is never overwritten; the user
    // then sees the system's message with the path.
    if (!MoveFileA((folder + old).c_str(), (folder + name).c_str())) {
        ShowMessageBox(GetHwnd(), SystemErrorText(GetLastError()) + "\n" + folder + name, "ZTX",
                       MB_ICONEXCLAMATION);
        return;
    }
    // The label is not set by hand: the refresh lists the folder again and finds the new name
    // there.
    m_treeRefresh.resources = 1;
    RefreshProjectTree(-1);
}
