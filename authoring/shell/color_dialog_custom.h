// The colour dialog of the instruction wizard: a chosen colour becomes a call that computes it
// at run time from red, green and blue; the extra button "-1" gives the default colour. Writes
// its answer into the event editor's InstructionWizardState at the current level, as the
// parameter dialogs do.
#pragma once
#include <windows.h>

#include <string>

#include "framework/common_dialogs.h"

class CEventEditor;

class CColorDialogCustom : public CColorDialogBox {
public:
    CColorDialogCustom(COLORREF initial, DWORD flags, CEventEditor& editor);

    std::string m_strTitle;
    // Chosen: -1 none yet, -2 the "-1" button, otherwise the colour.
    long long m_clrChosen = -1;

    static constexpr int DefaultButtonId = 666;

protected:
    bool OnInitDialog() override;
    bool OnColorOK() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void OnDefaultColor();
    void OnCancel();
    // The parameter is given: it counts, and its value is stored at the current level.
    void Complete(const std::string& value);

    CEventEditor& m_editor;
    HWND m_btnDefault = nullptr;  // a child of the dialog, destroyed with it
};

// The parameter value of a chosen colour: a call of the dialog's Application object that
// computes it.
std::string ColorCallText(int dialogId, COLORREF colour);
