#include "runtime/engine/dialog_functions.h"

#include <algorithm>

#include "runtime/engine/event_runner.h"
#include "runtime/engine/runtime_engine.h"

namespace {

constexpr int FunctionsSlot = 2;  // the dialog's Functions object: event i is function slot i
constexpr int CallFunctionAction = 0;

// An argument list lent by the engine for the duration of one call.
class CallArguments {
public:
    explicit CallArguments(RunStack& stack) : stack_(stack), value_(stack.PushArguments()) {}
    ~CallArguments() { stack_.PopArguments(); }
    CallArguments(const CallArguments&) = delete;
    CallArguments& operator=(const CallArguments&) = delete;

    // Reads up to limit parameters, stopping at the first that is missing. A number is passed
    // as a number, its text written only if the function asks for it.
    void Read(const ActionCall& call, int limit)
    {
        for (int k = 0; k < limit && !call.parameters.text.empty(); ++k) {
            auto i = static_cast<size_t>(k);
            value_.Reserve(i);
            std::string& text = value_.arguments[i];
            ParameterValue read;
            if (!call.ReadValue(read, text)) return;
            if (read.isNumber || (read.numberKnown && IsNumberText(read.text))) {
                value_.passed[i] = {read.number, CallerValue::Number};
            } else {
                value_.passed[i].form = CallerValue::Text;
                if (read.text.data() != text.data()) text.assign(read.text);
            }
            value_.count = k + 1;
        }
    }
    const CallerValue& Value() const { return value_; }

private:
    // True when text is what NumberToText writes for the number it reads as, so that passing
    // that number changes nothing: a whole number of at most 15 digits, no leading zero, no
    // sign but a minus, not "-0". Literals like 2 or -1 are such texts; 007, 2.0 or 1e3 are not.
    static bool IsNumberText(std::string_view text)
    {
        if (text == "0") return true;
        if (!text.empty() && text[0] == '-') text.remove_prefix(1);
        if (text.empty() || text.size() > 15 || text[0] == '0') return false;
        return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    }

    RunStack& stack_;
    CallerValue& value_;
};

// Where a call goes: the dialog (null when none) and the function slot in it (-1 when none).
struct FunctionTarget {
    DialogRecord* dialog = nullptr;
    int slot = -1;
};

int FindFunctionSlot(const DialogRecord& dialog, std::string_view name)
{
    for (size_t i = 0; i < dialog.m_functionNames.size(); ++i)
        if (dialog.m_functionNames[i] == name) return static_cast<int>(i);
    return -1;
}

// The function a call from caller names. An empty dialog name stands for the caller's own
// name, which is looked up like any other (a caller without a name is called itself): in a
// sub-application its own dialogs come first, so the name finds the caller, not a dialog of
// the program that has the same name.
FunctionTarget FindTarget(const RuntimeEngine& engine, const DialogRecord& caller,
                          std::string_view dialogName, std::string_view functionName)
{
    const ObjectRecord* self = caller.DialogObject();
    if (dialogName.empty() && self) dialogName = self->m_name;
    int targetId = dialogName.empty()
                       ? caller.m_id
                       : engine.FindDialogIdByName(std::string(dialogName), caller);
    FunctionTarget target;
    target.dialog = engine.FindDialog(targetId);
    if (target.dialog) target.slot = FindFunctionSlot(*target.dialog, functionName);
    return target;
}

// The literal text of the line's prepared parameter index; false when it is not one literal.
bool LiteralParameter(const EventRecord::Prepared& line, uint32_t index, std::string_view& text)
{
    if (index >= line.parameterList.size()) return false;
    const PreparedParameter& parameter = line.parameterList[index];
    if (parameter.operandCount != 1) return false;
    const PreparedOperand& operand = line.operands[parameter.firstOperand];
    if (operand.call != PreparedOperand::Literal) return false;
    text = std::string_view(line.parameters).substr(operand.begin, operand.length);
    return true;
}

// A call of the line from caller whose parameters start at firstParameter: resolved when both
// names are literals.
void PrepareFunctionCall(const RuntimeEngine& engine, EventRecord::Prepared& line,
                         const DialogRecord* caller, const ObjectRecord* object, int action,
                         uint32_t firstParameter, uint32_t parameterCount)
{
    if (!caller || !object || object->m_type != TypeFunctions || action != CallFunctionAction)
        return;
    std::string_view dialogName, functionName;
    if (parameterCount < 2 || !LiteralParameter(line, firstParameter, dialogName) ||
        !LiteralParameter(line, firstParameter + 1, functionName))
        return;
    FunctionTarget target = FindTarget(engine, *caller, dialogName, functionName);
    PreparedFunctionCall site;
    site.firstParameter = firstParameter;
    site.namesBegin = line.parameterList[firstParameter].begin;
    site.namesEnd = line.parameterList[firstParameter + 1].end;
    site.dialog = target.dialog;
    site.slot = target.slot;
    line.functionCalls.push_back(site);
}

// The call's target resolved when its line was prepared, its names passed over (literals:
// nothing to evaluate); false when the call was not resolved, its names still to be read.
bool TakePreparedTarget(const ActionCall& call, FunctionTarget& target)
{
    ParameterString& parameters = call.parameters;
    const EventRecord::Prepared* line = parameters.line;
    if (!line || parameters.next >= parameters.end) return false;
    for (const PreparedFunctionCall& site : line->functionCalls) {
        if (site.firstParameter != parameters.next ||
            parameters.text.data() != line->parameters.data() + site.namesBegin)
            continue;
        parameters.next += 2;
        parameters.text.remove_prefix(
            std::min<size_t>(site.namesEnd - site.namesBegin, parameters.text.size()));
        target.dialog = site.dialog;
        target.slot = site.slot;
        return true;
    }
    return false;
}

FunctionTarget ReadTarget(const ActionCall& call)
{
    PooledText dialogName(call.Texts());
    PooledText functionName(call.Texts());
    call.Read(*dialogName);
    call.Read(*functionName);
    return FindTarget(call.engine, call.dialog, *dialogName, *functionName);
}

void RunFunction(const ActionCall& call, DialogRecord& target, int slot,
                 const CallerValue& arguments)
{
    RunEvent(call.engine, &target, target.Slot(FunctionsSlot), slot, arguments, call.frame);
}

}  // namespace

void PrepareFunctionCalls(const RuntimeEngine& engine, EventRecord::Prepared& line)
{
    line.functionCalls.clear();
    PrepareFunctionCall(engine, line, line.dialog, line.object, line.action, 0,
                        line.ownParameterCount);
    for (const NestedCall& call : line.calls)
        PrepareFunctionCall(engine, line, call.dialog, call.object, call.action,
                            call.firstParameter, call.parameterCount);
}

void CallFunction(const ActionCall& call)
{
    FunctionTarget target;
    if (!TakePreparedTarget(call, target)) target = ReadTarget(call);
    if (!target.dialog || !target.dialog->GetHwnd()) return;  // closed: arguments stay unread

    CallArguments arguments(call.engine.m_runStack);
    arguments.Read(call, MaxFunctionArguments);
    if (target.slot >= 0) RunFunction(call, *target.dialog, target.slot, arguments.Value());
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
    // The target is a dialog of the sub-application that exports it, never one of the program
    // or of another sub-application that happens to have the same name.
    const int exporter = exportIndex < engine.ExportSubApplications.size()
                             ? engine.ExportSubApplications[exportIndex]
                             : 0;
    DialogRecord* dialog = engine.FindSubApplicationDialog(exporter, dialogName);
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
