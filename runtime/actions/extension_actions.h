// The Extension object's own actions: calls of its library's script functions by name, and
// the number of functions it offers.
#pragma once
#include "runtime/engine/action_dispatcher.h"

void Extension_CallFunction(const ActionCall& call);
void Extension_GetFunctionCount(const ActionCall& call);
