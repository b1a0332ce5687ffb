// The Application, Math and variable actions, called the way authors type them.
#include <windows.h>
#include <mmsystem.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/project/authored_program.h"

using authored::Program;

namespace {

// "#object.action<"p1", "p2">": every parameter a literal text.
std::string Typed(const std::string& object, const std::string& action,
                  const std::vector<std::string>& literals)
{
    // With object Math, action Mod and literals 7 and 0 this gives #Math.Mod<"7", "0">, and with
    // no literals the brackets stay empty, as in #Math.Pi<>.
    std::string text = "#" + object + "." + action + "<";
    for (size_t i = 0; i < literals.size(); ++i) {
        // The comma belongs to the opening quote of the second and later literals, so a single
        // parameter has none.
        text += i ? ", \"" : "\"";
        // A quote inside a literal is doubled so that it does not end the literal early. The Split
        // cases depend on this, since their values hold quotes themselves: "a,b",c is typed as
        // """a,b"",c".
        for (char c : literals[i]) text += c == '"' ? std::string("\"\"") : std::string(1, c);
        text += "\"";
    }
    return text + ">";
}

// One call and the text it has to answer. The parameters are texts even where the action wants a
// number, so each row also passes through the conversion from text to number.
struct Case {
    const char* action;
    std::vector<std::string> parameters;
    const char* result;
};

}  // namespace

