// Evaluation of parameters: operands, the two precedence levels, concatenation, nested calls.
#include "runtime/engine/parameter_reader.h"

#include <gtest/gtest.h>

#include <cmath>

#include "runtime/engine/text_number.h"
#include "runtime/engine/text_scan.h"
#include "tests/engine/program_builder.h"

using namespace program;

namespace {

// The end byte is part of the result, so several results can be joined directly into the parameter
// bytes of one call.
std::string P(const std::string& parameter)
{
    return parameter + InstructionCodes::ParamEnd;
}

}  // namespace

// Each read takes one parameter off the front. An empty parameter still counts as one, so the end
// shows in the return value and not in an empty text.
TEST(ParameterReader, ReadsParametersInOrderThenReportsNone)
{
    Program p;
    RunFrame frame;
    frame.engine = &p.engine;
    std::string bytes = P("a") + P("") + P("1" + Plus + "1");
    ParameterString parameters(bytes);
    // Starts with old content so that the checks see the reader replace it, at the end of the
    // parameters too, where the value becomes empty.
    std::string value = "stale";
    const char* expected[] = {"a", "", "2"};
    for (const char* e : expected) {
        EXPECT_TRUE(ReadParameter(parameters, value, frame));
        EXPECT_EQ(value, e);
    }
    // Asked twice, because a string that has run out must keep answering false and must clear the
    // value again.
    for (int i = 0; i < 2; ++i) {
        value = "stale";
        EXPECT_FALSE(ReadParameter(parameters, value, frame));
        EXPECT_EQ(value, "");
    }
}

// Such input is no error for the reader: it answers true, gives a text and uses up the bytes. A
// call whose object cannot be found stands for an empty text.
TEST(ParameterReader, CallsOfMissingObjectsAndMalformedParametersReadAsText)
{
    Program p;
    RunFrame frame;
    frame.engine = &p.engine;
    struct Case { std::string bytes; const char* value; };
    // In the third case both operands, "x" and the missing call's empty text, read as 0, so the
    // sum is "0". The call cut off after its object mark gives an empty text, while a stray call
    // end at the front of a parameter is kept as an ordinary character.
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
        // The text member holds what is still unread. Nothing may be left even after a cut call,
        // or the next read would start in the middle of one.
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
    // With the variable at 6 the inner operand is 6 / 3 = 2, the call makes 2 to the power of 2 =
    // 4, and 6 * 4 = 24. One parameter thus covers a call as left operand, a call as right
    // operand, and a call nested in the parameter of another.
    std::string parameter =
        number(NumberVar::Get) + Times + p.Math()(pow, {"2", number(NumberVar::Get) + Over + "3"});
    // Evaluate prepares the events before it runs the line, so this is the path with resolved
    // calls; the frame below reads the same bytes unprepared.
    EXPECT_EQ(p.Evaluate(parameter), "24");

    RunFrame frame;
    frame.engine = &p.engine;
    std::string bytes = P(parameter);
    ParameterString parameters(bytes);
    std::string value;
    ReadParameter(parameters, value, frame);
    EXPECT_EQ(value, "24");
}

TEST(ParameterReader, PreparedArithmeticAndConcatenationAgreeWithTheFold)
{
    // Parameters joined by one kind of operator only are computed from the prepared line without
    // writing texts; read from plain bytes, the same parameter goes through the general fold.
    Program p;
    Obj n = p.Add(TypeNumberVar);
    Obj t = p.Add(TypeTextVar);
    p.Object(n)->m_numbers = {0.1};
    p.Object(t)->m_strings = {"007"};
    std::string get = n(NumberVar::Get);
    std::string text = t(TextVar::Get);
    std::string missing = Call(0, 99, 5);
    // No results are listed, since the test asks for agreement between two paths. The operands are
    // those where a shortcut could differ from the fold: fractions below six decimals, leading
    // zeros, text that is no number, a missing object, a signed zero, division by zero, and
    // 10000000000000000, where doubles lie 2 apart and adding 0.5 changes nothing.
    const std::string parameters[] = {
        get + Plus + "0.2",
        get + Plus + "0.2" + Plus + "0.3",
        get + Times + "3" + Plus + "0.2",
        "1" + Over + "3" + Times + "3",
        "1" + Over + "3" + Plus + "1" + Over + "3" + Plus + "1" + Over + "3",
        get + Over + "3" + Minus + get + Over + "3" + Times + "3",
        get + Times + "0.000001" + Times + "1000000",
        "0.0000001" + Times + "10000000" + Plus + "0",
        "0.0000001" + Plus + "0" + Times + "1",
        get + Over + "0" + Plus + "1",
        "0" + Over + "0" + Minus + "1",
        text + Plus + "1",
        "abc" + Times + get,
        missing + Plus + "2",
        "-0" + Plus + "0",
        "10000000000000000" + Plus + "0.5" + Plus + "0.5",
        Cat({"item ", get, " of ", text}),
        Cat({get + "", missing, "x"}),
        Cat({"", ""}),
        Cat({text, text}),
    };
    for (const std::string& parameter : parameters) {
        RunFrame frame;
        frame.engine = &p.engine;
        std::string bytes = P(parameter);
        ParameterString plain(bytes);
        std::string folded;
        ReadParameter(plain, folded, frame);
        // Evaluate takes the prepared path and folded comes from the plain bytes. A change to the
        // arithmetic or to number formatting has to reach both, or this comparison fails.
        EXPECT_EQ(p.Evaluate(parameter), folded) << folded;
    }
}

