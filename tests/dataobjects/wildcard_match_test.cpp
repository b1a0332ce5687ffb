// Whole-text wildcard matching with a caller's any-run and any-one characters.
#include "runtime/actions/wildcard_match.h"

#include <gtest/gtest.h>

// Each row goes through MatchWildcard with '*' and '?'. A failed row prints its text and pattern,
// and the loop carries on with the next.
TEST(WildcardMatch, MatchesWholeTexts)
{
    struct Case {
        const char* text;
        const char* pattern;
        bool matches;
    };
    // "aa" ~ "*a" matches only if the star takes the first 'a': settling for the earliest 'a'
    // would leave one over. The match must end with the text, so "xabycdz" fails on its last 'z'.
    const Case cases[] = {
        {"abc", "a?c", true},   {"ac", "a?c", false},   {"abc", "*c", true},
        {"a", "a*", true},      {"", "*", true},        {"", "**", true},
        {"", "", true},         {"a", "", false},       {"a", "a*b", false},
        {"abc", "ab", false},   {"ab", "abc", false},   {"xa", "*a", true},
        {"xa", "**a", true},    {"a", "a***", true},    {"", "?", false},
        {"", "*?", false},      {"x", "*?", true},      {"aa", "*a", true},
        {"xabycd", "*ab*cd", true}, {"xabycdz", "*ab*cd", false},
        {"mississippi", "m*iss*ppi", true}, {"mississippi", "m*is?*pi", true},
        {"ABC", "abc", false},  {"a*c", "a*c", true},   {"abc.txt", "*.txt", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchWildcard(c.text, c.pattern, '*', '?'), c.matches)
            << c.text << " ~ " << c.pattern;
}

TEST(WildcardMatch, TakesAnyCharactersAsWildcards)
{
    EXPECT_TRUE(MatchWildcard("a.txt", "%.txt", '%', '_'));
    EXPECT_TRUE(MatchWildcard("a*t", "_*t", '%', '_'));   // the star is plain here
    EXPECT_FALSE(MatchWildcard("ab", "a*", '%', '_'));
    // The length of 3 keeps the zero byte in the text, and '?' must match it.
    EXPECT_TRUE(MatchWildcard(std::string("a\0b", 3), "a?b", '*', '?'));
}
