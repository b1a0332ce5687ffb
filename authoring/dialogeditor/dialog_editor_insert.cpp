// How objects enter and leave the dialog: the popup menu of the design surface (insert,
// duplicate, remove, lock, unlock, the object's events, help), the New Control dialog at the
// insertion point, and the removal of the selection.
#include <windows.h>
#include <commctrl.h>

#include "authoring/dialogeditor/dialog_editor.h"
#include "authoring/dialogeditor/new_control_dialog.h"
#include "authoring/dialogeditor/property_bar.h"
#include "authoring/project/instruction_text.h"
#include "authoring/shell/editor_utils.h"
#include "authoring/shell/language_table.h"
#include "authoring/shell/main_frame.h"
#include "authoring/shell/ztx_app.h"
#include "framework/message_box.h"

namespace {

constexpr UINT CommandInsert = 1850;
constexpr UINT CommandDuplicate = 1851;
constexpr UINT CommandRemove = 1852;
constexpr UINT CommandLock = 1853;
constexpr UINT CommandUnlock = 1854;
constexpr UINT CommandHelp = 1855;
constexpr UINT CommandFirstEvent = 1856;   // + the event's index, up to 1949
constexpr UINT CommandLastEvent = 1949;

constexpr UINT BitmapEvent = 233;
constexpr UINT BitmapEvents = 232;
constexpr int DialogEventsMenu = 29;       // after the 29 control types
constexpr int DuplicateOffset = 20;

struct PopupItem {
    const char* text;
    UINT command;    // 0: a separator, or the "Events" item
    UINT bitmap;
};
// The order matters: ShowPopupMenu finds "Events" by counting back from the end, so an entry added
// or removed after it changes the offset needed there.
const PopupItem PopupItems[] = {
    {"Insert", CommandInsert, 236}, {"Duplicate", CommandDuplicate, 235},
    {"Remove", CommandRemove, 231}, {nullptr, 0, 0},
    {"Lock", CommandLock, 259},     {"Unlock", CommandUnlock, 260},
    {nullptr, 0, 0},                {"Events", 0, BitmapEvents},
    {nullptr, 0, 0},                {"See Help", CommandHelp, 234},
};

// The "Events" submenu of an object type: 0-28 the control types, 29 the dialog object.
int EventsMenuIndex(int type)
{
    if (type == TypeDialog) return DialogEventsMenu;
    // Any other type gives -1, which ShowPopupMenu takes as having no events to offer.
    return type >= FirstControlType && type < ObjectTypeCount ? type - FirstControlType : -1;
}

void AppendWithBitmap(COwnerDrawMenu& menu, const std::string& text, UINT_PTR id, UINT flags, UINT bitmap)
{
    CBitmapHandle image(bitmap ? LoadBitmapA(ModuleInstance(), MAKEINTRESOURCEA(bitmap)) : nullptr);
    menu.AppendItem(text, id, flags, image.Get());
}

}  // namespace

// Builds one "Events" submenu per control type and one for the dialog object, then the popup menu
// itself. The submenus are not attached here: ShowPopupMenu hangs the right one under "Events"
// each time the menu opens.
void CDialogEditor::BuildMenus()
{
    auto build = [&](COwnerDrawMenu& menu, int type) {
        menu.CreatePopup();
        menu.CopyItemLook(&m_pApp->m_menuStyle);
        const std::vector<std::string>& names = m_pProject->Catalogue.EventNames[type];
        for (unsigned event = 0; event < EventCountByType[type]; ++event) {
            // Command ids 1856 to 1949 leave room for 94 events per type; events beyond that get
            // no entry, so that no id runs past the range OnPopupCommand accepts.
            if (CommandFirstEvent + event > CommandLastEvent) break;
            // An event the catalogue has no name for still gets an entry, with empty text, so that
            // the command id minus CommandFirstEvent remains the event's index.
            const std::string name = event < names.size() ? names[event] : std::string();
            AppendWithBitmap(menu, name, CommandFirstEvent + event, MF_STRING, BitmapEvent);
        }
    };
    for (int type = FirstControlType; type < ObjectTypeCount; ++type)
        build(m_pEventMenus[type - FirstControlType], type);
    build(m_pEventMenus[DialogEventsMenu], TypeDialog);

    m_popupMenu.CreatePopup();
    m_popupMenu.CopyItemLook(&m_pApp->m_menuStyle);
    for (const PopupItem& item : PopupItems) {
        if (!item.text) m_popupMenu.AppendItem("", 0, MF_SEPARATOR);
        else AppendWithBitmap(m_popupMenu, item.text, item.command, MF_STRING, item.bitmap);
    }
}

