#include "runtime/engine/dialog_functions.h"

#include <algorithm>

#include "runtime/engine/event_runner.h"
#include "runtime/engine/runtime_engine.h"
#include "runtime/engine/text_number.h"

namespace {

constexpr int FunctionsSlot = 2;  // the dialog's Functions object: event i is function slot i

// An argument list lent by the engine for the duration of one call.
class CallArguments {
public:
    explicit CallArguments(RunStack& stack) : stack_(stack), value_(stack.PushArguments()) {}
    ~CallArguments() { stack_.PopArguments(); }
    CallArguments(const CallArguments&) = delete;
    CallArguments& operator=(const CallArguments&) = delete;

    // Reads up to limit parameters, stopping at the first that is missing. A number is passed
    // with its text, so that the function reads it without parsing that text again.
    void Read(const ActionCall& call, int limit)
    {
        for (int k = 0; k < limit; ++k) {
            auto i = static_cast<size_t>(k);
            if (i == value_.arguments.size()) {
                value_.arguments.emplace_back();
                value_.numbers.push_back(0);
                value_.hasNumber.push_back(0);
            }
            std::string& text = value_.arguments[i];
            ParameterValue read;
            if (!call.ReadValue(read, text)) return;
            value_.hasNumber[i] = read.isNumber;
            if (read.isNumber) {
                value_.numbers[i] = read.number;
                AppendNumberText(text, read.number);
            } else if (read.text.data() != text.data()) {
                text.assign(read.text);
            }
            value_.count = k + 1;
        }
    }
    const CallerValue& Value() const { return value_; }

private:
    RunStack& stack_;
    CallerValue& value_;
};

int FindFunctionSlot(const DialogRecord& dialog, const std::string& name)
{
    for (size_t i = 0; i < dialog.m_functionNames.size(); ++i)
        if (dialog.m_functionNames[i] == name) return static_cast<int>(i);
    return -1;
}

void RunFunction(const ActionCall& call, DialogRecord& target, int slot,
                 const CallerValue& arguments)
{
    RunEvent(call.engine, &target, target.Slot(FunctionsSlot), slot, arguments, call.frame);
}

}  // namespace

void CallFunction(const ActionCall& call)
{
    PooledText dialogName(call.Texts());
    PooledText functionName(call.Texts());
    call.Read(*dialogName);
    call.Read(*functionName);

    const ObjectRecord* self = call.dialog.DialogObject();
    if (dialogName->empty() && self) *dialogName = self->m_name;
    int targetId =
        dialogName->empty() ? call.dialog.m_id : call.engine.FindDialogIdByName(*dialogName);
    DialogRecord* target = call.engine.FindDialog(targetId);
    if (!target || !target->GetHwnd()) return;  // a closed dialog: its arguments stay unread

    CallArguments arguments(call.engine.m_runStack);
    arguments.Read(call, MaxFunctionArguments);
    int slot = FindFunctionSlot(*target, *functionName);
    if (slot >= 0) RunFunction(call, *target, slot, arguments.Value());
}

void CallSubApplicationFunction(const ActionCall& call)
{
    PooledText exportName(call.Texts());
    call.Read(*exportName);

    const RuntimeEngine& engine = call.engine;
    const std::vector<std::string>& names = engine.ExportNames;
    size_t exportIndex = std::find(names.begin(), names.end(), *exportName) - names.begin();
    if (exportIndex >= names.size() || exportIndex >= engine.ExportTargets.size()) return;

    const std::string& target = engine.ExportTargets[exportIndex];
    size_t colon = target.find(':');
    std::string dialogName = colon == std::string::npos ? std::string() : target.substr(0, colon);
    std::string functionName = colon == std::string::npos ? target : target.substr(colon + 1);
    DialogRecord* dialog = engine.FindDialogByName(dialogName);
    if (!dialog || !dialog->GetHwnd()) return;
    int slot = FindFunctionSlot(*dialog, functionName);
    if (slot < 0) return;

    int declared = exportIndex < engine.ExportParameters.size()
                       ? static_cast<int>(engine.ExportParameters[exportIndex].size())
                       : 0;
    CallArguments arguments(call.engine.m_runStack);
    arguments.Read(call, declared);
    RunFunction(call, *dialog, slot, arguments.Value());
}
