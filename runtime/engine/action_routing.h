// Which handler answers each pair of object type and action number. The numbers are stored in
// every project's instructions: a number never moves to another handler.
#pragma once
#include "runtime/engine/action_dispatcher.h"

struct ActionRoute {
    int action = -1;
    ActionHandler handler = nullptr;  // null: nothing runs (a statement, or not built yet)
    int code = CodeContinue;          // what DispatchAction answers; for CodeIfTrue and
                                      // CodeLoopTrue the false code unless the result is "1"
};

// The route of type and action, or null where the type has no such action.
const ActionRoute* FindRoute(int type, int action);