// Results are compared as text, not as numbers within a tolerance, so the way a number is written
// is tested too: at most six decimals, no trailing zeros, and a tiny negative value showing as
// "-0".
TEST(MathActions, AnswerAsProjectsExpect)
{
    Program p;
    // The less obvious rules, read off the rows: PointInCircle answers 1 inside, 0 on the rim and
    // -1 outside. PointInRect counts the left edge but not the right one, and a negative width
    // reaches to the left, so x = 10 with width -5 takes in 7 but not 10. The second parameter of
    // Round is the mode: 0 goes down, 1 goes up, 2 goes to the nearest with halves down, which
    // turns -2.5 into -3.
    const Case cases[] = {
        // pi is 3.141593 in every conversion, so right angles come out a little off
        {"Acos", {"0"}, "89.99999"},
        {"Acos", {"-1"}, "179.99998"},
        {"Atan", {"1"}, "44.999995"},
        {"Asin", {"1"}, "89.99999"},
        {"Cos", {"90"}, "-0"},
        {"Sin", {"30"}, "0.5"},
        {"Tan", {"45"}, "1"},
        {"Pi", {}, "3.141593"},
        {"GetAngle", {"0", "0", "0", "10"}, "89.99999"},
        {"GetAngle", {"0", "0", "0", "-10"}, "270.00001"},
        {"GetAngle", {"0", "0", "10", "0"}, "0"},
        {"GetAngle", {"3", "4", "3", "4"}, "-1"},
        {"PointTowardY", {"0", "0", "0", "-10", "5"}, "-5"},
        {"PointTowardX", {"0", "0", "0", "-10", "5"}, "0.000003"},
        {"PointTowardX", {"2", "3", "2", "3", "5"}, "2"},
        {"Abs", {"-5"}, "5"},
        {"Abs", {"-2147483648"}, "-2147483648"},
        {"BitAnd", {"12", "10"}, "8"},
        {"BitOr", {"12", "10"}, "14"},
        {"BitXor", {"12", "10"}, "6"},
        {"GetBit", {"6", "0"}, "1"},
        {"GetBit", {"6", "2"}, "0"},
        {"GetBit", {"6", "3"}, "-1"},
        {"GetBit", {"6", "-1"}, "-1"},
        {"BitLength", {"0"}, "1"},
        {"BitLength", {"255"}, "8"},
        {"BitLength", {"-1"}, "32"},
        {"Distance", {"0", "0", "3", "4"}, "5"},
        {"Distance3D", {"0", "0", "0", "1", "2", "2"}, "3"},
        {"Exp", {"0"}, "1"},
        {"Pow", {"2", "10"}, "1024"},
        {"Sqrt", {"16"}, "4"},
        {"Log", {"1"}, "0"},
        {"Log", {"0"}, "0"},
        {"Log", {"-1"}, "0"},
        {"Mod", {"-7", "3"}, "-1"},
        {"Mod", {"7", "-3"}, "1"},
        {"Mod", {"7", "0"}, "0"},              // no trap: no remainder by 0,
        {"Mod", {"-2147483648", "-1"}, "0"},   // nor of the most negative value by -1
        {"PointInCircle", {"3", "4", "0", "0", "5"}, "0"},
        {"PointInCircle", {"3", "4", "0", "0", "6"}, "1"},
        {"PointInCircle", {"3", "4", "0", "0", "4"}, "-1"},
        {"PointInRect", {"10", "10", "10", "10", "5", "5"}, "1"},
        {"PointInRect", {"15", "12", "10", "10", "5", "5"}, "0"},
        {"PointInRect", {"7", "12", "10", "10", "-5", "5"}, "1"},
        {"PointInRect", {"10", "12", "10", "10", "-5", "5"}, "0"},
        {"PointInTriangle", {"1", "1", "0", "0", "4", "0", "0", "4"}, "1"},
        {"PointInTriangle", {"1", "1", "0", "0", "0", "4", "4", "0"}, "1"},
        {"PointInTriangle", {"2", "2", "0", "0", "4", "0", "0", "4"}, "1"},
        {"PointInTriangle", {"3", "3", "0", "0", "4", "0", "0", "4"}, "0"},
        {"Random", {"1"}, "0"},
        {"Random", {"0"}, "0"},
        {"Round", {"2.5", "2"}, "2"},
        {"Round", {"2.6", "2"}, "3"},
        {"Round", {"-2.5", "2"}, "-3"},
        {"Round", {"-0.5", "2"}, "-1"},
        {"Round", {"2.1", "1"}, "3"},
        {"Round", {"2.9", "0"}, "2"},
        {"RoundTo", {"3.14159", "2", "2"}, "3.14"},
        {"RoundTo", {"3.14159", "1", "2"}, "3.15"},
        {"RoundTo", {"3.14159", "2", "0"}, "3"},
        {"RoundTo", {"1.005", "2", "2"}, "1"},  // halves go down
        {"RoundTo", {"1.005", "1", "2"}, "1.01"},
        {"RoundTo", {"2.9999999", "0", "2"}, "3"},  // shows as 3.000000: stays 3
        {"RoundTo", {"-3.14159", "0", "2"}, "-3.15"},
        {"RoundTo", {"-3.14159", "1", "2"}, "-3.14"},
        {"RoundTo", {"3.14159265", "2", "9"}, "3.141593"},
        {"RoundTo", {"3.7", "2", "-1"}, "4"},
    };
    // The typed call is added to each failure, because the line of the check is the same for the
    // whole table.
    for (const Case& c : cases) {
        std::string call = Typed("Math", c.action, c.parameters);
        EXPECT_EQ(p.Evaluate(call), c.result) << call;
    }
    // With the short pi, 90 degrees become 90 * 3.141593 / 180 = 1.5707965 radians, slightly past
    // the pole, hence the minus sign. So close to the pole the last bit of the angle already moves
    // the decimals, so just the sign and the first three digits are compared.
    std::string tan90 = p.Evaluate("#Math.Tan<90>");
    EXPECT_EQ(tan90.substr(0, 4), "-577");  // about 5.77 million, not an error
    // The text for the root of a negative number is left open; the action merely has to answer
    // with something.
    EXPECT_FALSE(p.Evaluate("#Math.Sqrt<-1>").empty());
    // The draws are random, so they are checked against their range: 0 to 9 for 10, and -9 to 0
    // for -10. If a wrong 10 were one of eleven equally likely results, fifty draws would miss it
    // less than once in a hundred runs.
    for (int k = 0; k < 50; ++k) {
        int up = std::stoi(p.Evaluate("#Math.Random<10>"));
        int down = std::stoi(p.Evaluate("#Math.Random<-10>"));
        EXPECT_TRUE(up >= 0 && up <= 9) << up;
        EXPECT_TRUE(down >= -9 && down <= 0) << down;
    }
}

