// The one reader of instruction parameters. A parameter is evaluated in one left-to-right pass
// over its operands: nested calls run through the dispatcher and their results become operands,
// * and / bind tighter than +, - and concatenation, operators of one level group from the left.
// Values are texts: a parameter of a single operand keeps its text, arithmetic writes its result
// with NumberToText. A number is kept as a number until its text is asked for, and what it then
// reads as in arithmetic is the number its text reads back as, so no result differs from the
// text's.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "runtime/engine/engine_records.h"
#include "runtime/engine/run_frame.h"
#include "runtime/engine/text_number.h"
#include "runtime/engine/text_scan.h"

// The parameters of an instruction not read yet. It looks at the prepared line's bytes, so
// reading a parameter copies nothing and never changes the prepared line; the line also lends
// its parameters, cut into operands and with their calls resolved once when it was prepared.
struct ParameterString {
    std::string_view text;
    const EventRecord::Prepared* line = nullptr;  // null for parameters of no prepared line
    uint32_t next = 0;  // the line's prepared parameters that text begins with
    uint32_t end = 0;
    // The parameters of a line run as a statement: its result is dropped by the next line.
    bool statement = false;

    ParameterString() = default;
    ParameterString(std::string_view bytes, const EventRecord::Prepared* owner = nullptr)
        : text(bytes), line(owner)
    {
        // The line's own parameters, when these are its bytes.
        if (owner && bytes.data() == owner->parameters.data()) end = owner->ownParameterCount;
    }
};

// One evaluated parameter: a text, or a number whose text is NumberToText's.
struct ParameterValue {
    std::string_view text;  // unless isNumber: in the storage given to the reader, or the line
    double number = 0;      // isNumber: the value; otherwise the text's number, when known
    bool isNumber = false;
    bool numberKnown = false;
    // Whether the text compares as a number (ComparesAsNumber), when known already.
    enum : char { ComparableUnknown, ComparableYes, ComparableNo } comparable = ComparableUnknown;

    // As arithmetic reads it (atof of its text).
    double Number() const
    {
        if (isNumber) return NumberAsRead(number);
        return numberKnown ? number : TextToNumber(text);
    }
    // As atoi reads its text.
    int Int() const;
    // Its text; a number is written into storage.
    std::string_view Text(std::string& storage) const
    {
        return isNumber ? NumberText(storage) : text;
    }

private:
    std::string_view NumberText(std::string& storage) const;
};

// Empties value, then evaluates the first parameter into it and removes that parameter and its
// end byte from the front. False, with nothing changed, when no parameter is left. Nested calls
// run with frame, so they see the run's local variables and arguments; value must therefore not
// be the frame's result.
bool ReadParameter(ParameterString& parameters, std::string& value, RunFrame& frame);

// The line's parameter that the reader stands at, or null when it is not in step with a
// prepared line.
inline const PreparedParameter* InStep(const ParameterString& parameters)
{
    if (parameters.next >= parameters.end) return nullptr;  // end is 0 without a line
    const EventRecord::Prepared& line = *parameters.line;
    const PreparedParameter& parameter = line.parameterList[parameters.next];
    return parameters.text.data() == line.parameters.data() + parameter.begin ? &parameter
                                                                                : nullptr;
}

inline void SkipParameter(ParameterString& parameters, const PreparedParameter& parameter)
{
    ++parameters.next;
    parameters.text.remove_prefix(
        std::min<size_t>(parameter.end - parameter.begin, parameters.text.size()));
}

// The line's literal when the next parameter is a lone literal of it, which is then passed
// over; otherwise null, with nothing read. parameter is left at the line's parameter the reader
// stands at (null when it is not in step with a prepared line).
inline const PreparedOperand* NextLiteral(ParameterString& parameters,
                                          const PreparedParameter*& parameter)
{
    parameter = InStep(parameters);
    if (!parameter || parameter->lone != PreparedOperand::Literal) return nullptr;
    SkipParameter(parameters, *parameter);
    return &parameters.line->operands[parameter->firstOperand];
}

// The NumberVar when the next parameter (parameter, as NextLiteral leaves it) is a lone Get of
// one, which is then passed over and the frame's result emptied, as running the call would leave
// it; otherwise null, with nothing read.
inline const ObjectRecord* NextOwnNumber(ParameterString& parameters,
                                         const PreparedParameter* parameter, RunFrame& frame)
{
    if (!parameter || !parameter->ownNumber) return nullptr;
    SkipParameter(parameters, *parameter);
    frame.ClearResult();
    return parameter->ownNumber;
}

// As atoi reads the number's text: a whole number in the int range is written as its digits,
// which read back as itself; any other is written and read.
[[gnu::cold]] int NumberTextAsInt(double number);
inline int NumberAsInt(double number)
{
    if (std::fabs(number) < 2147483648.0 && IsSmallWhole(number)) return static_cast<int>(number);
    return NumberTextAsInt(number);
}

