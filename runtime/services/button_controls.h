// Standard controls that tell their dialog about their keys: a push button that reports key
// presses, releases and mouse moves, an edit box that reports Tab, and a group box. The reports
// are UM_CONTROL_INPUT messages sent to the parent window.
#pragma once
#include <windows.h>

#include "framework/controls.h"

// Reports every key-down (Tab of a tab stop as the Tab code), key-up and mouse move, then
// handles the message as any button does.
class CKeyButton : public CButtonControl {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// Reports Tab in a tab stop instead of handling it: always in a single-line edit, with Ctrl held
// in a multi-line one (plain Tab there types a tab character).
class CTabEdit : public CEditControl {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool swallowTabCharacter_ = false;
};

// Made with BS_GROUPBOX; nothing of its own.
class CGroupBox : public CButtonControl {};

// Sends UM_CONTROL_INPUT with the code and value to the control's parent; false when the
// control's window object went away meanwhile (the event it fired closed the dialog).
bool ReportControlInput(CWindow& control, int code, LPARAM value);
