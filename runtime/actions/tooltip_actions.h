// ToolTip actions (type 43): the tips of the dialog's controls, their texts, colours, delay,
// width and font.
#pragma once
#include "runtime/engine/action_dispatcher.h"

// Declares the handlers that work on a dialog's control tips, one function for each action number
// from 2 to 15. Each takes nothing but the ActionCall and returns nothing, so its parameters and
// any answer have to travel through that call object.
void ToolTip_Activate(const ActionCall& call);        // 2
void ToolTip_AddTool(const ActionCall& call);         // 3
void ToolTip_GetBackColor(const ActionCall& call);    // 4
void ToolTip_GetToolCount(const ActionCall& call);    // 5
void ToolTip_GetMaxTipWidth(const ActionCall& call);  // 6
void ToolTip_GetText(const ActionCall& call);         // 7
void ToolTip_GetTextColor(const ActionCall& call);    // 8
void ToolTip_RemoveTool(const ActionCall& call);      // 9
void ToolTip_SetBackColor(const ActionCall& call);    // 10
void ToolTip_SetDelayTime(const ActionCall& call);    // 11
void ToolTip_SetFont(const ActionCall& call);         // 12
void ToolTip_SetMaxTipWidth(const ActionCall& call);  // 13
void ToolTip_UpdateTipText(const ActionCall& call);   // 14
void ToolTip_SetTextColor(const ActionCall& call);    // 15
