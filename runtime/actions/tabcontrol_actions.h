// TabControl actions (type 69): tabs, their texts and images, and the selected tab.
#pragma once
#include "runtime/engine/action_dispatcher.h"

// The index it answers can be passed as the image of TabControl_InsertItem.
void TabControl_AddImage(const ActionCall& call);         // 31
void TabControl_DeleteItem(const ActionCall& call);       // 32
void TabControl_GetCurSel(const ActionCall& call);        // 33
void TabControl_GetItemText(const ActionCall& call);      // 34
void TabControl_InsertItem(const ActionCall& call);       // 35
void TabControl_DeleteAllItems(const ActionCall& call);   // 36
// The next TabControl_AddImage starts a new list, so the image size is chosen afresh and indexes
// begin at 0 again.
void TabControl_RemoveImageList(const ActionCall& call);  // 37
void TabControl_SetCurSel(const ActionCall& call);        // 38
void TabControl_SetMinTabWidth(const ActionCall& call);   // 39
void TabControl_SetItemText(const ActionCall& call);      // 40
