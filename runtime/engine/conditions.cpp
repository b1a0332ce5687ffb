#include "runtime/engine/conditions.h"

#include <cmath>

#include "runtime/engine/multibyte_text.h"
#include "runtime/engine/parameter_reader.h"
#include "runtime/engine/runtime_engine.h"
#include "runtime/engine/text_number.h"

namespace {

using Comparison = PreparedCondition::Comparison;
using Shape = PreparedCondition::Shape;

// Whether the side compares as a number, which number is then left in number. A kept number's
// text is always plain unless it is not finite, and is "0" for a zero without a sign; a literal's
// is known from preparation; a text's number is read only when the text is written as one.
inline bool ComparableNumber(const ParameterValue& side, double& number)
{
    if (side.isNumber) {
        number = NumberAsRead(side.number);
        return std::isfinite(side.number) && (number != 0 || !std::signbit(number));
    }
    if (side.comparable != ParameterValue::ComparableUnknown) {
        number = side.number;
        return side.comparable == ParameterValue::ComparableYes;
    }
    if (!IsNumberSyntax(side.text)) return false;
    number = side.Number();
    return number != 0 || side.text == "0";
}

// The side's text; storage is taken from the pool only for a number, which is written there.
std::string_view SideText(const ParameterValue& side, LazyPooledText& storage)
{
    return side.isNumber ? side.Text(*storage) : side.text;
}

// A literal known to compare as text makes the comparison one of texts, whatever the other
// side holds: the other side's number is then not read at all.
bool KnownText(const ParameterValue& side)
{
    return !side.isNumber && side.comparable == ParameterValue::ComparableNo;
}

Comparison ComparisonOf(std::string_view name)
{
    if (name.size() == 1) {
        switch (name[0]) {
        case '=': return Comparison::Equal;
        case '<': return Comparison::Less;
        case '>': return Comparison::Greater;
        }
    } else if (name.size() == 2 && name[1] == '=') {
        switch (name[0]) {
        case '!': return Comparison::NotEqual;
        case '<': return Comparison::LessOrEqual;
        case '>': return Comparison::GreaterOrEqual;
        }
    }
    return Comparison::None;
}

// order: below 0, 0 or above 0 as left sorts before, equal to or after right.
bool Holds(Comparison comparison, int order)
{
    switch (comparison) {
    case Comparison::Equal: return order == 0;
    case Comparison::NotEqual: return order != 0;
    case Comparison::Less: return order < 0;
    case Comparison::Greater: return order > 0;
    case Comparison::LessOrEqual: return order <= 0;
    case Comparison::GreaterOrEqual: return order >= 0;
    case Comparison::None: break;
    }
    return false;
}

// Whether left and right, both read, stand in the comparison (which is not None).
bool Compare(Comparison comparison, const ParameterValue& left, const ParameterValue& right,
             LazyPooledText& leftText, LazyPooledText& rightText)
{
    double a = 0, b = 0;
    if (!KnownText(left) && !KnownText(right) && ComparableNumber(left, a) &&
        ComparableNumber(right, b))
        return Holds(comparison, a < b ? -1 : a > b ? 1 : 0);
    std::string_view l = SideText(left, leftText), r = SideText(right, rightText);
    // Texts are equal exactly when their bytes are: only an order needs the characters.
    if (comparison == Comparison::Equal) return l == r;
    if (comparison == Comparison::NotEqual) return l != r;
    return Holds(comparison, CompareText(l, r));
}

// Reads the operator, done with before the right side is read into the same storage. A literal
// of the line, as operators almost always are, is looked at in place.
Comparison ReadComparison(const ActionCall& call, LazyPooledText& storage)
{
    const PreparedParameter* parameter = nullptr;
    if (const PreparedOperand* literal = NextLiteral(call.parameters, parameter))
        return ComparisonOf(std::string_view(call.parameters.line->parameters)
                                .substr(literal->begin, literal->length));
    ParameterValue name;
    call.ReadValue(name, storage);
    return ComparisonOf(name.isNumber ? name.Text(*storage) : name.text);
}

// Compare with texts from the pool: the runner's way for any side it does not compare itself.
[[gnu::noinline]] bool CompareValues(Comparison comparison, const ParameterValue& left,
                                     const ParameterValue& right, TextPool& texts)
{
    LazyPooledText leftText(texts);
    LazyPooledText rightText(texts);
    return Compare(comparison, left, right, leftText, rightText);
}

// A side that is a literal of the line or a number of NumberVar Gets, as ReadLineParameter
// reads it but without running anything.
ParameterValue QuietValue(const EventRecord::Prepared& line, const PreparedParameter& side)
{
    if (side.lone == PreparedOperand::Literal)
        return LiteralValue(line, line.operands[side.firstOperand]);
    ParameterValue value;
    value.isNumber = true;
    value.number =
        side.ownNumber ? NumberVarNumber(*side.ownNumber) : OwnNumbersArithmetic(line, side);
    return value;
}

// A kept number that compares as itself: whole, written with all its digits, and not -0 (whose
// text "-0" compares as a text).
inline bool PlainNumber(double number)
{
    return IsSmallWhole(number) && (number != 0 || !std::signbit(number));
}

// A quiet side's number when it compares as that number, which most do; false when the side
// must be compared the general way.
inline bool QuietNumber(const EventRecord::Prepared& line, const PreparedParameter& side,
                        double& number)
{
    if (side.lone == PreparedOperand::Literal) {
        const PreparedOperand& literal = line.operands[side.firstOperand];
        number = literal.number;
        return literal.comparesAsNumber;
    }
    number = side.ownNumber ? NumberVarNumber(*side.ownNumber) : OwnNumbersArithmetic(line, side);
    return PlainNumber(number);
}

// The same for a quiet side read already.
inline bool ComparedNumber(const ParameterValue& quiet, double& number)
{
    number = quiet.number;
    return quiet.isNumber ? PlainNumber(number) : quiet.comparable == ParameterValue::ComparableYes;
}

inline bool Ordered(Comparison comparison, double a, double b)
{
    return Holds(comparison, a < b ? -1 : a > b ? 1 : 0);
}

// Both sides quiet: two numbers compared, or the general way.
bool QuietHolds(const EventRecord::Prepared& line, const PreparedCondition& condition,
                RunFrame& frame)
{
    const PreparedParameter& left = line.parameterList[0];
    const PreparedParameter& right = line.parameterList[2];
    double a, b;
    if (QuietNumber(line, left, a) && QuietNumber(line, right, b))
        return Ordered(condition.comparison, a, b);
    return CompareValues(condition.comparison, QuietValue(line, left), QuietValue(line, right),
                         frame.engine->m_runStack.texts);
}

// One side a lone call, the other quiet. The quiet side is read in its turn: before the call
// when it is on the left, as the call may change what it reads. The call's result is looked at
// in the frame, where no other call can overwrite it.
bool CallHolds(const EventRecord::Prepared& line, const PreparedCondition& condition,
               RunFrame& frame)
{
    const bool callLeft = condition.shape == Shape::CallLeft;
    const PreparedParameter& call = line.parameterList[callLeft ? 0 : 2];
    const PreparedParameter& quiet = line.parameterList[callLeft ? 2 : 0];
    ParameterValue quietValue;
    if (!callLeft) quietValue = QuietValue(line, quiet);
    ParameterValue result;  // the empty text when the call's dialog or object is missing
    if (RunLineCall(line, line.calls[static_cast<size_t>(call.lone)], frame)) {
        if (frame.resultIsNumber) {
            result.isNumber = true;
            result.number = frame.resultNumber;
        } else {
            result.text = frame.result;
        }
    }
    if (callLeft) quietValue = QuietValue(line, quiet);
    const Comparison comparison = condition.comparison;
    if (result.isNumber) {
        double other;
        if (PlainNumber(result.number) && ComparedNumber(quietValue, other))
            return callLeft ? Ordered(comparison, result.number, other)
                            : Ordered(comparison, other, result.number);
    } else if (KnownText(quietValue)) {
        // A text literal against a text: equal exactly when the bytes are.
        if (comparison == Comparison::Equal) return result.text == quietValue.text;
        if (comparison == Comparison::NotEqual) return result.text != quietValue.text;
    }
    TextPool& texts = frame.engine->m_runStack.texts;
    return callLeft ? CompareValues(comparison, result, quietValue, texts)
                    : CompareValues(comparison, quietValue, result, texts);
}

// The line's own parameter index, read as the handler would read it there.
void ReadLineParameter(const EventRecord::Prepared& line, uint32_t index, ParameterValue& value,
                       LazyPooledText& storage, RunFrame& frame)
{
    const uint32_t begin = line.parameterList[index].begin;
    ParameterString parameters(std::string_view(line.parameters).substr(begin));
    parameters.line = &line;
    parameters.next = index;
    parameters.end = line.ownParameterCount;
    ReadParameterValue(parameters, value, storage, frame);
}

// Any other condition: both sides read as the handler reads them.
bool GeneralHolds(const EventRecord::Prepared& line, const PreparedCondition& condition,
                  RunFrame& frame)
{
    TextPool& texts = frame.engine->m_runStack.texts;
    LazyPooledText leftText(texts);
    LazyPooledText rightText(texts);
    ParameterValue left, right;
    ReadLineParameter(line, 0, left, leftText, frame);
    ReadLineParameter(line, 2, right, rightText, frame);
    return Compare(condition.comparison, left, right, leftText, rightText);
}

bool IsQuiet(const PreparedParameter& side)
{
    return side.lone == PreparedOperand::Literal || side.ownNumber || side.ownNumbersOnly;
}

bool IsLoneCall(const PreparedParameter& side)
{
    return side.lone >= 0;
}

Shape ShapeOf(const PreparedParameter& left, const PreparedParameter& right)
{
    if (IsQuiet(left) && IsQuiet(right)) return Shape::Quiet;
    if (IsLoneCall(left) && IsQuiet(right)) return Shape::CallLeft;
    if (IsQuiet(left) && IsLoneCall(right)) return Shape::CallRight;
    return Shape::General;
}

}  // namespace

