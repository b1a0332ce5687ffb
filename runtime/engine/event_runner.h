// Events as the interpreter runs them: every line is prepared once (its dialog and object found,
// its parameters cut out, the calls inside them resolved, the partner of each block statement
// found, a condition's comparison chosen), and RunEvent then executes the prepared lines with a
// frame of its own, following the ControlCodes of If, loops, break, continue, return and end
// application.
#pragma once
#include <string>

#include "runtime/engine/engine_records.h"
#include "runtime/engine/run_frame.h"

class RuntimeEngine;

// The number of lines (all) or of the lines that are not comments ("$" first).
int CountExecutableLines(const EventRecord& event, bool all);

// Resets the object's run state and prepares each of its events. The dialogs the lines name
// must all be loaded: ids that match nothing leave lines that do nothing.
void PrepareEvents(RuntimeEngine& engine, ObjectRecord& object);

// Appends the source's lines to the destination's and copies its flag; the destination must be
// prepared again before it runs.
bool CopyEventRecord(const EventRecord& source, EventRecord& destination);

// The partner of a block statement, scanning prepared lines from from (upwards, or downwards for
// the loop head), nested blocks skipped; -1 when there is none or the dialog or object is null.
int FindElseOrEndIf(const DialogRecord* dialog, const ObjectRecord* object, int event, int from);
int FindLoopEnd(const DialogRecord* dialog, const ObjectRecord* object, int event, int from);
int FindLoopHead(const DialogRecord* dialog, const ObjectRecord* object, int event, int from);

// Dispatches prepared line index of the event with frame; CodeContinue for anything missing.
// The line's result is written in full only when resultShown: the runner itself drops it.
int ExecuteInstruction(DialogRecord* dialog, ObjectRecord* object, int event, int index,
                       RunFrame& frame, bool resultShown = false);

// Runs one event of object (which belongs to dialog) with the caller's arguments and gives its
// result: the value of a return, else the empty text. Runs nest; one that would nest too deep
// is refused, every run under way stops, and a message says so once they have.
std::string RunEvent(RuntimeEngine& engine, DialogRecord* dialog, ObjectRecord* object, int event,
                     const CallerValue& caller);
// The same, leaving the result in result (whose storage it reuses).
void RunEvent(RuntimeEngine& engine, DialogRecord* dialog, ObjectRecord* object, int event,
              const CallerValue& caller, std::string& result);
// The same, leaving the result as the result of the run into, a returned number kept a number.
void RunEvent(RuntimeEngine& engine, DialogRecord* dialog, ObjectRecord* object, int event,
              const CallerValue& caller, RunFrame& into);
