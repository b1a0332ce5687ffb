// The commands of the project tree's popups (1950 to 1960): new dialogs and resource files,
// the kind folder in the shell, external editors, duplicates, removal, new and removed objects,
// the reference help of the selected thing, and Refresh. ShowTreePopup greys what does not fit
// the selected item and either tracks the popup (its command comes back through the view) or
// runs one command directly (Delete in a pane).
#include "authoring/shell/main_frame.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>

#include "authoring/dialogeditor/dialog_editor.h"
#include "authoring/eventeditor/event_dialogs.h"
#include "authoring/eventeditor/event_editor.h"
#include "authoring/eventeditor/object_choosers.h"
#include "authoring/project/catalogue_names.h"
#include "authoring/project/file_copy.h"
#include "authoring/project/instruction_text.h"
#include "authoring/shell/editor_utils.h"
#include "authoring/shell/language_table.h"
#include "authoring/shell/project_tree_model.h"
#include "authoring/shell/shell_resource_ids.h"
#include "authoring/shell/tree_images.h"
#include "authoring/shell/ztx_doc.h"
#include "authoring/shell/ztx_view.h"
#include "framework/common_dialogs.h"
#include "authoring/shell/tree_items.h"
#include "framework/file.h"
#include "framework/message_box.h"
#include "framework/text.h"
#include "runtime/engine/folder_utils.h"

