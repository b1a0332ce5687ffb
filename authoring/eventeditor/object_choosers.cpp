/*
 * Shows three list dialogs, for an object, one of its functions and the type of a new object, on
 * top of one common chooser. The base class handles layout, keys, mouse, help menu and closing,
 * and calls the derived Fill, Choose, StoreCancelled and HelpTopic for what differs. The answer
 * does not come back through the dialog's result alone: Choose writes it into the wizard state at
 * the current nesting level, and StoreCancelled writes -1 there. All three share one remembered
 * window place.
 */
#include "authoring/eventeditor/object_choosers.h"

#include <commctrl.h>

#include <algorithm>

#include "authoring/eventeditor/event_editor.h"
#include "authoring/eventeditor/wizard_line.h"
#include "authoring/shell/editor_utils.h"
#include "authoring/shell/language_table.h"
#include "authoring/shell/shell_resource_ids.h"
#include "authoring/shell/ztx_app.h"
#include "framework/message_box.h"
#include "runtime/engine/folder_utils.h"
#include "runtime/engine/runtime_engine.h"

namespace {

constexpr UINT CommandHelp = ID_TREE_HELP;
constexpr char Separator[] = "-----";

// Gives an empty name for a type outside the catalogue, so callers can fall back to another name.
std::string TypeNameOf(const RuntimeEngine& project, int type)
{
    const std::vector<std::string>& names = project.Catalogue.TypeNames;
    return type >= 0 && type < static_cast<int>(names.size()) ? names[static_cast<size_t>(type)] : "";
}

}  // namespace

void OpenHelpTopic(const std::string& topic, HWND owner)
{
    if (!ShellOpenFile(theApp.m_strHelpPath, topic, SW_SHOWNORMAL))
        ShowMessageBox(owner, LanguageLookup("MSG", "HELP_NOTFOUND"), "ZTX", MB_ICONWARNING);
}

// ---------------------------------------------------------------- the common chooser

CChooserDlg::CChooserDlg(int templateId, const char* section, CEventEditor& editor)
    : CDialogBox(templateId), m_editor(editor), m_project(*editor.m_pProject), m_section(section)
{
}

int CChooserDlg::Level() const
{
    // Keeps the index inside the per-level arrays, whatever depth the state holds.
    return std::clamp(m_editor.m_wizard.m_nDepth, 0, WizardLevels - 1);
}

bool CChooserDlg::OnInitDialog()
{
    SetText(LanguageLookup(m_section, "TITLE"));
    SetItemText(IDCANCEL, LanguageLookup("GENERAL", "CANCEL"));
    Fill();
    // Puts the mark on the first row, so OK without a click takes that row.
    SendMessageA(List(), LVM_SETSELECTIONMARK, 0, 0);

    const RECT place = m_editor.m_wizard.m_rcListDlg;
    if (TakesAnyPlace() ? place.left != -1 : place.left > 0 && place.top > 0)
        MoveWindow(GetHwnd(), place.left, place.top, place.right - place.left, place.bottom - place.top, FALSE);
    // Called by hand because size messages caused by the move above are ignored until
    // m_bInitialized is set.
    LayOut();
    m_menuHelp.reset(CreatePopupMenu());
    if (m_menuHelp)
        AppendMenuA(m_menuHelp.get(), MF_STRING, CommandHelp, LanguageLookup("GENERAL", "HELP").c_str());
    m_bInitialized = true;
    return true;
}

void CChooserDlg::LayOut()
{
    const RECT client = ClientRect();
    const int cx = client.right, cy = client.bottom;
    // The list leaves 100 units on the right for the buttons: in a client area 400 wide it spans 5
    // to 305 and the buttons 315 to 395.
    MoveWindow(List(), 5, 5, cx - 100, cy - 10, TRUE);
    MoveWindow(Item(IDOK), cx - 85, 5, 80, 25, TRUE);
    MoveWindow(Item(IDCANCEL), cx - 85, 35, 80, 25, TRUE);
}