// Covers the actions that answer from the engine's fields, the conversions between numbers,
// characters and colours, and Format, whose rows show which parts of a format text are replaced
// and which are left alone.
TEST(ApplicationActions, ConvertAndAnswer)
{
    Program p;
    // These four fields must be set before the table runs, since its first four rows expect
    // exactly these texts back.
    p.engine.AppName = "Demo";
    p.engine.AuthorName = "Ada";
    p.engine.ExecutablePath = "C:\\Apps\\demo.exe";
    p.engine.ExecutableFolder = "C:\\Apps\\";
    // Red sits in the lowest byte of a colour: 255 + 128 * 256 + 0 * 65536 = 33023. In the row
    // with 511 the red part is cut to 255, and blue adds 65536, which makes 65791. FromBinary lets
    // a digit other than 0 or 1 keep its place without adding to the value, so 1012 is 8 + 2 = 10.
    // Asc reads the first character as unsigned, so \xE9 is 233 and not a negative number.
    const Case cases[] = {
        {"GetName", {}, "Demo"},
        {"GetAuthor", {}, "Ada"},
        {"GetExePath", {}, "C:\\Apps\\demo.exe"},
        {"GetExeFolder", {}, "C:\\Apps\\"},
        {"ToBinary", {"0"}, "0"},
        {"ToBinary", {"5"}, "101"},
        {"ToBinary", {"-1"}, "11111111111111111111111111111111"},
        {"ToHex", {"-1"}, "FFFFFFFF"},
        {"ToHex", {"255"}, "FF"},
        {"FromBinary", {"1012"}, "10"},
        {"FromHex", {"FF"}, "255"},
        {"Chr", {"65"}, "A"},
        {"Chr", {"0"}, ""},
        {"Chr", {"256"}, ""},
        {"Chr", {"-1"}, ""},
        {"Asc", {"\xE9t\xE9"}, "233"},
        {"Asc", {""}, "-1"},
        {"NewLine", {}, "\r\n"},
        {"Rgb", {"255", "128", "0"}, "33023"},
        {"Rgb", {"511", "0", "1"}, "65791"},  // each component keeps its low 8 bits
        {"GetRed", {"33023"}, "255"},
        {"GetGreen", {"33023"}, "128"},
        {"GetBlue", {"33023"}, "0"},
        {"GetBlue", {"-1"}, "255"},
        {"GetArgumentCount", {}, "0"},
        {"GetArgument", {"0"}, ""},
        {"WindowFromPoint", {"-30000", "-30000"}, "0"},
        {"Wait", {"-5"}, ""},
        {"Format", {"%.2f cm", "3.14159"}, "3.14 cm"},
        {"Format", {"%.2f cm%%"}, "%.2f cm%%"},  // without numbers: the text as it is
        {"Format", {"100%% of %g", "7"}, "100% of 7"},
        {"Format", {"[%6.1f|%-6.1f|%+g|%06.2lf]", "2.26", "2.26", "5", "3.14159"},
         "[   2.3|2.3   |+5|003.14]"},
        // only conversions of a number reach the formatter; the rest stays as it is
        {"Format", {"%s %n %d %x %c %p %*f %Lf %1000f %.100f|%g", "1"},
         "%s %n %d %x %c %p %*f %Lf %1000f %.100f|1"},
        {"Format", {"%g and %g", "1"}, "1 and %g"},  // a conversion without a number stays
        {"Format", {"trailing %", "1"}, "trailing %"},
        {"Format", {"%g%g%g%g%g%g%g%g%g%g%g%g%g%g%g%g%g", "1", "2", "3", "4", "5", "6", "7", "8",
                    "9", "10", "11", "12", "13", "14", "15", "16", "17"},
         "12345678910111213141516%g"},  // the 17th number is not read
    };
    for (const Case& c : cases) {
        std::string call = Typed("Application", c.action, c.parameters);
        EXPECT_EQ(p.Evaluate(call), c.result) << call;
    }
    // Arguments count from 0, so GetArgument<1> is "second", the count is 2 and GetArgument<2>,
    // one past the end, is empty. Joined together they read "second2".
    const CallerValue arguments{"first", "second"};
    EXPECT_EQ(p.Run({"#Application.Return<#Application.GetArgument<1> & "
                     "#Application.GetArgumentCount<> & #Application.GetArgument<2>>"},
                    arguments),
              "second2");
}

