/*
 * Runs the dialog in which one event line is typed, edited or assembled by a wizard. The wizard is
 * a small state machine: OnCall repeats WizardStep, each step shows a modal chooser or parameter
 * dialog, reads its answer from the editor's shared wizard state and appends the matching piece to
 * m_strLine. A cancelled step cuts its piece off again and goes back one question. The finished
 * call reaches the edit box as display text, so the line the wizard built is scratch; OnOK encodes
 * whatever the edit then holds and leaves that in m_strLine for the editor.
 */
#include "authoring/eventeditor/instruction_dialog.h"

#include "authoring/eventeditor/event_editor.h"
#include "authoring/eventeditor/extension_functions.h"
#include "authoring/eventeditor/object_choosers.h"
#include "authoring/eventeditor/parameter_dialogs.h"
#include "authoring/eventeditor/sub_application_exports.h"
#include "authoring/eventeditor/wizard_line.h"
#include "authoring/project/instruction_text.h"
#include "authoring/shell/color_dialog_custom.h"
#include "authoring/shell/language_table.h"
#include "authoring/shell/shell_resource_ids.h"
#include "authoring/shell/ztx_app.h"
#include "framework/message_box.h"
#include "runtime/engine/instruction_codes.h"
#include "runtime/engine/runtime_engine.h"
#include "runtime/engine/text_number.h"

using namespace InstructionCodes;

namespace {

// For these types StepObject writes function 0 itself and skips the function chooser, and a cancel
// at their first parameter goes back to the object.
bool IsStructureType(int type)
{
    return type == TypeIfBlock || type == TypeWhileBlock;
}

// Points into the list itself, so the result holds as long as the catalogue table is not changed.
// A negative or too large index gives nullptr, which lets callers pass function numbers without
// checking them first.
template <class T>
const T* CatalogueEntry(const std::vector<T>& list, int index)
{
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<size_t>(index)] : nullptr;
}

}  // namespace

CInstructionDlg::CInstructionDlg(CEventEditor& editor)
    : CDialogBox(IDD_INSTRUCTION), m_editor(editor), m_project(*editor.m_pProject)
{
}

