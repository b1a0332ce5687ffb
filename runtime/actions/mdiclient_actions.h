// MdiClient actions (type 59): the MDI client window and the dialogs opened in it as MDI
// children. Without a window the actions do nothing and answer nothing.
#pragma once
#include "runtime/engine/action_dispatcher.h"

void MdiClient_Cascade(const ActionCall& call);         // 31
void MdiClient_CloseChild(const ActionCall& call);      // 32
void MdiClient_GetActiveChild(const ActionCall& call);  // 33
void MdiClient_GetBackColor(const ActionCall& call);    // 34
void MdiClient_IconArrange(const ActionCall& call);     // 35
void MdiClient_OpenChild(const ActionCall& call);       // 36
void MdiClient_RefreshMenu(const ActionCall& call);     // 37
void MdiClient_SetBackColor(const ActionCall& call);    // 38
void MdiClient_SetMenu(const ActionCall& call);         // 39
void MdiClient_Next(const ActionCall& call);            // 40
void MdiClient_Previous(const ActionCall& call);        // 41
