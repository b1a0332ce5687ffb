#include "runtime/engine/action_dispatcher.h"

#include "runtime/engine/action_routing.h"
#include "runtime/engine/multibyte_text.h"
#include "runtime/engine/runtime_engine.h"
#include "runtime/engine/text_number.h"
#include "runtime/engine/text_scan.h"

int ActionCall::ReadInt() const
{
    PooledText text(Texts());
    Read(*text);
    return TextToInt(*text);
}

double ActionCall::ReadNumber() const
{
    PooledText text(Texts());
    Read(*text);
    return TextToNumber(*text);
}

TextPool& ActionCall::Texts() const
{
    return engine.m_runStack.texts;
}

void ActionCall::SetResultInt(int value) const
{
    frame.result = IntToText(value);
}

void ActionCall::SetResultNumber(double value) const
{
    frame.result = NumberToText(value);
}

int DispatchAction(DialogRecord* dialog, ObjectRecord* object, int action,
                   ParameterString& parameters, RunFrame& frame)
{
    if (!dialog || !object) return CodeContinue;
    frame.result.clear();
    const ActionRoute* route = FindRoute(object->m_type, action);
    if (!route) return CodeContinue;
    if (route->handler)
        route->handler(ActionCall{*frame.engine, *dialog, *object, parameters, frame});
    switch (route->code) {
    case CodeIfTrue:
        return frame.result == "1" ? CodeIfTrue : CodeIfFalse;
    case CodeLoopTrue:
        return frame.result == "1" ? CodeLoopTrue : CodeLoopFalse;
    default:
        return route->code;
    }
}

namespace {

// An optional leading "-", then digits and at most one point in any order.
bool IsPlainNumber(const std::string& text)
{
    size_t i = text.empty() || text[0] != '-' ? 0 : 1;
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

// A side whose value is 0 must be the text "0" itself, so that 0.0, -0 and 00 compare as
// texts.
bool IsComparableNumber(const std::string& text, double value)
{
    return !text.empty() && IsPlainNumber(text) && (value != 0 || text == "0");
}

enum class Comparison { Equal, NotEqual, Less, Greater, LessOrEqual, GreaterOrEqual, None };

Comparison ComparisonOf(const std::string& name)
{
    struct Entry {
        const char* name;
        Comparison comparison;
    };
    static constexpr Entry operators[] = {
        {"=", Comparison::Equal},       {"!=", Comparison::NotEqual},
        {"<", Comparison::Less},        {">", Comparison::Greater},
        {"<=", Comparison::LessOrEqual}, {">=", Comparison::GreaterOrEqual},
    };
    for (const Entry& entry : operators)
        if (name == entry.name) return entry.comparison;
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

}  // namespace

void TestCondition(const ActionCall& call)
{
    PooledText left(call.Texts());
    PooledText name(call.Texts());
    PooledText right(call.Texts());
    call.Read(*left);
    call.Read(*name);
    call.Read(*right);

    Comparison comparison = ComparisonOf(*name);
    if (comparison == Comparison::None) return;
    double a = TextToNumber(*left);
    double b = TextToNumber(*right);
    int order;
    if (IsComparableNumber(*left, a) && IsComparableNumber(*right, b))
        order = a < b ? -1 : a > b ? 1 : 0;
    else
        order = CompareText(*left, *right);
    call.SetResult(Holds(comparison, order) ? "1" : "0");
}
