// The slot of a LocalNumberVar or LocalTextVar in the run frame: its position among the objects
// of its type in its dialog, counted from the first object after the built-in ones.
#pragma once
#include "runtime/engine/engine_records.h"

// -1 when the object is not among its dialog's objects.
int LocalVariableSlot(const DialogRecord& dialog, ObjectRecord& object);
