// Which handler answers each pair of object type and action number. The numbers are stored in
// every project's instructions: a number never moves to another handler.
#pragma once
#include "runtime/engine/action_dispatcher.h"

// The route of type and action, or null where the type has no such action.
const ActionRoute* FindRoute(int type, int action);
