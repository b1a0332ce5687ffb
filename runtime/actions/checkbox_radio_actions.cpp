/*
 * Reads and changes check states by sending button messages to the object's window, and keeps a
 * radio button's group number as the first entry of the object's m_numbers. Where there is a
 * parameter it is read before the window is tested.
 */
#include "runtime/actions/checkbox_radio_actions.h"

#include <windows.h>

#include "runtime/engine/control_layout.h"
#include "runtime/engine/text_number.h"

namespace {

int CheckOf(HWND window)
{
    return static_cast<int>(SendMessageA(window, BM_GETCHECK, 0, 0));
}

}  // namespace

void CheckBox_GetCheck(const ActionCall& call)
{
    HWND window = call.object.GetHwnd();
    call.SetResultInt(window ? CheckOf(window) : -1);
}

void CheckBox_SetCheck(const ActionCall& call)
{
    int state = call.ReadInt();
    HWND window = call.object.GetHwnd();
    // Asked before BM_SETCHECK goes out, so the result is the state being replaced.
    call.SetResultInt(window ? CheckOf(window) : -1);
    if (!window) return;
    // No toggle: anything but 1 and 2 unchecks.
    WPARAM check = state == 1 ? BST_CHECKED : state == 2 ? BST_INDETERMINATE : BST_UNCHECKED;
    SendMessageA(window, BM_SETCHECK, check, 0);
}

void RadioButton_Check(const ActionCall& call)
{
    int value = call.ReadInt();
    HWND window = call.object.GetHwnd();
    if (!window) return;
    // Checking goes through the group helper, which gets the dialog too; unchecking touches this
    // button alone.
    if (value == 1) CheckRadioInGroup(&call.dialog, &call.object);
    else SendMessageA(window, BM_SETCHECK, BST_UNCHECKED, 0);
}

void RadioButton_GetGroup(const ActionCall& call)
{
    if (!call.object.GetHwnd()) return;
    const std::vector<double>& numbers = call.object.m_numbers;
    call.SetResult(numbers.empty() ? "-1" : NumberToText(numbers[0]));
}

void RadioButton_GetCheck(const ActionCall& call)
{
    HWND window = call.object.GetHwnd();
    // Without a window the answer is 0, not CheckBox_GetCheck's -1.
    call.SetResultInt(window ? CheckOf(window) : 0);
}

void RadioButton_SetGroup(const ActionCall& call)
{
    int group = call.ReadInt();
    if (!call.object.GetHwnd()) return;
    std::vector<double>& numbers = call.object.m_numbers;
    // Makes entry 0 exist before it is written.
    if (numbers.empty()) numbers.push_back(-1);
    numbers[0] = group;
}
