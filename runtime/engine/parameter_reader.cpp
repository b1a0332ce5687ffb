#include "runtime/engine/parameter_reader.h"

#include <algorithm>
#include <cmath>

#include "runtime/actions/numbervar_actions.h"
#include "runtime/engine/action_dispatcher.h"
#include "runtime/engine/action_routing.h"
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

ParameterValue TextValue(std::string_view text)
{
    ParameterValue value;
    value.text = text;
    return value;
}

ParameterValue NumberValue(double number)
{
    ParameterValue value;
    value.number = number;
    value.isNumber = true;
    return value;
}

std::string& StorageText(std::string& storage)
{
    return storage;
}
std::string& StorageText(LazyPooledText& storage)
{
    return *storage;
}

// Texts up to this length are copied out of a result: cheaper than swapping two strings.
constexpr size_t CopiedResultLength = 15;

// Takes the frame's result as value, which is empty: a number, or a text moved into storage
// (true then; a long text is swapped, the frame keeping the old buffer, so a steady loop
// allocates nothing). The result is left empty.
template <typename Storage>
bool TakeResult(RunFrame& frame, Storage& storage, ParameterValue& value)
{
    if (frame.resultIsNumber) {
        value.isNumber = true;
        value.number = frame.resultNumber;
        frame.ClearResult();
        return false;
    }
    std::string& text = StorageText(storage);
    if (frame.result.size() <= CopiedResultLength)
        text.assign(frame.result);
    else
        text.swap(frame.result);
    frame.ClearResult();
    value.text = text;
    return true;
}

// The frame's result as arithmetic reads it; the result is left empty.
double TakeResultNumber(RunFrame& frame)
{
    double number =
        frame.resultIsNumber ? NumberAsRead(frame.resultNumber) : TextToNumber(frame.result);
    frame.ClearResult();
    return number;
}

// Runs a call that forms an operand. Its result becomes operand: a number, or a text in
// scratch (true then); the frame's result is left empty. A missing dialog or object gives the
// empty text.
bool RunCall(const ActionRoute* route, DialogRecord* dialog, ObjectRecord* object, int action,
             ParameterString& inner, RunFrame& frame, std::string& scratch,
             ParameterValue& operand)
{
    operand = ParameterValue();
    if (!dialog || !object) return false;
    DispatchRoute(route, dialog, object, action, inner, frame);
    return TakeResult(frame, scratch, operand);
}

// A call written in operand bytes that preparation did not resolve: parsed and looked up now.
bool RunLooseCall(std::string_view bytes, const EventRecord::Prepared* line, RunFrame& frame,
                  std::string& scratch, ParameterValue& operand)
{
    CallTokenParts parts = SplitCallToken(bytes);
    DialogRecord* dialog = frame.engine->FindDialog(parts.dialogId);
    ObjectRecord* object = frame.engine->FindObject(dialog, parts.objectId);
    ParameterString inner(parts.parameters);
    inner.line = line;
    const ActionRoute* route = object ? FindRoute(object->m_type, parts.action) : nullptr;
    return RunCall(route, dialog, object, parts.action, inner, frame, scratch, operand);
}

// The fold of one parameter's operands into the output: terms of * and / joined by +, - and
// concatenation, left to right. Texts are written into storage only where concatenation or a
// call's passing result needs them there.
class ParameterFold {
public:
    ParameterFold(std::string& storage, std::string& scratch) : storage_(storage), scratch_(scratch)
    {
    }

    // An operand (its text in scratch when inScratch) and the operator, or parameter end, that
    // closed it.
    void Take(const ParameterValue& operand, bool inScratch, char closing)
    {
        if (closing == Multiply || closing == Divide) {
            Extend(operand, inScratch, true);
            pendingMultiply_ = closing;
            return;
        }
        // The number of a lone operand is needed only when + or - joins the term.
        Extend(operand, inScratch, pendingAdd_ == Add || pendingAdd_ == Subtract);
        FoldTerm();
        pendingAdd_ = closing;
    }

    const ParameterValue& Output() const { return output_; }

private:
    void Extend(const ParameterValue& operand, bool inScratch, bool needNumber)
    {
        switch (pendingMultiply_) {
        case Multiply:
            termNumber_ *= operand.Number();
            termRaw_ = false;
            break;
        case Divide:
            termNumber_ /= operand.Number();  // IEEE: a division by 0 gives inf or nan
            termRaw_ = false;
            break;
        default:
            first_ = operand;  // a text in scratch is used before the next call
            firstInScratch_ = inScratch;
            if (needNumber) termNumber_ = operand.Number();
        }
    }