namespace {

constexpr int KindsWithEditor = 5;   // kinds 1 to 5 have an external editor
// A multiple selection comes back in one buffer that holds the folder and every chosen name, so it
// is far larger than a single path needs.
constexpr size_t ChosenFilesBuffer = 32768;
constexpr char MainDialog[] = "MAIN";

// The two paths name one file (a file chosen from the project's own folder).
bool IsSameFile(const std::string& a, const std::string& b)
{
    // Both files must open for a yes. If either cannot be opened the answer is false, and
    // AddResourceFile goes on to the copy.
    CDiskFile first, second;
    return first.Open(a, CDiskFile::ModeRead) && second.Open(b, CDiskFile::ModeRead) &&
           first.IsSameFile(second);
}

// The greying stays in the menu after this call; ShowTreePopup reads it back to decide whether a
// directly run command is allowed.
void EnableItem(HMENU menu, UINT id, bool enabled)
{
    EnableMenuItem(menu, id, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

}  // namespace

// An id of -1 tracks the popup at the cursor; another id runs that command at once. The greying is
// set first in both cases, so Delete obeys the same rules as the menu: on a kind folder it finds
// ID_TREE_REMOVE greyed and does nothing.
void CMainFrame::ShowTreePopup(int id)
{
    const int tab = CurrentTab();
    // The tab number indexes the popups below, so a value outside 0 to 2 must stop here. There is
    // no active tree until RefreshProjectTree has shown a pane.
    if (tab < 0 || tab > 2 || !m_pActiveTree) return;
    const HTREEITEM item = TreeView_GetSelection(m_pActiveTree);
    if (!item) return;
    const int image = TreeItemImage(m_pActiveTree, item);
    COwnerDrawMenu* popups[] = {&m_menuTreeRes, &m_menuTreeEvt, &m_menuTreeObj};
    const HMENU menu = popups[tab]->MenuHandle();
    if (tab == 0) {
        const bool file = image == TreeImageFile;
        // A folder here is an item that is not a file and has a parent, so the root of the pane
        // gets neither the file commands nor the folder commands.
        const bool folder = !file && TreeView_GetParent(m_pActiveTree, item);
        for (UINT command : {ID_TREE_EDIT, ID_TREE_DUPLICATE, ID_TREE_REMOVE}) EnableItem(menu, command, file);
        for (UINT command : {ID_TREE_NEW_RESOURCE, ID_TREE_EXPLORER_FOLDER}) EnableItem(menu, command, folder);
    } else if (tab == 1) {
        // An event may carry any of three images, so all three have to be tested; dialogs and
        // objects in this pane leave the commands grey.
        const bool event = image == TreeImageFile || image == TreeImageDebug || image == TreeImageEventCode;
        for (UINT command : {ID_TREE_PROPERTIES, ID_TREE_PRINT_SAVE, ID_TREE_HELP}) EnableItem(menu, command, event);
    } else {
        // New Object fits a dialog as well as one of its objects, because OnTreeCommand takes the
        // dialog's name from the item or from its parent. A text that names no dialog is turned
        // away in AddObjectTo.
        EnableItem(menu, ID_TREE_NEW_OBJECT, true);
        for (UINT command : {ID_TREE_REMOVE_OBJECT, ID_TREE_HELP}) EnableItem(menu, command, image == TreeImageFile);
    }
    if (id == -1) {
        POINT cursor;
        GetCursorPos(&cursor);
        TrackPopupMenu(menu, TPM_RIGHTBUTTON, cursor.x, cursor.y, 0, view_->GetHwnd(), nullptr);
        return;
    }
    // GetMenuState gives -1 for an id the menu does not hold. All its bits are set, so such an id
    // counts as greyed and is not run.
    if (!(GetMenuState(menu, static_cast<UINT>(id), MF_BYCOMMAND) & MF_GRAYED))
        OnTreeCommand(static_cast<UINT>(id));
}

// Works on the selection of the active tree and passes names, not ids, to the handlers. What the
// names stand for depends on the depth: an event has its object as parent and its dialog as
// grandparent, an object has its dialog as parent, and a resource has its kind folder as parent.
void CMainFrame::OnTreeCommand(UINT id)
{
    if (!m_pActiveTree) return;
    const HTREEITEM item = TreeView_GetSelection(m_pActiveTree);
    const HTREEITEM parent = item ? TreeView_GetParent(m_pActiveTree, item) : nullptr;
    const HTREEITEM grandparent = parent ? TreeView_GetParent(m_pActiveTree, parent) : nullptr;
    const std::string text = GetTreeItemText(m_pActiveTree, item);
    const std::string parentText = GetTreeItemText(m_pActiveTree, parent);
    const std::string grandparentText = GetTreeItemText(m_pActiveTree, grandparent);
    // The first is set when the item is itself a kind folder, the second when it lies in one; -1
    // means no kind. For a file in the folder of kind 3, parentKind is 3. Kind 0 holds dialogs,
    // which are records of the project, while higher kinds hold files on disk.
    const int kind = KindOfName(text);
    const int parentKind = KindOfName(parentText);
    RuntimeEngine& project = *m_pApp->m_pProject;

    switch (id) {
    case ID_TREE_NEW_RESOURCE:
        if (kind == 0) {
            project.NewDialogRecord();
            // A dialog also appears in the other two panes, so they are marked as well.
            // RefreshProjectTree fills just the pane of the current tab, and the marks keep the
            // others due for later.
            m_treeRefresh.events = m_treeRefresh.objects = 1;
            MarkProjectModified();
        } else if (kind > 0) {
            AddResourceFiles(kind);
        }
        // Opens the folder so that the new item can be seen after the rebuild. This happens even
        // if the file dialog was cancelled.
        if (kind >= 0) m_arrKindExpanded[static_cast<size_t>(kind)] = 1;
        m_treeRefresh.resources = 1;
        RefreshProjectTree(-1);
        break;
    case ID_TREE_EXPLORER_FOLDER:
        if (kind > 0)
            ShellExecuteA(nullptr, "open", KindFolder(kind).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
        break;
    case ID_TREE_EDIT:
        if (parentKind > 0 && parentKind <= KindsWithEditor) {
            // Kinds with an editor count from 1 and the program list from 0: kind 3 uses entry 2.
            const std::string& editor = m_pApp->m_strExtProg[static_cast<size_t>(parentKind - 1)];
            // The editor is handed the selected file itself.
            std::string file = KindFolder(parentKind);
            file.append("\\").append(text);
            // The quotes keep a path with spaces together as one argument for the editor.
            file.insert(file.begin(), '"');
            file.push_back('"');
            if (!editor.empty())
                ShellExecuteA(nullptr, "open", editor.c_str(), file.c_str(), nullptr, SW_SHOWNORMAL);
        }
        break;
    case ID_TREE_DUPLICATE:
        if (parentKind == 0) DuplicateDialog(text);
        else if (parentKind > 0) DuplicateResourceFile(parentKind, text);
        break;
    case ID_TREE_REMOVE:
        if (parentKind == 0) RemoveDialogNamed(text);
        else if (parentKind > 0) RemoveResourceFile(parentKind, text);
        break;
    case ID_TREE_NEW_OBJECT:
        // With an object selected its parent is the dialog; otherwise the selected item is taken
        // as the dialog itself.
        AddObjectTo(TreeItemImage(m_pActiveTree, item) == TreeImageFile ? parentText : text);
        break;
    case ID_TREE_REMOVE_OBJECT:
        RemoveObjectNamed(parentText, text);
        break;
    case ID_TREE_HELP:
        ShowTreeHelp(grandparentText, parentText, text);
        break;
    case ID_TREE_PROPERTIES:
    case ID_TREE_PRINT_SAVE:
        ShowEventDialog(id, item, grandparentText, parentText, text);
        break;
    case ID_TREE_REFRESH: {
        // The order must match the tab numbers, since the current tab picks the flag. Just the
        // pane on show is marked.
        unsigned char* flags[] = {&m_treeRefresh.resources, &m_treeRefresh.events, &m_treeRefresh.objects};
        const int tab = CurrentTab();
        if (tab >= 0 && tab < 3) *flags[tab] = 1;
        RefreshProjectTree(-1);
        break;
    }
    }
}

// The kind is used as an index without a check, so callers must rule out -1 first. Callers also
// add the backslash before a file name.
std::string CMainFrame::KindFolder(int kind) const
{
    return m_pApp->m_pProject->ProjectFolder + m_arrKindFolder[static_cast<size_t>(kind)];
}

void CMainFrame::AddResourceFiles(int kind)
{
    FileDialogOptions options;
    options.owner = GetHwnd();
    // The file types of "New Resource" are the language file's, by kind folder; dialogs have none.
    if (kind >= 1 && kind <= 8)
        options.filter = LanguageLookup("FILE_FILTER", m_arrKindFolder[static_cast<size_t>(kind)]);
    options.flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_ALLOWMULTISELECT | OFN_ENABLESIZING;
    options.bufferSize = ChosenFilesBuffer;
    std::vector<std::string> paths;
    if (!ChooseFilesToOpen(options, paths)) return;
    // The name is what follows the last backslash: "C:\a\b.png" gives "b.png". Without a
    // backslash, npos + 1 wraps to 0 and the whole path is the name.
    for (const std::string& path : paths) AddResourceFile(kind, path, path.substr(path.rfind('\\') + 1));
}

void CMainFrame::AddResourceFile(int kind, const std::string& source, const std::string& name)
{
    // Without a project file there is no project folder to copy into.
    if (m_pApp->m_pProject->ProjectFilePath.empty()) return;
    const std::string folder = KindFolder(kind);
    const std::string target = folder + "\\" + name;
    // If the folder is already there the call fails, which does not matter here.
    CreateDirectoryA(folder.c_str(), nullptr);
    if (FileExists(target)) {
        const int answer = ShowMessageBox(GetHwnd(), LanguageLookup("MSG", "FILE_OVERWRITE"), "ZTX",
                                          MB_YESNO | MB_ICONQUESTION);
        if (answer != IDYES) return;
        // A file chosen from the project's own folder is already where it belongs: copying it
        // onto itself would only empty it.
        if (IsSameFile(source, target)) return;
    }
    CopyFileTo(source, target, true);
}

// The name is split at its last dot, and the dot stays with the extension: "photo.old.png" becomes
// "photo.old" and ".png". A name without a dot has an empty extension.
void CMainFrame::DuplicateResourceFile(int kind, const std::string& name)
{
    const size_t dot = name.rfind('.');
    const std::string title = dot == std::string::npos ? name : name.substr(0, dot);
    const std::string extension = dot == std::string::npos ? "" : name.substr(dot);
    const std::string folder = KindFolder(kind);
    CopyFileTo(folder + "\\" + name, MakeUniqueFileName(folder, title, extension), false);
    m_pApp->ResetEditorState();
    m_treeRefresh.resources = 1;
    RefreshProjectTree(-1);
}

void CMainFrame::RemoveResourceFile(int kind, const std::string& name)
{
    if (ShowMessageBox(GetHwnd(), LanguageLookup("MSG", "FILE_REMOVE"), "ZTX", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    const std::string path = KindFolder(kind) + "\\" + name;
    // A file that is already gone is no error; the tree is simply rebuilt without it. If the
    // deletion fails, the system's reason is shown and the rebuild still follows.
    if (FileExists(path) && !DeleteFileA(path.c_str()))
        ShowMessageBox(GetHwnd(), SystemErrorText(GetLastError()) + "\n" + path, "ZTX", MB_ICONEXCLAMATION);
    m_pApp->ResetEditorState();
    m_treeRefresh.resources = 1;
    RedrawNow(view_->GetHwnd());
    RefreshProjectTree(-1);
}

void CMainFrame::DuplicateDialog(const std::string& name)
{
    RuntimeEngine& project = *m_pApp->m_pProject;
    const DialogRecord* source = project.FindDialog(project.FindDialogIdByName(name));
    if (!source) return;
    DialogRecord* copy = project.NewDialogRecord();
    // CopyDialogRecord works on the whole record, so the id and name that the new record was given
    // are kept aside and put back afterwards. Otherwise two dialogs could share one id and one
    // name.
    const int id = copy->m_id;
    const std::string ownName = copy->DialogObject()->m_name;
    project.CopyDialogRecord(*source, *copy);
    copy->m_id = id;
    copy->DialogObject()->m_name = ownName;
    // Calls of the source dialog's own objects now call the copy's; calls of other dialogs
    // still call those dialogs.
    DialogIdMap ownToCopy;
    // With a source id of 3 and a copy id of 7, the map holds 3 to 7 and nothing else.
    ownToCopy.ids[source->m_id] = id;
    project.RebindDialogId(copy, ownToCopy);
    m_pApp->ResetEditorState();
    m_pApp->SetTreeRefresh(true, true, true);
    MarkProjectModified();
    RefreshProjectTree(-1);
    RedrawNow(view_->GetHwnd());
}

void CMainFrame::RemoveDialogNamed(const std::string& name)
{
    RuntimeEngine& project = *m_pApp->m_pProject;
    const int dialogId = project.FindDialogIdByName(name);
    if (dialogId < 0) return;
    // Every program starts with MAIN; without it the project could no longer be built.
    if (name == MainDialog) {
        ShowMessageBox(GetHwnd(), LanguageLookup("MSG", "DIALOG_MAIN_REMOVE"), "ZTX", MB_ICONINFORMATION);
        return;
    }
    if (ShowMessageBox(GetHwnd(), LanguageLookup("MSG", "DIALOG_REMOVE"), "ZTX", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The property bar and the preview windows may still show objects of this dialog, so they let
    // go before the records are removed.
    m_wndPropertyBar.ClearObject(true);
    m_pApp->m_pDialogEditor->DestroyPreviewWindows();
    project.RemoveDialog(dialogId);
    m_pApp->ResetEditorState();
    // Clearing the selection reaches OnTreeNotify with no item, which also drops the remembered
    // tree item before the rebuild.
    TreeView_SelectItem(m_pActiveTree, nullptr);
    m_pApp->SetTreeRefresh(true, true, true);
    MarkProjectModified();
    RefreshProjectTree(-1);
}

void CMainFrame::RemoveObjectNamed(const std::string& dialogName, const std::string& name)
{
    RuntimeEngine& project = *m_pApp->m_pProject;
    const int dialogId = project.FindDialogIdByName(dialogName);
    const int objectId = dialogId < 0 ? -1 : project.FindObjectIdByName(dialogId, name);
    if (objectId < 0) return;
    // An object that is still referenced is refused with a message. One that is not referenced
    // goes without a question, unlike a dialog.
    if (IsObjectReferenced(project, dialogId, objectId)) {
        ShowMessageBox(GetHwnd(), LanguageLookup("MSG", "OBJECT_REMOVE"), "ZTX", MB_ICONINFORMATION);
        return;
    }
    m_wndPropertyBar.ClearObject(true);
    m_pApp->m_pDialogEditor->DestroyPreviewWindows();
    project.RemoveObject(dialogId, objectId);
    m_pApp->ResetEditorState();
    TreeView_SelectItem(m_pActiveTree, nullptr);
    m_pApp->SetTreeRefresh(true, true, true);
    MarkProjectModified();
    // The dialog's id goes along because FillObjectTree takes it; the other tabs do not use it.
    RefreshProjectTree(dialogId);
}

void CMainFrame::AddObjectTo(const std::string& dialogName)
{
    RuntimeEngine& project = *m_pApp->m_pProject;
    const int dialogId = project.FindDialogIdByName(dialogName);
    if (dialogId == -1) return;
    CEventEditor& editor = *m_pApp->m_pEventEditor;
    editor.m_nEventDialog = dialogId;
    // The depth is used as an index, so it is held within the wizard's levels: a depth of -1 uses
    // entry 0.
    const int level = std::clamp(editor.m_wizard.m_nDepth, 0, WizardLevels - 1);
    // The choice is read from this entry of the wizard and not from the result of DoModal. It is
    // set to -1 before the dialog, so that a cancelled choice is recognised, and again afterwards,
    // so that no old choice is left behind.
    int& chosen = editor.m_wizard.m_nNewObjectType[static_cast<size_t>(level)];
    chosen = -1;
    CNewObjectDlg chooser(editor);
    chooser.DoModal(GetHwnd());
    if (chosen != -1 && project.NewObjectDefaults(dialogId, chosen)) MarkProjectModified();
    chosen = -1;
    m_pApp->ResetEditorState();
    m_pApp->SetTreeRefresh(true, true, true);
    RefreshProjectTree(dialogId);
}

void CMainFrame::ShowEventDialog(UINT id, HTREEITEM item, const std::string& dialogName,
                                 const std::string& objectName, const std::string& eventName)
{
    RuntimeEngine& project = *m_pApp->m_pProject;
    // Each lookup depends on the one before, and a failed one passes -1 down the chain, so a name
    // that is not found ends in a null object and a quiet return.
    const int dialogId = project.FindDialogIdByName(dialogName);
    const int objectId = dialogId < 0 ? -1 : project.FindObjectIdByName(dialogId, objectName);
    const int event = objectId < 0 ? -1 : FindEventIndex(project, dialogId, objectId, eventName);
    ObjectRecord* object = event < 0 ? nullptr : project.FindObjectInDialog(dialogId, objectId);
    if (!object || event >= object->EventCount()) return;
    EventRecord& record = object->m_events[static_cast<size_t>(event)];
    if (id == ID_TREE_PRINT_SAVE) {
        CPrintEventDlg page(project, dialogId, objectId, event);
        page.DoModal(GetHwnd());
        return;
    }
    // The flag is kept so that OK without a change of debug mode leaves the project unmodified.
    const unsigned char before = record.debugFlag;
    CDebugModeDlg properties(record);
    if (properties.DoModal(GetHwnd()) != IDOK) return;
    CEventEditor::UpdateTreeIcons(m_pActiveTree, item, &record);
    if (record.debugFlag != before) MarkProjectModified();
}

void CMainFrame::ShowTreeHelp(const std::string& grandparentText, const std::string& parentText,
                              const std::string& text)
{
    const RuntimeEngine& project = *m_pApp->m_pProject;
    const std::vector<std::string>& typeNames = project.Catalogue.TypeNames;
    // A type outside the catalogue gives an empty name instead of an index out of range.
    auto typeName = [&](int type) {
        return type >= 0 && type < static_cast<int>(typeNames.size()) ? typeNames[type] : std::string();
    };
    std::string topic;
    switch (CurrentTab()) {
    case 0: {
        // In the resources pane the help is for the object selected in the dialog editor, not for
        // the tree item, so the three texts are not used.
        const CDialogEditor& editor = *m_pApp->m_pDialogEditor;
        if (editor.DialogId() < 0) return;
        if (const ObjectRecord* selected = editor.GetSelectedObject(0)) topic = TypeHelpTopic(typeName(selected->m_type));
        break;
    }
    case 1: {
        const int dialogId = project.FindDialogIdByName(grandparentText);
        const int objectId = dialogId < 0 ? -1 : project.FindObjectIdByName(dialogId, parentText);
        const int event = objectId < 0 ? -1 : FindEventIndex(project, dialogId, objectId, text);
        if (event < 0) return;
        const int type = project.FindObjectInDialog(dialogId, objectId)->m_type;
        // Events of the functions type share one topic; for other types the topic is made from the
        // type's name and the event's.
        topic = type == TypeFunctions ? FunctionHelpTopic : TypeHelpTopic(typeName(type), text);
        break;
    }
    case 2: {
        const int dialogId = project.FindDialogIdByName(parentText);
        const int objectId = dialogId < 0 ? -1 : project.FindObjectIdByName(dialogId, text);
        if (objectId < 0) return;
        topic = TypeHelpTopic(typeName(project.FindObjectInDialog(dialogId, objectId)->m_type));
        break;
    }
    default: return;
    }
    if (!ShellOpenFile(m_pApp->m_strHelpPath, topic, SW_SHOWNORMAL))
        ShowMessageBox(GetHwnd(), LanguageLookup("MSG", "HELP_NOTFOUND"), "ZTX", MB_ICONEXCLAMATION);
}