bool CInstructionDlg::OnInitDialog()
{
    const HWND edit = Item(IDC_INSTRUCTION_EDIT);
    SetFocus(edit);
    SetText(LanguageLookup("DIALOG_EVENT_INSTRUCTION", "TITLE"));
    SetItemText(IDCANCEL, LanguageLookup("GENERAL", "CANCEL"));
    SetItemText(IDC_CALL_FUNCTION, LanguageLookup("DIALOG_EVENT_INSTRUCTION", "CALL"));
    m_buttons.Dress(GetHwnd());
    const RECT place = m_editor.m_wizard.m_rcInstructionDlg;
    // A place never stored has a left edge of -1 and fails this test, so the dialog then stays
    // where it opened. Only the position is restored, not the size.
    if (place.left > 0 && place.top > 0)
        SetWindowPos(GetHwnd(), nullptr, place.left, place.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    InstructionWizardState& state = m_editor.m_wizard;
    if (state.m_bComment) ShowWindow(Item(IDC_CALL_FUNCTION), SW_HIDE);
    // An existing instruction is stored in encoded form and must be turned into display text
    // first; a comment is shown as it is.
    if (!state.m_bInsert) {
        std::string shown;
        if (state.m_bComment)
            shown = state.m_strLine;
        else
            FormatInstruction(m_project, state.m_strLine, shown);
        SetWindowTextA(edit, shown.c_str());
    } else if (!state.m_bComment) {
        // A new instruction starts with the wizard at once, so its dialogs run one after another
        // inside this call, before initialisation returns.
        OnCall();
    }
    // Cancelling the wizard that opened with a new instruction inserts nothing.
    if (m_nWizardResult == 2) OnCancel();
    // The focus was set by hand above; true would let the system move it to its own default
    // control.
    return false;
}

void CInstructionDlg::OnCall()
{
    // The result turns to 2 only while no run has completed. Once one has, a later cancelled run
    // leaves both the result and the edit's text as they were.
    InstructionWizardState& state = m_editor.m_wizard;
    state.m_strLine = CallStart + IntToText(m_editor.m_nEventDialog) + ObjectMark;
    const HWND edit = Item(IDC_INSTRUCTION_EDIT);
    DWORD start = 0, end = 0;
    // Selection and text are taken before the wizard's dialogs open, and the call is later put
    // together from these copies.
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const std::string text = GetWindowTextString(edit);

    // Steps 0 to 2 name the next question; a negative answer ends the loop, -1 with a complete
    // call in m_strLine and -2 with nothing to insert.
    int step = 0;
    while (step >= 0) step = WizardStep(step);
    if (step == -2) {
        if (m_nWizardResult == 0) m_nWizardResult = 2;
        return;
    }
    m_nWizardResult = 1;
    std::string formatted;
    FormatInstruction(m_project, state.m_strLine, formatted);
    // Both ends are held inside the text because substr throws when it starts past the end. The
    // call replaces the selection: with "abcdef" and 2 to 4 selected the edit becomes "ab", the
    // call, "ef", and the caret lands right behind the call.
    start = std::min<DWORD>(start, static_cast<DWORD>(text.size()));
    end = std::clamp<DWORD>(end, start, static_cast<DWORD>(text.size()));
    SetWindowTextA(edit, (text.substr(0, start) + formatted + text.substr(end)).c_str());
    const DWORD caret = start + static_cast<DWORD>(formatted.size());
    SendMessageA(edit, EM_SETSEL, caret, caret);
    SendMessageA(edit, EM_SCROLLCARET, 0, 0);
    SetFocus(edit);
}

int CInstructionDlg::WizardStep(int step)
{
    switch (step) {
    case 0: return StepObject();
    case 1: return StepFunction();
    case 2: return StepParameter();
    default: return -2;
    }
}

int CInstructionDlg::StepObject()
{
    InstructionWizardState& state = m_editor.m_wizard;
    int d = state.m_nDepth;
    state.m_nParam[static_cast<size_t>(d)] = 0;
    // Set before the chooser opens, so a chooser that fails to open reads as cancelled and not as
    // an object left from an earlier call.
    state.m_nObjectId[static_cast<size_t>(d)] = -1;
    CObjectListDlg(m_editor).DoModal(GetHwnd());
    const int id = state.m_nObjectId[static_cast<size_t>(d)];
    // Cancelling at the outermost level ends the wizard. Deeper down it only gives up the nested
    // call and returns to the level that asked for it.
    if (id == -1) {
        if (--d < 0) {
            state.m_strLine.clear();
            state.m_nDepth = 0;
            return -2;
        }
        // The nested call being opened goes; its parameter is asked again.
        state.m_nDepth = d;
        CutBeforeLast(state.m_strLine, CallStart);
        // Asking for the nested call had already moved the outer index on, so one step back points
        // at that parameter again: from 3 back to 2.
        --state.m_nParam[static_cast<size_t>(d)];
        return 2;
    }
    const ObjectRecord* object = m_project.FindObjectInDialog(m_editor.m_nEventDialog, id);
    // Block objects offer no choice of function, so function 0 is written straight away and the
    // parameters follow.
    if (object && IsStructureType(object->m_type)) {
        state.m_strLine += IntToText(id) + ActionMark + "0" + ParamsStart;
        state.m_nFunction[static_cast<size_t>(d)] = 0;
        return 2;
    }
    state.m_strLine += IntToText(id) + ActionMark;
    return 1;
}

int CInstructionDlg::StepFunction()
{
    InstructionWizardState& state = m_editor.m_wizard;
    const size_t d = static_cast<size_t>(state.m_nDepth);
    state.m_nFunction[d] = -1;
    CFunctionDlg(m_editor).DoModal(GetHwnd());
    if (state.m_nFunction[d] != -1) {
        state.m_strLine += IntToText(state.m_nFunction[d]) + ParamsStart;
        return 2;
    }
    // The mark itself stays, because StepObject appends the next object's number directly behind
    // it.
    CutAfterLast(state.m_strLine, ObjectMark);
    state.m_nObjectId[d] = -1;
    return 0;
}

// Handles one parameter per call: it works out how many there are and what this one is called,
// asks for it, then either appends the value, opens a nested call, steps back, or closes the call
// when none is left. The index in m_nParam is moved by the parameter dialogs, not here, except
// when stepping back.
int CInstructionDlg::StepParameter()
{
    InstructionWizardState& state = m_editor.m_wizard;
    const int depth = state.m_nDepth;
    const size_t d = static_cast<size_t>(depth);
    const ObjectRecord* object = m_project.FindObjectInDialog(m_editor.m_nEventDialog, state.m_nObjectId[d]);
    // The type indexes the catalogue's per-type tables below, so an object that is gone or of an
    // invalid type ends the wizard here.
    if (!object || !IsValidObjectType(object->m_type)) return -2;
    const int type = object->m_type, function = state.m_nFunction[d], i = state.m_nParam[d];
    const CatalogueTables& catalogue = m_project.Catalogue;
    const size_t t = static_cast<size_t>(type);
    const int* declared = CatalogueEntry(catalogue.ParamCounts[t], function);
    const std::string* kindText = CatalogueEntry(catalogue.ParamKinds[t], function);
    const std::string* names = CatalogueEntry(catalogue.ParamNames[t], function);
    // A function without an entry counts as having no parameters, and its call is closed without a
    // question.
    int count = declared ? *declared : 0;
    std::string kinds = kindText ? *kindText : "";
    std::string tail;
    bool named = false;

    // Parameter 0 names a function of the library and the rest are that function's own, hence the
    // shift by one. A library function with 2 parameters gives a count of 3, and index 2 asks for
    // the library's parameter 1. When the library gives no answer, the catalogue's count and names
    // stay in use.
    if (type == TypeExtension && function == 31) {
        const ExtensionParameter parameter = ExtensionParameterOf(
            m_project.ProjectFolder, GetPropertyValue(object->m_properties, "Extension"), state.m_strFirstValue[d], i - 1);
        if (parameter.found) {
            count = parameter.count + 1;
            tail = parameter.title;
            named = true;
        }
    } else if (type == TypeFunctions && function == 1) {
        // A sub-application's function: its own parameters, as its file declares them.
        const std::string name = i == 0 ? "" : state.m_strFirstValue[d];
        const std::string folder = m_project.ProjectFolder + theApp.m_arrKindFolder[8];
        for (const SubApplicationExport& exported : ReadSubApplicationExports(folder)) {
            if (exported.name != name) continue;
            count = static_cast<int>(exported.parameters.size()) + 1;
            if (i >= 1 && i < count) tail += ExportParameterTitle(exported.parameters[static_cast<size_t>(i - 1)]);
            named = true;
        }
    } else if (type == TypeObjectRef && function == 2) {
        const ObjectRecord* target = ReferencedObject(m_project, *object);
        // The first value names a function of the referenced object; -1 keeps the catalogue's own
        // count, kinds and names.
        const int g = target ? FunctionByName(m_project, target->m_type, state.m_strFirstValue[d]) : -1;
        if (g >= 0) {
            const size_t tt = static_cast<size_t>(target->m_type);
            const int* targetCount = CatalogueEntry(catalogue.ParamCounts[tt], g);
            const std::string* targetKinds = CatalogueEntry(catalogue.ParamKinds[tt], g);
            const std::string* targetNames = CatalogueEntry(catalogue.ParamNames[tt], g);
            count = (targetCount ? *targetCount : 0) + 1;
            // The leading "0" stands for the name parameter and moves the target's kinds up by
            // one, in step with the count and with the i - 1 used for the title.
            kinds = "0" + (targetKinds ? *targetKinds : "");
            tail = targetNames ? NthName(*targetNames, i - 1) : "";
            named = true;
        }
    }
    if (!named && names) tail = NthName(*names, i);

    if (i < count && i != -1) {
        const std::string title =
            LanguageLookup("DIALOG_EVENT_PARAMETER", "TITLE") + " " + IntToText(i) + " : " + tail;
        AskParameter(ParamKindAt(kinds, i), title);
        const int after = state.m_nParam[d];
        // Any negative index means cancelled; i still holds the parameter that was asked.
        // Cancelling parameter 2 sets the index to 1 and drops the value given for parameter 1,
        // which is asked next.
        if (after < 0) {
            state.m_nParam[d] = i - 1;
            // Before the first parameter lies the choice of function, so the function number and
            // the opening of the parameters are cut off. A block object had no such choice and
            // goes back one question further, to the object.
            if (i - 1 == -1) {
                CutAfterLast(state.m_strLine, ActionMark);
                state.m_nParam[d] = 0;
                state.m_nFunction[d] = -1;
                if (IsStructureType(type)) {
                    CutAfterLast(state.m_strLine, ObjectMark);
                    state.m_nObjectId[d] = -1;
                    return 0;
                }
                return 1;
            }
            RemoveLastParameter(state.m_strLine);
            return 2;
        }
        if (!state.m_bCallRequested[d]) {
            state.m_strLine += state.m_strValue[d] + ParamEnd;
            return 2;
        }
        // Levels run from 0 to 15, so a call requested at level 15 is refused before anything is
        // indexed at 16.
        if (depth + 1 >= WizardLevels) {
            // No level is left for one more nested call: the parameter is asked again.
            ShowSyntaxError();
            state.m_nParam[d] = i;
            return 2;
        }
        state.m_nDepth = depth + 1;
        const size_t inner = d + 1;
        // The inner level may still hold values of an earlier nested call. Its object, function
        // and index are set by the steps that follow.
        state.m_strFirstValue[inner].clear();
        state.m_strValue[inner].clear();
        state.m_bCallRequested[inner] = 0;
        state.m_strLine += CallStart + IntToText(m_editor.m_nEventDialog) + ObjectMark;
        return 0;
    }
    // No parameter is left. A nested call is itself a parameter of the level above, so it also
    // gets the parameter's end mark, and the outer level goes on with the index already moved past
    // it.
    state.m_strLine += CallEnd;
    if (depth == 0) return -1;
    state.m_strLine += ParamEnd;
    state.m_nDepth = depth - 1;
    return 2;
}

void CInstructionDlg::AskParameter(int kind, const std::string& title)
{
    InstructionWizardState& state = m_editor.m_wizard;
    const size_t d = static_cast<size_t>(state.m_nDepth);
    // Compared after the dialog closes: an index the dialog moved itself stands, an unmoved one
    // without OK is turned negative. The formula yields a negative number for index 0 too: 0
    // becomes -1 and 2 becomes -3.
    const int index = state.m_nParam[d];
    INT_PTR result = -1;
    const int route = ParamEditorRoute(kind);
    if (route == 1) {
        CParameterListDlg dialog(kind, theApp.m_arrKindFolder, m_editor);
        dialog.m_strTitle = title;
        result = dialog.DoModal(GetHwnd());
    } else if (route == 2) {
        // Always with the custom part open: that is where a colour is made. Some systems keep
        // the dialog small when told both to open it and to prevent opening it, so it is only
        // told to open; fully open, it has nothing left to open.
        CColorDialogCustom dialog(RGB(0, 0, 0), CC_FULLOPEN, m_editor);
        dialog.m_strTitle = title;
        result = dialog.DoModal(GetHwnd());
    } else {
        CParameterDlg dialog(m_editor);
        dialog.m_strTitle = title;
        result = dialog.DoModal(GetHwnd());
    }
    // A dialog that could not open, or closed without an answer, counts as cancelled: the
    // wizard never asks forever nor takes an earlier parameter's value.
    if (result != IDOK && state.m_nParam[d] == index) state.m_nParam[d] = -index - 1;
}

void CInstructionDlg::ShowSyntaxError()
{
    ShowMessageBox(GetHwnd(), "Syntax Error !\n\nPlease check your instruction", "Error", MB_ICONWARNING);
}

void CInstructionDlg::OnOK()
{
    InstructionWizardState& state = m_editor.m_wizard;
    // The place is kept even when the line is refused below; cancelling does not store it.
    GetWindowRect(GetHwnd(), &state.m_rcInstructionDlg);
    const std::string text = ItemText(IDC_INSTRUCTION_EDIT);
    if (state.m_bComment) {
        state.m_strLine = text;
        EndDialog(IDOK);
        return;
    }
    // The encoder writes its result into m_strLine, so remains of a wizard run are removed first.
    // After a refusal the line is emptied again and the dialog stays open with the typed text
    // untouched.
    state.m_strLine.clear();
    const bool ok = EncodeInstructionLine(m_project, m_editor.m_nEventDialog, text, state.m_strLine, true,
                                          LineRest::Refused);
    // A comment is not an instruction, even though the encoder lets it through.
    const bool comment = !text.empty() && text[0] == CommentMark;
    if (comment || !ok) {
        state.m_strLine.clear();
        ShowSyntaxError();
        SetFocus(Item(IDC_INSTRUCTION_EDIT));
        return;
    }
    EndDialog(IDOK);
}

void CInstructionDlg::OnCancel()
{
    // An empty line tells the editor that nothing was accepted. OnInitDialog also comes here when
    // the opening wizard run is cancelled.
    m_editor.m_wizard.m_strLine.clear();
    EndDialog(IDCANCEL);
}

bool CInstructionDlg::OnCommand(int id, int code, HWND control)
{
    if (id == IDC_CALL_FUNCTION && code == BN_CLICKED) {
        OnCall();
        return true;
    }
    return CDialogBox::OnCommand(id, code, control);
}
