// Conditions of If and loop heads: a left side, an operator and a right side, compared as numbers
// when both sides are numbers and as texts otherwise. The handler reads any condition; a line
// whose operator is a literal is prepared so that the event runner compares it without one.
#pragma once
#include "runtime/engine/action_dispatcher.h"
#include "runtime/engine/engine_records.h"
#include "runtime/engine/run_frame.h"

// The handler: reads left, operator and right and leaves "1", "0", or for an operator other
// than = != < > <= >= the empty text.
void TestCondition(const ActionCall& call);

// How the runner compares the prepared line (comparison None: the line runs its handler).
PreparedCondition PrepareCondition(const EventRecord::Prepared& line);

// Runs a line whose condition was prepared, as its handler and the dispatcher would: the same
// result, "1" or "0", and the code of the condition's route.
int RunCondition(const EventRecord::Prepared& line, RunFrame& frame);
