/*
 * Builds the entries a parameter question offers and records the answer in the wizard state. OnOK,
 * OnCallFunction and OnCancel each update the count of answered parameters, the value and the
 * nested-call flag of the current level, then end through Close. The first answer of a call is
 * kept apart, because the choices for later parameters can depend on it. The editor must already
 * have a project when a dialog is constructed, since the base class binds a reference to it.
 */
#include "authoring/eventeditor/parameter_dialogs.h"

#include <algorithm>

#include "authoring/eventeditor/event_editor.h"
#include "authoring/eventeditor/extension_functions.h"
#include "authoring/eventeditor/object_choosers.h"
#include "authoring/eventeditor/sub_application_exports.h"
#include "authoring/eventeditor/wizard_line.h"
#include "authoring/shell/language_table.h"
#include "authoring/shell/shell_resource_ids.h"
#include "runtime/engine/folder_utils.h"
#include "runtime/engine/font_utils.h"
#include "runtime/engine/runtime_engine.h"

namespace {

// The folder that holds a listed file, "/" and the file's name.
std::string FolderAndName(const std::string& path)
{
    const size_t slash = path.find_last_of('\\');
    if (slash == std::string::npos) return path;
    // A slash at position 0 has nothing before it, and slash - 1 would wrap round and find the
    // same slash again. For "C:\app\img\a.png" the slashes found are at 10 and 6, which gives
    // "img/a.png".
    const size_t before = slash == 0 ? std::string::npos : path.find_last_of('\\', slash - 1);
    const size_t start = before == std::string::npos ? 0 : before + 1;
    return path.substr(start, slash - start) + "/" + path.substr(slash + 1);
}

std::vector<std::string> ResourceFiles(const std::string& projectFolder, const std::array<std::string, 9>& folders)
{
    std::vector<std::string> paths;
    // Every resource kind but the first, the dialogs.
    for (size_t k = 1; k < folders.size(); ++k)
        ListFolderRecursive(projectFolder + folders[k] + "\\*.*", paths, true, false, true);
    // Sorting happens on the full paths, before they are shortened, so the order follows the
    // folders on disk rather than the shown text.
    SortStringsNoCase(paths);
    std::vector<std::string> entries;
    for (const std::string& path : paths) entries.push_back(FolderAndName(path));
    return entries;
}

// The project's dialogs, then those of its sub-applications, named through them.
std::vector<std::string> DialogNames(const RuntimeEngine& project, const std::string& subApplicationFolder)
{
    std::vector<std::string> names;
    for (int k = 0; k < project.DialogCount(); ++k)
        if (const ObjectRecord* object = project.DialogAt(k)->DialogObject()) names.push_back(object->m_name);
    SortStringsNoCase(names);
    // The empty entry goes in after the sort to hold index 0; OnInitDialog counts on that when it
    // preselects index 1. The sub-applications' names are sorted apart and stay behind the
    // project's own.
    names.insert(names.begin(), "");
    std::vector<std::string> carried = ReadSubApplicationDialogs(subApplicationFolder);
    SortStringsNoCase(carried);
    names.insert(names.end(), carried.begin(), carried.end());
    return names;
}

// The exported function names of every sub-application file of the project.
std::vector<std::string> SubApplicationFunctions(const std::string& projectFolder, const std::string& folder)
{
    std::vector<std::string> names;
    for (const SubApplicationExport& exported : ReadSubApplicationExports(projectFolder + folder))
        names.push_back(exported.name);
    SortStringsNoCase(names);
    return names;
}

std::vector<std::string> FunctionSlots(const RuntimeEngine& project, const std::string& dialogName, int editedDialog)
{
    const DialogRecord* dialog = project.FindDialogByName(dialogName);
    // A name that finds no dialog, such as a first parameter that was itself a nested call, falls
    // back to the dialog being edited.
    if (!dialog) dialog = project.FindDialog(editedDialog);
    if (!dialog) return {};
    // Sorting works on a copy, so the order of the slots in the dialog record stays as it is.
    std::vector<std::string> names = dialog->m_functionNames;
    SortStringsNoCase(names);
    return names;
}

}  // namespace