void TestCondition(const ActionCall& call)
{
    // Texts are kept only where a call hands one back: most conditions compare numbers.
    LazyPooledText leftText(call.Texts());
    LazyPooledText rightText(call.Texts());
    ParameterValue left, right;
    call.ReadValue(left, leftText);
    const Comparison comparison = ReadComparison(call, rightText);
    call.ReadValue(right, rightText);
    if (comparison == Comparison::None) return;
    call.ReturnNumber(Compare(comparison, left, right, leftText, rightText) ? 1 : 0);
}

PreparedCondition PrepareCondition(const EventRecord::Prepared& line)
{
    PreparedCondition condition;
    if (!line.dialog || !line.object || !line.route || line.route->handler != TestCondition ||
        line.ownParameterCount != 3)
        return condition;
    const PreparedParameter& name = line.parameterList[1];
    if (name.lone != PreparedOperand::Literal) return condition;
    const PreparedOperand& literal = line.operands[name.firstOperand];
    condition.comparison =
        ComparisonOf(std::string_view(line.parameters).substr(literal.begin, literal.length));
    condition.shape = ShapeOf(line.parameterList[0], line.parameterList[2]);
    return condition;
}

int RunCondition(const EventRecord::Prepared& line, RunFrame& frame)
{
    frame.ClearResult();  // as the dispatcher leaves it for a handler
    const PreparedCondition& condition = line.condition;
    bool holds;
    switch (condition.shape) {
    case Shape::Quiet: holds = QuietHolds(line, condition, frame); break;
    case Shape::CallLeft:
    case Shape::CallRight: holds = CallHolds(line, condition, frame); break;
    default: holds = GeneralHolds(line, condition, frame); break;
    }
    frame.SetResultNumber(holds ? 1 : 0);
    if (line.route->code == CodeIfTrue) return holds ? CodeIfTrue : CodeIfFalse;
    return holds ? CodeLoopTrue : CodeLoopFalse;
}
