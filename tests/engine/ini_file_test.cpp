// INI files read into rows and written back, in real files.
#include "runtime/services/ini_file.h"

#include <gtest/gtest.h>

#include "tests/support/test_support.h"

using testing_support::ReadFileBytes;
using testing_support::TempFolder;
using testing_support::WriteFileBytes;

namespace {

// One INI row as a single value, so that whole lists can be compared with the defaulted operator.
struct Row {
    std::string section, key, value;
    bool operator==(const Row&) const = default;
};

// Joins the parallel vectors of IniRows index by index. Notes are left out, so the tests that care
// about them look at rows.notes directly. A header shows up as a row with an empty key and value.
std::vector<Row> RowsOf(const IniRows& rows)
{
    std::vector<Row> list;
    for (size_t i = 0; i < rows.Count(); ++i)
        list.push_back({rows.sections[i], rows.keys[i], rows.values[i]});
    return list;
}

class IniFile : public ::testing::Test {
protected:
    // Writes the bytes to the test's file and reads them into the shared rows, replacing what an
    // earlier call left there. With the default arguments the tests look at the rows and not at
    // the answer.
    int Read(const std::string& bytes, const std::string& section = "", const std::string& key = "")
    {
        EXPECT_TRUE(WriteFileBytes(path, bytes));
        return IniFileRead(path, rows, section, key);
    }

