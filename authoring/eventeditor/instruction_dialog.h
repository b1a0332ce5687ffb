// The Instruction dialog: one line of an event typed, edited or built with the wizard. Its
// "Call Function" button runs the wizard, a loop of WizardStep that asks for an object, one of
// its functions and each parameter (each parameter possibly a nested call, one level deeper),
// and puts the finished call's display text into the edit at the caret. OK encodes the whole
// typed line into the event editor's InstructionWizardState.
#pragma once
#include <windows.h>

#include <string>

#include "authoring/eventeditor/wizard_buttons.h"
#include "framework/dialog.h"

class CEventEditor;
class RuntimeEngine;

class CInstructionDlg : public CDialogBox {
public:
    explicit CInstructionDlg(CEventEditor& editor);

    // 0 asks for the object, 1 for the function, 2 for the next parameter; answers the next
    // step, -1 when the call is complete, -2 when the whole wizard is cancelled.
    int WizardStep(int step);

    int m_nWizardResult = 0;   // 0 no run yet, 1 a run completed, 2 the first run was cancelled

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool OnCommand(int id, int code, HWND control) override;

private:
    void OnCall();
    int StepObject();
    int StepFunction();
    int StepParameter();
    // The parameter's dialog; false when it was not shown.
    void AskParameter(int kind, const std::string& title);
    void ShowSyntaxError();

    CEventEditor& m_editor;
    RuntimeEngine& m_project;
    CWizardButtons m_buttons;
};
