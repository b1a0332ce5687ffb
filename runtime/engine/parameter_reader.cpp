#include "runtime/engine/parameter_reader.h"

#include <algorithm>

#include "runtime/engine/action_dispatcher.h"
#include "runtime/engine/call_token.h"
#include "runtime/engine/instruction_codes.h"
#include "runtime/engine/runtime_engine.h"
#include "runtime/engine/text_number.h"
#include "runtime/engine/text_scan.h"

namespace {

using namespace InstructionCodes;

bool EndsOperand(char b)
{
    return b == ParamEnd || b == Add || b == Subtract || b == Multiply || b == Divide ||
           b == Concatenate;
}

// The call the line resolved at this very operand, or null (an operand of no prepared line,
// or one that is not exactly one call).
const NestedCall* FindResolvedCall(const EventRecord::Prepared* line, std::string_view operand)
{
    if (!line || line->calls.empty()) return nullptr;
    const char* base = line->parameters.data();
    if (operand.data() < base || operand.data() >= base + line->parameters.size()) return nullptr;
    auto begin = static_cast<uint32_t>(operand.data() - base);
    auto before = [](const NestedCall& call, uint32_t at) { return call.begin < at; };
    auto found = std::lower_bound(line->calls.begin(), line->calls.end(), begin, before);
    if (found == line->calls.end() || found->begin != begin) return nullptr;
    return found->end - found->begin == operand.size() ? &*found : nullptr;
}

// Runs the call that forms an operand; its result text ends up in text (the frame's result is
// left empty). A call of a missing dialog or object gives the empty text.
std::string_view EvaluateCall(std::string_view operand, const ParameterString& outer,
                              RunFrame& frame, std::string& text)
{
    DialogRecord* dialog;
    ObjectRecord* object;
    int action;
    ParameterString inner;
    inner.line = outer.line;
    if (const NestedCall* call = FindResolvedCall(outer.line, operand)) {
        dialog = call->dialog;
        object = call->object;
        action = call->action;
        std::string_view bytes = outer.line->parameters;
        inner.text = bytes.substr(call->parametersBegin,
                                  call->parametersEnd - call->parametersBegin);
    } else {
        CallTokenParts parts = SplitCallToken(operand);
        dialog = frame.engine->FindDialog(parts.dialogId);
        object = frame.engine->FindObject(dialog, parts.objectId);
        action = parts.action;
        inner.text = parts.parameters;
    }
    text.clear();
    if (!dialog || !object) return {};
    DispatchAction(dialog, object, action, inner, frame);
    text.swap(frame.result);  // the frame keeps the old buffer: no allocation in a steady loop
    frame.result.clear();
    return text;
}

// The fold of one parameter's operands into the output: terms of * and / joined by +, - and
// concatenation, left to right.
class ParameterFold {
public:
    explicit ParameterFold(std::string& output) : output_(output) {}

    // An operand and the operator (or parameter end) that closed it.
    void Take(std::string_view operand, char closing)
    {
        if (closing == Multiply || closing == Divide) {
            Extend(operand, true);
            pendingMultiply_ = closing;
            return;
        }
        // The number of a lone operand is needed only when + or - joins the term.
        Extend(operand, pendingAdd_ == Add || pendingAdd_ == Subtract);
        FoldTerm();
        pendingAdd_ = closing;
    }

private:
    void Extend(std::string_view operand, bool needNumber)
    {
        switch (pendingMultiply_) {
        case Multiply:
            termNumber_ *= TextToNumber(operand);
            termRaw_ = false;
            break;
        case Divide:
            termNumber_ /= TextToNumber(operand);  // IEEE: a division by 0 gives inf or nan
            termRaw_ = false;
            break;
        default:
            termText_ = operand;  // may lie in the call text: used before the next call
            if (needNumber) termNumber_ = TextToNumber(operand);
        }
    }

    void FoldTerm()
    {
        switch (pendingAdd_) {
        case Add:
            output_ = NumberToText(TextToNumber(output_) + termNumber_);
            break;
        case Subtract:
            output_ = NumberToText(TextToNumber(output_) - termNumber_);
            break;
        case Concatenate:
            if (termRaw_)
                output_.append(termText_);
            else
                output_ += NumberToText(termNumber_);
            break;
        default:
            if (termRaw_)
                output_.assign(termText_);
            else
                output_ = NumberToText(termNumber_);
        }
        termNumber_ = 0;
        termText_ = {};
        termRaw_ = true;
        pendingMultiply_ = 0;
    }

    std::string& output_;
    double termNumber_ = 0;
    std::string_view termText_;
    bool termRaw_ = true;
    char pendingMultiply_ = 0;
    char pendingAdd_ = 0;
};

}  // namespace

bool ReadParameter(ParameterString& parameters, std::string& value, RunFrame& frame)
{
    value.clear();
    std::string_view bytes = parameters.text;
    if (bytes.empty()) return false;

    PooledText callText(frame.engine->m_runStack.texts);
    ParameterFold fold(value);
    int depth = 0;
    bool hasCall = false;
    size_t operandStart = 0;
    for (size_t i = 0;; ++i) {
        // A parameter cut short without its end byte ends with the string.
        char b = i < bytes.size() ? bytes[i] : ParamEnd;
        if (i < bytes.size()) {
            if (b == CallStart) {
                ++depth;
                hasCall = true;
                continue;
            }
            if (b == CallEnd) {
                --depth;
                continue;
            }
            if (depth > 0 || !EndsOperand(b)) continue;
        }
        std::string_view operand = bytes.substr(operandStart, i - operandStart);
        if (hasCall) operand = EvaluateCall(operand, parameters, frame, *callText);
        fold.Take(operand, b);
        if (b == ParamEnd) {
            parameters.text.remove_prefix(std::min(i + 1, bytes.size()));
            return true;
        }
        operandStart = i + 1;
        hasCall = false;
    }
}