int CChooserDlg::ChosenRow() const
{
    // Reads the selection mark, not the selected state; -1 means there is none.
    return static_cast<int>(SendMessageA(List(), LVM_GETSELECTIONMARK, 0, 0));
}

std::string CChooserDlg::RowText(int row) const
{
    // Text beyond 255 characters is cut, which is enough for the separator test in FunctionOfRow.
    char text[256] = {};
    LVITEMA item{};
    item.iSubItem = 0;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessageA(List(), LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return text;
}

LPARAM CChooserDlg::RowData(int row) const
{
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    return SendMessageA(List(), LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)) ? item.lParam : 0;
}

void CChooserDlg::AddRow(int at, const std::string& text, int image, LPARAM data)
{
    // The list view structure wants a writable pointer, so the text is copied rather than cast. A
    // negative image leaves the picture out of the request.
    std::string copy = text;
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_PARAM | (image >= 0 ? LVIF_IMAGE : 0);
    item.iItem = at;
    item.pszText = copy.data();
    item.iImage = image;
    item.lParam = data;
    SendMessageA(List(), LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
}

void CChooserDlg::UseImages(int size, std::initializer_list<UINT> bitmaps)
{
    // Without an image list the rows still appear, as text only. The order of the bitmaps matters,
    // because AddRow refers to them by position from 0.
    if (!m_imageList.Create(size, size, ILC_COLORDDB, 1, 1)) return;
    for (UINT id : bitmaps) m_imageList.AddBitmap(id);
    SendMessageA(List(), LVM_SETIMAGELIST, size > 16 ? LVSIL_NORMAL : LVSIL_SMALL,
                 reinterpret_cast<LPARAM>(m_imageList.Get()));
}

void CChooserDlg::RememberPlace()
{
    GetWindowRect(GetHwnd(), &m_editor.m_wizard.m_rcListDlg);
}

void CChooserDlg::OnOK()
{
    const int row = ChosenRow();
    // A row that Choose refuses, such as a separator, leaves the dialog open and the state
    // unchanged.
    if (row < 0 || !Choose(row)) return;
    RememberPlace();
    EndDialog(IDOK);
}

void CChooserDlg::OnCancel()
{
    StoreCancelled();
    RememberPlace();
    EndDialog(IDCANCEL);
}

void CChooserDlg::OnListRightClick()
{
    if (!m_menuHelp) return;
    EnableMenuItem(m_menuHelp.get(), CommandHelp, MF_BYCOMMAND | (ChosenRow() != -1 ? MF_ENABLED : MF_GRAYED));
    POINT cursor{};
    GetCursorPos(&cursor);
    // The menu sends its choice as a command to this window, so help is opened in OnCommand.
    TrackPopupMenu(m_menuHelp.get(), TPM_RIGHTBUTTON, cursor.x, cursor.y, 0, GetHwnd(), nullptr);
}

bool CChooserDlg::OnCommand(int id, int code, HWND control)
{
    // A code of 0 is what a menu choice carries, and F1 sends the same, so both take this path.
    if (id == static_cast<int>(CommandHelp) && code == 0 && ChosenRow() >= 0) {
        const std::string topic = HelpTopic(ChosenRow());
        if (!topic.empty()) OpenHelpTopic(topic, GetHwnd());
    }
    return CDialogBox::OnCommand(id, code, control);
}

LRESULT CChooserDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SIZE) {
        // The base class sees the new size first, then the controls are moved to fit it.
        const LRESULT result = CDialogBox::WindowProc(message, wParam, lParam);
        if (m_bInitialized) LayOut();
        return result;
    }
    if (message == WM_NOTIFY && lParam) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->idFrom == IDC_CHOOSER_LIST) {
            if (header->code == NM_DBLCLK) OnOK();
            if (header->code == NM_RCLICK) OnListRightClick();
            // F1 is turned into the help command, and only with a marked row, since HelpTopic
            // needs one.
            if (header->code == LVN_KEYDOWN && reinterpret_cast<const NMLVKEYDOWN*>(lParam)->wVKey == VK_F1 &&
                ChosenRow() != -1)
                SendMessageA(GetHwnd(), WM_COMMAND, CommandHelp, 0);
        }
    }
    return CDialogBox::WindowProc(message, wParam, lParam);
}

