// Text and number variables; the object's own (TextVar, NumberVar) and the frame's
// (LocalTextVar, LocalNumberVar) answer alike.
#include "runtime/actions/numbervar_actions.h"
#include "runtime/actions/textvar_actions.h"

#include <gtest/gtest.h>

#include "tests/engine/program_builder.h"

using namespace program;

namespace {

// One row of a table: the variable is set to start, the action runs with its parameters, and both
// its answer and the value it leaves behind are compared, so an action that only reads must leave
// start unchanged.
struct Case {
    const char* start;
    int action;
    std::vector<std::string> parameters;
    const char* result;
    const char* after;  // the value after the action
};

// Runs start, the action and a read of the value in one run, for a variable of type.
std::string ResultAndValue(Program& p, Obj variable, int set, int get, const Case& c)
{
    // Everything happens in one run because a local variable loses its value when the run ends.
    // The action stands left of the read in the joined text, so the read sees what the action did:
    // Add "!" on "hello" gives "hello!|hello!".
    return p.Run({variable(set, {c.start}),
                  p.Return(Cat({variable(c.action, c.parameters), "|", variable(get)}))});
}

}  // namespace

TEST(TextVariables, BothKindsAnswerAlike)
{
    // FindChar and ReverseFindChar look for any one character of their parameter: in "abcb", "bc"
    // is met first at 1 and last at 3. FindString needs the whole text. Replace does not search
    // what it has just inserted, so "aaa" with "a" to "aa" ends after 3 replacements. SubString
    // takes a start and a count: a start beyond the length reads from 0 (9 gives "he"), a start
    // equal to the length gives nothing, and a count of -1 runs to the end while -2 gives nothing.
    const Case cases[] = {
        {"hello", TextVar::Set, {"new"}, "", "new"},
        {"hello", TextVar::Add, {"!"}, "hello!", "hello!"},
        {"abcb", TextVar::FindChar, {"bc"}, "1", "abcb"},
        {"abcb", TextVar::ReverseFindChar, {"bc"}, "3", "abcb"},
        {"abcb", TextVar::FindChar, {""}, "-1", "abcb"},
        {"", TextVar::FindChar, {"a"}, "-1", ""},
        {"abcb", TextVar::FindString, {"cb"}, "2", "abcb"},
        {"abcb", TextVar::FindString, {""}, "-1", "abcb"},
        {"abcb", TextVar::FindString, {"bb"}, "-1", "abcb"},
        {"hello", TextVar::GetChar, {"1"}, "e", "hello"},
        {"hello", TextVar::GetChar, {"-1"}, "", "hello"},
        {"hello", TextVar::GetChar, {"5"}, "", "hello"},
        {"hello", TextVar::GetLength, {}, "5", "hello"},
        {"aaa", TextVar::Replace, {"a", "aa"}, "3", "aaaaaa"},
        {"banana", TextVar::Replace, {"an", ""}, "2", "ba"},
        {"banana", TextVar::Replace, {"", "x"}, "0", "banana"},
        {"hello", TextVar::SetChar, {"0", "Jx"}, "Jello", "Jello"},
        {"hello", TextVar::SetChar, {"5", "x"}, "", "hello"},
        {"hello", TextVar::SetChar, {"-1", "x"}, "", "hello"},
        {"hello", TextVar::SetChar, {"1", ""}, "", "hello"},
        {"hello", TextVar::SubString, {"1", "3"}, "ell", "hello"},
        {"hello", TextVar::SubString, {"9", "2"}, "he", "hello"},
        {"hello", TextVar::SubString, {"5", "2"}, "", "hello"},
        {"hello", TextVar::SubString, {"2", "-1"}, "llo", "hello"},
        {"hello", TextVar::SubString, {"2", "-2"}, "", "hello"},
        {"hello", TextVar::SubString, {"3", "99"}, "lo", "hello"},
        {"HeLLo caf\xC9", TextVar::ToLower, {}, "hello caf\xE9", "hello caf\xE9"},
        {"heLLo caf\xE9", TextVar::ToUpper, {}, "HELLO CAF\xC9", "HELLO CAF\xC9"},
    };
    for (int type : {TypeTextVar, TypeLocalTextVar}) {
        Program p;
        Obj variable = p.Add(type);
        // The cases can share one variable because each begins by setting it.
        for (const Case& c : cases)
            EXPECT_EQ(ResultAndValue(p, variable, TextVar::Set, TextVar::Get, c),
                      std::string(c.result) + "|" + c.after)
                << "type " << type << " action " << c.action << " on " << c.start;
    }
}

TEST(TextVariables, SplitAppendsTokensToAStringList)
{
    for (int type : {TypeTextVar, TypeLocalTextVar}) {
        Program p;
        Obj variable = p.Add(type);
        Obj list = p.Add(TypeStringList);
        Obj notAList = p.Add(TypeNumberList);
        std::string id = std::to_string(list.id);
        // The parameters are, in order, the list's id as text, the separator, the quote character,
        // a flag that keeps the quotes in the tokens and a flag that trims spaces.
        struct Split {
            const char* value;
            std::vector<std::string> parameters;
            std::vector<std::string> tokens;
        };
        // Every expected list begins with "x", the entry already there, which shows that tokens
        // are appended. A trailing separator yields a last empty token, but an empty text yields
        // none at all. With the id of a number list, the string list stays as it was.
        const Split splits[] = {
            {"a,,b,", {id, ","}, {"x", "a", "", "b", ""}},
            {"", {id, ","}, {"x"}},
            {"\"a,b\",c", {id, ",", "\""}, {"x", "a,b", "c"}},
            {"\"a,b\",c", {id, ",", "\"", "1"}, {"x", "\"a,b\"", "c"}},
            {" a , b ", {id, ",", "", "0", "1"}, {"x", "a", "b"}},
            {"a,b", {std::to_string(notAList.id), ","}, {"x"}},
        };
        for (const Split& s : splits) {
            // Starts each case from the same single entry, since tokens of the previous case would
            // otherwise remain.
            p.Object(list)->m_texts = {"x"};
            EXPECT_EQ(p.Run({variable(TextVar::Set, {s.value}),
                             p.Return(variable(TextVar::Split, s.parameters))}),
                      "");
            EXPECT_EQ(p.Object(list)->m_texts, s.tokens) << s.value;
        }
    }
}

