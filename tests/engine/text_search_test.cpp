// Searching bytes in texts a word at a time gives the offsets the standard library's find and
// rfind give, and the searches of the actions keep the rules of a double-byte code page.
#include <windows.h>  // first, as in the runtime: its headers rename FindText

#include "runtime/engine/multibyte_text.h"
#include "runtime/engine/text_search.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

namespace {

constexpr size_t None = std::string_view::npos;

// Every search of what in text, from every start up to past the end, against find.
void ExpectSearchesAsFind(std::string_view text, std::string_view what)
{
    for (size_t from = 0; from <= text.size() + 2; ++from)
        ASSERT_EQ(FindBytes(text, what, from), text.find(what, from))
            << "\"" << what << "\" in \"" << text << "\" from " << from;
    if (what.size() != 1) return;
    for (size_t from = 0; from <= text.size() + 2; ++from)
        ASSERT_EQ(FindByte(text, what[0], from), text.find(what[0], from))
            << "'" << what << "' in \"" << text << "\" from " << from;
    ASSERT_EQ(FindLastByte(text, what[0]), text.rfind(what[0])) << what << " in " << text;
}

}  // namespace

TEST(TextSearch, FindsWhatFindFinds)
{
    struct Case {
        std::string text;
        std::string what;
    };
    const std::string words = "the quick brown fox jumps over the lazy dog; the end";
    const Case cases[] = {
        {"", ""},
        {"", "a"},
        {"abc", ""},                        // empty: found at the start, while within the text
        {"abc", "abcd"},                    // longer than the text
        {"abc", "abc"},
        {"abc", "c"},
        {"aaaaaaaaaaaaaaaaaaaaaaaaab", "ab"},
        {"aaaaaaaaaaaaaaaaaaaaaaaaab", "aab"},
        {"abababababababababababababac", "abac"},
        {words, "the"},
        {words, "the end"},
        {words, "the lazy cat"},            // first and last bytes match, the middle does not
        {words, "dog;"},
        {words, "g"},
        {words, "z"},
        {std::string("a\0b\0c\0\0d", 9), std::string("\0d", 2)},
        {std::string("a\0b\0c\0\0d", 9), std::string(1, '\0')},
        {"\xE9t\xE9 \xFF\x80\x7F\x80\xFF", "\x80\xFF"},  // bytes from 0x80 compare as bytes
        {"\xE9t\xE9 \xFF\x80\x7F\x80\xFF", "\x7F"},
        {"\x80\x80\x80\x80\x80\x80\x80\x80\x80\x81", "\x80\x81"},
        {"\x01\x7F\x80\xFE\xFF\x01\x7F\x80\xFE\xFF", "\xFE\xFF\x01"},
        {"\x7F\x7F\x7F\x7F\x7F\x7F\x7F\x7F\xFF", "\xFF"},  // carries between bytes do not count
        {std::string(40, 'x') + "needle" + std::string(40, 'x'), "needle"},
        {std::string(40, 'x') + "needle", "needle"},  // at the very end
        {"needle" + std::string(40, 'x'), "needle"},
        {std::string(100, 'k') + "key=", "key="},
        {std::string(64, 'a'), std::string(63, 'a')},
        {std::string(64, 'a'), std::string(64, 'a')},
        {std::string(64, 'a'), std::string(65, 'a')},
    };
    for (const Case& c : cases) ExpectSearchesAsFind(c.text, c.what);

    // Texts of few letters, where every start and end falls at every place within a word.
    std::mt19937 random(7);
    const char letters[] = {'a', 'b', '\0', '\x80', '\xFF'};
    for (int i = 0; i < 2000; ++i) {
        std::string text(random() % 40, 'a');
        for (char& c : text) c = letters[random() % 5];
        std::string what(random() % 6, 'a');
        for (char& c : what) c = letters[random() % 5];
        if (random() % 3 == 0 && !text.empty()) {  // often a piece of the text itself
            size_t start = random() % text.size();
            what = text.substr(start, random() % 12);
        }
        ExpectSearchesAsFind(text, what);
    }
}

namespace {

// The lead bytes of a double-byte code page: 0x81-0x9F and 0xE0-0xFC.
LeadBytes DoubleByteLeads()
{
    LeadBytes leads;
    for (int b = 0x81; b <= 0xFC; ++b) leads.lead[b] = b <= 0x9F || b >= 0xE0;
    leads.any = true;
    return leads;
}

// The rules as they read: each character start from the first, in turn.
int FindAtCharacterStarts(std::string_view text, std::string_view what, size_t from,
                          const LeadBytes& leads)
{
    if (what.empty() || from > text.size()) return -1;
    for (size_t i = 0; i + what.size() <= text.size();) {
        if (i >= from && text.compare(i, what.size(), what) == 0) return static_cast<int>(i);
        i += leads.lead[static_cast<unsigned char>(text[i])] && i + 1 < text.size() ? 2 : 1;
    }
    return -1;
}

}  // namespace

