// The two dialogs that ask the instruction wizard's parameters one at a time: typed text, or a
// choice from a drop-down list filled from the project, the disk, the fonts or an extension
// library, then the catalogue's fixed choices for the parameter. Both can instead ask for the
// parameter to be a nested call ("Call Function"). Their only output is the event editor's
// InstructionWizardState at the current level.
#pragma once
#include <windows.h>

#include <array>
#include <string>
#include <vector>

#include "authoring/eventeditor/wizard_buttons.h"
#include "framework/dialog.h"

class CEventEditor;
class RuntimeEngine;
struct ObjectRecord;

class CParameterDlgBase : public CDialogBox {
public:
    CParameterDlgBase(int templateId, const char* callSection, CEventEditor& editor);
    std::string m_strTitle;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool OnCommand(int id, int code, HWND control) override;
    // The value OK gives.
    virtual std::string Value() const = 0;

    size_t Level() const;
    // The object whose call is being built, and its function.
    const ObjectRecord* CalledObject() const;
    int CalledFunction() const;

    CEventEditor& m_editor;
    RuntimeEngine& m_project;

private:
    void Close(INT_PTR result);
    void OnCallFunction();
    void OnHelpParameter();

    const char* m_callSection;
    CWizardButtons m_buttons;
};

class CParameterDlg : public CParameterDlgBase {
public:
    explicit CParameterDlg(CEventEditor& editor);

protected:
    bool OnInitDialog() override;
    std::string Value() const override;
};

class CParameterListDlg : public CParameterDlgBase {
public:
    CParameterListDlg(int kind, const std::array<std::string, 9>& kindFolders, CEventEditor& editor);
    // The entries of the list for the kind, before the fixed choices (also used without a
    // window).
    std::vector<std::string> OwnEntries() const;
    // The fixed choices of the parameter being asked.
    std::vector<std::string> ChoicesOfParameter() const;

protected:
    bool OnInitDialog() override;
    std::string Value() const override;

private:
    int m_nKind;
    const std::array<std::string, 9>& m_pKindFolders;
};

// The object named by an ObjectRef object's "Object" property ("dialog:object"); null when it
// names none.
const ObjectRecord* ReferencedObject(const RuntimeEngine& project, const ObjectRecord& reference);
// The first function of the type named exactly name; -1 when it has none.
int FunctionByName(const RuntimeEngine& project, int type, const std::string& name);
