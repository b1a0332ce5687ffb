// The cuts the instruction wizard makes in the line it builds when the author goes back, and
// the catalogue texts it reads per parameter.
#include <gtest/gtest.h>

#include "authoring/eventeditor/wizard_line.h"

namespace {

// Readable lines: "(" call start, ":" object mark, "." action mark, "<" parameters start,
// "," parameter end, ">" call end.
std::string Bytes(std::string text)
{
    for (char& c : text) {
        switch (c) {
        case '(': c = '\x01'; break;
        case ':': c = '\x02'; break;
        case '.': c = '\x03'; break;
        case '<': c = '\x04'; break;
        case ',': c = '\x05'; break;
        case '>': c = '\x06'; break;
        default: break;
        }
    }
    return text;
}

TEST(WizardLine, RemovingTheLastParameterKeepsTheOnesBeforeIt)
{
    struct Case {
        const char* before;
        const char* after;
    } cases[] = {
        {"(0:5.3<a,b,", "(0:5.3<a,"},
        {"(0:5.3<a,", "(0:5.3<"},
        // A nested call that filled the last parameter goes with it, whole.
        {"(0:5.3<a,(0:6.2<x,y,>,", "(0:5.3<a,"},
        {"(0:5.3<(0:6.2<x,>,", "(0:5.3<"},
        // Inside a nested call being built, only its own parameters count.
        {"(0:5.3<a,(0:6.2<x,y,", "(0:5.3<a,(0:6.2<x,"},
        {"no marks", "no marks"},
    };
    for (const Case& c : cases) {
        std::string line = Bytes(c.before);
        RemoveLastParameter(line);
        EXPECT_EQ(line, Bytes(c.after)) << c.before;
    }
}

TEST(WizardLine, CutsAtTheLastMark)
{
    std::string line = Bytes("(0:5.3<a,(0:");
    CutBeforeLast(line, '\x01');
    EXPECT_EQ(line, Bytes("(0:5.3<a,"));
    line = Bytes("(0:5.3<a,");
    CutAfterLast(line, '\x03');
    EXPECT_EQ(line, Bytes("(0:5."));
    CutAfterLast(line, '\x02');
    EXPECT_EQ(line, Bytes("(0:"));
    CutAfterLast(line, '\x07');
    EXPECT_EQ(line, Bytes("(0:"));
}

TEST(WizardLine, FixedChoicesPerParameterNeverReadPastTheText)
{
    const std::string kinds = "011 ;=,!=,<;;";
    EXPECT_EQ(FixedChoices(kinds, 0), std::vector<std::string>{});
    EXPECT_EQ(FixedChoices(kinds, 1), (std::vector<std::string>{"=", "!=", "<"}));
    EXPECT_EQ(FixedChoices(kinds, 2), std::vector<std::string>{});
    EXPECT_EQ(FixedChoices(kinds, 3), std::vector<std::string>{});
    EXPECT_EQ(FixedChoices("01", 1), std::vector<std::string>{});
    EXPECT_EQ(FixedChoices("01 ;a,b", 1), std::vector<std::string>{}) << "a group without its end";
    EXPECT_EQ(FixedChoices(kinds, -1), std::vector<std::string>{});
}

TEST(WizardLine, KindsAndNamesOfAParameter)
{
    EXPECT_EQ(ParamKindAt("019 ;;;", 2), 9);
    EXPECT_EQ(ParamKindAt("01", 5), 0) << "no digit: typed as text";
    EXPECT_EQ(ParamKindAt("0x", 1), 0);
    const int routes[] = {0, 1, 2, 1, 1, 1, 1, 1, 1, 1};
    for (int kind = 0; kind < 10; ++kind) EXPECT_EQ(ParamEditorRoute(kind), routes[kind]) << kind;
    EXPECT_EQ(ParamEditorRoute(12), 0);
    EXPECT_EQ(NthName("Left\nComparison\nRight", 0), "Left");
    EXPECT_EQ(NthName("Left\nComparison\nRight", 2), "Right");
    EXPECT_EQ(NthName("Left\nComparison\nRight", 3), "");
    EXPECT_EQ(NthName("Left", -1), "");
}

}  // namespace
