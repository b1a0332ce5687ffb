/*
 * Edits the application's settings in a dialog driven by tables, whose rows tie a control to its
 * text key and to the place its value lives. OnInitDialog copies the current values from the
 * application and the registry into the controls, and from then on the controls themselves hold
 * the edits: the picker, reset and browse methods change nothing else. OnOK reads the controls
 * back into the application, so leaving the dialog without it drops the edits. Language and menu
 * colours are compared with the old values first, because a change in either brings up the restart
 * message.
 */
#include "authoring/shell/preferences_dialog.h"

#include <commctrl.h>

#include <array>

#include "authoring/dialogeditor/dialog_editor.h"
#include "authoring/eventeditor/event_editor.h"
#include "authoring/shell/color_text.h"
#include "authoring/shell/language_table.h"
#include "authoring/shell/shell_resource_ids.h"
#include "authoring/shell/shell_settings.h"
#include "authoring/shell/ztx_app.h"
#include "framework/common_dialogs.h"
#include "framework/message_box.h"
#include "framework/text.h"
#include "runtime/engine/registry_utils.h"

namespace {

constexpr char Section[] = "DIALOG_PREFERENCE";
// ApplyLanguage uses the combo box selection as an index into this array, so the box must list the
// names in the same order.
constexpr const char* Languages[] = {"English", "French"};
constexpr int StepMin = 1;
constexpr int StepMax = 50;

struct TextKey {
    int id;
    const char* key;
};
// Texts looked up in the DIALOG_PREFERENCE section; the two reset buttons share the key DEFAULT.
constexpr TextKey Texts[] = {
    {IDC_PREF_GROUP_GENERAL, "GROUP1"},   {IDC_PREF_GROUP_EVENTS, "GROUP2"},
    {IDC_PREF_GROUP_DIALOGS, "GROUP3"},   {IDC_PREF_GROUP_MENU, "GROUP4"},
    {IDC_PREF_GROUP_PROGRAMS, "GROUP5"},  {IDC_PREF_EVENT_DEFAULT, "DEFAULT"},
    {IDC_PREF_MENU_DEFAULT, "DEFAULT"},   {IDC_PREF_CELL_WIDTH_LABEL, "CELL_WIDTH"},
    {IDC_PREF_CELL_HEIGHT_LABEL, "CELL_HEIGHT"},
};

// A swatch, its label's text key, and the colour it edits (an index into the event editor's
// colours or a member of the menu style).
struct EventSwatch {
    int id, label;
    const char* key;
    size_t color;
};
// The number in the key is not the colour index: COLOR2 edits m_colors[2], but COLOR4 edits
// m_colors[1]. The ids must stay consecutive and ascending, because IsSwatch tests just the first
// and last of them.
constexpr EventSwatch EventSwatches[] = {
    {1065, 1084, "COLOR1", 0}, {1066, 1085, "COLOR2", 2}, {1067, 1086, "COLOR3", 3},
    {1068, 1087, "COLOR4", 1}, {1069, 1088, "COLOR5", 4}, {1070, 1089, "COLOR6", 5},
    {1071, 1090, "COLOR7", 6},
};

struct MenuSwatch {
    int id, label;
    const char* key;
    // A pointer to member lets the same loops fill, reset and store the colours without naming
    // each one.
    COLORREF COwnerDrawMenu::*color;
    const char* registryValue;
};
const MenuSwatch MenuSwatches[] = {
    {1073, 1092, "MCOLOR1", &COwnerDrawMenu::m_clrBack, "MenuColor_Back"},
    {1074, 1093, "MCOLOR2", &COwnerDrawMenu::m_clrBar, "MenuColor_Bar"},
    {1075, 1094, "MCOLOR3", &COwnerDrawMenu::m_clrSelBack, "MenuColor_SelBack"},
    {1076, 1095, "MCOLOR4", &COwnerDrawMenu::m_clrSelEdge, "MenuColor_SelEdge"},
    {1077, 1096, "MCOLOR5", &COwnerDrawMenu::m_clrSelText, "MenuColor_SelText"},
    {1078, 1097, "MCOLOR6", &COwnerDrawMenu::m_clrText, "MenuColor_Text"},
    {1079, 1098, "MCOLOR7", &COwnerDrawMenu::m_clrTextGrayed, "MenuColor_TextGrayed"},
};

struct ProgramRow {
    int edit, label;
    const char* key;
    int browse;
};
// The row's position is the index into m_strExtProg: row 1 (edit 1106, browse button 1110) edits
// m_strExtProg[1]. Reordering the rows would attach the stored paths to other programs.
constexpr ProgramRow Programs[] = {
    {1105, 1100, "EXTPROG_IMAGE", 1081}, {1106, 1101, "EXTPROG_ANIM", 1110},
    {1107, 1102, "EXTPROG_SOUND", 1111}, {1108, 1103, "EXTPROG_MUSIC", 1112},
    {1109, 1104, "EXTPROG_BINARY", 1113},
};

bool IsSwatch(int id)
{
    // With the present tables this accepts 1065 to 1071 and 1073 to 1079; 1072 lies between the
    // two ranges and is refused.
    return (id >= EventSwatches[0].id && id <= EventSwatches[6].id) ||
           (id >= MenuSwatches[0].id && id <= MenuSwatches[6].id);
}

}  // namespace

