// What the event editor shares with the Instruction dialog and its wizard: one state record,
// which the editor prepares before each opening and reads back after OK, and the dialogs the
// editor opens through EventEditorDialogs (the instruction dialog, the New Object and the
// Object Name dialogs). The dialogs themselves live beside the editor and plug in with
// CEventEditor::SetDialogs; without them the commands that need one do nothing.
#pragma once
#include <windows.h>

#include <array>
#include <string>

class CEventEditor;
struct DialogRecord;

// The wizard builds one call per nesting level, up to this many levels.
constexpr int WizardLevels = 16;

struct InstructionWizardState {
    std::string m_strLine;         // the line under construction; after OK the accepted line
    unsigned char m_bInsert = 0;   // 1 inserting a new line, 0 editing the selected one
    unsigned char m_bComment = 0;  // 1 the line is a comment (m_strLine without its "$")
    int m_nDepth = 0;              // the level being built, 0 to WizardLevels - 1

    std::array<int, WizardLevels> m_nObjectId{};
    std::array<int, WizardLevels> m_nFunction{};
    std::array<int, WizardLevels> m_nParam{};
    std::array<std::string, WizardLevels> m_strValue;
    std::array<std::string, WizardLevels> m_strFirstValue;
    std::array<unsigned char, WizardLevels> m_bCallRequested{};
    std::array<int, WizardLevels> m_nNewObjectType{};

    // Where the object and function choosers, the parameter dialogs and the Instruction dialog
    // last closed (screen coordinates; a left edge of -1 means never), kept for the session and
    // in the registry.
    RECT m_rcListDlg{-1, 0, 0, 0};
    RECT m_rcParamDlg{-1, 0, 0, 0};
    RECT m_rcInstructionDlg{-1, 0, 0, 0};

    // Every level back to nothing chosen, depth 0; the line and the modes stay.
    void ResetLevels();
};

class EventEditorDialogs {
public:
    virtual ~EventEditorDialogs() = default;
    // The Instruction dialog, modal over the view, on the editor's wizard state: m_bInsert,
    // m_bComment and m_strLine are set by the editor; on IDOK m_strLine holds the accepted line
    // (an encoded call, or the comment's text without its "$"). Answers the dialog's result.
    virtual INT_PTR RunInstructionDialog(CEventEditor& editor) = 0;
    // The New Object dialog: leaves the chosen object type, or -1, in
    // m_nNewObjectType[m_nDepth]. Answers the dialog's result.
    virtual INT_PTR RunNewObjectDialog(CEventEditor& editor) = 0;
    // The Object Name dialog for a new object of the dialog: the name the author settles on
    // (the initial one when unchanged or cancelled).
    virtual std::string RunObjectNameDialog(CEventEditor& editor, DialogRecord& dialog,
                                            const std::string& initialName) = 0;
};
