// ProgressBar actions (type 63) of the bar's picture form: the colour of the unfilled part.
#pragma once
#include "runtime/engine/action_dispatcher.h"

void ProgressBar_SetBackColor(const ActionCall& call);  // 40
