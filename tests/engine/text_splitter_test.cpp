// Splitting lists held in one text: separators, quotes, trimming and the refused settings.
#include "runtime/engine/text_splitter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

TEST(TextSplitter, SplitsByTable)
{
    struct Case {
        const char* source;
        const char* separators;
        char quote;
        int flags;
        std::vector<std::string> tokens;
    };
    const Case cases[] = {
        {"a,b", ",", '"', 0, {"a", "b"}},
        {"a,,b", ",", '"', 0, {"a", "", "b"}},
        {",a", ",", '"', 0, {"", "a"}},
        {"a,b,", ",", '"', 0, {"a", "b", ""}},
        {",", ",", '"', 0, {"", ""}},
        {"a,b", "", '"', 0, {"a,b"}},                        // no separators: one token
        {"a;b", ";", '"', 1, {}},                           // keeping quotes needs quote-aware
        {"a;b", ";", '"', 5, {"a", "b"}},
        {"a\"b", "\",", '"', 0, {}},                         // quote among the separators
        {"a b", " ", '"', 2, {}},                           // trimming with space separators
        {"a,b", ",", ' ', 2, {}},                           // trimming with a space quote
        {"\"x;y\";z", ";", '"', 4, {"x;y", "z"}},
        {"\"x;y\";z", ";", '"', 5, {"\"x;y\"", "z"}},
        {"\"a,b\"", ",", '"', 0, {"\"a", "b\""}},            // quotes are plain without flag 4
        {"\"a;b", ";", '"', 4, {"a;b"}},                     // an unclosed quote runs to the end
        {" \" a \" ;b", ";", '"', 6, {" a ", "b"}},          // trim first, then unquote
        {"\"say \"\"hi\"\"\"", ";", '"', 4, {"say \"hi\""}},  // doubled quotes become one
        {"'a,b',c", ",", '\'', 4, {"a,b", "c"}},
        {"  a , b\t,c  ", ",", '"', 2, {"a", "b\t", "c"}},   // only spaces are trimmed
        {"x\001y\001\001z", "\001", '"', 0, {"x", "y", "", "z"}},
        {"a;b,c", ";,", '"', 0, {"a", "b", "c"}},
        {",,", ",", '"', 0, {"", "", ""}},
        {"a,b,,", ",", '"', 0, {"a", "b", "", ""}},
        {"\"a,\",", ",", '"', 4, {"a,", ""}},               // a separator at the end, quoted
        {" a ,", ",", '"', 2, {"a", ""}},
        {"a\xA7" "b\xA7", "\xA7", '"', 0, {"a", "b", ""}},  // bytes from 0x80 separate too
        {"x", ";", '"', 0, {"x"}},
    };
    for (const auto& c : cases) {
        CTextSplitter splitter;
        int count = splitter.SplitText(c.source, c.separators, c.quote, c.flags);
        EXPECT_EQ(count, static_cast<int>(c.tokens.size())) << c.source << " flags " << c.flags;
        EXPECT_EQ(splitter.GetTokens(), c.tokens) << c.source << " flags " << c.flags;

        // Appended after what a list holds already, the same tokens.
        std::vector<std::string> list = {"kept"};
        EXPECT_EQ(CTextSplitter::AppendTokens(c.source, c.separators, c.quote, c.flags, list),
                  count);
        std::vector<std::string> expected = {"kept"};
        expected.insert(expected.end(), c.tokens.begin(), c.tokens.end());
        EXPECT_EQ(list, expected) << c.source << " flags " << c.flags;
    }
}

TEST(TextSplitter, EmptySourceKeepsTokensAndRefusalClearsThem)
{
    CTextSplitter splitter("a|b|c");
    ASSERT_EQ(splitter.Split("|"), 3);
    EXPECT_EQ(splitter.SplitText("", "|"), 0);
    EXPECT_EQ(splitter.GetCount(), 3);
    EXPECT_EQ(splitter.GetAt(2), "c");
    EXPECT_EQ(splitter.GetAt(-1), "");
    EXPECT_EQ(splitter.GetAt(3), "");

    EXPECT_EQ(splitter.SplitText("a|b", "|", '|'), 0);
    EXPECT_EQ(splitter.GetCount(), 0);
    EXPECT_EQ(splitter.GetAt(0), "");
}

namespace {

// Seconds one quote-aware split of a field of that many doubled quotes takes, best of three.
double UnquotingSeconds(size_t pairs)
{
    std::string field;
    field.reserve(2 * pairs + 2);
    field += '"';
    field.append(2 * pairs, '"');
    field += '"';
    double best = 1e9;
    for (int round = 0; round < 3; ++round) {
        CTextSplitter splitter(field);
        auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(splitter.Split(";", '"', CTextSplitter::Trim | CTextSplitter::QuoteAware), 1);
        std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(splitter.GetAt(0), std::string(pairs, '"'));
        best = std::min(best, took.count());
    }
    return best;
}

}  // namespace

// Doubled quotes are undone in one pass: a field twice as long takes about twice as long, not
// four times (a table file of one such field of 3.2 MB once took 48 s to load).
TEST(TextSplitter, UnquotingTakesTimeInProportionToTheField)
{
    const double once = UnquotingSeconds(200000), twice = UnquotingSeconds(400000);
    EXPECT_LT(twice, 3 * once + 0.02) << once << " s, then " << twice << " s";
}

// A reader that wants a few tokens keeps only those, and learns how many the source holds.
TEST(TextSplitter, KeepsNoMoreTokensThanAskedAndCountsTheRest)
{
    struct Case {
        const char* source;
        size_t keep;
        int count;
        std::vector<std::string> tokens;
    };
    const Case cases[] = {
        {"\"a\";\"b;c\";d", 2, 3, {"a", "b;c"}},
        {"a;b", 0, 2, {}},
        {"a;b", 5, 2, {"a", "b"}},
        {";;;", 1, 4, {""}},
    };
    for (const auto& c : cases) {
        CTextSplitter splitter;
        EXPECT_EQ(splitter.SplitText(c.source, ";", '"', CTextSplitter::QuoteAware, c.keep), c.count)
            << c.source << " keeping " << c.keep;
        EXPECT_EQ(splitter.GetTokens(), c.tokens) << c.source << " keeping " << c.keep;
    }
}
