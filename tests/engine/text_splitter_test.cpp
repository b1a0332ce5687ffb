// Splitting lists held in one text: separators, quotes, trimming and the refused settings.
#include "runtime/engine/text_splitter.h"

#include <gtest/gtest.h>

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
    };
    for (const auto& c : cases) {
        CTextSplitter splitter;
        int count = splitter.SplitText(c.source, c.separators, c.quote, c.flags);
        EXPECT_EQ(count, static_cast<int>(c.tokens.size())) << c.source << " flags " << c.flags;
        EXPECT_EQ(splitter.GetTokens(), c.tokens) << c.source << " flags " << c.flags;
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