// Widths run up to 999 and every one of them is given in full, beyond the 511 characters a
// conversion was once cut to.
TEST(ApplicationActions, FormatGivesEveryWidthInFull)
{
    Program p;
    // Unlike Case, this holds its result as a std::string: the expected texts are put together at
    // run time, and a const char* into such a temporary would dangle once the table is built.
    struct Width {
        const char* format;
        const char* number;
        std::string result;
    };
    // Pads on the left up to the given width. The subtraction is unsigned, so the width must not
    // be smaller than the text; the smallest one used here is 511, against texts of eight
    // characters at most.
    auto right = [](size_t width, const std::string& text) {
        return std::string(width - text.size(), ' ') + text;
    };
    // The widths 511, 512 and 513 lie on both sides of the old limit, and 999 is the largest
    // allowed. The padding is counted out by hand: 1.5e+00 has 7 characters and needs 992 blanks
    // to fill 999, while the zero-padded row is a sign, 696 zeros and the 3 characters of 1.5,
    // together 700.
    const Width widths[] = {
        {"%1f", "1.5", "1.500000"},
        {"%511f", "1.5", right(511, "1.500000")},
        {"%512f", "1.5", right(512, "1.500000")},
        {"%513f", "1.5", right(513, "1.500000")},
        {"%998.2f", "-2.25", right(998, "-2.25")},
        {"%999f", "1.5", right(999, "1.500000")},
        {"%-999.1e|", "1.5", "1.5e+00" + std::string(992, ' ') + "|"},
        {"%0700g", "-1.5", "-" + std::string(696, '0') + "1.5"},
        {"[%600g][%600g]", "7", "[" + right(600, "7") + "][%600g]"},  // one number, one conversion
    };
    for (const Width& w : widths) {
        std::string call = Typed("Application", "Format", {w.format, w.number});
        // The format alone is enough to tell the rows apart in a failure message, as no two rows
        // share one.
        EXPECT_EQ(p.Evaluate(call), w.result) << w.format;
    }
}

// The clipboard belongs to the whole desktop session, so this test replaces whatever the user had
// there, and another program writing to it between the two calls would make the test fail.
TEST(ApplicationActions, ClipboardAndWait)
{
    Program p;
    p.Run({"#Application.SetClipboardText<\"from a project\">"});
    EXPECT_EQ(p.Evaluate("#Application.GetClipboardText<>"), "from a project");
    // Milliseconds in an unsigned DWORD: the difference below stays right even if the counter
    // wraps to 0 during the wait.
    DWORD start = timeGetTime();
    p.Run({"#Application.Wait<60>"});
    // Just the lower bound is checked, since a busy machine may come back from a wait much later
    // than asked.
    EXPECT_GE(timeGetTime() - start, 60u);
}

