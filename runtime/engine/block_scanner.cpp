/*
 * Finds the partner of a block statement by walking an event's prepared lines and counting the
 * nested blocks passed on the way. The Scan functions work on an event record, while the Find
 * functions first check dialog, object and event number and then hand over to them. The line at
 * from is itself examined, so a search for the partner of an If or a loop head starts on the line
 * after it, and one for a loop end's partner on the line before it. Nothing is stored between
 * calls.
 */
#include "runtime/engine/block_scanner.h"

#include "runtime/engine/event_runner.h"
#include "runtime/engine/object_type.h"

namespace {

constexpr int OpenAction = 0;    // If, loop head
constexpr int MiddleAction = 1;  // Else, loop end
constexpr int CloseAction = 2;   // End If

// The action of line index when its object has the type, else -1.
int ActionOfType(const EventRecord& event, int index, int type)
{
    // A line without an object must be caught before its type is read; the -1 it gives matches
    // none of the three actions.
    const EventRecord::Prepared& line = event.prepared[index];
    return line.object && line.object->m_type == type ? line.action : -1;
}

const EventRecord* EventOf(const ObjectRecord* object, int event)
{
    if (!object || event < 0 || event >= object->EventCount()) return nullptr;
    return &object->m_events[event];
}

}  // namespace

int ScanElseOrEndIf(const EventRecord& event, int from)
{
    int depth = 0;
    for (int k = from < 0 ? 0 : from; k < event.ExecutableCount(); ++k) {
        switch (ActionOfType(event, k, TypeIfBlock)) {
        case OpenAction:
            ++depth;
            break;
        case MiddleAction:
            if (depth == 0) return k;
            break;
        case CloseAction:
            if (depth == 0) return k;
            --depth;
            break;
        default:
            break;
        }
    }
    return -1;
}

int ScanLoopEnd(const EventRecord& event, int from)
{
    int depth = 0;
    for (int k = from < 0 ? 0 : from; k < event.ExecutableCount(); ++k) {
        int action = ActionOfType(event, k, TypeWhileBlock);
        if (action == OpenAction) ++depth;
        if (action != MiddleAction) continue;
        if (depth == 0) return k;
        --depth;
    }
    return -1;
}

int ScanLoopHead(const EventRecord& event, int from)
{
    int depth = 0;
    // A from beyond the last executable line starts at that last line; a negative one, or an event
    // without lines, skips the loop and gives -1.
    for (int k = from < event.ExecutableCount() ? from : event.ExecutableCount() - 1; k >= 0; --k) {
        int action = ActionOfType(event, k, TypeWhileBlock);
        // Walking upwards in the event, the roles are swapped: a loop end opens a nested loop and
        // a head closes it.
        if (action == MiddleAction) ++depth;
        if (action != OpenAction) continue;
        if (depth == 0) return k;
        --depth;
    }
    return -1;
}

int FindElseOrEndIf(const DialogRecord* dialog, const ObjectRecord* object, int event, int from)
{
    // The dialog merely has to exist; the lines come from the object alone.
    const EventRecord* record = dialog ? EventOf(object, event) : nullptr;
    return record ? ScanElseOrEndIf(*record, from) : -1;
}

int FindLoopEnd(const DialogRecord* dialog, const ObjectRecord* object, int event, int from)
{
    const EventRecord* record = dialog ? EventOf(object, event) : nullptr;
    return record ? ScanLoopEnd(*record, from) : -1;
}

int FindLoopHead(const DialogRecord* dialog, const ObjectRecord* object, int event, int from)
{
    const EventRecord* record = dialog ? EventOf(object, event) : nullptr;
    return record && from >= 0 ? ScanLoopHead(*record, from) : -1;
}
