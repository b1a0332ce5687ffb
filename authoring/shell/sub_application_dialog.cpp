/*
 * Edits the export lists of a project through a working copy held in the dialog. Rows of the
 * function list match the entries of the ExportTable by index, and parameter rows match the
 * selected function's parameters in the same way, so a change has to reach both the control and
 * the table. Selecting a function loads its target, return kind and parameters into the controls.
 * The handlers that change an existing entry look up the selection anew each time and do nothing
 * when there is none.
 */
#include "authoring/shell/sub_application_dialog.h"

#include <commctrl.h>

#include <algorithm>

#include "authoring/shell/language_table.h"
#include "authoring/shell/shell_resource_ids.h"
#include "authoring/shell/ztx_app.h"
#include "runtime/engine/object_type.h"
#include "runtime/engine/runtime_engine.h"

namespace {

constexpr char Section[] = "DIALOG_SUBSETTING";
constexpr char None[] = "None";
constexpr char Number[] = "Number";
constexpr char String[] = "String";
constexpr char KindSeparator = '\xA4';
// The kinds as the project stores them, and the keys of the words the dialog shows for them.
constexpr const char* Kinds[] = {None, Number, String};
// Runs parallel to Kinds: the same index must mean the same kind in both, and the return kind list
// stores that index as its item data.
constexpr const char* KindKeys[] = {"NONE", "NUMBER", "STRING"};
// The other targets carry 0, so "None" is recognised by its data and not by its text, which
// changes with the interface language.
constexpr LPARAM NoTarget = 1;   // the item data of the target list's "None"
// Function slots whose name begins with this are left out of the target choices.
constexpr char UnnamedSlot[] = "zzFunc";

struct TextKey {
    int id;
    const char* key;
};
constexpr TextKey Texts[] = {
    {IDC_SUBAPP_GROUP_NEW, "GROUP1"},    {IDC_SUBAPP_GROUP_FUNCTION, "GROUP2"}, {IDC_SUBAPP_GROUP_PARAMS, "GROUP3"},
    {IDC_SUBAPP_ADD, "ADD"},             {IDC_SUBAPP_REMOVE, "REMOVE"},         {IDC_SUBAPP_ADD_PARAM, "ADD"},
    {IDC_SUBAPP_REMOVE_PARAM, "REMOVE"}, {IDC_SUBAPP_STRING, "CHECKSTRING"},    {IDC_SUBAPP_TARGET_LABEL, "FUNCTION"},
    {IDC_SUBAPP_RETURN_LABEL, "RETURN"},
};

std::string CellText(HWND list, int row, int column)
{
    // Longer cell text is cut to 255 characters and the closing zero.
    char buffer[256] = "";
    ListView_GetItemText(list, row, column, buffer, sizeof buffer);
    return buffer;
}

void SetCell(HWND list, int row, int column, std::string text)
{
    // The text is taken by value because the list view structure wants a pointer to writable
    // characters.
    ListView_SetItemText(list, row, column, text.data());
}

int AppendRow(HWND list, std::string text)
{
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    // An index equal to the row count asks for a place after the last row, which keeps rows in
    // step with the table entries appended alongside them.
    item.iItem = ListView_GetItemCount(list);
    item.pszText = text.data();
    return ListView_InsertItem(list, &item);
}

void AddColumn(HWND list, int index, std::string title, int width)
{
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.cx = width;
    column.pszText = title.data();
    ListView_InsertColumn(list, index, &column);
}

void AddChoice(HWND combo, const std::string& text, LPARAM data)
{
    // The data goes to the index the combo box returns, which need not be the last one if the box
    // sorts its entries. A negative result means that nothing was added.
    const LRESULT index = SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    if (index >= 0) SendMessageA(combo, CB_SETITEMDATA, static_cast<WPARAM>(index), data);
}

LPARAM ChoiceData(HWND combo, LRESULT index)
{
    return static_cast<LPARAM>(SendMessageA(combo, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
}

void SelectByData(HWND combo, LPARAM data)
{
    const LRESULT count = SendMessageA(combo, CB_GETCOUNT, 0, 0);
    // Setting the selection from code sends no CBN_SELCHANGE, so loading a function into the
    // controls does not come back through OnChoiceChange.
    for (LRESULT i = 0; i < count; ++i)
        if (ChoiceData(combo, i) == data) SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
}

std::string ChoiceText(HWND combo, LRESULT index)
{
    const LRESULT length = SendMessageA(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == CB_ERR) return {};
    // One character more than the length, because CB_GETLBTEXT also writes a closing zero; the
    // resize below takes it off again.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return text;
}

// What an entry of the target list stands for: "dialog:function", or the stored "None".
std::string TargetOf(HWND combo, LRESULT index)
{
    return ChoiceData(combo, index) == NoTarget ? None : ChoiceText(combo, index);
}

// The first entry of the drop-down list that begins with the text (any case); the selection is
// kept when none does.
void SelectByPrefix(HWND combo, const std::string& text)
{
    const LRESULT found = SendMessageA(combo, CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
    if (found != CB_ERR) SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
}

}  // namespace

ExportTable ExportTable::Of(const RuntimeEngine& project)
{
    ExportTable table{project.ExportNames, project.ExportTargets, project.ExportReturnKinds, project.ExportParameters};
    // The four lists travel together; a project file that gave fewer of some is evened out.
    const size_t count = table.names.size();
    // The names decide the count. With three names and one target, two "None" targets are added;
    // entries beyond the third in any of the other lists are dropped.
    table.targets.resize(count, None);
    table.returnKinds.resize(count, None);
    table.parameters.resize(count);
    return table;
}

void ExportTable::StoreIn(RuntimeEngine& project) const
{
    project.ExportNames = names;
    project.ExportTargets = targets;
    project.ExportReturnKinds = returnKinds;
    project.ExportParameters = parameters;
}

bool ExportTable::Accepts(const std::string& name, int skip) const
{
    // Names are compared exactly, so two that differ only in case count as different. The default
    // skip of -1 matches no index and therefore checks the whole list.
    if (!IsIdentifier(name)) return false;
    for (size_t i = 0; i < names.size(); ++i)
        if (static_cast<int>(i) != skip && names[i] == name) return false;
    return true;
}

void ExportTable::Add(const std::string& name, const std::string& target)
{
    // All four lists grow together, since the rest of the code uses one index for all of them. The
    // name is not checked here; the caller asks Accepts first.
    names.push_back(name);
    targets.push_back(target);
    returnKinds.push_back(None);
    parameters.emplace_back();
}

void ExportTable::Remove(int index)
{
    // An index outside the table, including the -1 of an empty selection, changes nothing.
    if (index < 0 || index >= static_cast<int>(names.size())) return;
    names.erase(names.begin() + index);
    targets.erase(targets.begin() + index);
    returnKinds.erase(returnKinds.begin() + index);
    parameters.erase(parameters.begin() + index);
}

std::vector<std::string> ExportTargetChoices(const RuntimeEngine& project)
{
    std::vector<std::string> choices;
    for (int i = 0; i < project.DialogCount(); ++i) {
        const DialogRecord& dialog = *project.DialogAt(i);
        const ObjectRecord* object = dialog.DialogObject();
        // A dialog without its own object has no name to put before the colon, so its functions
        // cannot be offered.
        if (!object) continue;
        // rfind with position 0 tests only the beginning: "zzFunc12" is skipped, while "MyzzFunc"
        // is kept.
        for (const std::string& slot : dialog.m_functionNames)
            if (slot.rfind(UnnamedSlot, 0) != 0) choices.push_back(object->m_name + ":" + slot);
    }
    // Added unconditionally, so the list has at least one entry even in a project without named
    // functions.
    choices.push_back(None);
    return choices;
}

std::string ExportKindShown(const std::string& kind)
{
    for (size_t i = 0; i < std::size(Kinds); ++i)
        if (kind == Kinds[i]) return LanguageLookup(Section, KindKeys[i]);
    return kind;
}

std::string ExportParameter(const std::string& name, const std::string& kind)
{
    // For example "Count" and "Number" become "Count", the byte 0xA4 and "Number". The parts are
    // later split at the first such byte, so the name must not contain it.
    return name + KindSeparator + kind;
}

std::string ExportParameterName(const std::string& entry)
{
    // Without a separator find gives npos, and substr then returns the whole entry as the name.
    return entry.substr(0, entry.find(KindSeparator));
}

std::string ExportParameterKind(const std::string& entry)
{
    const size_t separator = entry.find(KindSeparator);
    // An entry without a separator has an empty kind, which ExportKindShown passes through and the
    // string check box treats as not a string.
    return separator == std::string::npos ? std::string() : entry.substr(separator + 1);
}

// Needs an open project, because the table is copied from it right here. The project pointer is
// not owned and has to stay valid until the dialog is done.
CSubApplicationDlg::CSubApplicationDlg(CZtxApp& app)
    : CDialogBox(IDD_SUB_APPLICATION), m_pProject(app.m_pProject.get()), m_exports(ExportTable::Of(*app.m_pProject))
{
}

bool CSubApplicationDlg::OnInitDialog()
{
    SetText(LanguageLookup(Section, "TITLE"));
    for (const TextKey& text : Texts) SetItemText(text.id, LanguageLookup(Section, text.key));
    SetItemText(IDCANCEL, LanguageLookup("GENERAL", "CANCEL"));

    const HWND functions = Item(IDC_SUBAPP_FUNCTIONS), parameters = Item(IDC_SUBAPP_PARAMS);
    ListView_SetExtendedListViewStyle(functions, LVS_EX_FULLROWSELECT);
    ListView_SetExtendedListViewStyle(parameters, LVS_EX_FULLROWSELECT);
    RECT area{};
    GetClientRect(functions, &area);
    AddColumn(functions, 0, "", area.right);
    GetClientRect(parameters, &area);
    AddColumn(parameters, 0, LanguageLookup(Section, "COL1"), area.right / 2);
    AddColumn(parameters, 1, LanguageLookup(Section, "COL2"), area.right / 2);

    // Both lists show "None", "Number" and "String" in the interface language; each entry's
    // data tells what the project stores for it.
    const HWND kinds = Item(IDC_SUBAPP_RETURN);
    for (size_t i = 0; i < std::size(Kinds); ++i)
        AddChoice(kinds, ExportKindShown(Kinds[i]), static_cast<LPARAM>(i));
    // Index 0 in Kinds is "None".
    SelectByData(kinds, 0);
    const HWND targets = Item(IDC_SUBAPP_TARGET);
    for (const std::string& choice : ExportTargetChoices(*m_pProject))
        AddChoice(targets, choice == None ? LanguageLookup(Section, "NO_TARGET") : choice,
                  choice == None ? NoTarget : 0);
    SelectByData(targets, NoTarget);

    // The rows are added in table order, which sets up the match between row and entry that the
    // selection methods rely on.
    for (const std::string& name : m_exports.names) AppendRow(functions, name);
    UpdateControls();
    return true;
}

int CSubApplicationDlg::GetSelectedItem(HWND list)
{
    // The search starts before the first row and gives the first selected one, or -1 when none is
    // selected.
    return ListView_GetNextItem(list, -1, LVNI_SELECTED);
}

int CSubApplicationDlg::SelectedFunction() const
{
    const int f = GetSelectedItem(Item(IDC_SUBAPP_FUNCTIONS));
    // A row beyond the end of the table counts as no selection, so a result of 0 or more can index
    // all four lists.
    return f < static_cast<int>(m_exports.names.size()) ? f : -1;
}

int CSubApplicationDlg::SelectedParameter() const
{
    const int f = SelectedFunction();
    const int p = GetSelectedItem(Item(IDC_SUBAPP_PARAMS));
    // A result of 0 or more also proves that a function is selected, which is why the parameter
    // handlers test only p.
    return f >= 0 && p < static_cast<int>(m_exports.parameters[static_cast<size_t>(f)].size()) ? p : -1;
}

void CSubApplicationDlg::UpdateControls()
{
    // Brings the enabled state, the parameter list and the check box in line with the current
    // selection. The handlers that remove a row call it last, when table and list agree again.
    const bool function = SelectedFunction() >= 0;
    const int p = function ? SelectedParameter() : -1;
    for (int id : {IDC_SUBAPP_REMOVE, IDC_SUBAPP_TARGET, IDC_SUBAPP_RETURN, IDC_SUBAPP_PARAMS, IDC_SUBAPP_ADD_PARAM})
        EnableWindow(Item(id), function);
    for (int id : {IDC_SUBAPP_REMOVE_PARAM, IDC_SUBAPP_STRING}) EnableWindow(Item(id), p >= 0);
    if (!function) ListView_DeleteAllItems(Item(IDC_SUBAPP_PARAMS));
    if (p >= 0)
        CheckDlgButton(GetHwnd(), IDC_SUBAPP_STRING,
                       ExportParameterKind(m_exports.parameters[static_cast<size_t>(SelectedFunction())]
                                                                [static_cast<size_t>(p)]) == String
                           ? BST_CHECKED
                           : BST_UNCHECKED);
}

void CSubApplicationDlg::OnAddFunction()
{
    const std::string name = ItemText(IDC_SUBAPP_NAME);
    // An invalid or repeated name is ignored without a message and stays in the edit field.
    if (!m_exports.Accepts(name)) return;
    // The new export takes the first entry of the target list, not the one currently chosen there.
    // In a project without named functions that entry is "None". The new row is not selected by
    // this method.
    m_exports.Add(name, TargetOf(Item(IDC_SUBAPP_TARGET), 0));
    AppendRow(Item(IDC_SUBAPP_FUNCTIONS), name);
}

void CSubApplicationDlg::OnRemoveFunction()
{
    const int f = SelectedFunction();
    if (f < 0) return;
    m_exports.Remove(f);
    ListView_DeleteItem(Item(IDC_SUBAPP_FUNCTIONS), f);
    UpdateControls();
}

void CSubApplicationDlg::AddParameterRow(const std::string& entry)
{
    // Fills the list only. The entry must already stand in the table at the matching index, as it
    // does both after OnAddParameter and when a function is loaded.
    const HWND parameters = Item(IDC_SUBAPP_PARAMS);
    const int row = AppendRow(parameters, ExportParameterName(entry));
    SetCell(parameters, row, 1, ExportKindShown(ExportParameterKind(entry)));
}

void CSubApplicationDlg::OnAddParameter()
{
    const int f = SelectedFunction();
    if (f < 0) return;
    // Each new parameter starts with the same name and as a number; the author renames it by
    // editing its label. Equal parameter names are not refused.
    const std::string entry = ExportParameter("Parameter", Number);
    m_exports.parameters[static_cast<size_t>(f)].push_back(entry);
    AddParameterRow(entry);
}

void CSubApplicationDlg::OnRemoveParameter()
{
    const int f = SelectedFunction(), p = SelectedParameter();
    if (p < 0) return;
    auto& parameters = m_exports.parameters[static_cast<size_t>(f)];
    parameters.erase(parameters.begin() + p);
    ListView_DeleteItem(Item(IDC_SUBAPP_PARAMS), p);
    UpdateControls();
}

void CSubApplicationDlg::OnStringCheck()
{
    const int f = SelectedFunction(), p = SelectedParameter();
    if (p < 0) return;
    const HWND parameters = Item(IDC_SUBAPP_PARAMS);
    // The box knows two states, so a click always leaves "String" or "Number", even if the entry
    // held another kind before. The name is read back from the first cell and joined with the new
    // kind.
    const std::string kind = IsDlgButtonChecked(GetHwnd(), IDC_SUBAPP_STRING) == BST_CHECKED ? String : Number;
    SetCell(parameters, p, 1, ExportKindShown(kind));
    m_exports.parameters[static_cast<size_t>(f)][static_cast<size_t>(p)] = ExportParameter(CellText(parameters, p, 0), kind);
}

void CSubApplicationDlg::OnChoiceChange(int comboId)
{
    const int f = SelectedFunction();
    if (f < 0) return;
    const HWND combo = Item(comboId);
    const LRESULT index = SendMessageA(combo, CB_GETCURSEL, 0, 0);
    if (index == CB_ERR) return;
    if (comboId == IDC_SUBAPP_TARGET) m_exports.targets[static_cast<size_t>(f)] = TargetOf(combo, index);
    else
        m_exports.returnKinds[static_cast<size_t>(f)] =
            Kinds[static_cast<size_t>(ChoiceData(combo, index)) % std::size(Kinds)];
}

void CSubApplicationDlg::OnFunctionChanged()
{
    const int f = SelectedFunction();
    // When the selection is lost the two combo boxes keep their last choice; UpdateControls
    // disables them and empties the parameter list.
    if (f >= 0) {
        const std::string& target = m_exports.targets[static_cast<size_t>(f)];
        if (target == None) SelectByData(Item(IDC_SUBAPP_TARGET), NoTarget);
        else SelectByPrefix(Item(IDC_SUBAPP_TARGET), target);
        SelectByPrefix(Item(IDC_SUBAPP_RETURN), ExportKindShown(m_exports.returnKinds[static_cast<size_t>(f)]));
        ListView_DeleteAllItems(Item(IDC_SUBAPP_PARAMS));
        for (const std::string& entry : m_exports.parameters[static_cast<size_t>(f)]) AddParameterRow(entry);
    }
    UpdateControls();
}

bool CSubApplicationDlg::OnLabelEdited(int listId, const char* text)
{
    // The list view passes a null text when the author cancels the edit, and the old name then
    // stays.
    if (!text) return false;
    const int f = SelectedFunction();
    if (f < 0) return false;
    if (listId == IDC_SUBAPP_FUNCTIONS) {
        // A rename is held to what Add accepts: a name the loading program can call.
        if (!m_exports.Accepts(text, f)) return false;
        m_exports.names[static_cast<size_t>(f)] = text;
        return true;
    }
    const int p = SelectedParameter();
    if (p < 0 || !IsIdentifier(text)) return false;
    std::string& entry = m_exports.parameters[static_cast<size_t>(f)][static_cast<size_t>(p)];
    // Only the name part is replaced: the kind is read from the old entry before the assignment
    // overwrites it.
    entry = ExportParameter(text, ExportParameterKind(entry));
    return true;
}

void CSubApplicationDlg::OnOK()
{
    m_exports.StoreIn(*m_pProject);
    EndDialog(IDOK);
}

bool CSubApplicationDlg::OnCommand(int id, int code, HWND control)
{
    // Button ids not listed here, such as OK and Cancel, go on to the base class.
    if (code == BN_CLICKED) {
        switch (id) {
        case IDC_SUBAPP_ADD: OnAddFunction(); return true;
        case IDC_SUBAPP_REMOVE: OnRemoveFunction(); return true;
        case IDC_SUBAPP_ADD_PARAM: OnAddParameter(); return true;
        case IDC_SUBAPP_REMOVE_PARAM: OnRemoveParameter(); return true;
        case IDC_SUBAPP_STRING: OnStringCheck(); return true;
        }
    }
    if (code == CBN_SELCHANGE && (id == IDC_SUBAPP_TARGET || id == IDC_SUBAPP_RETURN)) {
        OnChoiceChange(id);
        return true;
    }
    return CDialogBox::OnCommand(id, code, control);
}

LRESULT CSubApplicationDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY && lParam) {
        const NMHDR& header = *reinterpret_cast<const NMHDR*>(lParam);
        const int id = static_cast<int>(header.idFrom);
        if (id == IDC_SUBAPP_FUNCTIONS || id == IDC_SUBAPP_PARAMS) {
            if (header.code == LVN_ITEMCHANGED) {
                const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
                // Only state changes matter, which include selection. A text change, such as the
                // one SetCell makes, is reported through the same notification and must not reload
                // the parameter rows.
                if (change.uChanged & LVIF_STATE) {
                    if (id == IDC_SUBAPP_FUNCTIONS) OnFunctionChanged();
                    else if (SelectedFunction() >= 0) UpdateControls();
                }
                return 0;
            }
            // True asks the list to take over the edited label, false to keep the old one, so the
            // list shows only names that the table has stored.
            if (header.code == LVN_ENDLABELEDITA)
                return OnLabelEdited(id, reinterpret_cast<const NMLVDISPINFOA&>(header).item.pszText) ? TRUE : FALSE;
        }
    }
    return CDialogBox::WindowProc(message, wParam, lParam);
}