TEST(ParameterReader, NumbersKeptAsNumbersActAsTheirTexts)
{
    // A number made by arithmetic or held by a NumberVar is not written as text until something
    // asks for its text; wherever it is used it must act as that text would.
    Program p;
    Obj n = p.Add(TypeNumberVar);
    Obj t = p.Add(TypeTextVar);
    Obj math = p.Math();
    const int abs = 0;  // Math: reads an int
    auto set = [&](const std::string& value) { return n(NumberVar::Set, {value}); };
    std::string get = n(NumberVar::Get);
    // Builds four lines: the condition, a return of "yes", the end of the block, and a return of
    // "no". A return ends the run, so the last line is reached just when the condition does not
    // hold.
    auto holds = [&](const std::string& left, const std::string& op, const std::string& right) {
        return std::vector<std::string>{p.IfBlock()(If, {left, op, right}), p.Return("yes"),
                                        p.IfBlock()(EndIf), p.Return("no")};
    };
    struct Case {
        std::vector<std::string> lines;  // the last returns
        const char* expected;
    };
    // Reading the variable in a parameter goes by its text with six decimals, while its own
    // actions work on the kept double. So 1 / 3 read and multiplied by 3 is 0.333333 * 3 =
    // 0.999999, but Multiply on the variable gives 1. Likewise 2.9999999 has the text "3", so the
    // Math action that reads an int gets 3, whereas GetInteger cuts the kept value to 2. Leading
    // zeros survive in plain text and are lost once the value passes through arithmetic or a
    // NumberVar.
    const Case cases[] = {
        {{set("0.1"), n(NumberVar::Add, {"0.2"}), p.Return(get)}, "0.3"},
        {{set("0.1"), n(NumberVar::Add, {"0.2"}), p.Return(get + Times + "10")}, "3"},
        {{set("0.1"), n(NumberVar::Add, {"0.2"}), p.Return(Cat({get, "|"}))}, "0.3|"},
        {{set("1000000000000000"), p.Return(get)}, "1000000000000000"},
        {{set("1000000000000000"), n(NumberVar::Add, {"0.5"}), p.Return(get)},
         "1000000000000000.5"},
        {{set("10000000000000000"), n(NumberVar::Add, {"1"}), p.Return(get)},
         "10000000000000000"},
        {{set("10000000000000000"), p.Return(get + Plus + "0.5")}, "10000000000000000"},
        {{set("-0"), p.Return(get)}, "-0"},
        {{set("-0"), p.Return(get + Plus + "0")}, "0"},
        {{set("0"), n(NumberVar::Multiply, {"-1"}), p.Return(Cat({get, get}))}, "-0-0"},
        {{set("0.0000001"), p.Return(get)}, "0"},
        {{set("0.0000001"), p.Return(get + Times + "10000000")}, "0"},  // 0, as its text reads
        {{set("0.0000001"), n(NumberVar::Multiply, {"10000000"}), p.Return(get)}, "1"},
        {{set("-0.0000004"), p.Return(get)}, "-0"},
        {{p.Return("007")}, "007"},
        {{p.Return("007" + Plus + "0")}, "7"},
        {{p.Return(Cat({"007", ""}))}, "007"},
        {{set("007"), p.Return(get)}, "7"},
        {{t(TextVar::Set, {"007"}), p.Return(t(TextVar::Get))}, "007"},
        {{t(TextVar::Set, {"007"}), p.Return(t(TextVar::Get) + Times + "1")}, "7"},
        {{set("1"), n(NumberVar::Divide, {"3"}), p.Return(get)}, "0.333333"},
        {{set("1"), n(NumberVar::Divide, {"3"}), p.Return(get + Times + "3")}, "0.999999"},
        {{set("1"), n(NumberVar::Divide, {"3"}), n(NumberVar::Multiply, {"3"}), p.Return(get)},
         "1"},
        {{set("2"), n(NumberVar::Divide, {"3"}), p.Return(get + Times + "3")}, "2.000001"},
        {{set("2.9999999"), p.Return(get)}, "3"},
        {{set("2.9999999"), p.Return(math(abs, {get}))}, "3"},
        {{set("2.9999999"), p.Return(n(NumberVar::GetInteger))}, "2"},
        {{set("-2.5"), p.Return(math(abs, {get}))}, "2"},
        {{set("1e20"), p.Return(math(abs, {get}))}, "2147483647"},
    };
    // One Program serves all cases. Those that read a variable set it first, so no case depends on
    // what an earlier one left behind; a new case has to do the same.
    for (const Case& c : cases) EXPECT_EQ(p.Run(c.lines), c.expected) << c.expected;

    // Compared as numbers only where both texts are plain numbers other than a signed zero.
    struct Comparison {
        std::vector<std::string> before;
        std::string left, op, right;
        const char* expected;
    };
    // The text decides, not the double behind it: 0.0000001 equals "0" and a third equals
    // "0.333333", because those are the texts they are written as.
    const Comparison comparisons[] = {
        {{set("0.1"), n(NumberVar::Add, {"0.2"})}, get, "=", "0.3", "yes"},
        {{t(TextVar::Set, {"007"})}, t(TextVar::Get), "=", "7", "yes"},
        {{set("007")}, get, "=", "7", "yes"},
        {{set("-0")}, get, "=", "0", "no"},      // "-0" against "0": texts
        {{set("-0")}, get, "<", "0", "yes"},     // "-" sorts before "0"
        {{set("0.0000001")}, get, "=", "0", "yes"},
        {{set("1"), n(NumberVar::Divide, {"3"})}, get, "=", "0.333333", "yes"},
        {{set("2.9999999")}, get, ">", "2.9999999", "yes"},  // 3 against 2.9999999
    };
    for (const Comparison& c : comparisons) {
        std::vector<std::string> lines = c.before;
        for (const std::string& line : holds(c.left, c.op, c.right)) lines.push_back(line);
        EXPECT_EQ(p.Run(lines), c.expected) << c.op << " " << c.right;
    }

    // A number that is not finite reads back as what its text reads as.
    EXPECT_EQ(p.Run({set("1"), n(NumberVar::Divide, {"0"}), p.Return(get + Plus + "1")}),
              NumberToText(TextToNumber(NumberToText(INFINITY)) + 1));
}

