// Calls of dialog functions. Function slot i of a dialog is event i of its Functions object; a
// call evaluates its arguments in the caller's run, runs that event with them in a fresh run and
// answers the value the function returns.
#pragma once
#include "runtime/engine/action_dispatcher.h"

constexpr int MaxFunctionArguments = 32;

// Resolves the calls of the line, its own and nested, whose dialog and function names are
// literals, so that running them looks nothing up by name.
void PrepareFunctionCalls(const RuntimeEngine& engine, EventRecord::Prepared& line);

// Parameters: dialog name (empty: the calling dialog), function name, up to 32 arguments.
void CallFunction(const ActionCall& call);
// Parameters: the name a sub-application exports, then as many arguments as it declares.
void CallSubApplicationFunction(const ActionCall& call);
