// Object types and events by the names the catalogue gives them: the project file stores both
// by name, never by number, so reading it means finding them again.
#pragma once
#include <string>

class RuntimeEngine;
struct DialogRecord;
struct ObjectRecord;

// The type whose catalogue name equals name, case ignored; -3 when none.
int FindTypeByName(const RuntimeEngine& engine, const std::string& name);

// The event of the object that the name stands for: for the Functions object the first of the
// dialog's function names equal to it, then for every object the first of its type's event
// names. -1 when the name is empty or holds anything but ASCII letters, digits and "_"; -2 when
// the object does not exist; -3 when no name matches. Case matters.
int FindEventIndex(const RuntimeEngine& engine, int dialogId, int objectId,
                   const std::string& name);

// The name under which the project file stores event `event` of the object: the dialog's
// function name for the Functions object, the catalogue's event name otherwise; "" when there
// is none.
std::string EventFileName(const RuntimeEngine& engine, const DialogRecord& dialog,
                          const ObjectRecord& object, int event);