// ---------------------------------------------------------------- objects

CObjectListDlg::CObjectListDlg(CEventEditor& editor)
    : CChooserDlg(IDD_OBJECT_CHOOSER, "DIALOG_EVENT_OBJECT", editor)
{
}

void CObjectListDlg::Fill()
{
    UseImages(32, {IDB_CHOOSER_BUILTIN, IDB_CHOOSER_CONTROL, IDB_CHOOSER_OBJECT});
    const DialogRecord* dialog = m_project.FindDialog(m_editor.m_nEventDialog);
    if (!dialog) return;
    std::vector<std::string> controls, others;
    for (int slot = 0; slot < dialog->ObjectCount(); ++slot) {
        const ObjectRecord* object = dialog->Slot(slot);
        if (!object) continue;
        if (slot < BuiltInObjectCount) {
            const std::string shown = BuiltInObjectText(object->m_type);
            // The object's number travels with the row, so later lookups do not depend on the
            // sorting or on the text shown.
            AddRow(slot, shown.empty() ? object->m_name : shown, 0, object->m_id);
        } else {
            (object->m_type >= FirstControlType ? controls : others).push_back(object->m_name);
        }
    }
    SortStringsNoCase(controls);
    SortStringsNoCase(others);
    // Non-visual objects first, then the controls, then the built-in objects.
    const auto addRows = [this](const std::vector<std::string>& names, int image) {
        // Sorting kept only the names, so each number is looked up again by name; two objects of
        // one name in the dialog would get the same number.
        for (size_t k = 0; k < names.size(); ++k)
            AddRow(static_cast<int>(k), names[k], image,
                   m_project.FindObjectIdByName(m_editor.m_nEventDialog, names[k]));
    };
    // Each group is inserted from row 0 and pushes down what is already there, so the groups are
    // added in reverse of their final order. With built-in P, controls A and B and other object X
    // the list reads X, A, B, P.
    addRows(controls, 1);
    addRows(others, 2);
}

const ObjectRecord* CObjectListDlg::ObjectOfRow(int row) const
{
    return m_project.FindObjectInDialog(m_editor.m_nEventDialog, static_cast<int>(RowData(row)));
}

bool CObjectListDlg::Choose(int row)
{
    const ObjectRecord* object = ObjectOfRow(row);
    // An object that cannot be found any more keeps the chooser open.
    if (!object) return false;
    m_editor.m_wizard.m_nObjectId[static_cast<size_t>(Level())] = object->m_id;
    return true;
}

void CObjectListDlg::StoreCancelled()
{
    m_editor.m_wizard.m_nObjectId[static_cast<size_t>(Level())] = -1;
}

std::string CObjectListDlg::HelpTopic(int row) const
{
    const ObjectRecord* object = ObjectOfRow(row);
    return object ? "/ref_" + TypeNameOf(m_project, object->m_type) + ".htm" : "";
}

// ---------------------------------------------------------------- functions

CFunctionDlg::CFunctionDlg(CEventEditor& editor)
    : CChooserDlg(IDD_FUNCTION_CHOOSER, "DIALOG_EVENT_FUNCTION", editor)
{
}

