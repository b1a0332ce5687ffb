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
