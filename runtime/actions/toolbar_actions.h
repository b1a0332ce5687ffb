// Actions of Toolbar objects (type 71): its buttons, separators, tips and colour.
#pragma once
#include "runtime/engine/action_dispatcher.h"

// These handlers share one signature and hand back no return value. The trailing numbers run from
// 31 to 40 without a gap, following the alphabetical order of the names, so inserting a name in
// between would break that match.
void Toolbar_ActivateToolTips(const ActionCall& call);   // 31
void Toolbar_AddButton(const ActionCall& call);          // 32
void Toolbar_AddSeparator(const ActionCall& call);       // 33
void Toolbar_EnableAllButtons(const ActionCall& call);   // 34
void Toolbar_EnableButton(const ActionCall& call);       // 35
void Toolbar_GetBackColor(const ActionCall& call);       // 36
void Toolbar_GetButtonToolTip(const ActionCall& call);   // 37
void Toolbar_RemoveAllItems(const ActionCall& call);     // 38
void Toolbar_SetBackColor(const ActionCall& call);       // 39
void Toolbar_SetButtonToolTip(const ActionCall& call);   // 40
