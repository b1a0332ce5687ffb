// Conditions of If and loop heads: the runner compares a condition whose operator is written as
// it stands exactly as the handler does when the operator is computed.
#include "runtime/engine/conditions.h"

#include <gtest/gtest.h>

#include "tests/engine/program_builder.h"

using namespace program;

namespace {

constexpr int MathMod = 15;

struct Case {
    std::vector<std::string> before;
    std::string left, op, right;
    const char* expected;  // "yes" or "no"
};

// The lines that answer whether the condition holds after before has run.
std::vector<std::string> Holds(Program& p, const Case& c, const std::string& op)
{
    Obj test = p.IfBlock();
    std::vector<std::string> lines = c.before;
    for (const std::string& line :
         {test(If, {c.left, op, c.right}), p.Return("yes"), test(EndIf), p.Return("no")})
        lines.push_back(line);
    return lines;
}

}  // namespace

TEST(Conditions, TheRunnerComparesAsTheHandlerDoes)
{
    Program p;
    Obj n = p.Add(TypeNumberVar);
    Obj t = p.Add(TypeTextVar);
    Obj math = p.Math();
    const std::string get = n(NumberVar::Get);
    auto set = [&](const std::string& value) { return n(NumberVar::Set, {value}); };
    auto text = [&](const std::string& value) { return t(TextVar::Set, {value}); };
    auto mod = [&](const std::string& by) { return math(MathMod, {get, by}); };
    auto charAt = [&](const char* index) { return t(TextVar::GetChar, {index}); };
    const std::string missing = Call(p.main->m_id, 9999, 0);
    const Case cases[] = {
        // Literals and numbers of NumberVars, which run nothing.
        {{set("5")}, get, "<", "6", "yes"},
        {{set("5")}, get + Times + get, "<=", "25", "yes"},
        {{set("5")}, get + Times + get, ">", "25", "no"},
        {{set("5")}, "25", ">=", get + Times + get, "yes"},
        {{}, "7", "=", "007", "yes"},
        {{}, "abc", "<", "abd", "yes"},
        {{set("0.1"), n(NumberVar::Add, {"0.2"})}, get, "=", "0.3", "yes"},
        {{set("-0")}, get, "=", "0", "no"},  // "-0" against "0": texts
        {{set("-0")}, get, "<", "0", "yes"},
        // Not finite: its text, a word, sorts after the digits.
        {{set("1"), n(NumberVar::Divide, {"0"})}, get, ">", "1000", "yes"},
        {{set("5")}, get, "=", "5a", "no"},
        {{set("5")}, get, "!=", "5", "no"},
        // A call on one side.
        {{set("5")}, mod("2"), "=", "1", "yes"},
        {{set("5")}, mod("2"), "=", "a", "no"},
        {{set("5")}, mod("2"), "<", "a", "yes"},  // "1" before "a"
        {{set("5")}, "6", ">", mod("4"), "yes"},
        {{text(";x")}, charAt("0"), "=", ";", "yes"},
        {{text(";x")}, charAt("0"), "!=", ";", "no"},
        {{text(";x")}, charAt("1"), "=", ";", "no"},
        {{text(";x")}, ";", "=", charAt("0"), "yes"},
        {{text("007")}, t(TextVar::Get), "=", "7", "yes"},
        {{text("007")}, t(TextVar::Get), "=", "007", "yes"},
        {{text("0.0")}, t(TextVar::Get), "=", "0", "no"},  // a zero written so is a text
        {{}, missing, "=", "", "yes"},  // a missing object gives the empty text
        // The side on the left is read first: a call on the right may change it.
        {{set("5")}, get, "=", n(NumberVar::Add, {"1"}), "no"},
        {{set("5")}, n(NumberVar::Add, {"1"}), "=", get, "yes"},
        {{set("5")}, get + Plus + "0", "=", n(NumberVar::AddOne), "no"},
        // Two calls, and calls inside arithmetic.
        {{set("5")}, mod("2"), "<", mod("3"), "yes"},
        {{set("5")}, mod("2") + Plus + "1", "=", "2", "yes"},
        // An operator that is none: the condition does not hold.
        {{set("5")}, get, "=>", "5", "no"},
    };
    int row = 0;
    for (const Case& c : cases) {
        ++row;
        const std::string computed = Cat({c.op, ""});  // the handler reads this operator
        EXPECT_EQ(p.Run(Holds(p, c, c.op)), c.expected) << "row " << row;
        EXPECT_EQ(p.Run(Holds(p, c, computed)), c.expected) << "row " << row << ", computed";
    }
}

TEST(Conditions, ALoopHeadWithACallTestsAgainEachTime)
{
    Program p;
    Obj n = p.Add(TypeNumberVar);
    Obj loop = p.Loop();
    const std::string get = n(NumberVar::Get);
    EXPECT_EQ(p.Run({n(NumberVar::Set, {"0"}),
                     loop(While, {p.Math()(MathMod, {get, "10"}), "<", "5"}),
                     n(NumberVar::AddOne), loop(EndWhile), p.Return(get)}),
              "5");
    // The condition leaves its "1" or "0" as the line's result, as the handler does.
    EXPECT_EQ(p.Run({n(NumberVar::Set, {"3"}), loop(While, {get, ">", "0"}),
                     n(NumberVar::SubtractOne), loop(EndWhile), p.Return(get)}),
              "0");
}
