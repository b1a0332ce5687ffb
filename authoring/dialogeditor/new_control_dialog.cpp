/*
 * Lets the author pick a control type from a list and creates an object of that type in the dialog
 * being edited. The list rows and the type numbers are tied by one offset, FirstControlType:
 * OnInitDialog fills the rows with it, and OnOK and the help command add it back to the chosen
 * row. The help menu and the F1 key both end in OnCommand, which opens the help page. Layout runs
 * from OnInitDialog once and from then on with each WM_SIZE.
 */
#include "authoring/dialogeditor/new_control_dialog.h"

#include <commctrl.h>

#include "authoring/dialogeditor/dialog_editor.h"
#include "authoring/eventeditor/event_editor.h"
#include "authoring/shell/language_table.h"
#include "authoring/shell/shell_resource_ids.h"
#include "authoring/shell/ztx_app.h"

namespace {

// Command id of the popup menu's one item; F1 on the list sends the same id through OnCommand.
constexpr UINT CommandTypeHelp = 1957;

// One row of the size table: a control type and the width and height in pixels that it starts
// with.
struct DefaultSize {
    int type;
    SIZE size;
};
constexpr DefaultSize DefaultSizes[] = {
    {TypePushButton, {100, 25}}, {TypeImageButton, {100, 25}}, {TypeSlider, {150, 25}},
    {TypeCheckBox, {150, 22}},   {TypeEditBox, {150, 22}},     {TypeProgressBar, {150, 22}},
    {TypeRadioButton, {150, 22}}, {TypeScrollingText, {150, 22}}, {TypeDigitDisplay, {65, 17}},
    {TypeScrollBar, {150, 18}},  {TypeToolbar, {150, 24}},
};

}  // namespace

// Searches the table from the top. A type without a row gives (0, 0), which OnOK takes as a sign
// to leave the new record's own size alone.
SIZE NewControlSize(int type)
{
    for (const DefaultSize& row : DefaultSizes)
        if (row.type == type) return row.size;
    return {0, 0};
}

CNewControlDlg::CNewControlDlg(CDialogEditor& editor, RuntimeEngine& project, int dialogId)
    : CDialogBox(IDD_NEW_CONTROL), m_editor(editor), m_project(project), m_nDlgId(dialogId)
{
}

// Fills the list, restores the window's place and builds the help menu. m_bInitialized is set
// last, so WM_SIZE messages that arrive during the setup do not lay out a half-built dialog.
bool CNewControlDlg::OnInitDialog()
{
    SetText(LanguageLookup("DIALOG_DIALOG_NEWCONTROL", "TITLE"));
    SetItemText(IDCANCEL, LanguageLookup("GENERAL", "CANCEL"));
    const HWND list = Item(IDC_NEW_CONTROL_LIST);
    if (m_imageList.Create(32, 32, ILC_COLORDDB, 1, 1)) {
        m_imageList.AddBitmap(IDB_NEW_CONTROL);
        SendMessageA(list, LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(m_imageList.Get()));
    }
    const std::vector<std::string>& names = m_project.Catalogue.TypeNames;
    for (int type = FirstControlType; type < ObjectTypeCount; ++type) {
        // The catalogue's name is preferred; a type beyond the end of its list falls back to the
        // built-in name.
        std::string text = type < static_cast<int>(names.size()) ? names[type] : ObjectTypeName(type);
        LVITEMA item{};
        item.mask = LVIF_TEXT | LVIF_IMAGE;
        // Row 0 stands for FirstControlType and the rows follow without gaps, so this subtraction
        // must stay the inverse of the addition in OnOK and OnCommand.
        item.iItem = type - FirstControlType;
        item.pszText = text.data();
        item.iImage = 0;
        SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    }
    // The mark starts on the first row, so pressing OK at once makes a control of type
    // FirstControlType.
    SendMessageA(list, LVM_SETSELECTIONMARK, 0, 0);

    // The place the instruction wizard's choosers were last left at, when there is one.
    const RECT remembered = theApp.m_pEventEditor ? theApp.m_pEventEditor->m_wizard.m_rcListDlg : RECT{};
    // An all-zero rectangle, meaning no editor or no stored place, leaves the dialog where it was
    // created.
    if (remembered.left > 0 && remembered.top > 0)
        MoveWindow(GetHwnd(), remembered.left, remembered.top, remembered.right - remembered.left,
                   remembered.bottom - remembered.top, FALSE);
    // Called directly because WindowProc skips the layout until m_bInitialized is set.
    LayOut();

    m_helpMenu.reset(CreatePopupMenu());
    if (m_helpMenu)
        AppendMenuA(m_helpMenu.get(), MF_STRING, CommandTypeHelp, LanguageLookup("GENERAL", "HELP").c_str());
    m_bInitialized = true;
    return true;
}

