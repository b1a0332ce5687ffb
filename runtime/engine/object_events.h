// Firing an object's event from a window procedure: the event runs at once, nested in the
// message, and its result text comes back for the messages whose answer depends on it.
#pragma once
#include <cstdlib>
#include <string>

#include "runtime/engine/event_runner.h"
#include "runtime/engine/runtime_engine.h"

// Runs the event with the arguments; "" when the object has no such event.
inline std::string FireEvent(DialogRecord* dialog, ObjectRecord* object, int event,
                             const CallerValue& arguments = {})
{
    if (!dialog || !object || event < 0 || event >= object->EventCount()) return {};
    return RunEvent(theRunEngine, dialog, object, event, arguments);
}

// Event results that refuse what the message asked for (a close, a label edit, a drag) read
// as a number; an event without a return value reads as 0.
inline bool IsRefusal(const std::string& result)
{
    return std::atoi(result.c_str()) == -1;
}