// Adjusts the shared popup menu to the clicked object and shows it at a point in the view's client
// coordinates. Without a clicked object, or with nothing selected, only "Insert" stays usable.
void CDialogEditor::ShowPopupMenu(POINT client, const ObjectRecord* clicked)
{
    HMENU menu = m_popupMenu.MenuHandle();
    if (!menu || !View()) return;
    // "Events" is third from the end: with the 10 entries of PopupItems this is position 7. The
    // count is the same at each opening because the item is taken out and put back below.
    const int events = m_popupMenu.ItemCount() - 3;
    const bool any = !m_arrSelection.empty() && clicked;
    // Relies on the ids from "Duplicate" to "See Help" being consecutive. It also undoes the
    // greying of "Lock" or "Unlock" left from the last time the menu was shown.
    for (UINT id = CommandDuplicate; id <= CommandHelp; ++id)
        EnableMenuItem(menu, id, MF_BYCOMMAND | (any ? MF_ENABLED : MF_GRAYED));
    EnableMenuItem(menu, CommandInsert, MF_BYCOMMAND | MF_ENABLED);
    if (any) {
        // Bit 0 of the flags is the lock. Of the two commands, the one that would change nothing
        // for the clicked object is greyed, although both act on the whole selection.
        const bool locked = (clicked->m_flags & 1) != 0;
        EnableMenuItem(menu, locked ? CommandLock : CommandUnlock, MF_BYCOMMAND | MF_GRAYED);
    }
    const int submenu = any ? EventsMenuIndex(clicked->m_type) : -1;
    // The item is replaced rather than changed, since it is either a submenu or a plain greyed
    // entry depending on the object's type. For a submenu, the item's id is the menu handle, as
    // MF_POPUP requires.
    m_popupMenu.RemoveItemAt(events, 0);
    if (submenu >= 0 && EventCountByType[clicked->m_type] > 0) {
        CBitmapHandle image(LoadBitmapA(ModuleInstance(), MAKEINTRESOURCEA(BitmapEvents)));
        m_popupMenu.InsertItemAt(events, m_strEventsTitle,
                                 reinterpret_cast<UINT_PTR>(m_pEventMenus[submenu].MenuHandle()),
                                 MF_BYPOSITION | MF_POPUP, image.Get());
    } else {
        m_popupMenu.InsertItemAt(events, m_strEventsTitle, 0, MF_BYPOSITION | MF_GRAYED);
    }
    POINT screen = client;
    ClientToScreen(View(), &screen);
    // No TPM_RETURNCMD is given, so the choice arrives at the view as a WM_COMMAND message instead
    // of as a return value.
    TrackPopupMenu(menu, TPM_RIGHTBUTTON, screen.x, screen.y, 0, View(), nullptr);
}

void CDialogEditor::OnPopupCommand(UINT id)
{
    if (!Dialog()) return;
    switch (id) {
    case CommandInsert: NewObject(); return;
    case CommandDuplicate: DuplicateSelection(); return;
    case CommandRemove:
        // RemoveSelection does not redraw the view itself; false means that it removed nothing.
        if (RemoveSelection()) RedrawView();
        return;
    case CommandLock: SetSelectionLock(true); return;
    case CommandUnlock: SetSelectionLock(false); return;
    case CommandHelp:
        if (const ObjectRecord* reference = GetSelectedObject(0)) OpenHelp(reference->m_type, View());
        return;
    }
    // The inverse of the numbering in BuildMenus: 1860, for instance, is event 4.
    if (id >= CommandFirstEvent && id <= CommandLastEvent) OpenEvent(static_cast<int>(id - CommandFirstEvent));
}

// The point is stored first because NewObject takes none and hands the chooser only this editor,
// the project and the dialog's id.
void CDialogEditor::NewObjectAt(POINT insertion)
{
    m_ptInsert = insertion;
    NewObject();
}

void CDialogEditor::NewObject()
{
    DialogRecord* dialog = Dialog();
    if (!dialog) return;
    CNewControlDlg chooser(*this, *m_pProject, m_nDialogId);
    if (chooser.DoModal(View()) != IDOK) return;
    // The dialog is looked up again, since the pointer from before the modal loop may be out of
    // date. The chooser has added the object itself by now, and the new one is taken to be in the
    // last slot.
    dialog = Dialog();
    ObjectRecord* added = dialog ? dialog->Slot(dialog->ObjectCount() - 1) : nullptr;
    if (!added) return;
    CreatePreviewControl(added);
    SelectObject(added->m_id, false, false);
    RedrawView();
    MarkTreeForRebuild();
    SetModified();
}

// Copies the selected controls in selection order. The first entry that is not a control ends the
// loop, and copies made before it are kept; with the dialog object selected first, nothing is
// duplicated.
void CDialogEditor::DuplicateSelection()
{
    std::vector<ObjectRecord*> copies;
    for (size_t i = 0; i < m_arrSelection.size(); ++i) {
        const ObjectRecord* source = GetSelectedObject(static_cast<int>(i));
        if (!IsControlObject(source)) break;
        ObjectRecord* copy = m_pProject->NewObjectDefaults(m_nDialogId, source->m_type);
        if (!copy) break;
        // The new record's own id and name are saved because CopyObjectRecord would replace them
        // with the source's, and the selection and the project's lookups go by id.
        const int id = copy->m_id;
        const std::string name = copy->m_name;
        RuntimeEngine::CopyObjectRecord(*source, *copy);
        copy->m_id = id;
        copy->m_name = name;
        // A control at 40, 60 gets its copy at 60, 80, so that the copy does not hide the source.
        copy->m_x += DuplicateOffset;
        copy->m_y += DuplicateOffset;
        m_pProject->ClearEventCode(m_nDialogId, id);
        CreatePreviewControl(copy);
        copies.push_back(copy);
    }
    if (copies.empty()) return;
    SaveUndoInserted(copies);
    // The old selection can go only now: the loop above reads its sources from it by index.
    ClearSelection();
    for (const ObjectRecord* copy : copies) SelectObject(copy->m_id, true, false);
    RedrawView();
    MarkTreeForRebuild();
}