namespace {

// Runs Set(start), the action and a read of the value in one run: "result|value".
std::string ResultAndValue(Program& p, const std::string& variable, const char* start,
                           const Case& c)
{
    // The start value is set in the same run because a local variable does not keep its value from
    // one run to the next; a Set in a run of its own would be lost for it.
    std::string call = Typed(variable, c.action, c.parameters);
    // The call stands to the left of Get, so the value is read after the action has changed it.
    // Replacing "a" by "aa" in "aaa" gives "3|aaaaaa": first the answer, then the text.
    return p.Run({Typed(variable, "Set", {start}),
                  "#Application.Return<" + call + " & \"|\" & #" + variable + ".Get<>>"});
}

}  // namespace

// One table serves the object's variable and the local one, so a difference between the two kinds
// shows up as a failure under one name only.
TEST(TextVariables, BothKindsAnswerAlike)
{
    struct TextCase {
        const char* start;
        Case call;
        const char* after;
    };
    // Rules that are easy to break: SubString treats a start beyond the end as 0, but a start
    // exactly at the end gives nothing; a length of -1 means the rest, while -2 gives nothing.
    // Replace does not search the text it has just inserted, otherwise "a" by "aa" would never
    // finish. SetChar uses just the first character of its parameter and does not append at
    // position 5 of "hello". The case conversions must also reach the accented letter outside
    // ASCII.
    const TextCase cases[] = {
        {"hello", {"Set", {"new"}, ""}, "new"},
        {"hello", {"Add", {"!"}, "hello!"}, "hello!"},
        {"abcb", {"FindChar", {"bc"}, "1"}, "abcb"},
        {"abcb", {"ReverseFindChar", {"bc"}, "3"}, "abcb"},
        {"abcb", {"FindChar", {""}, "-1"}, "abcb"},
        {"", {"FindChar", {"a"}, "-1"}, ""},
        {"abcb", {"FindString", {"cb"}, "2"}, "abcb"},
        {"abcb", {"FindString", {""}, "-1"}, "abcb"},
        {"abcb", {"FindString", {"bb"}, "-1"}, "abcb"},
        {"hello", {"GetChar", {"1"}, "e"}, "hello"},
        {"hello", {"GetChar", {"-1"}, ""}, "hello"},
        {"hello", {"GetChar", {"5"}, ""}, "hello"},
        {"hello", {"GetLength", {}, "5"}, "hello"},
        {"aaa", {"Replace", {"a", "aa"}, "3"}, "aaaaaa"},
        {"banana", {"Replace", {"an", ""}, "2"}, "ba"},
        {"banana", {"Replace", {"", "x"}, "0"}, "banana"},
        {"hello", {"SetChar", {"0", "Jx"}, "Jello"}, "Jello"},
        {"hello", {"SetChar", {"5", "x"}, ""}, "hello"},
        {"hello", {"SetChar", {"-1", "x"}, ""}, "hello"},
        {"hello", {"SetChar", {"1", ""}, ""}, "hello"},
        {"hello", {"SubString", {"1", "3"}, "ell"}, "hello"},
        {"hello", {"SubString", {"9", "2"}, "he"}, "hello"},
        {"hello", {"SubString", {"5", "2"}, ""}, "hello"},
        {"hello", {"SubString", {"2", "-1"}, "llo"}, "hello"},
        {"hello", {"SubString", {"2", "-2"}, ""}, "hello"},
        {"hello", {"SubString", {"3", "99"}, "lo"}, "hello"},
        {"HeLLo caf\xC9", {"ToLower", {}, "hello caf\xE9"}, "hello caf\xE9"},
        {"heLLo caf\xE9", {"ToUpper", {}, "HELLO CAF\xC9"}, "HELLO CAF\xC9"},
    };
    Program p;
    p.Add(TypeTextVar, "Own");
    p.Add(TypeLocalTextVar, "Local");
    // The rows do not depend on each other, although the value of Own outlasts a run, because each
    // one begins with its own Set.
    for (const char* variable : {"Own", "Local"})
        for (const TextCase& c : cases)
            EXPECT_EQ(ResultAndValue(p, variable, c.start, c.call),
                      std::string(c.call.result) + "|" + c.after)
                << variable << "." << c.call.action << " on " << c.start;
}

