/*
 * Lets the author edit the project's settings: OnInitDialog copies them into the controls and OnOK
 * copies them back. In between, changes live only in the controls, so the project object stays as
 * it was until OK. Labels come from the language table, and a tooltip explains the button that
 * chooses the setup picture. Nothing here writes the project file.
 */
#include "authoring/shell/app_settings_dialog.h"

#include <commctrl.h>

#include "authoring/shell/language_table.h"
#include "authoring/shell/shell_resource_ids.h"
#include "framework/common_dialogs.h"
#include "runtime/engine/runtime_engine.h"

namespace {

// The controls whose texts come from section DIALOG_SETTING.
struct LabelKey {
    int id;
    const char* key;
};
constexpr LabelKey Labels[] = {
    {IDC_SETTINGS_GROUP1, "GROUP1"},
    {IDC_SETTINGS_APP_NAME_LABEL, "APPNAME"},
    {IDC_SETTINGS_AUTHOR_LABEL, "AUTHORNAME"},
    {IDC_SETTINGS_COMPRESS, "CHECKCOMPRESS"},
    {IDC_SETTINGS_GROUP2, "GROUP2"},
    {IDC_SETTINGS_FOLDER_LABEL, "DIRECTORY"},
    {IDC_SETTINGS_PICTURE_LABEL, "IMAGE"},
    {IDC_SETTINGS_SHORTCUT_LABEL, "SHORTCUT"},
    {IDC_SETTINGS_GROUP3, "GROUP3"},
    {IDC_SETTINGS_WORK_FOLDER_LABEL, "WORKDIRECTORY"},
    {IDC_SETTINGS_DEBUG, "CHECKDEBUG"},
};

}  // namespace

std::string InstallFolderText(const std::string& typed)
{
    // The empty test must come first, since back() needs a character. Empty text stays empty
    // rather than becoming a lone backslash, which would name a root folder; "C:\Tools" becomes
    // "C:\Tools\".
    if (typed.empty() || typed.back() == '\\') return typed;
    return typed + "\\";
}

CAppSettingsDlg::CAppSettingsDlg(RuntimeEngine& project)
    : CDialogBox(IDD_APP_SETTINGS), project_(project)
{
}

bool CAppSettingsDlg::OnInitDialog()
{
    SetItemText(IDC_SETTINGS_APP_NAME, project_.AppName);
    SetItemText(IDC_SETTINGS_AUTHOR, project_.AuthorName);
    SetItemText(IDC_SETTINGS_INSTALL_FOLDER, project_.InstallFolder);
    SetItemText(IDC_SETTINGS_SETUP_PICTURE, project_.SetupPicture);
    SetItemText(IDC_SETTINGS_SHORTCUT, project_.StartMenuShortcut);
    SetItemText(IDC_SETTINGS_WORK_FOLDER, project_.WorkingFolder);
    CheckDlgButton(GetHwnd(), IDC_SETTINGS_DEBUG, project_.DebugEnabled ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(GetHwnd(), IDC_SETTINGS_COMPRESS,
                   project_.CompressRuntime ? BST_CHECKED : BST_UNCHECKED);

    SetText(LanguageLookup("DIALOG_SETTING", "TITLE"));
    for (const LabelKey& label : Labels)
        SetItemText(label.id, LanguageLookup("DIALOG_SETTING", label.key));
    SetItemText(IDCANCEL, LanguageLookup("GENERAL", "CANCEL"));

    // The dialog is the owner of this popup window, so Windows destroys the tooltip together with
    // it.
    tooltip_ = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0,
                               GetHwnd(), nullptr, ModuleInstance(), nullptr);
    // The tooltip is optional: if it cannot be created the dialog works without it, and
    // PreTranslateMessage tests the handle as well.
    if (tooltip_) {
        // Setting a width is what allows more than one line; longer text wraps at 256 pixels.
        SendMessageA(tooltip_, TTM_SETMAXTIPWIDTH, 0, 256);
        // The automatic setting derives the other times from this one: 250 ms until the tip
        // appears, ten times that (2500 ms) until it goes, and a fifth (50 ms) when moving on to
        // another tool.
        SendMessageA(tooltip_, TTM_SETDELAYTIME, TTDT_AUTOMATIC, 250);
        // Kept in a variable that is not const because lpszText takes a plain char pointer, which
        // must stay valid until TTM_ADDTOOLA returns.
        std::string tip = LanguageLookup("DIALOG_SETTING", "CHOOSEDIR");
        TOOLINFOA tool{};
        // The size of the structure's first version, which older common controls accept too; they
        // refuse a larger one and the tip would not be added.
        tool.cbSize = TTTOOLINFOA_V1_SIZE;
        // TTF_IDISHWND makes uId a window handle, here the button's, instead of a number with a
        // rectangle.
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = GetHwnd();
        tool.uId = reinterpret_cast<UINT_PTR>(Item(IDC_SETTINGS_CHOOSE_PICTURE));
        tool.lpszText = tip.data();
        SendMessageA(tooltip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
        SendMessageA(tooltip_, TTM_ACTIVATE, TRUE, 0);
    }
    return true;
}

bool CAppSettingsDlg::PreTranslateMessage(MSG& message)
{
    // Relayed before the base class sees the message, which may consume it.
    if (tooltip_) SendMessageA(tooltip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&message));
    return CDialogBox::PreTranslateMessage(message);
}

bool CAppSettingsDlg::OnCommand(int id, int code, HWND control)
{
    if (id == IDC_SETTINGS_CHOOSE_PICTURE && code == BN_CLICKED) {
        ChooseSetupPicture();
        return true;
    }
    return CDialogBox::OnCommand(id, code, control);
}

// The path goes only into the edit control and reaches the project through OnOK. Cancelling the
// file dialog leaves the earlier text in place.
void CAppSettingsDlg::ChooseSetupPicture()
{
    FileDialogOptions options;
    options.owner = GetHwnd();
    options.filter = LanguageLookup("FILE_FILTER", "BITMAP");
    options.defaultExtension = "bmp";
    options.flags = OFN_FILEMUSTEXIST | OFN_ENABLESIZING;
    std::vector<std::string> paths;
    if (ChooseFilesToOpen(options, paths) && !paths.empty())
        SetItemText(IDC_SETTINGS_SETUP_PICTURE, paths.front());
}

// The texts are taken as typed, without checks; only the install folder is changed, to end with a
// backslash. Each setting filled in by OnInitDialog needs its counterpart here, or edits to it are
// lost.
void CAppSettingsDlg::OnOK()
{
    project_.AppName = ItemText(IDC_SETTINGS_APP_NAME);
    project_.AuthorName = ItemText(IDC_SETTINGS_AUTHOR);
    project_.InstallFolder = InstallFolderText(ItemText(IDC_SETTINGS_INSTALL_FOLDER));
    project_.SetupPicture = ItemText(IDC_SETTINGS_SETUP_PICTURE);
    project_.StartMenuShortcut = ItemText(IDC_SETTINGS_SHORTCUT);
    project_.WorkingFolder = ItemText(IDC_SETTINGS_WORK_FOLDER);
    project_.DebugEnabled = IsDlgButtonChecked(GetHwnd(), IDC_SETTINGS_DEBUG) == BST_CHECKED;
    project_.CompressRuntime = IsDlgButtonChecked(GetHwnd(), IDC_SETTINGS_COMPRESS) == BST_CHECKED;
    EndDialog(IDOK);
}
