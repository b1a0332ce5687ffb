#include "authoring/shell/single_step_debugger.h"

#include <windows.h>
#include <mmsystem.h>

#include "authoring/project/instruction_text.h"
#include "runtime/engine/event_runner.h"
#include "runtime/engine/debug_window.h"
#include "runtime/engine/instruction_codes.h"
#include "runtime/engine/runtime_engine.h"
#include "runtime/engine/text_number.h"

namespace {

constexpr int FunctionsType = 2;
constexpr DWORD KeyPollMs = 5;
constexpr DWORD KeyRepeatGuardMs = 250;  // one key press runs one instruction, not one per poll

bool KeyDown(int key)
{
    return (GetAsyncKeyState(key) & 0x8000) != 0;
}

// A key pressed while a step waits is the debugger's, taken from the queue: the F12 that stops
// stepping must not reach the debug window afterwards, where it would switch stepping on again.
// Keys may show in the queue before the key state has them, or the other way round.
int TakeQueuedStepKey()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE))
        if (message.message == WM_KEYDOWN && (message.wParam == VK_F11 || message.wParam == VK_F12))
            return static_cast<int>(message.wParam);
    return 0;
}

// Nothing else of the test application or of the debug window is served meanwhile: the step
// holds the run where it stands.
CSingleStepDebugger::StepKey WaitForStepKey()
{
    for (;;) {
        const int queued = TakeQueuedStepKey();
        if (queued == VK_F12 || KeyDown(VK_F12)) return CSingleStepDebugger::StepKey::Stop;
        if (queued == VK_F11 || KeyDown(VK_F11)) return CSingleStepDebugger::StepKey::Next;
        Sleep(KeyPollMs);
    }
}

void WaitAfterKey()
{
    const DWORD start = timeGetTime();
    while (timeGetTime() - start < KeyRepeatGuardMs) {
        TakeQueuedStepKey();
        Sleep(KeyPollMs);
    }
}

std::string EventName(const RuntimeEngine& engine, const DialogRecord& dialog,
                      const ObjectRecord& object, int event)
{
    if (object.m_type == FunctionsType) {
        const auto& names = dialog.m_functionNames;
        return event >= 0 && event < static_cast<int>(names.size()) ? names[event] : "";
    }
    if (object.m_type < 0 || object.m_type >= ObjectTypeCount) return "";
    const auto& names = engine.Catalogue.EventNames[object.m_type];
    return event >= 0 && event < static_cast<int>(names.size()) ? names[event] : "";
}

// The line as the author wrote it, rebuilt from its prepared parts.
std::string CallTokenOf(const EventRecord::Prepared& line)
{
    using namespace InstructionCodes;
    std::string token(1, CallStart);
    token += IntToText(line.dialog ? line.dialog->m_id : -1);
    token += ObjectMark;
    token += IntToText(line.object ? line.object->m_id : -1);
    token += ActionMark;
    token += IntToText(line.action);
    token += ParamsStart;
    token += line.parameters;
    token += CallEnd;
    return token;
}

}  // namespace

CSingleStepDebugger::CSingleStepDebugger(RuntimeEngine& engine, std::function<StepKey()> waitForKey)
    : engine_(engine), waitForKey_(waitForKey ? std::move(waitForKey) : WaitForStepKey)
{
}

bool CSingleStepDebugger::Steps(const ObjectRecord& object, int event) const
{
    return engine_.DebuggerActive && engine_.DebugWindow && event >= 0 &&
           event < object.EventCount() && object.m_events[event].debugFlag;
}

void CSingleStepDebugger::EventStarts(DialogRecord& dialog, ObjectRecord& object, int event)
{
    if (!engine_.DebuggerActive || event < 0 || event >= object.EventCount() ||
        !object.m_events[event].debugFlag)
        return;
    const ObjectRecord* dialogObject = dialog.DialogObject();
    engine_.DebugEventText = (dialogObject ? dialogObject->m_name : std::string()) + " : " +
                             object.m_name + " : " + EventName(engine_, dialog, object, event);
}

int CSingleStepDebugger::Execute(DialogRecord& dialog, ObjectRecord& object, int event, int index,
                                 RunFrame& frame)
{
    if (!Steps(object, event)) return ExecuteInstruction(&dialog, &object, event, index, frame);
    if (index < 0 || index >= object.m_events[event].ExecutableCount()) return CodeContinue;
    const EventRecord::Prepared& line = object.m_events[event].prepared[index];

    engine_.DebugInstructionText = engine_.DebugTexts.running;
    RedrawDebugStatus();
    std::string shown = "\" = ";
    FormatInstruction(engine_, CallTokenOf(line), shown);
    engine_.DebugInstructionText = std::move(shown);

    const int code = ExecuteInstruction(&dialog, &object, event, index, frame, true);

    // The window may have gone with the application during the instruction.
    if (!Steps(object, event)) return code;
    engine_.DebugInstructionText.insert(0, "\"" + frame.ResultText());
    RedrawDebugStatus();
    if (waitForKey_() == StepKey::Stop) {
        engine_.DebugEventText.clear();
        engine_.DebugInstructionText.clear();
        engine_.DebuggerActive = 0;
        RedrawDebugStatus();
    }
    WaitAfterKey();
    return code;
}

void CSingleStepDebugger::EventEnds(ObjectRecord& object, int event)
{
    if (!Steps(object, event)) return;
    engine_.DebugEventText.clear();
    engine_.DebugInstructionText.clear();
    RedrawDebugStatus();
}

CSteppingScope::CSteppingScope(RuntimeEngine& engine) : engine_(engine), debugger_(engine)
{
    engine_.Stepper = &debugger_;
}

CSteppingScope::~CSteppingScope()
{
    engine_.Stepper = nullptr;
}