TEST(ParameterReader, NumbersPassedToAFunctionActAsTheirTexts)
{
    Program p;
    // The function call below needs MAIN to be open, so the window has to exist before the first
    // run.
    Open(p.main);
    Obj n = p.Add(TypeNumberVar);
    Obj app = p.App();
    auto argument = [&](int index) {
        return app(Application::GetArgument, {std::to_string(index)});
    };
    // The function returns the first two arguments both as text and after arithmetic, which shows
    // a kept number and a plain text side by side from the receiving end.
    p.SetFunction(p.main, 0, "Show",
                  {p.Return(Cat({argument(0), "|", argument(0) + Times + "10", "|",
                                 argument(1), "|", argument(1) + Times + "1", "|", argument(2)}))});
    std::string call = p.Functions()(CallFunctionAction,
                                     {"", "Show", n(NumberVar::Get), "007", "-0" + Plus + "0"});
    // 0.1 + 0.2 arrives as 0.3 and gives 3 when multiplied by 10. "007" keeps its zeros as text
    // and becomes 7 in arithmetic, and -0 + 0 is passed as 0.
    EXPECT_EQ(p.Run({n(NumberVar::Set, {"0.1"}), n(NumberVar::Add, {"0.2"}), p.Return(call)}),
              "0.3|3|007|7|0");
    // The double times 10 would read 0.000001. The result 0 shows that the argument acts as its
    // text "0"; in the negative case the sign of that zero is kept as well.
    EXPECT_EQ(p.Run({n(NumberVar::Set, {"0.0000001"}), p.Return(call)}), "0|0|007|7|0");
    EXPECT_EQ(p.Run({n(NumberVar::Set, {"-0.0000001"}), p.Return(call)}), "-0|-0|007|7|0");
}

