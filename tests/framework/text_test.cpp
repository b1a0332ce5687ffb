// Text helpers over byte strings in the code page.
#include "framework/text.h"

#include <gtest/gtest.h>

// Checks the text helpers by comparing literal inputs with literal results, mostly from tables
// walked in a loop. Formatting, case-blind comparison, searching and case changing answer by
// return value, while replacing edits its argument in place and also returns a count.
TEST(Text, FormatsTextsOfAnyLength)
{
    EXPECT_EQ(FormatText("%d-%s-%zu", -5, "ab", static_cast<size_t>(7)), "-5-ab-7");
    EXPECT_EQ(FormatText("%s", ""), "");
    std::string long_text(5000, 'q');
    // The result is 5002 characters long, so a formatter with a fixed buffer of a few kilobytes
    // would cut it.
    EXPECT_EQ(FormatText("<%s>", long_text.c_str()), "<" + long_text + ">");
}

TEST(Text, ComparesAndFindsWithoutCase)
{
    struct Case { const char* a; const char* b; int sign; };
    const Case cases[] = {
        {"Main", "MAIN", 0}, {"abc", "ABD", -1}, {"b", "A", 1}, {"", "", 0}, {"a", "", 1},
        {"\xC9t\xE9", "\xE9T\xC9", 0},  // accented letters of the Western code page
        {"A_b", "Ab", -1},                   // letters are compared in lower case
    };
    for (const auto& c : cases) {
        int result = CompareNoCase(c.a, c.b);
        // Only the sign of the result is promised, so it is reduced to -1, 0 or 1 before
        // comparing.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " / " << c.b;
    }
    EXPECT_TRUE(EqualNoCase("readme", "README"));

    EXPECT_EQ(FindNoCase("Hello World", "WORLD"), 6u);
    // The search starts at index 1, but the answer counts from the start of the text.
    EXPECT_EQ(FindNoCase("abcABC", "abc", 1), 3u);
    EXPECT_EQ(FindNoCase("abc", "x"), std::string::npos);
    EXPECT_EQ(FindNoCase("abc", "", 2), 2u);
    EXPECT_EQ(ToUpperText("a\xE9z"), "A\xC9Z");
    EXPECT_EQ(ToLowerText("MiXeD"), "mixed");
}

TEST(Text, ReplacesEveryOccurrenceOnce)
{
    struct Case { const char* text; const char* from; const char* to; const char* result; size_t count; };
    const Case cases[] = {
        {"a|b|c", "|", "||", "a||b||c", 2},
        {"aaaa", "aa", "a", "aa", 2},
        {"abc", "x", "y", "abc", 0},
        {"abc", "", "y", "abc", 0},
        {"xx", "x", "", "", 2},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        // Replaced text is not searched again: "aaaa" has two matches and becomes "aa", not "a".
        EXPECT_EQ(ReplaceAll(text, c.from, c.to), c.count) << c.text;
        EXPECT_EQ(text, c.result) << c.text;
    }
}
