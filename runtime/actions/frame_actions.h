// Frame actions (type 68): the panel's back colour.
#pragma once
#include "runtime/engine/action_dispatcher.h"

void Frame_GetBackColor(const ActionCall& call);  // 31
void Frame_SetBackColor(const ActionCall& call);  // 32