TEST(ParameterReader, NumbersActionsHandBackAreKeptAsNumbers)
{
    // An action that hands back a number keeps it a number; its text, written when something
    // asks for it, is the one the action always wrote.
    Program p;
    Obj t = p.Add(TypeTextVar);
    Obj list = p.Add(TypeNumberList);
    Obj math = p.Math();
    // The program builder has no names for the actions of Math and NumberList, so their numbers
    // are given here.
    enum { Abs = 0, BitAnd = 4, Mod = 15 };                     // Math
    enum { ListAdd = 2, ListFind = 3, ListGet = 4, ListCount = 5 };  // NumberList
    // This run fills the objects, which keep their values when later runs replace the event's
    // lines. The order of the four additions gives the indexes 0 to 3 that the cases use.
    p.Run({t(TextVar::Set, {"hello"}), list(ListAdd, {"0.1" + Plus + "0.2"}),
           list(ListAdd, {"1000000000000000.5"}), list(ListAdd, {"-0.0000001"}),
           list(ListAdd, {"2.9999999"})});
    struct Case {
        std::string call;
        const char* text;
    };
    // A remainder takes the sign of its left operand, so -7 and 3 give -1, and a divisor of 0
    // gives 0. The absolute value of -2147483648 stays negative, as an int has no positive
    // counterpart for it.
    const Case cases[] = {
        {math(Mod, {"7", "3"}), "1"},
        {math(Mod, {"-7", "3"}), "-1"},
        {math(Mod, {"7", "0"}), "0"},
        {math(Abs, {"-2147483648"}), "-2147483648"},
        {math(BitAnd, {"12", "10"}), "8"},
        {t(TextVar::GetLength), "5"},
        {t(TextVar::FindString, {"l"}), "2"},
        {t(TextVar::FindString, {"z"}), "-1"},
        {list(ListGet, {"0"}), "0.3"},
        {list(ListGet, {"1"}), "1000000000000000.5"},
        {list(ListGet, {"2"}), "-0"},
        {list(ListGet, {"3"}), "3"},
        {list(ListFind, {"1000000000000000.5"}), "1"},
        {list(ListCount), "4"},
    };
    // Refers to the same vector that Run assigns to, so the Evaluate calls further down overwrite
    // it. For that reason each pass puts its call in again and prepares the events before
    // executing.
    std::vector<std::string>& lines = p.main->DialogObject()->m_events[Program::StartEvent].lines;
    for (const Case& c : cases) {
        lines = {c.call};
        p.PrepareAll();
        RunFrame frame;
        frame.engine = &p.engine;
        // Executed directly and not through Run, which answers a string: only the frame shows
        // whether the result was kept as a number.
        ExecuteInstruction(p.main, p.main->DialogObject(), Program::StartEvent, 0, frame, true);
        EXPECT_TRUE(frame.resultIsNumber) << c.text;
        EXPECT_EQ(frame.ResultText(), c.text);

        EXPECT_EQ(p.Evaluate(c.call), c.text);
        EXPECT_EQ(p.Evaluate(Cat({"<", c.call, ">"})), std::string("<") + c.text + ">");
        // The expected values start from the written text. For "-0" this matters: adding 0 gives
        // "0", while multiplying by 1 keeps "-0".
        const double read = TextToNumber(c.text);
        EXPECT_EQ(p.Evaluate(c.call + Plus + "0"), NumberToText(read + 0)) << c.text;
        EXPECT_EQ(p.Evaluate(c.call + Times + "1"), NumberToText(read * 1)) << c.text;
        // The modulus stays within the int range and keeps the sign, so -2147483648 becomes
        // -483648 by either way.
        EXPECT_EQ(p.Evaluate(math(Mod, {c.call, "1000000"})),
                  IntToText(TextToInt(c.text) % 1000000))
            << c.text;
        EXPECT_EQ(p.Run({p.IfBlock()(If, {c.call, "=", c.text}), p.Return("yes"),
                         p.IfBlock()(EndIf), p.Return("no")}),
                  "yes")
            << c.text;
    }
}

TEST(ParameterReader, KeptNumbersReadAsIntsAsTheirTextsDo)
{
    // A handler that reads an int from a kept number gets what atoi makes of its text, whole
    // numbers at the edges of the int range, fractions, signed zeros and infinities among them.
    const double table[] = {
        0.0,          -0.0,          2.5,           -2.5,          0.9999999,
        2147483647.0, 2147483647.5,  -2147483648.0, -2147483648.5, 2147483648.0,
        1e15 + 0.5,   1e20,          -1e20,         INFINITY,      -INFINITY,
        std::nan(""),
    };
    // The expected value really goes through the text, so a shortcut in NumberAsInt is measured
    // against the slow way it replaces.
    for (double value : table)
        EXPECT_EQ(NumberAsInt(value), TextToInt(NumberToText(value))) << NumberToText(value);
}