    void FoldTerm()
    {
        switch (pendingAdd_) {
        case Add:
            output_ = NumberValue(output_.Number() + termNumber_);
            break;
        case Subtract:
            output_ = NumberValue(output_.Number() - termNumber_);
            break;
        case Concatenate:
            OutputToStorage();
            if (!termRaw_)
                AppendNumberText(storage_, termNumber_);
            else if (first_.isNumber)
                AppendNumberText(storage_, first_.number);
            else
                storage_.append(first_.text);
            output_ = TextValue(storage_);
            break;
        default:
            if (!termRaw_) {
                output_ = NumberValue(termNumber_);
            } else if (firstInScratch_) {
                storage_.swap(scratch_);  // the next call writes into scratch
                output_ = TextValue(storage_);
            } else {
                output_ = first_;
            }
        }
        termNumber_ = 0;
        termRaw_ = true;
        pendingMultiply_ = 0;
    }

    void OutputToStorage()
    {
        if (output_.isNumber) {
            storage_.clear();
            AppendNumberText(storage_, output_.number);
        } else if (output_.text.data() != storage_.data()) {
            storage_.assign(output_.text);
        }
    }

    std::string& storage_;
    std::string& scratch_;
    ParameterValue output_;
    ParameterValue first_;
    bool firstInScratch_ = false;
    double termNumber_ = 0;
    bool termRaw_ = true;
    char pendingMultiply_ = 0;
    char pendingAdd_ = 0;
};

// An operand of a parameter whose operands are all literals or resolved calls, as arithmetic
// reads it.
double OperandNumber(const EventRecord::Prepared& line, const PreparedOperand& operand,
                     RunFrame& frame)
{
    if (operand.call == PreparedOperand::Literal) return operand.number;
    if (operand.ownNumber) {  // as RunLineCall and TakeResultNumber would
        frame.ClearResult();
        return NumberAsRead(NumberVarNumber(*operand.ownNumber));
    }
    const NestedCall& call = line.calls[static_cast<size_t>(operand.call)];
    if (!RunLineCall(line, call, frame)) return 0;
    return TakeResultNumber(frame);
}

// An operand of arithmetic of literals and NumberVar Gets only.
double OwnOrLiteralNumber(const PreparedOperand& operand)
{
    return operand.ownNumber ? NumberAsRead(NumberVarNumber(*operand.ownNumber)) : operand.number;
}

// Operands joined by arithmetic only, each read by numberOf: computed as the fold computes it,
// without a text. Within a term * and / work on the operands' numbers; each sum so far is read
// back as its text would be before the next term joins it, and a lone first term is its
// operand's number. Gives the last sum.
template <typename NumberOf>
double FoldArithmetic(const PreparedOperand* operand, const PreparedOperand* last,
                      NumberOf numberOf)
{
    using namespace InstructionCodes;
    double sum = 0;       // the sum so far, as computed
    double sumRead = 0;   // and as the next term sees it
    char joining = 0;     // the + or - before the term; 0 for the first
    while (operand != last) {
        double term = numberOf(*operand);
        bool lone = true;
        while (operand->closing == Multiply || operand->closing == Divide) {
            const char op = operand->closing;
            ++operand;
            double factor = numberOf(*operand);
            term = op == Multiply ? term * factor : term / factor;  // IEEE: by 0 gives inf or nan
            lone = false;
        }
        if (joining == 0)
            sum = term;
        else
            sum = joining == Add ? sumRead + term : sumRead - term;
        const char closing = operand->closing;
        ++operand;
        if (operand == last) break;
        sumRead = joining == 0 && lone ? term : NumberAsRead(sum);
        joining = closing;
    }
    return sum;
}

// Arithmetic whose operands include calls that run handlers. Out of line: the registers a call
// costs are saved here only, not for arithmetic of Gets and literals.
[[gnu::noinline]] double FoldCallingArithmetic(const EventRecord::Prepared& line,
                                               const PreparedParameter& parameter,
                                               RunFrame& frame)
{
    const PreparedOperand* first = line.operands.data() + parameter.firstOperand;
    return FoldArithmetic(first, first + parameter.operandCount,
                          [&](const PreparedOperand& operand) {
                              return OperandNumber(line, operand, frame);
                          });
}

// A parameter of operands joined by arithmetic only, as a number.
void ReadArithmetic(const EventRecord::Prepared& line, const PreparedParameter& parameter,
                    ParameterValue& value, RunFrame& frame)
{
    if (!parameter.ownNumbersOnly) {
        value = NumberValue(FoldCallingArithmetic(line, parameter, frame));
        return;
    }
    value = NumberValue(OwnNumbersArithmetic(line, parameter));
    frame.ClearResult();  // as the Gets would have left it
}