std::string StoredLanguageName(const std::string& listEntry)
{
    return ToLowerText(listEntry);
}

// The dialog keeps a reference to the application, which must therefore outlive it.
CPreferencesDlg::CPreferencesDlg(CZtxApp& app) : CDialogBox(IDD_PREFERENCES), app_(app) {}

bool CPreferencesDlg::OnInitDialog()
{
    const HWND languages = Item(IDC_PREF_LANGUAGE);
    for (const char* language : Languages) SendMessageA(languages, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(language));
    // The first language is the fallback when the registry holds no name or one that is not in the
    // list.
    SendMessageA(languages, CB_SETCURSEL, 0, 0);
    const std::string stored = RegReadString(HKEY_CURRENT_USER, LanguageSettingsKey, LanguageValueName);
    if (!stored.empty()) {
        // CB_FINDSTRING ignores case and matches the start of an entry, so the stored "french"
        // finds "French".
        const LRESULT found = SendMessageA(languages, CB_FINDSTRING, 0, reinterpret_cast<LPARAM>(stored.c_str()));
        if (found != CB_ERR) SendMessageA(languages, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
    }

    for (const EventSwatch& swatch : EventSwatches)
        SetSwatch(swatch.id, app_.m_pEventEditor->m_colors[swatch.color]);
    const int steps[] = {app_.m_pDialogEditor->CellWidth(), app_.m_pDialogEditor->CellHeight()};
    const int sliders[] = {IDC_PREF_CELL_WIDTH, IDC_PREF_CELL_HEIGHT};
    for (size_t i = 0; i < 2; ++i) {
        // The range is set before the position because a trackbar forces its position into the
        // range: a cell width of 60 would show as 50, and OK would then store 50.
        SendMessageA(Item(sliders[i]), TBM_SETRANGE, TRUE, MAKELPARAM(StepMin, StepMax));
        SendMessageA(Item(sliders[i]), TBM_SETPOS, TRUE, steps[i]);
    }
    for (const MenuSwatch& swatch : MenuSwatches) SetSwatch(swatch.id, app_.m_menuStyle.*swatch.color);
    for (size_t i = 0; i < std::size(Programs); ++i) SetItemText(Programs[i].edit, app_.m_strExtProg[i]);

    SetText(LanguageLookup(Section, "TITLE"));
    for (const TextKey& text : Texts) SetItemText(text.id, LanguageLookup(Section, text.key));
    for (const EventSwatch& swatch : EventSwatches) SetItemText(swatch.label, LanguageLookup(Section, swatch.key));
    for (const MenuSwatch& swatch : MenuSwatches) SetItemText(swatch.label, LanguageLookup(Section, swatch.key));
    for (const ProgramRow& row : Programs) SetItemText(row.label, LanguageLookup(Section, row.key));
    SetItemText(IDCANCEL, LanguageLookup("GENERAL", "CANCEL"));
    return true;
}

COLORREF CPreferencesDlg::Swatch(int id) const
{
    // The swatch is a tree-view control used as a patch of colour. Its background colour is the
    // edited value, so there is no second copy to keep in step.
    return static_cast<COLORREF>(SendMessageA(Item(id), TVM_GETBKCOLOR, 0, 0));
}

void CPreferencesDlg::SetSwatch(int id, COLORREF color)
{
    SendMessageA(Item(id), TVM_SETBKCOLOR, 0, static_cast<LPARAM>(color));
}

void CPreferencesDlg::PickSwatchColor(int id)
{
    // The picker opens on the colour now shown, which may be an edit not yet applied; cancelling
    // it leaves the swatch as it was.
    CColorDialogBox picker(Swatch(id));
    if (picker.DoModal(GetHwnd()) == IDOK) SetSwatch(id, picker.GetColor());
}

void CPreferencesDlg::ResetEventEditorColors()
{
    // A newly constructed editor supplies the default colours, so they need no second list here.
    // The editor in use keeps its own colours until OK.
    const CEventEditor defaults;
    for (const EventSwatch& swatch : EventSwatches) SetSwatch(swatch.id, defaults.m_colors[swatch.color]);
}

void CPreferencesDlg::ResetMenuColors()
{
    // As with the event editor, a fresh object supplies the defaults; m_menuStyle and the registry
    // stay unchanged until ApplyMenuColors.
    const COwnerDrawMenu defaults;
    for (const MenuSwatch& swatch : MenuSwatches) SetSwatch(swatch.id, defaults.*swatch.color);
}

void CPreferencesDlg::ChooseProgram(int editId)
{
    FileDialogOptions options;
    options.owner = GetHwnd();
    options.defaultExtension = "exe";
    options.flags = OFN_OVERWRITEPROMPT | OFN_ENABLESIZING;
    std::vector<std::string> paths;
    // The edit field keeps its old path when the file dialog is cancelled or returns no path.
    if (ChooseFilesToOpen(options, paths) && !paths.empty()) SetItemText(editId, paths.front());
}

LRESULT CPreferencesDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY) {
        const NMHDR& header = *reinterpret_cast<const NMHDR*>(lParam);
        if (header.code == NM_CLICK && IsSwatch(static_cast<int>(header.idFrom))) {
            PickSwatchColor(static_cast<int>(header.idFrom));
            // A dialog procedure hands back a notification's result through DWLP_MSGRESULT and
            // returns TRUE to say it is set; zero lets the control carry on with its own handling
            // of the click.
            SetWindowLongPtrA(GetHwnd(), DWLP_MSGRESULT, 0);
            return TRUE;
        }
    }
    return CDialogBox::WindowProc(message, wParam, lParam);
}

