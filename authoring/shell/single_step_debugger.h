// The single-step debugger of a test run: in events marked for debugging, while stepping is on,
// the debug window names the event, each instruction runs and shows its result in double quotes
// before its display text, and the run waits for F11 (next instruction) or F12 (run freely
// until F12 is pressed in the debug window). It waits after each instruction, once, so that the
// window always shows what the instruction just answered.
#pragma once
#include <functional>

#include "runtime/engine/instruction_stepper.h"

class RuntimeEngine;

class CSingleStepDebugger : public CInstructionStepper {
public:
    enum class StepKey { Next, Stop };
    // waitForKey blocks until the author asks for the next step; by default the keyboard.
    explicit CSingleStepDebugger(RuntimeEngine& engine, std::function<StepKey()> waitForKey = {});

    void EventStarts(DialogRecord& dialog, ObjectRecord& object, int event) override;
    int Execute(DialogRecord& dialog, ObjectRecord& object, int event, int index,
                RunFrame& frame) override;
    void EventEnds(ObjectRecord& object, int event) override;

private:
    bool Steps(const ObjectRecord& object, int event) const;

    RuntimeEngine& engine_;
    std::function<StepKey()> waitForKey_;
};

// Installs the debugger on the engine for the scope of a test run.
class CSteppingScope {
public:
    explicit CSteppingScope(RuntimeEngine& engine);
    ~CSteppingScope();
    CSteppingScope(const CSteppingScope&) = delete;
    CSteppingScope& operator=(const CSteppingScope&) = delete;

private:
    RuntimeEngine& engine_;
    CSingleStepDebugger debugger_;
};
