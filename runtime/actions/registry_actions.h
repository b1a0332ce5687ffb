// The Registry object: string values under one of the five predefined roots, named by its
// exact upper-case text ("HKEY_CURRENT_USER" ...). Any other root text makes an action do
// nothing. The object holds no state.
#pragma once
#include "runtime/engine/action_dispatcher.h"

void Registry_ReadString(const ActionCall& call);
void Registry_DeleteKey(const ActionCall& call);
void Registry_DeleteValue(const ActionCall& call);
void Registry_WriteValue(const ActionCall& call);