bool CPreferencesDlg::OnCommand(int id, int code, HWND control)
{
    if (code == BN_CLICKED) {
        if (id == IDC_PREF_EVENT_DEFAULT) {
            ResetEventEditorColors();
            return true;
        }
        if (id == IDC_PREF_MENU_DEFAULT) {
            ResetMenuColors();
            return true;
        }
        // The browse ids are not one run (1081, then 1110 to 1113), so the button is looked up in
        // the table, which also gives the edit field to fill.
        for (const ProgramRow& row : Programs)
            if (id == row.browse) {
                ChooseProgram(row.edit);
                return true;
            }
    }
    return CDialogBox::OnCommand(id, code, control);
}

// Returns true only when the language itself changes, which is what calls for a restart.
bool CPreferencesDlg::ApplyLanguage()
{
    const HWND languages = Item(IDC_PREF_LANGUAGE);
    const LRESULT chosen = SendMessageA(languages, CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL gives CB_ERR, a negative number, when nothing is selected; the registry is then
    // left alone.
    if (chosen < 0 || chosen >= static_cast<LRESULT>(std::size(Languages))) return false;
    // One spelling for every reader: the language files and the help viewer both take the
    // lower-case name, so a value stored in another case is the same language.
    const std::string wanted = StoredLanguageName(Languages[chosen]);
    const std::string stored = RegReadString(HKEY_CURRENT_USER, LanguageSettingsKey, LanguageValueName);
    // With "French" stored and French chosen, the value is rewritten as "french" but no restart is
    // asked for. An empty stored value equals neither name, so the first OK writes the choice and
    // reports a change.
    if (StoredLanguageName(stored) == wanted) {
        if (stored != wanted) RegWriteValue(HKEY_CURRENT_USER, LanguageSettingsKey, LanguageValueName, wanted);
        return false;
    }
    RegWriteValue(HKEY_CURRENT_USER, LanguageSettingsKey, LanguageValueName, wanted);
    return true;
}

bool CPreferencesDlg::ApplyMenuColors()
{
    bool changed = false;
    for (const MenuSwatch& swatch : MenuSwatches) {
        const COLORREF color = Swatch(swatch.id);
        // Unchanged colours are skipped, so they are not written to the registry and do not count
        // towards a restart.
        if (color == app_.m_menuStyle.*swatch.color) continue;
        app_.m_menuStyle.*swatch.color = color;
        RegWriteValue(HKEY_CURRENT_USER, SettingsKey, swatch.registryValue, FormatColorTriple(color));
        changed = true;
    }
    return changed;
}

void CPreferencesDlg::OnOK()
{
    bool restart = ApplyLanguage();
    for (const EventSwatch& swatch : EventSwatches) app_.m_pEventEditor->m_colors[swatch.color] = Swatch(swatch.id);
    app_.m_pDialogEditor->SetCellSize(static_cast<int>(SendMessageA(Item(IDC_PREF_CELL_WIDTH), TBM_GETPOS, 0, 0)),
                                      static_cast<int>(SendMessageA(Item(IDC_PREF_CELL_HEIGHT), TBM_GETPOS, 0, 0)));
    // ApplyMenuColors stands on the left of || so that it runs even when the language has already
    // asked for a restart; the other way round, the short circuit would lose the menu colours.
    restart = ApplyMenuColors() || restart;
    if (restart)
        ShowMessageBox(GetHwnd(), LanguageLookup("MSG", "PREFERENCE_RESTART"), "ZTX", MB_ICONINFORMATION | MB_OK);
    // Paths are stored as typed, and an emptied field stores an empty path.
    for (size_t i = 0; i < std::size(Programs); ++i) app_.m_strExtProg[i] = ItemText(Programs[i].edit);
    EndDialog(IDOK);
}
