// Evaluation of parameters: operands, the two precedence levels, concatenation, nested calls.
#include "runtime/engine/parameter_reader.h"

#include <gtest/gtest.h>

#include "tests/engine/program_builder.h"

using namespace program;

namespace {

std::string P(const std::string& parameter)
{
    return parameter + InstructionCodes::ParamEnd;
}

}  // namespace

TEST(ParameterReader, FoldsOperandsByTwoPrecedenceLevels)
{
    Program p;
    Obj text = p.Add(TypeTextVar);
    p.Object(text)->m_strings = {"42"};
    const std::string get = text(TextVar::Get);
    struct Case { std::string parameter; const char* value; };
    const Case cases[] = {
        {"3" + Times + "4" + Plus + "5", "17"},
        {"2" + Plus + "3" + Times + "4", "14"},
        {"10" + Over + "4", "2.5"},
        {"8" + Over + "2" + Over + "2", "2"},
        {"1" + Minus + "2" + Minus + "3", "-4"},
        {"0.1" + Plus + "0.2", "0.3"},
        {"007", "007"},                       // one operand keeps its text
        {"007" + Plus + "0", "7"},
        {"hello world", "hello world"},
        {"ab" + Amp + "cd", "abcd"},
        {"ab" + Amp + "1" + Plus + "1", "1"},  // "ab1" counts as 0
        {"1" + Amp + "2" + Plus + "3", "15"},
        {"1" + Plus + "2" + Amp + "3", "33"},
        {"2" + Amp + "3" + Times + "4", "212"},
        {"word" + Plus + "1", "1"},
        {Plus + "5", "5"},                    // an empty operand is 0, not the next operand
        {" " + Plus + "5", "5"},
        {"1e3" + Times + "1", "1000"},
        {"0x10" + Plus + "0", "0"},           // no hexadecimal
        {"-.5" + Times + "2", "-1"},
        {get, "42"},
        {get + Plus + "1", "43"},
        {"<" + Amp + get + Amp + ">", "<42>"},
        {get + Times + get, "1764"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(p.Evaluate(c.parameter), c.value) << c.value;
}

TEST(ParameterReader, DivisionByZeroGivesATextNotATrap)
{
    Program p;
    EXPECT_EQ(p.Evaluate("1" + Over + "0"), "inf");
    EXPECT_EQ(p.Evaluate("-1" + Over + "0"), "-inf");
    EXPECT_NE(p.Evaluate("0" + Over + "0"), "");
}

TEST(ParameterReader, ReadsParametersInOrderThenReportsNone)
{
    Program p;
    RunFrame frame;
    frame.engine = &p.engine;
    std::string bytes = P("a") + P("") + P("1" + Plus + "1");
    ParameterString parameters(bytes);
    std::string value = "stale";
    const char* expected[] = {"a", "", "2"};
    for (const char* e : expected) {
        EXPECT_TRUE(ReadParameter(parameters, value, frame));
        EXPECT_EQ(value, e);
    }
    for (int i = 0; i < 2; ++i) {
        value = "stale";
        EXPECT_FALSE(ReadParameter(parameters, value, frame));
        EXPECT_EQ(value, "");
    }
}

TEST(ParameterReader, NestedCallsRunWhereTheyStand)
{
    Program p;
    Obj text = p.Add(TypeTextVar);
    Obj count = p.Add(TypeNumberVar);
    // The inner Add runs when the outer call's handler reads its parameter, once.
    std::string inner = count(NumberVar::Add, {"1"});
    EXPECT_EQ(p.Run({text(TextVar::Set, {Cat({"n=", count(NumberVar::Add, {inner})})}),
                     p.Return(text(TextVar::Get))}),
              "n=2");
    EXPECT_EQ(p.Object(count)->m_numbers[0], 2);
}

TEST(ParameterReader, CallsOfMissingObjectsAndMalformedParametersReadAsText)
{
    Program p;
    RunFrame frame;
    frame.engine = &p.engine;
    struct Case { std::string bytes; const char* value; };
    const Case cases[] = {
        {P(Call(0, 99, 5)), ""},                            // no such object
        {P(Call(7, 5, 23, {"x"})), ""},                     // no such dialog
        {P("x" + Plus + Call(0, 99, 5)), "0"},
        {"open", "open"},                                   // no end byte: ends with the string
        {std::string(1, InstructionCodes::CallStart) + "0" + InstructionCodes::ObjectMark, ""},
        {P(std::string(1, InstructionCodes::CallEnd) + "z"), "\x06z"},
    };
    for (const Case& c : cases) {
        ParameterString parameters(c.bytes);
        std::string value;
        EXPECT_TRUE(ReadParameter(parameters, value, frame));
        EXPECT_EQ(value, c.value);
        EXPECT_TRUE(parameters.text.empty());
    }
}

TEST(ParameterReader, ResolvedAndUnresolvedCallsAgree)
{
    // The same parameter read from a prepared line (calls resolved once) and from a plain
    // string (calls parsed as they come).
    Program p;
    Obj number = p.Add(TypeNumberVar);
    p.Object(number)->m_numbers = {6};
    const int pow = 20;
    std::string parameter =
        number(NumberVar::Get) + Times + p.Math()(pow, {"2", number(NumberVar::Get) + Over + "3"});
    EXPECT_EQ(p.Evaluate(parameter), "24");

    RunFrame frame;
    frame.engine = &p.engine;
    std::string bytes = P(parameter);
    ParameterString parameters(bytes);
    std::string value;
    ReadParameter(parameters, value, frame);
    EXPECT_EQ(value, "24");
}