TEST(TextSearch, AnOccurrenceInsideADoubleByteCharacterIsNoMatch)
{
    const LeadBytes leads = DoubleByteLeads();
    struct Case {
        std::string text;
        std::string what;
        size_t from;
        int found;
    };
    const Case cases[] = {
        {"\x82\xA0" "A", "\xA0" "A", 0, -1},          // starts on a trail byte
        {"\x82\xA0" "A\xA0" "A", "\xA0" "A", 0, 3},    // the later one starts a character
        {"\x82\x82\xA0", "\x82\xA0", 0, -1},           // 82 82 is one character, A0 another
        {"\x82\x82\x82\xA0", "\x82\xA0", 0, 2},
        {"a\x82\x41" "b\x41", "\x41", 0, 4},           // a trail byte in the ASCII range
        {"ab\x82\x41" "ab", "ab", 1, 4},
        {"ab\x82\x41" "ab", "ab", 3, 4},               // a start inside a character
        {"ab\x82\x41" "ab", "ab", 7, -1},              // past the end
        {"ab\x82\x41" "ab", "", 0, -1},                // an empty text is never found
        {"\x82", "\x82", 0, 0},                        // a lead byte alone at the end
        {"ab", "abc", 0, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindText(c.text, c.what, c.from, leads), c.found)
            << "\"" << c.what << "\" in \"" << c.text << "\" from " << c.from;
        EXPECT_EQ(FindAtCharacterStarts(c.text, c.what, c.from, leads), c.found);
    }

    std::mt19937 random(11);
    const char bytes[] = {'a', 'A', '\x82', '\xA0', '\xE0', '\x41'};
    for (int i = 0; i < 5000; ++i) {
        std::string text(random() % 30, 'a');
        for (char& c : text) c = bytes[random() % 6];
        std::string what(1 + random() % 4, 'a');
        for (char& c : what) c = bytes[random() % 6];
        size_t from = random() % (text.size() + 2);
        ASSERT_EQ(FindText(text, what, from, leads), FindAtCharacterStarts(text, what, from, leads))
            << "\"" << what << "\" in \"" << text << "\" from " << from;
    }
}

TEST(TextSearch, CharactersAreFoundAsWholeCharactersOnly)
{
    const LeadBytes leads = DoubleByteLeads();
    const LeadBytes single;  // a single-byte code page
    struct Case {
        std::string text;
        char c;
        int first, last;              // on the double-byte code page
        int firstByte, lastByte;      // on a single-byte one
    };
    const Case cases[] = {
        {"", 'a', -1, -1, -1, -1},
        {"a\x82" "a" "a", 'a', 0, 3, 0, 3},      // 82 61 is one character
        {"\x82" "a", 'a', -1, -1, 1, 1},
        {"a\x82", '\x82', 1, 1, 1, 1},           // a lead byte alone at the end stands alone
        {"\x82\x82" "b\x82", '\x82', 3, 3, 0, 3},
        {"xyz\xA0xyz\xA0", '\xA0', 3, 7, 3, 7},
        {std::string(30, 'a') + "b" + std::string(30, 'a'), 'b', 30, 30, 30, 30},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindCharacter(c.text, c.c, leads), c.first) << c.text;
        EXPECT_EQ(FindLastCharacter(c.text, c.c, leads), c.last) << c.text;
        EXPECT_EQ(FindCharacter(c.text, c.c, single), c.firstByte) << c.text;
        EXPECT_EQ(FindLastCharacter(c.text, c.c, single), c.lastByte) << c.text;
    }
}

namespace {

// The rules as they read: a copy searched from the position after each text put in.
int ReplaceOneByOne(std::string& text, std::string_view what, std::string_view with,
                    const LeadBytes& leads)
{
    if (what.empty()) return 0;
    int count = 0;
    for (size_t position = 0; position < text.size();) {
        int found = FindAtCharacterStarts(text, what, position, leads);
        if (found < 0) break;
        text.replace(static_cast<size_t>(found), what.size(), with);
        position = static_cast<size_t>(found) + with.size();
        ++count;
    }
    return count;
}

}  // namespace

TEST(TextSearch, ReplacesAsOneReplacementAfterAnother)
{
    const LeadBytes single;
    const LeadBytes leads = DoubleByteLeads();
    struct Case {
        std::string text, what, with;
        int count;
        std::string single;  // the text after, on a single-byte code page
    };
    const Case cases[] = {
        {"aaa", "a", "aa", 3, "aaaaaa"},       // what was put in is never searched
        {"banana", "an", "", 2, "ba"},
        {"banana", "", "x", 0, "banana"},
        {"aaaa", "aa", "b", 2, "bb"},
        {"aaaaa", "aa", "a", 2, "aaa"},
        {"", "a", "b", 0, ""},
        {"ab", "abc", "x", 0, "ab"},
        {"xab", "ab", "", 1, "x"},             // at the very end
        {"\xE9t\xE9", "\xE9", "e", 2, "ete"},
        {"\x82\xA0\xA0", "\xA0", "-", 2, "\x82--"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(ReplaceText(text, c.what, c.with, single), c.count) << c.text;
        EXPECT_EQ(text, c.single) << c.text;
    }

    // On both kinds of code page, what ReplaceText does is what replacing one by one does.
    std::mt19937 random(13);
    const char bytes[] = {'a', 'b', '\x82', '\xA0', '\0'};
    for (int i = 0; i < 5000; ++i) {
        std::string text(random() % 30, 'a'), what(1 + random() % 3, 'a'), with(random() % 4, 'a');
        for (std::string* s : {&text, &what, &with})
            for (char& c : *s) c = bytes[random() % 5];
        for (const LeadBytes* table : {&single, &leads}) {
            std::string replaced = text, expected = text;
            int count = ReplaceOneByOne(expected, what, with, *table);
            ASSERT_EQ(ReplaceText(replaced, what, with, *table), count)
                << "\"" << what << "\" by \"" << with << "\" in \"" << text << "\"";
            ASSERT_EQ(replaced, expected) << "\"" << what << "\" in \"" << text << "\"";
        }
    }
}
