// The partners of block statements among an event's prepared lines. Only the object's type and
// the action count: If, Else and End If of any dialog's IfBlock, loop heads and ends of any
// WhileBlock; a line of no object is an ordinary line. Each answers -1 when there is no partner.
#pragma once
#include "runtime/engine/engine_records.h"

// The Else or End If that closes the block open at from (upwards).
int ScanElseOrEndIf(const EventRecord& event, int from);
// The loop end that closes the loop open at from (upwards).
int ScanLoopEnd(const EventRecord& event, int from);
// The head of the loop open at from (downwards).
int ScanLoopHead(const EventRecord& event, int from);
