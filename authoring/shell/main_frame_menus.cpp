// The main frame's menus: the owner-drawn menu bar and popups built from the resource menu
// with their pictures, the project tree's popups, and every visible text of the frame taken
// from the language table (again after the Preferences change the language).
#include "authoring/dialogeditor/dialog_editor.h"
#include "authoring/eventeditor/event_editor.h"
#include "authoring/shell/command_prompts.h"
#include "authoring/shell/language_table.h"
#include "authoring/shell/main_frame.h"
#include "authoring/shell/shell_resource_ids.h"

namespace {

// A picture beside an item of a popup of the menu bar: popup, position, bitmap.
struct ItemImage {
    // Index into m_menuPopup, from 0 for File to 5 for Help.
    int popup;
    // Zero-based and counted with the separators, so inserting or removing an item in the resource
    // menu shifts the later positions here and in MenuTexts.
    int position;
    UINT bitmap;
};
// For example, {3, 2, 239} puts bitmap 239 beside position 2 of the Settings popup, the item
// MenuTexts labels with APPLICATION. Several items may share a bitmap.
constexpr ItemImage ItemImages[] = {
    {0, 0, 236}, {0, 1, 242}, {0, 2, 241}, {0, 3, 241}, {0, 7, 238}, {0, 11, 246}, {0, 12, 246},
    {0, 14, 233}, {0, 15, 233}, {0, 16, 233}, {0, 17, 233}, {0, 18, 233},
    {1, 0, 243}, {1, 2, 244}, {1, 3, 235}, {1, 4, 245},
    {3, 0, 250}, {3, 2, 239}, {3, 3, 239}, {3, 5, 239},
    {4, 0, 237}, {4, 2, 246}, {4, 3, 247}, {4, 8, 248},
    {5, 0, 234},
};

// An item retexted from the language table: section, key, position and the shortcut after it.
struct ItemText {
    // Looked up in the section of the PopupTexts that holds the item.
    const char* key;
    int position;
    // Added unchanged after the translated text: if the table gives New, the suffix |Ctrl+N makes
    // it New|Ctrl+N. The shortcut is therefore not part of the translation.
    const char* suffix;
};
struct PopupTexts {
    const char* section;
    std::vector<ItemText> items;
};
// One entry per popup, in the order of m_menuPopup and MenuBarKeys, because BuildLocalizedMenus
// walks all three with the same index. Positions missing here, such as separators, keep the text
// they were built with.
const PopupTexts MenuTexts[] = {
    {"MENU_FILE", {{"NEW", 0, "|Ctrl+N"}, {"OPEN", 1, "|Ctrl+O"}, {"SAVE", 2, "|Ctrl+S"},
                   {"SAVE_AS", 3, ""}, {"IMPORT_PROJECT", 5, ""}, {"PRINT", 7, "|Ctrl+P"},
                   {"PRINT_PREVIEW", 8, ""}, {"PRINT_SETUP", 9, ""}, {"RUN_PICTOVA", 11, ""},
                   {"RUN_MOVARA", 12, ""}, {"EXIT", 20, ""}}},
    {"MENU_EDIT", {{"UNDO", 0, "|Ctrl+Z"}, {"CUT", 2, "|Ctrl+X"}, {"COPY", 3, "|Ctrl+C"},
                   {"PASTE", 4, "|Ctrl+V"}, {"SELECT_ALL", 6, "|Ctrl+A"}}},
    {"MENU_VIEW", {{"MAIN_TOOLBAR", 0, ""}, {"STATUS_BAR", 1, ""}, {"DIALOG_TOOLBAR", 2, ""},
                   {"PROJECT_TOOLBAR", 3, ""}, {"PROPERTY_TOOLBAR", 4, ""}}},
    {"MENU_SETTINGS", {{"PREFERENCES", 0, ""}, {"APPLICATION", 2, ""}, {"SUB_APPLICATION", 3, ""},
                       {"APP_COMMENT", 5, ""}}},
    {"MENU_BUILD", {{"GENERATE_HTML_DOCUMENT", 0, ""}, {"TEST_APPLICATION", 2, "|F5"},
                    {"BUILD_PROJECT", 3, "|F7"}, {"BUILD_AND_RUN_EXE", 4, "|F8"},
                    {"BUILD_SUB_APPLICATION", 6, ""}, {"MAKE_SETUP_PROGRAM", 8, ""}}},
    {"MENU_HELP", {{"HELP", 0, "|F1"}, {"ABOUT", 2, ""}}},
};
constexpr const char* MenuBarKeys[] = {"FILE", "EDIT", "VIEW", "SETTINGS", "BUILD", "HELP"};

// The project tree's popups: text, command (0 a separator), picture.
struct TreeItem {
    const char* text;
    // Zero makes BuildPopup append a separator and ignore the text and bitmap.
    UINT id;
    UINT bitmap;
};
// The order fixes the positions in ResourcePopupTexts: the two separators count, so Refresh is at
// 7. Change both tables together.
const std::vector<TreeItem> ResourcePopup = {
    {"New Resource", ID_TREE_NEW_RESOURCE, 236}, {"Edit", ID_TREE_EDIT, 255},
    {"Duplicate", ID_TREE_DUPLICATE, 235}, {"Remove", ID_TREE_REMOVE, 231}, {"", 0, 0},
    {"Explorer Folder", ID_TREE_EXPLORER_FOLDER, 255}, {"", 0, 0},
    {"Refresh", ID_TREE_REFRESH, 258},
};
const std::vector<TreeItem> ObjectPopup = {
    {"New Object", ID_TREE_NEW_OBJECT, 236}, {"Remove Object", ID_TREE_REMOVE_OBJECT, 231},
    {"", 0, 0}, {"Refresh", ID_TREE_REFRESH, 258}, {"", 0, 0}, {"See Help...", ID_TREE_HELP, 234},
};
const std::vector<TreeItem> EventPopup = {
    {"Properties", ID_TREE_PROPERTIES, 239}, {"", 0, 0}, {"Print/Save", ID_TREE_PRINT_SAVE, 238},
    {"", 0, 0}, {"Refresh", ID_TREE_REFRESH, 258}, {"", 0, 0}, {"See Help...", ID_TREE_HELP, 234},
};
// Their texts (the sections are crossed with the panes: POPUP_MAIN_EVT is the objects pane's).
const PopupTexts ResourcePopupTexts = {
    "POPUP_MAIN_RES", {{"NEW_RESOURCE", 0, ""}, {"EDIT", 1, ""}, {"DUPLICATE", 2, ""},
                       {"REMOVE", 3, ""}, {"EXPLORER_FOLDER", 5, ""}, {"REFRESH", 7, ""}}};
// Positions follow ObjectPopup, where separators at 2 and 4 put Refresh at 3 and the help item at
// 5.
const PopupTexts ObjectPopupTexts = {
    "POPUP_MAIN_EVT", {{"NEW_OBJECT", 0, ""}, {"REMOVE_OBJECT", 1, ""}, {"REFRESH", 3, ""},
                       {"HELP", 5, ""}}};
const PopupTexts EventPopupTexts = {
    "POPUP_MAIN_OBJ", {{"PROPERTY", 0, ""}, {"PRINT_SAVE", 2, ""}, {"REFRESH", 4, ""},
                       {"HELP", 6, ""}}};
// The editors' popups.
const PopupTexts DialogEditorPopupTexts = {
    "POPUP_DIALOG", {{"INSERT", 0, ""}, {"DUPLICATE", 1, ""}, {"REMOVE", 2, ""}, {"LOCK", 4, ""},
                     {"UNLOCK", 5, ""}, {"HELP", 9, ""}}};
// This popup belongs to the event editor and is reached through its PopupMenu(), so the positions
// must follow the menu built there.
const PopupTexts EventEditorPopupTexts = {
    "POPUP_EVENT", {{"EDIT", 0, ""}, {"INSERT", 2, ""}, {"INSERT_COMMENT", 3, ""},
                    {"DUPLICATE", 4, ""}, {"REMOVE", 5, ""}, {"COMMENT", 7, ""},
                    {"UNCOMMENT", 8, ""}, {"COPY_AS_IMAGE", 10, ""}, {"COPY_AS_HTML", 11, ""},
                    {"NEW_OBJECT", 13, ""}}};

// All three sit in the View popup. BuildMenus starts them checked, and ToggleBar changes the marks
// from then on.
constexpr UINT CheckedViewItems[] = {ID_VIEW_DIALOG_TOOLBAR, ID_VIEW_PROJECT_BAR, ID_VIEW_PROPERTY_BAR};

std::string MenuItemText(HMENU menu, int position)
{
    // Holds 63 characters and the terminating null; a longer menu text is cut. The initial empty
    // string is what a failed read returns.
    char text[64] = "";
    GetMenuStringA(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
    return text;
}

void SetImage(COwnerDrawMenu& menu, int position, UINT bitmap)
{
    CBitmapHandle image(LoadBitmapA(ModuleInstance(), MAKEINTRESOURCEA(bitmap)));
    // A bitmap that cannot be loaded leaves the item without a change.
    if (image) menu.SetItemImage(position, image.Get());
}

// Takes a pointer because the editors' popups come from PopupMenu(); a null menu is skipped. Items
// are found by position, so the menu must already be filled.
void Retext(COwnerDrawMenu* menu, const PopupTexts& texts)
{
    if (!menu) return;
    for (const ItemText& item : texts.items)
        menu->RenameItemAt(item.position, LanguageLookup(texts.section, item.key) + item.suffix);
}

// Appends in table order, separators included, so an entry's index in the table is also its menu
// position, on which Retext relies.
void BuildPopup(COwnerDrawMenu& menu, const COwnerDrawMenu& style, const std::vector<TreeItem>& items)
{
    menu.CreatePopup();
    menu.CopyItemLook(&style);
    for (const TreeItem& item : items) {
        if (!item.id) {
            menu.AppendItem("", 0, MF_SEPARATOR);
            continue;
        }
        CBitmapHandle image(LoadBitmapA(ModuleInstance(), MAKEINTRESOURCEA(item.bitmap)));
        menu.AppendItem(item.text, item.id, MF_STRING, image.Get());
    }
}

}  // namespace

// Copies the resource menu into the owner-drawn bar and popups, then destroys it: the caller must
// not use the handle afterwards. With a null handle nothing is copied.
void CMainFrame::BuildMenus(HMENU resourceMenu)
{
    m_menuBar.CreateMenuBar();
    m_menuBar.CopyItemLook(&m_pApp->m_menuStyle);
    for (auto& popup : m_menuPopup) {
        popup.CreatePopup();
        popup.CopyItemLook(&m_pApp->m_menuStyle);
    }
    const int count = resourceMenu ? GetMenuItemCount(resourceMenu) : 0;
    // Stops at the six popups of m_menuPopup, even if the resource menu has more.
    for (int p = 0; p < count && p < static_cast<int>(m_menuPopup.size()); ++p) {
        m_menuBar.AppendItem(MenuItemText(resourceMenu, p),
                             reinterpret_cast<UINT_PTR>(m_menuPopup[p].MenuHandle()), MF_POPUP);
        HMENU source = GetSubMenu(resourceMenu, p);
        for (int i = 0; source && i < GetMenuItemCount(source); ++i) {
            const UINT state = GetMenuState(source, static_cast<UINT>(i), MF_BYPOSITION);
            const UINT id = GetMenuItemID(source, i);
            // Only the greyed and checked bits are carried over; the other state bits of the
            // resource item are dropped.
            if (state & MF_SEPARATOR) m_menuPopup[p].AppendItem("", 0, MF_SEPARATOR);
            else m_menuPopup[p].AppendItem(MenuItemText(source, i), id, state & (MF_GRAYED | MF_CHECKED));
        }
    }
    m_menuBar.SetMenuBarMode(true);
    // Comes after the copy loop, since the pictures are assigned by position to items that must
    // already exist.
    for (const ItemImage& image : ItemImages) SetImage(m_menuPopup[image.popup], image.position, image.bitmap);
    for (UINT id : CheckedViewItems) {
        EnableMenuItem(m_menuPopup[2].MenuHandle(), id, MF_BYCOMMAND | MF_ENABLED);
        CheckMenuItem(m_menuPopup[2].MenuHandle(), id, MF_BYCOMMAND | MF_CHECKED);
    }
    SetMenu(GetHwnd(), m_menuBar.MenuHandle());
    if (resourceMenu) DestroyMenu(resourceMenu);
}

// Fills the popups with the English texts of the tables. It has to run before BuildLocalizedMenus,
// which renames these items by position.
void CMainFrame::BuildTreePopups()
{
    BuildPopup(m_menuTreeRes, m_pApp->m_menuStyle, ResourcePopup);
    BuildPopup(m_menuTreeObj, m_pApp->m_menuStyle, ObjectPopup);
    BuildPopup(m_menuTreeEvt, m_pApp->m_menuStyle, EventPopup);
}

// Can run again after each language change: the bar is emptied and refilled with the same popup
// handles under new titles, while the popups keep their items and only get new texts. Both editors
// must exist by then, as their pointers are used without a test.
void CMainFrame::BuildLocalizedMenus()
{
    while (m_menuBar.ItemCount() > 0) m_menuBar.RemoveItemAt(0, MF_BYPOSITION);
    for (size_t p = 0; p < m_menuPopup.size(); ++p)
        m_menuBar.AppendItem(LanguageLookup("MENU", MenuBarKeys[p]),
                             reinterpret_cast<UINT_PTR>(m_menuPopup[p].MenuHandle()), MF_POPUP);
    m_menuBar.SetMenuBarMode(true);
    for (size_t p = 0; p < m_menuPopup.size(); ++p) Retext(&m_menuPopup[p], MenuTexts[p]);
    Retext(&m_menuTreeRes, ResourcePopupTexts);
    Retext(&m_menuTreeObj, ObjectPopupTexts);
    Retext(&m_menuTreeEvt, EventPopupTexts);

    m_wndPropertyBar.SetColumnTitle(0, LanguageLookup("TOOLBAR_PROPERTY", "TITLE"));
    m_wndPropertyBar.SetColumnTitle(1, LanguageLookup("TOOLBAR_PROPERTY", "VALUE"));
    constexpr const char* TabKeys[] = {"RESOURCE", "EVENT", "OBJECT"};
    constexpr const char* RootKeys[] = {"TREE_RES", "TREE_EVT", "TREE_OBJ"};
    for (int i = 0; i < 3; ++i) {
        // Cut to 127 characters. The string is a modifiable local because TCITEMA takes a
        // non-const pointer, and it outlives the message, which SendMessageA completes before
        // returning.
        std::string text = LanguageLookup("TOOLBAR_PROJECT", TabKeys[i]).substr(0, 127);
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = text.data();
        SendMessageA(m_hTab, TCM_SETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        // Only stored here; FillEventTree, for one, reads its entry when it builds the root item
        // of its pane.
        m_arrRootText[i] = LanguageLookup("TOOLBAR_PROJECT", RootKeys[i]);
    }

    Retext(m_pApp->m_pDialogEditor->PopupMenu(), DialogEditorPopupTexts);
    m_pApp->m_pDialogEditor->SetEventsTitle(LanguageLookup("POPUP_DIALOG", "EVENTS"));
    Retext(m_pApp->m_pEventEditor->PopupMenu(), EventEditorPopupTexts);
    // Windows does not repaint a changed menu bar by itself. The call after it redraws the frame
    // and all its children at once, so the new texts show without waiting for later paint
    // messages.
    DrawMenuBar(GetHwnd());
    RedrawWindow(GetHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// This and the two lookups below hold no text in the frame: they pass on to shared prompt
// functions, the other two by command id alone.
std::string CMainFrame::IdleMessage() const
{
    return IdlePrompt();
}

std::string CMainFrame::PromptOf(UINT id) const
{
    return CommandStatusPrompt(id);
}

std::string CMainFrame::TooltipOf(UINT id) const
{
    return CommandTooltip(id);
}