void CFunctionDlg::Fill()
{
    // In the order of the return kinds: a number, a text, nothing, the author's own.
    UseImages(16, {IDB_RETURN_VALUE, IDB_RETURN_STRING, IDB_RETURN_NONE, IDB_RETURN_USER});
    const ObjectRecord* object =
        m_project.FindObjectInDialog(m_editor.m_nEventDialog, m_editor.m_wizard.m_nObjectId[static_cast<size_t>(Level())]);
    if (!object || !IsValidObjectType(object->m_type)) return;
    // Kept for HelpTopic, which needs the type along with the function number.
    m_nType = object->m_type;
    const std::vector<std::string>& names = m_project.ActionNames[static_cast<size_t>(m_nType)];
    const std::vector<int>& kinds = m_project.Catalogue.ReturnKinds[static_cast<size_t>(m_nType)];
    const int count = static_cast<int>(names.size());
    // The return kind doubles as the picture's position; a function without a listed kind gets no
    // picture.
    for (int f = 0; f < count; ++f)
        AddRow(f, names[static_cast<size_t>(f)], f < static_cast<int>(kinds.size()) ? kinds[static_cast<size_t>(f)] : -1);
    // The two functions of every object, and the common window functions, stand apart.
    if (m_nType == TypeDialog || m_nType >= TypeByteArray) AddRow(2, Separator, -1);
    // The first separator has already moved the functions from 2 on down by one, so function 31
    // stands at row 32 and moves to 33 here. The row numbers hold only if this separator is added
    // second.
    if (count > 31 && (m_nType == TypeDialog || m_nType >= FirstControlType)) AddRow(32, Separator, -1);
}

// Undoes the shift made by the separators. With separators at rows 2 and 32, row 33 has two above
// it and gives function 31. Rows are told apart by a leading hyphen alone, so a function's name
// must not begin with one.
int CFunctionDlg::FunctionOfRow(int row) const
{
    if (RowText(row).rfind('-', 0) == 0) return -1;
    int separators = 0;
    for (int k = 0; k < row; ++k)
        if (RowText(k).rfind('-', 0) == 0) ++separators;
    return row - separators;
}

bool CFunctionDlg::Choose(int row)
{
    const int function = FunctionOfRow(row);
    if (function < 0) return false;
    m_editor.m_wizard.m_nFunction[static_cast<size_t>(Level())] = function;
    return true;
}

void CFunctionDlg::StoreCancelled()
{
    m_editor.m_wizard.m_nFunction[static_cast<size_t>(Level())] = -1;
}

std::string CFunctionDlg::HelpTopic(int row) const
{
    const int function = FunctionOfRow(row);
    return function < 0 ? "" : FunctionHelpTopic(m_project, m_nType, function);
}

// ---------------------------------------------------------------- types of a new object

CNewObjectDlg::CNewObjectDlg(CEventEditor& editor)
    : CChooserDlg(IDD_TYPE_CHOOSER, "DIALOG_EVENT_OBJECTNEW", editor)
{
}

void CNewObjectDlg::Fill()
{
    UseImages(32, {IDB_CHOOSER_OBJECT});
    // Row 0 is TypeByteArray and the rows follow the type numbers without gaps. Choose and
    // HelpTopic rely on that to add the same offset back, so this list must not be sorted or
    // filtered.
    for (int type = TypeByteArray; type < FirstControlType; ++type) {
        const std::string name = TypeNameOf(m_project, type);
        AddRow(type - TypeByteArray, name.empty() ? ObjectTypeName(type) : name, 0);
    }
}

bool CNewObjectDlg::Choose(int row)
{
    // Only the upper end is tested here; OnOK has already turned away negative rows.
    if (row >= FirstControlType - TypeByteArray) return false;
    m_editor.m_wizard.m_nNewObjectType[static_cast<size_t>(Level())] = row + TypeByteArray;
    return true;
}

void CNewObjectDlg::StoreCancelled()
{
    m_editor.m_wizard.m_nNewObjectType[static_cast<size_t>(Level())] = -1;
}

std::string CNewObjectDlg::HelpTopic(int row) const
{
    return "/ref_" + TypeNameOf(m_project, row + TypeByteArray) + ".htm";
}