// Keeps a column of 100 pixels at the right for the buttons. In a client area 400 wide the list
// covers 5 to 305 and the buttons 315 to 395.
void CNewControlDlg::LayOut()
{
    const RECT client = ClientRect();
    const int cx = client.right, cy = client.bottom;
    MoveWindow(Item(IDC_NEW_CONTROL_LIST), 5, 5, cx - 100, cy - 10, TRUE);
    MoveWindow(Item(IDOK), cx - 85, 5, 80, 25, TRUE);
    MoveWindow(Item(IDCANCEL), cx - 85, 35, 80, 25, TRUE);
}

// Reads the list's selection mark, which is -1 when there is none, rather than the selected state
// of the items.
int CNewControlDlg::ChosenRow() const
{
    return static_cast<int>(SendMessageA(Item(IDC_NEW_CONTROL_LIST), LVM_GETSELECTIONMARK, 0, 0));
}

void CNewControlDlg::OnOK()
{
    const int row = ChosenRow();
    // Without a chosen control type there is nothing to make: the dialog stays open.
    if (row < 0 || row >= ObjectTypeCount - FirstControlType) return;
    const int type = row + FirstControlType;
    ObjectRecord* object = m_project.NewObjectDefaults(m_nDlgId, type);
    if (!object) return;
    object->m_x = m_editor.m_ptInsert.x;
    object->m_y = m_editor.m_ptInsert.y;
    const SIZE size = NewControlSize(type);
    // The table's size replaces the one NewObjectDefaults gave only when the type has a row there.
    if (size.cx > 0) {
        object->m_width = size.cx;
        object->m_height = size.cy;
    }
    // Handed to the undo only after position and size are set, and before the dialog closes.
    m_editor.SaveUndoInserted({object});
    EndDialog(IDOK);
}

void CNewControlDlg::OnListRightClick()
{
    if (!m_helpMenu) return;
    // The item is greyed without a marked row, since the help page is found from the row.
    EnableMenuItem(m_helpMenu.get(), CommandTypeHelp,
                   MF_BYCOMMAND | (ChosenRow() != -1 ? MF_ENABLED : MF_GRAYED));
    POINT cursor{};
    GetCursorPos(&cursor);
    // The choice comes back as a WM_COMMAND to this dialog and so reaches OnCommand.
    TrackPopupMenu(m_helpMenu.get(), TPM_RIGHTBUTTON, cursor.x, cursor.y, 0, GetHwnd(), nullptr);
}

bool CNewControlDlg::OnCommand(int id, int code, HWND control)
{
    // The row is checked again here because the F1 path does not go through the menu's greying.
    // Code 0 is what a menu choice carries.
    if (id == static_cast<int>(CommandTypeHelp) && code == 0 && ChosenRow() >= 0)
        m_editor.OpenHelp(ChosenRow() + FirstControlType, GetHwnd());
    return CDialogBox::OnCommand(id, code, control);
}

LRESULT CNewControlDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SIZE) {
        // The base class handles the new size first; the children are then placed from the
        // resulting client area.
        const LRESULT result = CDialogBox::WindowProc(message, wParam, lParam);
        if (m_bInitialized) LayOut();
        return result;
    }
    if (message == WM_NOTIFY && lParam) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->idFrom == IDC_NEW_CONTROL_LIST && header->code == NM_RCLICK) OnListRightClick();
        if (header->idFrom == IDC_NEW_CONTROL_LIST && header->code == LVN_KEYDOWN &&
            reinterpret_cast<const NMLVKEYDOWN*>(lParam)->wVKey == VK_F1 && ChosenRow() >= 0)
            OnCommand(CommandTypeHelp, 0, nullptr);
    }
    return CDialogBox::WindowProc(message, wParam, lParam);
}
