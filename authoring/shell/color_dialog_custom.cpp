/*
 * Turns the colour dialog's outcome into a wizard answer at the editor's current depth. OK stores
 * the text of a call that computes the colour and the extra button stores "-1", and both count the
 * parameter; Cancel marks the level as given up. WindowProc handles the extra button and Cancel
 * ahead of the base class, while OK arrives through OnColorOK.
 */
#include "authoring/shell/color_dialog_custom.h"

#include <algorithm>

#include "authoring/eventeditor/event_editor.h"
#include "runtime/engine/instruction_codes.h"
#include "runtime/engine/text_number.h"

using namespace InstructionCodes;

namespace {

// The Application object has the same id in every dialog; its function 24 makes a colour.
constexpr int ApplicationObjectId = 5;
constexpr int RgbFunction = 24;

}  // namespace

// Red 255, green 128 and blue 0 follow ParamsStart in that order, each closed by ParamEnd, the
// last one too; CallEnd then closes the call.
std::string ColorCallText(int dialogId, COLORREF colour)
{
    std::string text = CallStart + IntToText(dialogId) + ObjectMark + IntToText(ApplicationObjectId) + ActionMark +
                       IntToText(RgbFunction) + ParamsStart;
    for (int part : {GetRValue(colour), GetGValue(colour), GetBValue(colour)}) text += IntToText(part) + ParamEnd;
    return text + CallEnd;
}

CColorDialogCustom::CColorDialogCustom(COLORREF initial, DWORD flags, CEventEditor& editor)
    : CColorDialogBox(initial, flags), m_editor(editor)
{
}

bool CColorDialogCustom::OnInitDialog()
{
    SetWindowTextA(GetHwnd(), m_strTitle.c_str());
    // Right of Cancel, as tall and as wide, whatever size the language gives the dialog.
    RECT cancel{};
    GetWindowRect(GetDlgItem(GetHwnd(), IDCANCEL), &cancel);
    // The rectangle comes in screen coordinates, but a child window is placed in its parent's
    // client coordinates; the count 2 converts both corners.
    MapWindowPoints(nullptr, GetHwnd(), reinterpret_cast<POINT*>(&cancel), 2);
    const int width = cancel.right - cancel.left;
    m_btnDefault = CreateWindowExA(0, "BUTTON", "-1", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                                   cancel.right + 5, cancel.top, width, cancel.bottom - cancel.top, GetHwnd(),
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(DefaultButtonId)), ModuleInstance(),
                                   nullptr);
    if (m_btnDefault) SendMessageA(m_btnDefault, WM_SETFONT, SendMessageA(GetHwnd(), WM_GETFONT, 0, 0), TRUE);
    return true;
}

void CColorDialogCustom::Complete(const std::string& value)
{
    InstructionWizardState& state = m_editor.m_wizard;
    const size_t d = static_cast<size_t>(std::clamp(state.m_nDepth, 0, WizardLevels - 1));
    state.m_strValue[d] = value;
    if (++state.m_nParam[d] == 1) state.m_strFirstValue[d] = value;
    state.m_bCallRequested[d] = 0;
}

bool CColorDialogCustom::OnColorOK()
{
    // After the "-1" button m_clrChosen is -2, so the OK which that button sends finds an answer
    // in place and does not store the colour over it.
    if (m_clrChosen == -1) {
        m_clrChosen = GetColor();
        Complete(ColorCallText(m_editor.m_nEventDialog, GetColor()));
    }
    return false;
}

void CColorDialogCustom::OnDefaultColor()
{
    Complete("-1");
    m_clrChosen = -2;
    // Closes through the dialog's own OK, so the system ends it as it ends any choice.
    SendMessageA(GetHwnd(), WM_COMMAND, IDOK, reinterpret_cast<LPARAM>(GetDlgItem(GetHwnd(), IDOK)));
}

void CColorDialogCustom::OnCancel()
{
    InstructionWizardState& state = m_editor.m_wizard;
    const size_t d = static_cast<size_t>(std::clamp(state.m_nDepth, 0, WizardLevels - 1));
    // Maps a count of 0 to -1 and of 2 to -3, so a cancelled level is negative even before its
    // first parameter and still tells the old count.
    state.m_nParam[d] = -state.m_nParam[d] - 1;
    state.m_bCallRequested[d] = 0;
    state.m_strValue[d].clear();
}

LRESULT CColorDialogCustom::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && wParam == DefaultButtonId) {
        OnDefaultColor();
        return 0;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL && HIWORD(wParam) == BN_CLICKED) OnCancel();
    return CColorDialogBox::WindowProc(message, wParam, lParam);
}