    TempFolder folder;
    // Must stay below folder, because members are initialised in the order they are declared.
    std::string path = folder.File("test.ini");
    IniRows rows;
};

TEST_F(IniFile, ReadsHeadersAndEntriesInFileOrder)
{
    EXPECT_EQ(Read("[a]\r\nx=1\r\n\r\n[b]\r\ny=2\r\n", "b", "y"), 0);
    EXPECT_EQ(RowsOf(rows), (std::vector<Row>{{"a", "", ""}, {"a", "x", "1"}, {"b", "", ""},
                                              {"b", "y", "2"}}));
}

TEST_F(IniFile, AnswersWhatWasNotFound)
{
    const std::string file = "[Main]\r\nkey=v\r\n";
    // The answers are bits: a missing section sets the key's bit too, since a key cannot be found
    // without its section.
    const struct {
        const char* section;
        const char* key;
        int answer;
    } cases[] = {
        {"Main", "key", 0},
        {"Main", "other", IniKeyMissing},
        {"main", "key", IniSectionMissing | IniKeyMissing},   // names are compared exactly
        {"Other", "key", IniSectionMissing | IniKeyMissing},
    };
    for (const auto& c : cases) EXPECT_EQ(Read(file, c.section, c.key), c.answer) << c.section << c.key;
}

TEST_F(IniFile, TrimsLinesKeysAndValues)
{
    // Spaces around the brackets go but those inside them stay, giving " s ". The entry is split
    // at its first equals sign, so the second one stays in the value.
    Read("  [ s ]   \r\nkey =  a b=c \r\n");
    EXPECT_EQ(RowsOf(rows), (std::vector<Row>{{" s ", "", ""}, {" s ", "key", "a b=c"}}));
}

TEST_F(IniFile, ShortLinesCommentsAndLinesStartingWithEqualsAreNoRows)
{
    // "k=" has only two characters and an empty value, yet it is a row, while the single "x" is
    // not.
    Read("[s]\r\nx\r\n; comment\r\n=v\r\n =v\r\nk=\r\n");
    EXPECT_EQ(RowsOf(rows), (std::vector<Row>{{"s", "", ""}, {"s", "k", ""}}));
    // They are kept with the row below them, as they stood.
    EXPECT_EQ(rows.notes[1], (std::vector<std::string>{"x", "; comment", "=v", " =v"}));
}

// Lines end at CR LF, CR or LF alike; the text after the last line end is a line too.
TEST_F(IniFile, ReadsLfOnlyFilesAndTheTextAfterTheLastLineEnd)
{
    EXPECT_EQ(Read("[s]\nk=v\n", "s", "k"), 0);
    EXPECT_EQ(RowsOf(rows), (std::vector<Row>{{"s", "", ""}, {"s", "k", "v"}}));
    Read("[s]\r\nk=v");
    EXPECT_EQ(RowsOf(rows), (std::vector<Row>{{"s", "", ""}, {"s", "k", "v"}}));
    // LF followed by CR is not a pair: LF ends the l=w line and CR ends an empty one, which is why
    // the trailing notes start with a blank line.
    Read("[s]\rk=v\r\n\r\nl=w\n\r; end");
    EXPECT_EQ(RowsOf(rows), (std::vector<Row>{{"s", "", ""}, {"s", "k", "v"}, {"s", "l", "w"}}));
    EXPECT_EQ(rows.notes[2], std::vector<std::string>{""});
    EXPECT_EQ(rows.trailingNotes, (std::vector<std::string>{"", "; end"}));
}

// Comments and blank lines come back where they stood; a rewritten file is stable.
TEST_F(IniFile, WritesTheOtherLinesBack)
{
    const std::string file = "; top\r\n[a]\r\n# about x\r\nx=1\r\n\r\n\r\n; about b\r\n[b]\r\ny=2\r\n; end\r\n";
    Read(file);
    ASSERT_TRUE(IniFileWrite(path, rows));
    EXPECT_EQ(ReadFileBytes(path), file);
}

TEST_F(IniFile, ErasedRowsHandTheirCommentsOn)
{
    Read("[a]\r\n; about x\r\nx=1\r\n\r\n[b]\r\ny=2\r\n");
    // One flag per row, headers included: row 0 is [a], 1 is x, 2 is [b], 3 is y. The comment
    // above x has no later row to go to, so it ends up after the inserted z at the end of the
    // file.
    rows.EraseMarked({false, true, true, true});  // x, b (whose blank line goes with it), y
    rows.Insert(1, "a", "z", "3");
    ASSERT_TRUE(IniFileWrite(path, rows));
    EXPECT_EQ(ReadFileBytes(path), "[a]\r\nz=3\r\n; about x\r\n");
}

TEST_F(IniFile, EmptyOrMissingFilesAnswerMinusOne)
{
    // An empty file gets the same answer as a missing one, so a caller cannot tell them apart by
    // it.
    EXPECT_EQ(Read(""), -1);
    EXPECT_EQ(IniFileRead(folder.File("missing.ini"), rows, "", ""), -1);
    EXPECT_EQ(rows.Count(), 0u);
}

TEST_F(IniFile, WritesTheRowsItReads)
{
    const std::string file = "[a]\r\nx=1\r\ny= 2\r\n\r\n[b]\r\nz=3\r\n";
    Read(file);
    ASSERT_TRUE(IniFileWrite(path, rows));
    // Only the space before the 2 is lost, because values are trimmed on reading. Reading the
    // result again must give the same rows.
    EXPECT_EQ(ReadFileBytes(path), "[a]\r\nx=1\r\ny=2\r\n\r\n[b]\r\nz=3\r\n");
    const auto before = RowsOf(rows);
    IniFileRead(path, rows, "", "");
    EXPECT_EQ(RowsOf(rows), before);
}

TEST_F(IniFile, KeepsEntriesBeforeTheFirstHeader)
{
    // These entries must not gain a header or slip below [a] when written, as either would change
    // their section on the next read.
    Read("k=v\r\nl=w\r\n[a]\r\nx=1\r\n");
    const auto before = RowsOf(rows);
    ASSERT_TRUE(IniFileWrite(path, rows));
    IniFileRead(path, rows, "", "");
    EXPECT_EQ(RowsOf(rows), before);
}

TEST_F(IniFile, WriteFailsWhereNoFileCanBeMade)
{
    // The parallel vectors are filled by hand and must have equal lengths; this is a single header
    // row. The write fails because the folder does not exist and is not created.
    rows.sections = {"a"};
    rows.keys = {""};
    rows.values = {""};
    EXPECT_FALSE(IniFileWrite(folder.File("no\\such\\folder.ini"), rows));
}

}  // namespace
