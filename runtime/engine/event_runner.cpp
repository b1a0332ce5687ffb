#include "runtime/engine/event_runner.h"

#include <windows.h>

#include <algorithm>

#include "framework/message_box.h"
#include "runtime/engine/action_dispatcher.h"
#include "runtime/engine/conditions.h"
#include "runtime/engine/dialog_window.h"
#include "runtime/engine/instruction_stepper.h"
#include "runtime/engine/runtime_engine.h"
#include "runtime/engine/text_number.h"

namespace {

// Runs one prepared line; its result is written in full only when shown. Inline: the runner
// passes here for every instruction.
inline int RunLine(const EventRecord::Prepared& line, RunFrame& frame, bool resultShown)
{
    if (line.condition.comparison != PreparedCondition::Comparison::None)
        return RunCondition(line, frame);
    ParameterString parameters(line.parameters, &line);
    parameters.statement = !resultShown;
    return DispatchRoute(line.route, line.dialog, line.object, line.action, parameters, frame);
}

// While the dialog's events are suspended its window still gets one message per instruction,
// so it lays itself out and can be closed during a long event.
void PumpSuspendedDialog(DialogRecord& dialog)
{
    if (!dialog.m_eventsSuspended) return;
    HWND window = dialog.GetHwnd();
    if (!window || GetWindowLongPtrA(window, GWLP_WNDPROC) !=
                       reinterpret_cast<LONG_PTR>(&SuspendedDialogWndProc))
        return;
    MSG message;
    if (!PeekMessageA(&message, window, 0, 0, PM_REMOVE)) return;
    TranslateMessage(&message);
    DispatchMessageA(&message);
}

// Closes "MAIN" (its close event may refuse); true when the application ends.
bool EndApplication(RuntimeEngine& engine)
{
    DialogRecord* main = engine.FindDialogByName("MAIN");
    HWND window = main ? main->GetHwnd() : nullptr;
    if (!window || SendMessageA(window, WM_CLOSE, 0, 0) == -1) return false;
    engine.m_running = 0;
    return true;
}

// Runs the prepared lines of the event; true when a return ended the run (its value is then the
// frame's result). A statement without its partner ends the run.
bool RunLines(RuntimeEngine& engine, DialogRecord& dialog, ObjectRecord& object, int event,
              RunFrame& frame)
{
    const EventRecord& record = object.m_events[event];
    for (int i = 0; i < record.ExecutableCount(); ++i) {
#ifdef ZTX_AUTHORING
        int code = engine.Stepper ? engine.Stepper->Execute(dialog, object, event, i, frame)
                                  : ExecuteInstruction(&dialog, &object, event, i, frame);
#else
        int code = RunLine(record.prepared[static_cast<size_t>(i)], frame, false);
#endif
        if (engine.m_runStack.Stopping()) return false;
        PumpSuspendedDialog(dialog);
        int jump = record.prepared[i].jump;
        switch (code) {
        case CodeIfFalse:
        case CodeElse:
        case CodeLoopFalse:
        case CodeLoopBreak:
            if (jump < 0) return false;
            i = jump;  // on after the partner
            break;
        case CodeLoopEnd:
        case CodeLoopContinue:
            if (jump < 0) return false;
            i = jump - 1;  // on at the loop head, which tests again
            break;
        case CodeReturn:
            return true;
        case CodeEndApplication:
            if (EndApplication(engine)) return false;
            break;
        default:
            break;
        }
    }
#ifdef ZTX_AUTHORING
    if (engine.Stepper) engine.Stepper->EventEnds(object, event);
#endif
    return false;
}

// Once the outermost run has ended after a refusal.
void ReportStoppedRuns(RuntimeEngine& engine)
{
    DialogRecord* main = engine.FindDialogByName("MAIN");
    ShowMessageBox(main ? main->GetHwnd() : nullptr,
                   "The event was stopped: its calls nested too deep (more than " +
                       IntToText(RunStack::MaxRunDepth) +
                       " runs, or the stack ran short). A dialog function may be calling itself "
                       "without end.",
                   engine.AppName, MB_OK | MB_ICONERROR);
}

void SizeLocals(RunFrame& frame, const DialogRecord& dialog)
{
    frame.numbers.assign(static_cast<size_t>(std::max(dialog.m_localNumberCount, 0)), 0.0);
    frame.texts.resize(static_cast<size_t>(std::max(dialog.m_localTextCount, 0)));
    for (std::string& text : frame.texts) text.clear();
}

// Most dialogs have no local variables: their runs pass the frame's slots by.
inline void ResetLocals(RunFrame& frame, const DialogRecord& dialog)
{
    if (dialog.m_localNumberCount > 0 || dialog.m_localTextCount > 0 || !frame.numbers.empty() ||
        !frame.texts.empty())
        SizeLocals(frame, dialog);
}

}  // namespace

int ExecuteInstruction(DialogRecord* dialog, ObjectRecord* object, int event, int index,
                       RunFrame& frame, bool resultShown)
{
    if (!dialog || !object || event < 0 || event >= object->EventCount()) return CodeContinue;
    const EventRecord& record = object->m_events[event];
    if (index < 0 || index >= record.ExecutableCount()) return CodeContinue;
    return RunLine(record.prepared[index], frame, resultShown);
}

namespace {

// Runs the event; deliver receives the frame when a return ended the run.
template <typename Deliver>
void RunWithFrame(RuntimeEngine& engine, DialogRecord* dialog, ObjectRecord* object, int event,
                  const CallerValue& caller, Deliver deliver)
{
    if (!dialog || !object || event < 0 || event >= object->EventCount()) return;
    if (object->m_events[event].prepared.empty()) return;

    RunFrame* frame = engine.m_runStack.PushFrame(engine);
    if (frame) {
        frame->caller = &caller;
        ResetLocals(*frame, *dialog);
#ifdef ZTX_AUTHORING
        if (engine.Stepper) engine.Stepper->EventStarts(*dialog, *object, event);
#endif
        if (RunLines(engine, *dialog, *object, event, *frame)) deliver(*frame);
        engine.m_runStack.PopFrame();
    }
    if (engine.m_runStack.TakeRefusal()) ReportStoppedRuns(engine);
}

}  // namespace

void RunEvent(RuntimeEngine& engine, DialogRecord* dialog, ObjectRecord* object, int event,
              const CallerValue& caller, std::string& result)
{
    result.clear();
    RunWithFrame(engine, dialog, object, event, caller,
                 [&result](RunFrame& frame) { result.swap(frame.ResultText()); });
}

void RunEvent(RuntimeEngine& engine, DialogRecord* dialog, ObjectRecord* object, int event,
              const CallerValue& caller, RunFrame& into)
{
    into.ClearResult();
    RunWithFrame(engine, dialog, object, event, caller, [&into](RunFrame& frame) {
        if (frame.resultIsNumber)
            into.SetResultNumber(frame.resultNumber);
        else
            into.result.swap(frame.result);
    });
}

std::string RunEvent(RuntimeEngine& engine, DialogRecord* dialog, ObjectRecord* object, int event,
                     const CallerValue& caller)
{
    std::string result;
    RunEvent(engine, dialog, object, event, caller, result);
    return result;
}