// A literal of the line as a value: its bytes, with what preparation read of them.
inline ParameterValue LiteralValue(const EventRecord::Prepared& line,
                                   const PreparedOperand& literal)
{
    ParameterValue value;
    value.text = std::string_view(line.parameters).substr(literal.begin, literal.length);
    value.number = literal.number;
    value.numberKnown = true;
    value.comparable =
        literal.comparesAsNumber ? ParameterValue::ComparableYes : ParameterValue::ComparableNo;
    return value;
}

// ReadParameterValue's other half, out of line: any parameter but a lone literal of the
// prepared line (parameter as NextLiteral leaves it).
void ReadComputedValue(ParameterString& parameters, const PreparedParameter* parameter,
                       ParameterValue& value, std::string& storage, RunFrame& frame);
void ReadComputedValue(ParameterString& parameters, const PreparedParameter* parameter,
                       ParameterValue& value, LazyPooledText& storage, RunFrame& frame);

// The same, keeping a number a number. The value's text lies in storage or in the line, and
// stays valid until either changes. storage is a text, emptied first, or a LazyPooledText, taken
// only where a text has to be kept (a literal, or a call that hands back a number, needs none).
// Inline: a literal, the most common parameter, is read without a call.
template <typename Storage>
inline bool ReadParameterValue(ParameterString& parameters, ParameterValue& value, Storage& storage,
                        RunFrame& frame)
{
    static_assert(std::is_same_v<Storage, std::string> || std::is_same_v<Storage, LazyPooledText>);
    if constexpr (std::is_same_v<Storage, std::string>) storage.clear();
    const PreparedParameter* parameter = nullptr;
    if (const PreparedOperand* literal = NextLiteral(parameters, parameter)) {
        value = LiteralValue(*parameters.line, *literal);
        return true;
    }
    value = ParameterValue();
    if (const ObjectRecord* variable = NextOwnNumber(parameters, parameter, frame)) {
        value.isNumber = true;
        value.number = NumberVarNumber(*variable);
        return true;
    }
    if (parameters.text.empty()) return false;
    ReadComputedValue(parameters, parameter, value, storage, frame);
    return true;
}

// Runs a call of the line that preparation resolved, leaving its result in the frame; false,
// with nothing run, when its dialog or object is missing (the empty text).
bool RunLineCall(const EventRecord::Prepared& line, const NestedCall& call, RunFrame& frame);

// A parameter of arithmetic of literals and NumberVar Gets only (ownNumbersOnly), as a number:
// no handler runs and the frame is not touched.
double OwnNumbersArithmetic(const EventRecord::Prepared& line, const PreparedParameter& parameter);

// Where the operand that starts at from ends: at the next operator or parameter end outside
// nested calls, or at the end of bytes for a parameter cut short. hasCall tells whether the
// operand holds a call. Preparing a line cuts its parameters by this same rule.
size_t OperandEnd(std::string_view bytes, size_t from, bool& hasCall);

// Whether a text is written as a number a condition compares: not empty, an optional leading "-",
// then digits and at most one point in any order.
bool IsNumberSyntax(std::string_view text);
// Whether a text compares as a number in a condition: written as one, and a text whose number
// (value) is 0 must be "0" itself, so that 0.0, -0 and 00 compare as texts.
inline bool ComparesAsNumber(std::string_view text, double value)
{
    return IsNumberSyntax(text) && (value != 0 || text == "0");
}

// ReadParameterNumber's and ReadParameterInt's other halves: any parameter but a lone literal
// of the prepared line.
double ReadComputedNumber(ParameterString& parameters, const PreparedParameter* parameter,
                          RunFrame& frame);
int ReadComputedInt(ParameterString& parameters, const PreparedParameter* parameter,
                    RunFrame& frame);

// The next parameter as arithmetic reads it (atof of its text), and as atoi reads it; 0 when
// none is left. A literal or a lone call is read without writing any text.
inline double ReadParameterNumber(ParameterString& parameters, RunFrame& frame)
{
    const PreparedParameter* parameter = nullptr;
    if (const PreparedOperand* literal = NextLiteral(parameters, parameter)) return literal->number;
    if (const ObjectRecord* variable = NextOwnNumber(parameters, parameter, frame))
        return NumberAsRead(NumberVarNumber(*variable));
    return ReadComputedNumber(parameters, parameter, frame);
}
inline int ReadParameterInt(ParameterString& parameters, RunFrame& frame)
{
    const PreparedParameter* parameter = nullptr;
    if (const PreparedOperand* literal = NextLiteral(parameters, parameter)) return literal->integer;
    if (const ObjectRecord* variable = NextOwnNumber(parameters, parameter, frame))
        return NumberAsInt(NumberVarNumber(*variable));
    return ReadComputedInt(parameters, parameter, frame);
}