// A parameter of operands joined by concatenation only: each operand's text appended in turn,
// a number written as its text.
void ReadConcatenation(const EventRecord::Prepared& line, const PreparedParameter& parameter,
                       ParameterValue& value, std::string& storage, RunFrame& frame)
{
    std::string_view bytes(line.parameters);
    const PreparedOperand* operand = line.operands.data() + parameter.firstOperand;
    const PreparedOperand* last = operand + parameter.operandCount;
    for (; operand != last; ++operand) {
        if (operand->call == PreparedOperand::Literal) {
            storage.append(bytes.substr(operand->begin, operand->length));
            continue;
        }
        if (!RunLineCall(line, line.calls[static_cast<size_t>(operand->call)], frame)) continue;
        if (frame.resultIsNumber)
            AppendNumberText(storage, frame.resultNumber);
        else
            storage.append(frame.result);
        frame.ClearResult();
    }
    value.text = storage;
}

// A parameter the line prepared: its operands are walked, literals come with their numbers and
// calls with their handlers. Kept out of line: most parameters are a lone operand, read without
// the fold's state.
[[gnu::noinline]] void ReadPrepared(ParameterString& parameters, const PreparedParameter& parameter,
                                    ParameterValue& value, std::string& storage, RunFrame& frame)
{
    const EventRecord::Prepared& line = *parameters.line;
    SkipParameter(parameters, parameter);
    switch (parameter.shape) {
    case PreparedParameter::Arithmetic:
        ReadArithmetic(line, parameter, value, frame);
        return;
    case PreparedParameter::Concatenation:
        ReadConcatenation(line, parameter, value, storage, frame);
        return;
    case PreparedParameter::Mixed:
        break;
    }
    std::string_view bytes(line.parameters);
    const PreparedOperand* operand = line.operands.data() + parameter.firstOperand;
    const PreparedOperand* last = operand + parameter.operandCount;

    PooledText scratch(frame.engine->m_runStack.texts);
    ParameterFold fold(storage, *scratch);
    for (; operand != last; ++operand) {
        ParameterValue item;
        bool inScratch = false;
        if (operand->call == PreparedOperand::Literal) {
            item = LiteralValue(line, *operand);
        } else if (operand->call == PreparedOperand::LooseCall) {
            inScratch = RunLooseCall(bytes.substr(operand->begin, operand->length), &line, frame,
                                     *scratch, item);
        } else if (RunLineCall(line, line.calls[static_cast<size_t>(operand->call)], frame)) {
            inScratch = TakeResult(frame, *scratch, item);
        }
        fold.Take(item, inScratch, operand->closing);
    }
    value = fold.Output();
}

// A parameter of no prepared line (or read out of step with it): walked byte by byte.
[[gnu::noinline]] void ReadBytes(ParameterString& parameters, ParameterValue& value, std::string& storage,
               RunFrame& frame)
{
    std::string_view bytes = parameters.text;
    PooledText scratch(frame.engine->m_runStack.texts);
    ParameterFold fold(storage, *scratch);
    for (size_t operandStart = 0;;) {
        bool hasCall = false;
        const size_t i = OperandEnd(bytes, operandStart, hasCall);
        // A parameter cut short without its end byte ends with the string.
        const char b = i < bytes.size() ? bytes[i] : ParamEnd;
        std::string_view operand = bytes.substr(operandStart, i - operandStart);
        ParameterValue item = TextValue(operand);
        bool inScratch = false;
        if (hasCall) inScratch = RunLooseCall(operand, parameters.line, frame, *scratch, item);
        fold.Take(item, inScratch, b);
        if (b == ParamEnd) {
            parameters.text.remove_prefix(std::min(i + 1, bytes.size()));
            value = fold.Output();
            return;
        }
        operandStart = i + 1;
    }
}

// Reads the parameter when the line joins its operands by arithmetic only, which writes no
// text; false, with nothing read, for any other.
bool ReadIfArithmetic(ParameterString& parameters, const PreparedParameter* parameter,
                      ParameterValue& value, RunFrame& frame)
{
    if (!parameter || parameter->shape != PreparedParameter::Arithmetic) return false;
    SkipParameter(parameters, *parameter);
    ReadArithmetic(*parameters.line, *parameter, value, frame);
    return true;
}

bool IsLoneCall(const PreparedParameter* parameter)
{
    return parameter && parameter->lone >= 0;
}

// Passes over the parameter, a lone call of the line, and runs it, leaving its result in the
// frame; false, with nothing run, when its dialog or object is missing (the empty text).
bool RunLoneCall(ParameterString& parameters, const PreparedParameter& parameter,
                 RunFrame& frame)
{
    SkipParameter(parameters, parameter);
    const EventRecord::Prepared& line = *parameters.line;
    return RunLineCall(line, line.calls[static_cast<size_t>(parameter.lone)], frame);
}

}  // namespace

