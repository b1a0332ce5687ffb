// ListBox (type 58) and ComboBox (type 49) actions: adding, finding, reading and replacing
// items, the selection and the top item. The two controls answer the same requests through
// their own messages, so most handlers serve both with the same code.
#pragma once
#include "runtime/engine/action_dispatcher.h"

// Declares one handler for each action number, each with the same signature: the ActionCall comes
// in by const reference and nothing is returned, so an answer cannot come back as a return value.
// The trailing numbers run separately for each control. The two runs agree only from 31 to 37;
// after that 38 is ListBox_GetItemData but ComboBox_GetItemText, so a number means nothing without
// the control's type.
void ListBox_AddString(const ActionCall& call);        // 31
void ListBox_DeleteString(const ActionCall& call);     // 32
void ListBox_Dir(const ActionCall& call);              // 33
void ListBox_FindStringExact(const ActionCall& call);  // 34
void ListBox_GetCount(const ActionCall& call);         // 35
void ListBox_GetCurSel(const ActionCall& call);        // 36
void ListBox_GetTopIndex(const ActionCall& call);      // 37
void ListBox_GetItemData(const ActionCall& call);      // 38
void ListBox_GetSelCount(const ActionCall& call);      // 39
void ListBox_GetSelItem(const ActionCall& call);       // 40
void ListBox_GetItemText(const ActionCall& call);      // 41
void ListBox_InsertString(const ActionCall& call);     // 42
void ListBox_ResetContent(const ActionCall& call);     // 43
void ListBox_SetCurSel(const ActionCall& call);        // 44
void ListBox_SelectRange(const ActionCall& call);      // 45
void ListBox_SetTopIndex(const ActionCall& call);      // 46
void ListBox_SetItemData(const ActionCall& call);      // 47
void ListBox_SetItemText(const ActionCall& call);      // 48

// The combo box has no counterpart for GetItemData, SetItemData, GetSelCount, GetSelItem and
// SelectRange, so its numbers fall behind from 38 on and end at 43 instead of 48.
void ComboBox_AddString(const ActionCall& call);        // 31
void ComboBox_DeleteString(const ActionCall& call);     // 32
void ComboBox_Dir(const ActionCall& call);              // 33
void ComboBox_FindStringExact(const ActionCall& call);  // 34
void ComboBox_GetCount(const ActionCall& call);         // 35
void ComboBox_GetCurSel(const ActionCall& call);        // 36
void ComboBox_GetTopIndex(const ActionCall& call);      // 37
void ComboBox_GetItemText(const ActionCall& call);      // 38
void ComboBox_InsertString(const ActionCall& call);     // 39
void ComboBox_ResetContent(const ActionCall& call);     // 40
void ComboBox_SetCurSel(const ActionCall& call);        // 41
void ComboBox_SetTopIndex(const ActionCall& call);      // 42
void ComboBox_SetItemText(const ActionCall& call);      // 43
