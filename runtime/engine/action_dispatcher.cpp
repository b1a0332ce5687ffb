#include "runtime/engine/action_dispatcher.h"

#include <cmath>

#include "runtime/engine/action_routing.h"
#include "runtime/engine/multibyte_text.h"
#include "runtime/engine/runtime_engine.h"
#include "runtime/engine/text_number.h"
#include "runtime/engine/text_scan.h"

void ActionCall::ReturnParameter() const
{
    PooledText storage(Texts());
    ParameterValue value;
    ReadValue(value, *storage);
    if (value.isNumber)
        ReturnNumber(value.number);
    else
        SetResult(value.text);
}

TextPool& ActionCall::Texts() const
{
    return engine.m_runStack.texts;
}

int DispatchAction(DialogRecord* dialog, ObjectRecord* object, int action,
                   ParameterString& parameters, RunFrame& frame)
{
    const ActionRoute* route = object ? FindRoute(object->m_type, action) : nullptr;
    return DispatchRoute(route, dialog, object, action, parameters, frame);
}

namespace {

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

enum class Comparison { Equal, NotEqual, Less, Greater, LessOrEqual, GreaterOrEqual, None };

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
    double a = 0, b = 0;
    int order;
    if (!KnownText(left) && !KnownText(right) && ComparableNumber(left, a) &&
        ComparableNumber(right, b)) {
        order = a < b ? -1 : a > b ? 1 : 0;
    } else {
        std::string_view l = SideText(left, leftText), r = SideText(right, rightText);
        // Texts are equal exactly when their bytes are: only an order needs the characters.
        if (comparison == Comparison::Equal || comparison == Comparison::NotEqual)
            order = l == r ? 0 : 1;
        else
            order = CompareText(l, r);
    }
    call.ReturnNumber(Holds(comparison, order) ? 1 : 0);
}
