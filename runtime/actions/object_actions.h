// Actions every object of types 3 and 12 to 73 answers: 0 and 1.
#pragma once
#include "runtime/engine/action_dispatcher.h"

void Object_GetId(const ActionCall& call);
void Object_GetName(const ActionCall& call);
