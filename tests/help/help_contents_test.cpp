// The contents file, the links, the search in a page and the viewer's command line.
#include "help/help_contents.h"

#include <gtest/gtest.h>

#include "tests/help/help_fixture.h"
#include "tests/support/test_support.h"

using testing_support::TempFolder;
using testing_support::WriteFileBytes;

TEST(HelpContents, FourLinesGiveTwoBooksTheFirstWithTwoEntries)
{
    const std::vector<ContentsEntry> entries = ParseContents(helptest::FourLineContents);
    ASSERT_EQ(entries.size(), 4u);
    struct Expected { int depth; const char* title; const char* link; bool book; };
    // The leading dot marks a book and is not part of its title; a leading tab puts an entry one
    // level down. A book may have no link, as Objects, or one of its own, as Actions.
    const Expected expected[] = {
        {0, "Objects", "", true},
        {1, "Button", "ref_ctrl.htm#Button", false},
        {1, "Edit box", "ref_ctrl.htm#Edit", false},
        {0, "Actions", "ref_act.htm", true},
    };
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].depth, expected[i].depth) << i;
        EXPECT_EQ(entries[i].title, expected[i].title) << i;
        EXPECT_EQ(entries[i].link, expected[i].link) << i;
        EXPECT_EQ(entries[i].book, expected[i].book) << i;
    }
}

TEST(HelpContents, LinesSplitIntoDepthTitleAndLastLink)
{
    struct Case { const char* line; int depth; const char* title; const char* link; };
    // Leading tabs count as depth, the first text is the title and the last field the link, so
    // "ignored" between them is dropped. A tab with nothing after it gives an empty link. Depth
    // stops at DeepestContentsLevel however many tabs a line has.
    const Case cases[] = {
        {"Intro", 0, "Intro", ""},
        {"\t\tDeep\tpage.htm", 2, "Deep", "page.htm"},
        {"Two\tignored\tlast.htm#a", 0, "Two", "last.htm#a"},
        {"Trailing\t", 0, "Trailing", ""},
        {"\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\tVery deep\tx.htm", DeepestContentsLevel, "Very deep", "x.htm"},
    };
    for (const Case& c : cases) {
        const ContentsEntry entry = SplitContentsLine(c.line);
        EXPECT_EQ(entry.depth, c.depth) << c.line;
        EXPECT_EQ(entry.title, c.title) << c.line;
        EXPECT_EQ(entry.link, c.link) << c.line;
    }
}

TEST(HelpContents, AnEmptyLineEndsTheContentsAndLoneLineEndsCount)
{
    // B comes after the empty line and is not read, so one entry is left.
    EXPECT_EQ(ParseContents("A\ta.htm\r\n\r\nB\tb.htm\r\n").size(), 1u);
    // One byte is skipped after the line end without a look at what it is, here the X, where a
    // file with \r\n has its \n.
    EXPECT_EQ(ParseContents("A\ta.htm\nXB\tb.htm").size(), 2u) << "the byte after a line end is skipped";
    EXPECT_EQ(ParseContents("Last\tlast.htm").back().link, "last.htm");
    EXPECT_TRUE(ParseContents("").empty());
}

TEST(HelpContents, AMissingContentsFileIsReported)
{
    TempFolder folder;
    // The list starts with one entry so that the check below shows a failed read empties it.
    std::vector<ContentsEntry> entries{ContentsEntry{}};
    EXPECT_FALSE(ReadContentsFile(folder.File("data.txt"), entries));
    EXPECT_TRUE(entries.empty());
}

TEST(HelpContents, LinksAndShownAddresses)
{
    EXPECT_EQ(PageOfLink("ref_ctrl.htm#Button"), "ref_ctrl.htm");
    EXPECT_EQ(PageOfLink("ref_act.htm"), "ref_act.htm");
    // What is left is the part after the last slash or backslash, with the anchor kept and the
    // trailing space removed.
    EXPECT_EQ(ShownLinkOf("file:///Z:/help/us/ref_ctrl.htm#Button "), "ref_ctrl.htm#Button");
    EXPECT_EQ(ShownLinkOf("C:\\users\\help\\us\\ref_act.htm"), "ref_act.htm");
    EXPECT_EQ(ShownLinkOf(""), "");
}

TEST(HelpContents, TextIsFoundInAPageWithoutRegardToCase)
{
    TempFolder folder;
    ASSERT_TRUE(WriteFileBytes(folder.File("page.htm"), "a push button; aab"));
    ASSERT_TRUE(WriteFileBytes(folder.File("empty.htm"), ""));
    struct Case { const char* file; const char* text; int offset; };
    // In "a push button; aab" the first a of "aab" at 15 starts a match that fails, and the search
    // must go on from 16 to find "ab". An empty text is found at 0, but not in an empty file,
    // which gives -1 just as a missing one does.
    const Case cases[] = {
        {"page.htm", "BUTTON", 7}, {"page.htm", "ab", 16}, {"page.htm", "", 0},
        {"page.htm", "buttons", -1}, {"empty.htm", "", -1}, {"missing.htm", "a", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindTextInFile(folder.File(c.file), c.text), c.offset) << c.file << " " << c.text;
}

TEST(HelpContents, TheTopicFollowsTheProgramPath)
{
    struct Case { const char* commandLine; const char* topic; };
    // A quoted path may hold spaces and need no space before the topic. The topic loses its slash
    // and any trailing space, and a quote that is never closed gives no topic even though a slash
    // follows.
    const Case cases[] = {
        {"\"C:\\Program Files\\ZTX\\Help\\Help.exe\" /ref_ctrl.htm#Button", "ref_ctrl.htm#Button"},
        {"\"C:\\ZTX\\Help\\Help.exe\"", ""},
        {"\"C:\\ZTX\\Help\\Help.exe\"/ref_act.htm", "ref_act.htm"},
        {"Help.exe /ref_function.htm ", "ref_function.htm"},
        {"Help.exe", ""},
        {"\"unclosed /x.htm", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(TopicFromCommandLine(c.commandLine), c.topic) << c.commandLine;
}

TEST(HelpContents, FrenchPagesForFrenchInAnySpelling)
{
    struct Case { const char* language; const char* folder; };
    // Blanks around the name and its case do not matter, but the whole word must match: "frenchy"
    // gets the English pages, as an empty name does.
    const Case cases[] = {
        {"french", "fr\\"}, {"French", "fr\\"}, {" FRENCH ", "fr\\"},
        {"english", "us\\"}, {"English", "us\\"}, {"", "us\\"}, {"frenchy", "us\\"},
    };
    for (const Case& c : cases) EXPECT_EQ(LanguageFolderFor(c.language), c.folder) << c.language;
}