namespace {

// Seconds a Replace of every "a" by "xy" in a text of that many pieces "ab" takes, best of three.
double ReplacingSeconds(Program& p, size_t pieces)
{
    std::string text;
    for (size_t i = 0; i < pieces; ++i) text += "ab";
    // Larger than any time a round can take, so the first round replaces it.
    double best = 1e9;
    for (int round = 0; round < 3; ++round) {
        // The text is set anew in each round, and before the clock starts: after one Replace there
        // is no "a" left to find, and setting the text is not what is being measured.
        p.Run({Typed("Own", "Set", {text})});
        DWORD start = timeGetTime();
        // Checking the number of replacements makes sure that the timed call did all the work and
        // did not stop early.
        EXPECT_EQ(p.Evaluate(Typed("Own", "Replace", {"a", "xy"})), std::to_string(pieces));
        best = std::min(best, (timeGetTime() - start) / 1000.0);
    }
    // Each "ab" has become "xyb", so 40000 pieces grow from 80000 to 120000 characters.
    EXPECT_EQ(p.Evaluate(Typed("Own", "GetLength", {})), std::to_string(3 * pieces));
    return best;
}

}  // namespace

// A Replace goes through its text once: twice as many occurrences take about twice as long, not
// four times (one by one, each replacement moved the rest of the text along).
TEST(TextVariables, ReplaceTakesTimeInProportionToTheText)
{
    Program p;
    p.Add(TypeTextVar, "Own");
    const double once = ReplacingSeconds(p, 40000), twice = ReplacingSeconds(p, 80000);
    // The factor 3 lies between the 2 of proportional time and the 4 of quadratic time, and the 20
    // ms absorb the coarse clock when the times are small. With 0.1 s for the first size the limit
    // is 0.32 s: 0.2 s passes, 0.4 s fails. Smaller sizes would let the fixed part outweigh the
    // factor.
    EXPECT_LT(twice, 3 * once + 0.02) << once << " s, then " << twice << " s";
}

TEST(TextVariables, SplitAppendsTokensToAStringList)
{
    Program p;
    p.Add(TypeTextVar, "Own");
    p.Add(TypeLocalTextVar, "Local");
    // The pointer is kept so that the test can fill and read the list directly, without going
    // through list actions.
    ObjectRecord* list = p.Add(TypeStringList, "List");
    ObjectRecord* numbers = p.Add(TypeNumberList, "Numbers");
    // Split is told its target by the object's number, passed as text like the other parameters.
    std::string id = std::to_string(list->m_id);
    struct Split {
        const char* value;
        std::vector<std::string> parameters;
        std::vector<std::string> tokens;
    };
    // After the list's number come the separator, the quote character, a flag to keep the quotes
    // and a flag to trim blanks. Each expected list starts with "x" because tokens are added
    // behind what is already there. A separator at the end yields one more empty token, so "a,,b,"
    // gives four, whereas an empty text gives none.
    const Split splits[] = {
        {"a,,b,", {id, ","}, {"x", "a", "", "b", ""}},
        {"", {id, ","}, {"x"}},
        {"\"a,b\",c", {id, ",", "\""}, {"x", "a,b", "c"}},
        {"\"a,b\",c", {id, ",", "\"", "1"}, {"x", "\"a,b\"", "c"}},
        {" a , b ", {id, ",", "", "0", "1"}, {"x", "a", "b"}},
        {"a,b", {std::to_string(numbers->m_id), ","}, {"x"}},  // not a StringList
    };
    for (const char* variable : {"Own", "Local"})
        for (const Split& s : splits) {
            // Back to a single entry before each split, or the tokens of earlier rows would pile
            // up.
            list->m_texts = {"x"};
            // Wrapped in Return so that the answer of Split can be seen; it has to be empty, also
            // when the target is no StringList.
            std::string split =
                "#Application.Return<" + Typed(variable, "Split", s.parameters) + ">";
            EXPECT_EQ(p.Run({Typed(variable, "Set", {s.value}), split}), "");
            EXPECT_EQ(list->m_texts, s.tokens) << variable << " " << s.value;
        }
}