bool RunLineCall(const EventRecord::Prepared& line, const NestedCall& call, RunFrame& frame)
{
    if (!call.dialog || !call.object) return false;
    if (call.getsOwnNumber) {  // as its handler would, which reads no parameter
        frame.SetResultNumber(NumberVarNumber(*call.object));
        return true;
    }
    ParameterString inner(std::string_view(line.parameters)
                              .substr(call.parametersBegin,
                                      call.parametersEnd - call.parametersBegin));
    inner.line = &line;
    inner.next = call.firstParameter;
    inner.end = call.firstParameter + call.parameterCount;
    DispatchRoute(call.route, call.dialog, call.object, call.action, inner, frame);
    return true;
}

double OwnNumbersArithmetic(const EventRecord::Prepared& line, const PreparedParameter& parameter)
{
    const PreparedOperand* first = line.operands.data() + parameter.firstOperand;
    return FoldArithmetic(first, first + parameter.operandCount, OwnOrLiteralNumber);
}

size_t OperandEnd(std::string_view bytes, size_t from, bool& hasCall)
{
    int depth = 0;
    for (size_t i = from; i < bytes.size(); ++i) {
        const char b = bytes[i];
        if (b == CallStart) {
            ++depth;
            hasCall = true;
        } else if (b == CallEnd) {
            --depth;
        } else if (depth <= 0 && EndsOperand(b)) {
            return i;
        }
    }
    return bytes.size();
}

bool IsNumberSyntax(std::string_view text)
{
    if (text.empty()) return false;
    size_t i = text[0] == '-' ? 1 : 0;
    int points = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c == '.') {
            if (++points > 1) return false;
        } else if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

double ReadComputedNumber(ParameterString& parameters, const PreparedParameter* parameter,
                          RunFrame& frame)
{
    if (IsLoneCall(parameter))
        return RunLoneCall(parameters, *parameter, frame) ? TakeResultNumber(frame) : 0;
    ParameterValue value;
    if (ReadIfArithmetic(parameters, parameter, value, frame)) return value.Number();
    PooledText storage(frame.engine->m_runStack.texts);
    ReadParameterValue(parameters, value, *storage, frame);
    return value.Number();
}

int ReadComputedInt(ParameterString& parameters, const PreparedParameter* parameter,
                    RunFrame& frame)
{
    if (IsLoneCall(parameter)) {
        if (!RunLoneCall(parameters, *parameter, frame)) return 0;
        ParameterValue value;
        value.isNumber = frame.resultIsNumber;
        value.number = frame.resultNumber;
        value.text = frame.result;
        int number = value.Int();
        frame.ClearResult();
        return number;
    }
    PooledText storage(frame.engine->m_runStack.texts);
    ParameterValue value;
    ReadParameterValue(parameters, value, *storage, frame);
    return value.Int();
}

int NumberTextAsInt(double number)
{
    std::string text;
    AppendNumberText(text, number);
    return TextToInt(text);
}

int ParameterValue::Int() const
{
    return isNumber ? NumberAsInt(number) : TextToInt(text);
}

std::string_view ParameterValue::NumberText(std::string& storage) const
{
    storage.clear();
    AppendNumberText(storage, number);
    return storage;
}

void ReadComputedValue(ParameterString& parameters, const PreparedParameter* parameter,
                       ParameterValue& value, std::string& storage, RunFrame& frame)
{
    if (!parameter)
        ReadBytes(parameters, value, storage, frame);
    else if (!IsLoneCall(parameter))
        ReadPrepared(parameters, *parameter, value, storage, frame);
    else if (RunLoneCall(parameters, *parameter, frame))
        TakeResult(frame, storage, value);
}

void ReadComputedValue(ParameterString& parameters, const PreparedParameter* parameter,
                       ParameterValue& value, LazyPooledText& storage, RunFrame& frame)
{
    if (IsLoneCall(parameter)) {
        if (RunLoneCall(parameters, *parameter, frame)) TakeResult(frame, storage, value);
        return;
    }
    if (ReadIfArithmetic(parameters, parameter, value, frame)) return;  // needs no text
    std::string& text = *storage;
    text.clear();
    ReadComputedValue(parameters, parameter, value, text, frame);
}

bool ReadParameter(ParameterString& parameters, std::string& value, RunFrame& frame)
{
    ParameterValue read;
    if (!ReadParameterValue(parameters, read, value, frame)) return false;
    if (read.isNumber) {
        value.clear();
        AppendNumberText(value, read.number);
    } else if (read.text.data() != value.data()) {
        value.assign(read.text);
    }
    return true;
}