void CDialogEditor::SetSelectionLock(bool locked)
{
    // The dialog object is included, so it can be locked like a control. Only bit 0 changes; the
    // other flags are kept.
    for (ObjectRecord* object : SelectedRecords(true)) {
        if (locked) object->m_flags |= 1;
        else object->m_flags &= ~1;
    }
}

void CDialogEditor::OpenHelp(int type, HWND owner) const
{
    const std::string topic = "/ref_" + TypeName(type) + ".htm";
    if (!ShellOpenFile(m_pApp->m_strHelpPath, topic, SW_SHOWNORMAL))
        ShowMessageBox(owner, LanguageLookup("MSG", "HELP_NOTFOUND"), "ZTX", MB_ICONEXCLAMATION);
}

// Shows the code of an event by selecting its node in the project tree. The names are copied
// before the editor state is reset and the tree is updated, so the search does not depend on the
// records afterwards.
void CDialogEditor::OpenEvent(int event)
{
    const DialogRecord* dialog = Dialog();
    const ObjectRecord* object = GetSelectedObject(0);
    if (!dialog || !object || !IsValidObjectType(object->m_type)) return;
    const std::string dialogName = dialog->DialogObject()->m_name;
    const std::string objectName = object->m_name;
    const std::vector<std::string>& names = m_pProject->Catalogue.EventNames[object->m_type];
    const std::string eventName = event < static_cast<int>(names.size()) ? names[event] : std::string();

    if (m_pApp->m_hTabControl) SendMessageA(m_pApp->m_hTabControl, TCM_SETCURSEL, 1, 0);
    m_pApp->ResetEditorState();
    m_pApp->UpdateProjectTree();
    RedrawView();
    CMainFrame* frame = m_pApp->MainFrame();
    const HWND tree = frame ? frame->Tree(1) : nullptr;
    if (!tree) return;
    // Dialog, then object, then event: each found by its text among the children of the last.
    auto child = [&](HTREEITEM parent, const std::string& text) -> HTREEITEM {
        for (HTREEITEM item = TreeView_GetChild(tree, parent); item; item = TreeView_GetNextSibling(tree, item)) {
            char buffer[256] = "";
            TVITEMA info{};
            info.mask = TVIF_TEXT;
            info.hItem = item;
            info.pszText = buffer;
            info.cchTextMax = sizeof buffer;
            // The comparison is exact and case-sensitive, and the first sibling that matches wins.
            if (TreeView_GetItem(tree, &info) && text == buffer) return item;
        }
        return nullptr;
    };
    HTREEITEM item = TreeView_GetRoot(tree);
    for (const std::string* name : {&dialogName, &objectName, &eventName}) {
        // Once a level is not found, item stays null, the deeper levels are skipped and the tree's
        // selection is left alone.
        if (item) item = child(item, *name);
    }
    if (item) TreeView_SelectItem(tree, item);
}

// Removes all selected controls or none: every one is checked for references before the first is
// touched. Returns false when nothing was removed because of an empty selection, no dialog or a
// reference.
bool CDialogEditor::RemoveSelection()
{
    if (m_arrSelection.empty() || !Dialog()) return false;
    const int self = Dialog()->DialogObject()->m_id;
    for (int id : m_arrSelection) {
        // The dialog's own id is not checked, since SelectedRecords(false) leaves the dialog
        // object out of the removal.
        if (id == self || !IsObjectReferenced(*m_pProject, m_nDialogId, id)) continue;
        ShowMessageBox(View(), LanguageLookup("MSG", "OBJECT_REMOVE"), "ZTX", MB_ICONINFORMATION);
        return false;
    }
    const std::vector<ObjectRecord*> removed = SelectedRecords(false);
    // Undo has to be saved while the records still exist, and the property bar is told to let go
    // of its object before that object disappears.
    SaveUndoRemoved(removed);
    if (CPropertyBar* bar = m_pApp->m_pPropertyBar) bar->ClearObject(true);
    // The ids are collected first, so that the removal loop works without the record pointers,
    // which must not be used once RemoveObject has run.
    std::vector<int> ids;
    for (ObjectRecord* object : removed) {
        DestroyPreviewWindow(object);
        ids.push_back(object->m_id);
    }
    for (int id : ids) m_pProject->RemoveObject(m_nDialogId, id);
    ClearSelection();
    MarkTreeForRebuild();
    return true;
}