TEST(NumberVariables, BothKindsAnswerAlike)
{
    struct NumberCase {
        const char* start;
        Case call;
        const char* after;
    };
    // GetInteger cuts towards zero and leaves the number itself alone: -2.9 answers -2 and stays
    // -2.9. Beyond 32 bits the low half remains, read as signed: -4294967297 is -4294967296 - 1,
    // which leaves -1. Set answers with the new number here, while the Set of a text variable
    // answers with nothing.
    const NumberCase cases[] = {
        {"0", {"AddOne", {}, "1"}, "1"},
        {"2.50", {"Get", {}, "2.5"}, "2.5"},
        {"100", {"Get", {}, "100"}, "100"},
        {"1e3", {"Get", {}, "1000"}, "1000"},
        {"abc", {"Get", {}, "0"}, "0"},
        {"10", {"Divide", {"4"}, "2.5"}, "2.5"},
        {"10", {"Subtract", {"4"}, "6"}, "6"},
        {"10", {"Add", {"0.5"}, "10.5"}, "10.5"},
        {"10", {"Multiply", {"-3"}, "-30"}, "-30"},
        {"10", {"SubtractOne", {}, "9"}, "9"},
        {"10", {"Set", {"7"}, "7"}, "7"},
        {"0.0000001", {"Get", {}, "0"}, "0"},
        {"-0.0000001", {"Get", {}, "-0"}, "-0"},
        {"-2.9", {"GetInteger", {}, "-2"}, "-2.9"},
        {"2.9", {"GetInteger", {}, "2"}, "2.9"},
        {"2147483648", {"GetInteger", {}, "-2147483648"}, "2147483648"},  // the low 32 bits
        {"4294967296", {"GetInteger", {}, "0"}, "4294967296"},
        {"-4294967297", {"GetInteger", {}, "-1"}, "-4294967297"},
        {"1", {"Divide", {"0"}, "inf"}, "inf"},  // no trap: an infinity carries on
        {"1", {"Divide", {}, "inf"}, "inf"},     // a missing parameter divides by 0
    };
    Program p;
    p.Add(TypeNumberVar, "Own");
    p.Add(TypeLocalNumberVar, "Local");
    for (const char* variable : {"Own", "Local"})
        for (const NumberCase& c : cases)
            EXPECT_EQ(ResultAndValue(p, variable, c.start, c.call),
                      std::string(c.call.result) + "|" + c.after)
                << variable << "." << c.call.action << " on " << c.start;
}

// The checks build on each other: the number that Own holds after the division and multiplication
// is used again by the last line, so their order matters.
TEST(NumberVariables, KeepFullPrecisionAndStartAsTheyShould)
{
    Program p;
    ObjectRecord* own = p.Add(TypeNumberVar, "Own");
    p.Add(TypeLocalNumberVar, "Local");
    EXPECT_EQ(p.Evaluate("#Own.Get<> & #Own.GetInteger<>"), "00");
    EXPECT_TRUE(own->m_numbers.empty());  // reading does not make the number
    // A third is shown as 0.333333, yet multiplying it by 3 gives 1 again. If the shown text were
    // what is stored, the answer would be 0.999999.
    EXPECT_EQ(p.Evaluate("#Own.Set<1> & \",\" & #Own.Divide<3> & \",\" & #Own.Multiply<3>"),
              "1,0.333333,1");
    EXPECT_EQ(p.Evaluate("#Local.Add<5>"), "5");
    EXPECT_EQ(p.Evaluate("#Local.Add<5>"), "5");  // every run starts from 0
    EXPECT_EQ(p.Evaluate("#Own.Add<5>"), "6");    // the object's own number lasts
}
