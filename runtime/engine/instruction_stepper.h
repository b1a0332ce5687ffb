// The seam through which the authoring program's test run steps events one instruction at a
// time: its event runner hands every event and instruction to the stepper the engine holds.
#pragma once
#ifdef ZTX_AUTHORING

#include "runtime/engine/engine_records.h"
#include "runtime/engine/run_frame.h"

class CInstructionStepper {
public:
    virtual ~CInstructionStepper() = default;
    // Before the event's first instruction.
    virtual void EventStarts(DialogRecord& dialog, ObjectRecord& object, int event) = 0;
    // Runs one prepared line in place of ExecuteInstruction and gives its control code.
    virtual int Execute(DialogRecord& dialog, ObjectRecord& object, int event, int index,
                        RunFrame& frame) = 0;
    // After the event's last instruction, when the list ran to its end.
    virtual void EventEnds(ObjectRecord& object, int event) = 0;
};

#endif