TEST(TextVariables, OwnTextLastsLocalTextDoesNot)
{
    Program p;
    Obj own = p.Add(TypeTextVar);
    Obj local = p.Add(TypeLocalTextVar);
    p.Run({own(TextVar::Set, {"kept"}), local(TextVar::Set, {"dropped"})});
    // This is a second run: the object's own text has outlived the first one, while the local text
    // starts empty again.
    EXPECT_EQ(p.Evaluate(own(TextVar::Get) + Amp + "|" + Amp + local(TextVar::Get)), "kept|");
}

TEST(NumberVariables, BothKindsAnswerAlike)
{
    // Text shows at most six decimals without trailing zeros, so 0.0000001 reads "0", and its
    // negative keeps the sign as "-0". GetInteger drops the fraction towards zero and keeps the
    // low 32 bits as a signed number: 4294967301 is 2^32 + 5 and gives 5, while 2147483648 wraps
    // to -2147483648.
    const Case cases[] = {
        {"0", NumberVar::AddOne, {}, "1", "1"},
        {"2.50", NumberVar::Get, {}, "2.5", "2.5"},
        {"100", NumberVar::Get, {}, "100", "100"},
        {"1e3", NumberVar::Get, {}, "1000", "1000"},
        {"abc", NumberVar::Get, {}, "0", "0"},
        {"10", NumberVar::Divide, {"4"}, "2.5", "2.5"},
        {"10", NumberVar::Subtract, {"4"}, "6", "6"},
        {"10", NumberVar::Add, {"0.5"}, "10.5", "10.5"},
        {"10", NumberVar::Multiply, {"-3"}, "-30", "-30"},
        {"10", NumberVar::SubtractOne, {}, "9", "9"},
        {"10", NumberVar::Set, {"7"}, "7", "7"},
        {"0.0000001", NumberVar::Get, {}, "0", "0"},
        {"-0.0000001", NumberVar::Get, {}, "-0", "-0"},
        {"-2.9", NumberVar::GetInteger, {}, "-2", "-2.9"},
        {"2.9", NumberVar::GetInteger, {}, "2", "2.9"},
        {"2147483648", NumberVar::GetInteger, {}, "-2147483648", "2147483648"},
        {"4294967296", NumberVar::GetInteger, {}, "0", "4294967296"},
        {"4294967301", NumberVar::GetInteger, {}, "5", "4294967301"},
        {"-4294967297", NumberVar::GetInteger, {}, "-1", "-4294967297"},
        {"1", NumberVar::Divide, {"0"}, "inf", "inf"},  // no trap: an infinity carries on
        {"1", NumberVar::Divide, {}, "inf", "inf"},     // a missing parameter divides by 0
    };
    for (int type : {TypeNumberVar, TypeLocalNumberVar}) {
        Program p;
        Obj variable = p.Add(type);
        for (const Case& c : cases)
            EXPECT_EQ(ResultAndValue(p, variable, NumberVar::Set, NumberVar::Get, c),
                      std::string(c.result) + "|" + c.after)
                << "type " << type << " action " << c.action << " on " << c.start;
    }
}

TEST(NumberVariables, KeepFullPrecisionBehindTheirText)
{
    Program p;
    Obj n = p.Add(TypeNumberVar);
    // Had the division stored its text, 0.333333 times 3 would read 0.999999 instead of 1.
    std::string steps = Cat({n(NumberVar::Set, {"1"}), ",", n(NumberVar::Divide, {"3"}), ",",
                             n(NumberVar::Multiply, {"3"})});
    EXPECT_EQ(p.Evaluate(steps), "1,0.333333,1");
}

TEST(NumberVariables, ANumberNeverChangedReadsZeroAndIsNotMade)
{
    Program p;
    Obj n = p.Add(TypeNumberVar);
    EXPECT_EQ(p.Evaluate(n(NumberVar::Get) + Amp + n(NumberVar::GetInteger)), "00");
    // Reading answers 0 without adding an entry to the object; AddOne below then counts from that
    // same 0.
    EXPECT_TRUE(p.Object(n)->m_numbers.empty());
    EXPECT_EQ(p.Evaluate(n(NumberVar::AddOne)), "1");
}

TEST(NumberVariables, LocalNumbersStartAtZeroInEveryRun)
{
    Program p;
    Obj n = p.Add(TypeLocalNumberVar);
    EXPECT_EQ(p.Evaluate(n(NumberVar::Add, {"5"})), "5");
    // A value kept from the run before would make this 10.
    EXPECT_EQ(p.Evaluate(n(NumberVar::Add, {"5"})), "5");
}