const ObjectRecord* ReferencedObject(const RuntimeEngine& project, const ObjectRecord& reference)
{
    const std::string target = GetPropertyValue(reference.m_properties, "Object");
    // The first colon splits the target: "Main:Button1" looks up dialog "Main", then "Button1"
    // inside it. Without a colon there is no object to look for.
    const size_t colon = target.find(':');
    if (target.empty() || target == "None" || colon == std::string::npos) return nullptr;
    const int dialogId = project.FindDialogIdByName(target.substr(0, colon));
    if (dialogId < 0) return nullptr;
    const int objectId = project.FindObjectIdByName(dialogId, target.substr(colon + 1));
    return objectId < 0 ? nullptr : project.FindObjectInDialog(dialogId, objectId);
}

int FunctionByName(const RuntimeEngine& project, int type, const std::string& name)
{
    // The type indexes ActionNames below, so it has to be checked first. The position found there
    // is the function number, and the comparison is case-sensitive.
    if (!IsValidObjectType(type)) return -1;
    const std::vector<std::string>& names = project.ActionNames[static_cast<size_t>(type)];
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

// ---------------------------------------------------------------- common to both dialogs

CParameterDlgBase::CParameterDlgBase(int templateId, const char* callSection, CEventEditor& editor)
    : CDialogBox(templateId), m_editor(editor), m_project(*editor.m_pProject), m_callSection(callSection)
{
}

size_t CParameterDlgBase::Level() const
{
    // The level indexes the per-level arrays of the wizard state, so a depth outside 0 to
    // WizardLevels - 1 is pulled to the nearest end.
    return static_cast<size_t>(std::clamp(m_editor.m_wizard.m_nDepth, 0, WizardLevels - 1));
}

const ObjectRecord* CParameterDlgBase::CalledObject() const
{
    // Looked up anew at each call and may be null, which the callers check for.
    return m_project.FindObjectInDialog(m_editor.m_nEventDialog, m_editor.m_wizard.m_nObjectId[Level()]);
}

int CParameterDlgBase::CalledFunction() const
{
    return m_editor.m_wizard.m_nFunction[Level()];
}

bool CParameterDlgBase::OnInitDialog()
{
    SetText(m_strTitle);
    SetItemText(IDCANCEL, LanguageLookup("GENERAL", "CANCEL"));
    SetItemText(IDC_PARAMETER_HELP, LanguageLookup("GENERAL", "HELP"));
    SetItemText(IDC_CALL_FUNCTION, LanguageLookup(m_callSection, "CALL"));
    m_buttons.Dress(GetHwnd());
    // The deepest level cannot hold one more nested call.
    if (static_cast<int>(Level()) >= WizardLevels - 1) EnableWindow(Item(IDC_CALL_FUNCTION), FALSE);
    const RECT place = m_editor.m_wizard.m_rcParamDlg;
    // A remembered place is used only when both coordinates are positive; otherwise the dialog
    // stays where it opened. Only the position is restored, as SWP_NOSIZE keeps the current size.
    if (place.left > 0 && place.top > 0)
        SetWindowPos(GetHwnd(), nullptr, place.left, place.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    return true;
}

void CParameterDlgBase::Close(INT_PTR result)
{
    // All three ways out pass here, so the next parameter dialog, of either class, can open where
    // this one was left.
    GetWindowRect(GetHwnd(), &m_editor.m_wizard.m_rcParamDlg);
    EndDialog(result);
}

void CParameterDlgBase::OnOK()
{
    InstructionWizardState& state = m_editor.m_wizard;
    const size_t d = Level();
    state.m_strValue[d] = Value();
    // The count rises from 0 to 1 on the first parameter only, and just then the value is copied;
    // FunctionSlots and ChoicesOfParameter read that copy for the later parameters.
    if (++state.m_nParam[d] == 1) state.m_strFirstValue[d] = state.m_strValue[d];
    state.m_bCallRequested[d] = 0;
    Close(IDOK);
}

void CParameterDlgBase::OnCallFunction()
{
    InstructionWizardState& state = m_editor.m_wizard;
    const size_t d = Level();
    if (static_cast<int>(d) >= WizardLevels - 1) return;
    state.m_strValue[d].clear();
    // The parameter counts as answered although its value is still empty. Clearing the first value
    // keeps text from an earlier call from steering the choices of the next parameters.
    if (++state.m_nParam[d] == 1) state.m_strFirstValue[d].clear();
    // This flag alone tells a nested call from an empty typed value, since both close with IDOK.
    state.m_bCallRequested[d] = 1;
    Close(IDOK);
}

void CParameterDlgBase::OnCancel()
{
    InstructionWizardState& state = m_editor.m_wizard;
    const size_t d = Level();
    // Cancelling turns the count n into -n - 1, which is negative even for the first parameter: 0
    // becomes -1 and 2 becomes -3. The same formula gives the old count back.
    state.m_nParam[d] = -state.m_nParam[d] - 1;
    state.m_bCallRequested[d] = 0;
    state.m_strValue[d].clear();
    Close(IDCANCEL);
}

void CParameterDlgBase::OnHelpParameter()
{
    const ObjectRecord* object = CalledObject();
    if (object) OpenHelpTopic(FunctionHelpTopic(m_project, object->m_type, CalledFunction()), GetHwnd());
}

bool CParameterDlgBase::OnCommand(int id, int code, HWND control)
{
    // Runs before the command is handled, because handling it may close the dialog.
    m_buttons.Repaint();
    if (code == BN_CLICKED && id == IDC_CALL_FUNCTION) {
        OnCallFunction();
        return true;
    }
    if (code == BN_CLICKED && id == IDC_PARAMETER_HELP) {
        OnHelpParameter();
        return true;
    }
    return CDialogBox::OnCommand(id, code, control);
}

// ---------------------------------------------------------------- typed text

CParameterDlg::CParameterDlg(CEventEditor& editor)
    : CParameterDlgBase(IDD_PARAMETER_EDIT, "DIALOG_EVENT_PARAMETER", editor)
{
}

bool CParameterDlg::OnInitDialog()
{
    CParameterDlgBase::OnInitDialog();
    SetFocus(Item(IDC_PARAMETER_EDIT));
    // False tells the dialog manager to leave the focus on the edit control set above.
    return false;
}

std::string CParameterDlg::Value() const
{
    return ItemText(IDC_PARAMETER_EDIT);
}

// ---------------------------------------------------------------- a choice from a list

CParameterListDlg::CParameterListDlg(int kind, const std::array<std::string, 9>& kindFolders, CEventEditor& editor)
    : CParameterDlgBase(IDD_PARAMETER_LIST, "DIALOG_EVENT_PARAMETER2", editor), m_nKind(kind), m_pKindFolders(kindFolders)
{
}

std::vector<std::string> CParameterListDlg::OwnEntries() const
{
    const std::string& folder = m_project.ProjectFolder;
    const ObjectRecord* object = CalledObject();
    std::vector<std::string> entries;
    switch (m_nKind) {
    case EditorListResource: return ResourceFiles(folder, m_pKindFolders);
    // Element 8 of the folder table is the sub-application folder, relative to the project folder.
    case EditorListDialogNames: return DialogNames(m_project, folder + m_pKindFolders[8]);
    case EditorListSubAppFunc: entries = SubApplicationFunctions(folder, m_pKindFolders[8]); break;
    case EditorListFontNames: EnumerateFontFamilies(entries); return entries;
    case EditorListFuncNames:
        entries = FunctionSlots(m_project, m_editor.m_wizard.m_strFirstValue[Level()], m_editor.m_nEventDialog);
        break;
    case EditorListPointerFuncNames:
        // These names stay in function-number order, unlike the sorted lists of the other kinds
        // built here.
        if (const ObjectRecord* target = object ? ReferencedObject(m_project, *object) : nullptr)
            if (IsValidObjectType(target->m_type)) entries = m_project.ActionNames[static_cast<size_t>(target->m_type)];
        break;
    case EditorListExtFuncNames:
        if (object) entries = ExtensionFunctionNames(folder, GetPropertyValue(object->m_properties, "Extension"));
        break;
    // Any other kind has no entries of its own, so a plain EditorList shows just the fixed
    // choices.
    default: return entries;
    }
    // Reached only by the kinds that break out of the switch: when they find nothing, they still
    // offer one empty entry. Resources, dialog names and fonts return earlier, as they are.
    if (entries.empty()) entries.emplace_back();
    return entries;
}

std::vector<std::string> CParameterListDlg::ChoicesOfParameter() const
{
    const ObjectRecord* object = CalledObject();
    if (!object || !IsValidObjectType(object->m_type)) return {};
    int type = object->m_type, function = CalledFunction();
    // The number of parameters already answered is also the zero-based index of the one being
    // asked.
    int index = m_editor.m_wizard.m_nParam[Level()];
    // The Run function of an object reference takes the referenced function's parameters.
    if (type == TypeObjectRef && function == 2 && index >= 1) {
        const ObjectRecord* target = ReferencedObject(m_project, *object);
        const int named = target ? FunctionByName(m_project, target->m_type, m_editor.m_wizard.m_strFirstValue[Level()]) : -1;
        if (named >= 0) {
            type = target->m_type;
            function = named;
            // The reference's own first parameter is the function name, so the rest shift down by
            // one: index 1 here is parameter 0 of the named function. If the name is not found,
            // type, function and index all stay those of the reference.
            --index;
        }
    }
    // The type is a valid index on both paths: the object's own was checked above, and
    // FunctionByName returns -1 for an invalid target type.
    const std::vector<std::string>& kinds = m_project.Catalogue.ParamKinds[static_cast<size_t>(type)];
    if (function < 0 || function >= static_cast<int>(kinds.size())) return {};
    return FixedChoices(kinds[static_cast<size_t>(function)], index);
}

bool CParameterListDlg::OnInitDialog()
{
    CParameterDlgBase::OnInitDialog();
    const HWND combo = Item(IDC_PARAMETER_LIST);
    std::vector<std::string> entries = OwnEntries();
    static constexpr int WithChoices[] = {EditorList, EditorListFontNames, EditorListFuncNames,
                                          EditorListPointerFuncNames, EditorListExtFuncNames};
    // Resource files, dialog names and sub-application functions are left out of this set and show
    // only their own entries. For the others the fixed choices follow the own entries.
    if (std::find(std::begin(WithChoices), std::end(WithChoices), m_nKind) != std::end(WithChoices))
        for (std::string& choice : ChoicesOfParameter()) entries.push_back(std::move(choice));
    for (const std::string& entry : entries)
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
    // A list of dialog names opens on the first real name, after the empty entry.
    SendMessageA(combo, CB_SETCURSEL, m_nKind == EditorListDialogNames && entries.size() > 1 ? 1 : 0, 0);
    SetFocus(combo);
    return false;
}

std::string CParameterListDlg::Value() const
{
    const HWND combo = Item(IDC_PARAMETER_LIST);
    const LRESULT selected = SendMessageA(combo, CB_GETCURSEL, 0, 0);
    if (selected == CB_ERR) return "";
    const LRESULT length = SendMessageA(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(selected), 0);
    // Covers both an empty entry and CB_ERR, which is negative and would otherwise become a huge
    // size.
    if (length <= 0) return "";
    // The length leaves out the terminating null that CB_GETLBTEXT writes, hence one extra byte,
    // cut off again below: "Arial" needs 6 bytes and ends with 5.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return text;
}
