// Both table file formats, on streams and on disk.
#include "runtime/services/table_files.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <psapi.h>

#include <new>

#include "framework/file.h"
#include "runtime/services/data_table.h"
#include "tests/support/test_support.h"

using testing_support::ReadFileBytes;
using testing_support::TempFolder;
using testing_support::WriteFileBytes;

namespace {

// Gives two columns and two rows, (Ann, 31) and (Bob, 7). SetCell takes the column before the row.
void FillPeople(CDataTable& table)
{
    table.InsertColumn("Name", -1);
    table.InsertColumn("Age", -1);
    for (auto [name, age] : {std::pair{"Ann", "31"}, std::pair{"Bob", "7"}}) {
        int row = table.InsertRow(-1);
        table.SetCell(0, row, name);
        table.SetCell(1, row, age);
    }
}

// Takes the whole content by its length, whatever the position, so zero bytes are kept as well.
std::string StreamText(const CMemoryFile& file)
{
    return std::string(reinterpret_cast<const char*>(file.Data()),
                       static_cast<size_t>(file.GetLength()));
}

CMemoryFile StreamOf(const std::string& text)
{
    CMemoryFile file;
    file.Write(text.data(), text.size());
    // Writing leaves the position at the end. Rewound, the stream starts at 0 for tests that go on
    // to check or move the position.
    file.SeekToBegin();
    return file;
}

// Columns, then rows, each cell after a '|'.
std::string Dump(const CDataTable& table)
{
    // FillPeople's table gives "|Name|Age\n|Ann|31\n|Bob|7". A row starts with its line feed even
    // when there are no columns, so such rows can still be counted.
    std::string text;
    for (int c = 0; c < table.GetColumnCount(); ++c)
        text.append("|").append(table.GetColumnName(c));
    for (int r = 0; r < table.GetRowCount(); ++r) {
        text += "\n";
        for (int c = 0; c < table.GetColumnCount(); ++c)
            text.append("|").append(table.GetCell(c, r));
    }
    return text;
}

// The table written in the format and read back, dumped.
std::string RoundTrip(const CDataTable& table, int format)
{
    CMemoryFile file;
    CDataTable back;
    // The stream is not rewound in between, because ReadFromFile starts at the beginning by
    // itself. "(failed)" can't be mistaken for a table: a dump is empty or starts with '|' or a
    // line feed.
    if (!table.WriteToFile(&file, format) || !back.ReadFromFile(&file, format)) return "(failed)";
    return Dump(back);
}

// A first line of that many ';' (one field more), then that many lines of one short field.
std::string WideFile(int separators, int lines)
{
    std::string text(static_cast<size_t>(separators), ';');
    text += "\r\n";
    for (int i = 0; i < lines; ++i) text += "a\r\n";
    return text;
}

// The memory committed by the whole process. It is returned as a double so that the difference of
// two readings may be negative, where an unsigned size would wrap around.
double PrivateBytes()
{
    PROCESS_MEMORY_COUNTERS counters{};
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return static_cast<double>(counters.PagefileUsage);
}

// Gives its bytes out once, then runs out of memory as an allocation does.
class StarvedStream : public CMemoryFile {
public:
    size_t Read(void* buffer, size_t count) override
    {
        // The first call passes and every later one throws, so the failure strikes when part of
        // the file has already been read.
        if (reads_++ > 0) throw std::bad_alloc();
        return CMemoryFile::Read(buffer, count);
    }

private:
    int reads_ = 0;
};

}  // namespace

// Pins both layouts byte by byte. Files on disk depend on them, and a round trip alone would not
// notice a change made to writer and reader alike.
TEST(TableFiles, WritesBothFormats)
{
    CDataTable table;
    FillPeople(table);
    CMemoryFile lines, fields;
    ASSERT_TRUE(table.WriteToFile(&lines, TableFormatLines));
    ASSERT_TRUE(table.WriteToFile(&fields, TableFormatFields));
    EXPECT_EQ(StreamText(lines), "2\r\nName\r\nAge\r\nAnn\r\n31\r\nBob\r\n7\r\n");
    EXPECT_EQ(StreamText(fields), "\"Name\";\"Age\"\r\n\"Ann\";\"31\"\r\n\"Bob\";\"7\"\r\n");
}

TEST(TableFiles, RoundTripsAwkwardTexts)
{
    // Each text holds something the format itself uses: quotes, separators, line ends, or spaces
    // at the edges, which the reader drops outside quotes. The last but one looks like two empty
    // fields.
    const char* texts[] = {
        "say \"hi\"", "a;b", "\"", "", "  padded  ", "two\r\nlines", "cr\ronly", "lf\nonly",
        "\"\";\"\"", "trailing quote\"",
    };
    CDataTable table;
    table.InsertColumn("Text", -1);
    table.InsertColumn("Other", -1);
    for (const char* text : texts) {
        int row = table.InsertRow(-1);
        table.SetCell(0, row, text);
        // The plain second cell catches a text that spills over its field, since the "x" would
        // then land in the wrong place.
        table.SetCell(1, row, "x");
    }
    EXPECT_EQ(RoundTrip(table, TableFormatFields), Dump(table));
}

TEST(TableFiles, FormatZeroRefusesCarriageReturnsAndWritesNothing)
{
    CDataTable table;
    FillPeople(table);
    table.SetCell(0, 1, "Bob\r\nJr");
    CMemoryFile file;
    EXPECT_FALSE(table.WriteToFile(&file, TableFormatLines));
    // The table is checked before the first byte goes out; the names and Ann's row, which could
    // have been stored, are not there either.
    EXPECT_EQ(file.GetLength(), 0);
    table.SetCell(0, 1, "Bob\nJr");  // a line feed alone stays inside its line
    ASSERT_TRUE(table.WriteToFile(&file, TableFormatLines));
    CDataTable back;
    ASSERT_TRUE(back.ReadFromFile(&file, TableFormatLines));
    EXPECT_EQ(Dump(back), Dump(table));
}

TEST(TableFiles, UnknownFormatFailsAndWritesNothing)
{
    CDataTable table;
    FillPeople(table);
    CMemoryFile file;
    // Neither an unknown format nor a missing stream may write anything; the length is checked
    // after both.
    EXPECT_FALSE(table.WriteToFile(&file, 2));
    EXPECT_FALSE(table.WriteToFile(nullptr, TableFormatLines));
    EXPECT_EQ(file.GetLength(), 0);
    // The stored text would be valid in format 0, so the read fails because of the format number
    // alone.
    CMemoryFile stored = StreamOf("1\r\nA\r\n");
    EXPECT_FALSE(table.ReadFromFile(&stored, 2));
    EXPECT_EQ(table.GetColumnCount(), 0);  // emptied all the same
}

TEST(TableFiles, ReadsFormatZero)
{
    struct Case {
        const char* stored;
        bool read;
        const char* table;
    };
    // The last line may lack its CR LF, and a last row cut short is filled up with empty cells.
    // After a count of 0 the remaining lines are ignored. A count that is negative or not a number
    // fails. Where names are missing, the read fails but the columns found so far stay in the
    // table.
    const Case cases[] = {
        {"2\r\nName\r\nAge\r\nAnn\r\n31\r\nBob\r\n7\r\n", true, "|Name|Age\n|Ann|31\n|Bob|7"},
        {"2\r\nName\r\nAge\r\nAnn\r\n31\r\nBob\r\n7", true, "|Name|Age\n|Ann|31\n|Bob|7"},
        {"2\r\nName\r\nAge\r\nAnn\r\n31\r\nBob\r\n", true, "|Name|Age\n|Ann|31\n|Bob|"},
        {"2\r\nName\r\nAge\r\nAnn\r\n31\r\nBob\r", true, "|Name|Age\n|Ann|31\n|Bob|"},
        {"2\r\nName\r\n", false, "|Name"},       // fewer names than the count
        {"0\r\n", true, ""},                     // what an empty table is stored as
        {"0\r\nleft\r\nover\r\n", true, ""},
        {"-3\r\nA\r\n", false, ""},
        {"x\r\nA\r\n", false, ""},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        CMemoryFile file = StreamOf(c.stored);
        CDataTable table;
        EXPECT_EQ(table.ReadFromFile(&file, TableFormatLines), c.read) << c.stored;
        EXPECT_EQ(Dump(table), c.table) << c.stored;
    }
}

TEST(TableFiles, ReadsFormatOne)
{
    struct Case {
        const char* stored;
        bool read;
        const char* table;
    };
    // The first line always gives the columns, even when it is blank; further down, blank lines
    // are skipped. Spaces around a field are dropped, so " B " is named "B". Inside quotes a
    // separator is plain text, and two quotes stand for one.
    const Case cases[] = {
        {"\"A\";\"B\"\r\n\"1\";\"2\"\r\n", true, "|A|B\n|1|2"},
        {"A;B\r\n1;2;3\r\n\r\n4\r\n", true, "|A|B\n|1|2\n|4|"},  // extra dropped, missing ""
        {" \"A\" ; B \r\n\"x;y\";\"q\"\"q\"", true, "|A|B\n|x;y|q\"q"},
        {"\r\n\"1\"\r\n", true, "\n"},  // no columns: the row has no cells
        {"", false, ""},
    };
    for (const Case& c : cases) {
        CMemoryFile file = StreamOf(c.stored);
        CDataTable table;
        EXPECT_EQ(table.ReadFromFile(&file, TableFormatFields), c.read) << c.stored;
        EXPECT_EQ(Dump(table), c.table) << c.stored;
    }
}

TEST(TableFiles, ReadingStartsAtTheBeginningAndRestoresThePosition)
{
    CMemoryFile file = StreamOf("1\r\nA\r\nx\r\n");
    // Position 4 is past the column count and the name, so a read that began there could not find
    // this table. The column "Old" has to go too, as a read replaces what the table held.
    file.Seek(4, CStreamFile::FromBegin);
    CDataTable table;
    table.InsertColumn("Old", -1);
    ASSERT_TRUE(table.ReadFromFile(&file, TableFormatLines));
    EXPECT_EQ(Dump(table), "|A\n|x");
    EXPECT_EQ(file.GetPosition(), 4);
}

TEST(TableFiles, WritingStartsAtThePosition)
{
    CMemoryFile file = StreamOf(std::string(20, '.'));
    file.Seek(5, CStreamFile::FromBegin);
    CDataTable table;
    table.InsertColumn("A", -1);
    ASSERT_TRUE(table.WriteToFile(&file, TableFormatLines));
    // 5 dots, 6 bytes of table and the 9 dots left over: the stream keeps its 20 bytes, and the
    // position ends right behind the table.
    EXPECT_EQ(StreamText(file), std::string(".....1\r\nA\r\n") + std::string(9, '.'));
    EXPECT_EQ(file.GetPosition(), 5 + 6);
}

TEST(TableFiles, SavesAndLoadsDiskFiles)
{
    TempFolder folder;
    CDataTable table;
    FillPeople(table);
    table.SetCellData(0, 0, "not stored");
    // Each format gets a file of its own, named by its number, and the table is loaded into a
    // fresh one, so nothing can be left over from the first pass.
    for (int format : {TableFormatLines, TableFormatFields}) {
        std::string path = folder.File(std::string("people").append(std::to_string(format)));
        ASSERT_TRUE(table.Save(path, format));
        CDataTable back;
        ASSERT_TRUE(back.Load(path, format)) << format;
        EXPECT_EQ(Dump(back), Dump(table));
        EXPECT_EQ(back.GetCellData(0, 0), "");
    }
}

TEST(TableFiles, SaveThatCannotBeDoneLeavesTheFileAlone)
{
    TempFolder folder;
    std::string path = folder.File("kept.txt");
    ASSERT_TRUE(WriteFileBytes(path, "precious"));
    CDataTable table;
    FillPeople(table);
    EXPECT_FALSE(table.Save(path, 7));
    // A lone CR is enough to make format 0 refuse. Together with the unknown format before it,
    // this shows that the table is checked before the existing file is opened for writing.
    table.SetCell(0, 0, "A\rB");
    EXPECT_FALSE(table.Save(path, TableFormatLines));
    EXPECT_EQ(ReadFileBytes(path), "precious");
    EXPECT_FALSE(table.Save(folder.File("no\\such\\folder.txt"), TableFormatFields));
}

TEST(TableFiles, LoadFailsForMissingEmptyAndForeignFiles)
{
    TempFolder folder;
    CDataTable table;
    EXPECT_FALSE(table.Load(folder.File("missing.txt"), TableFormatLines));
    ASSERT_TRUE(WriteFileBytes(folder.File("empty.txt"), ""));
    EXPECT_FALSE(table.Load(folder.File("empty.txt"), TableFormatLines));
    // "hello" is no column count, so format 0 refuses the file. The same bytes are a proper table
    // in the other format: one column named "hello" and one row.
    ASSERT_TRUE(WriteFileBytes(folder.File("words.txt"), "hello\r\nworld\r\n"));
    EXPECT_FALSE(table.Load(folder.File("words.txt"), TableFormatLines));
    EXPECT_FALSE(table.Load(folder.File("words.txt"), 3));
    EXPECT_TRUE(table.Load(folder.File("words.txt"), TableFormatFields));
    EXPECT_EQ(Dump(table), "|hello\n|world");
}

// A first line of many fields makes the table that wide, but the rows below it hold only what
// their lines hold: the memory taken follows the file, not its width times its length.
TEST(TableFiles, ShortLinesStayShortRows)
{
    // 3,000 names over 1,000 rows of two fields each. That is three million cells, few enough to
    // be accepted, so what is tested is the memory they take.
    std::string text = "c0";
    for (int column = 1; column < 3000; ++column) text += ";c" + std::to_string(column);
    text += "\r\n";
    for (int row = 0; row < 1000; ++row) text += "x;" + std::to_string(row) + "\r\n";
    CMemoryFile file = StreamOf(text);
    CDataTable table;
    const double before = PrivateBytes();
    ASSERT_TRUE(table.ReadFromFile(&file, TableFormatFields));
    EXPECT_LT(PrivateBytes() - before, 40e6);  // full rows take over 190 MB
    EXPECT_EQ(table.GetColumnCount(), 3000);
    EXPECT_EQ(table.GetRowCount(), 1000);
    EXPECT_EQ(table.GetColumnName(2999), "c2999");
    EXPECT_EQ(table.GetCell(1, 999), "999");
    EXPECT_EQ(table.GetCell(2999, 999), "");
    // A cell beyond the end of its row reads as an empty text and is found as one, so the first
    // row matches.
    EXPECT_EQ(table.FindRow(2999, ""), 0);

    // Cells beyond a short row's end are written, moved and found like any other.
    EXPECT_TRUE(table.SetCell(2999, 5, "far"));
    EXPECT_TRUE(table.SetCellData(2000, 5, "data"));
    // A new column at 0 moves everything one to the right, in short rows as well: "far" goes from
    // 2999 to 3000, the cell data from 2000 to 2001, and the row number from 1 to 2.
    ASSERT_EQ(table.InsertColumn("first", 0), 0);
    EXPECT_EQ(table.GetCell(3000, 5), "far");
    EXPECT_EQ(table.GetCell(2, 5), "5");
    EXPECT_EQ(table.GetCellData(2001, 5), "data");
    // Deletes what was "c0" before the insert. The row number comes back to 1 and "far" to 2999,
    // where the searches below look for it.
    ASSERT_TRUE(table.DeleteColumn(1));
    EXPECT_EQ(table.GetCell(1, 5), "5");
    EXPECT_EQ(table.Find(2999, "=", "far"), "5,");
    // The missing cells count as empty texts, which do not sort after "a", so only row 5 is found.
    EXPECT_EQ(table.Find(2999, ">", "a"), "5,");

    EXPECT_EQ(RoundTrip(table, TableFormatFields), Dump(table));
}

// What a file cannot make the table hold (more cells than a grid holds) fails the read before
// the memory is taken: 10,000 fields over 1,000 short lines are 13 KB, and ten million cells.
TEST(TableFiles, ReadsNoMoreCellsThanAGridHolds)
{
    struct Case {
        const char* what;
        std::string stored;
        int format;
    };
    // The second case is just over the limit: 4,000 fields by 1,001 lines are 4,004,000 cells. The
    // third claims 4,000,001 columns in a file of three lines, so the count has to be refused
    // before room is made for it.
    const Case cases[] = {
        {"10,000 fields over 1,000 lines", WideFile(9999, 1000), TableFormatFields},
        {"4,000 fields over 1,001 lines", WideFile(3999, 1001), TableFormatFields},
        {"a count of columns no table holds", "4000001\r\nA\r\nB\r\n", TableFormatLines},
    };
    for (const Case& c : cases) {
        CMemoryFile file = StreamOf(c.stored);
        CDataTable table;
        const double before = PrivateBytes();
        EXPECT_FALSE(table.ReadFromFile(&file, c.format)) << c.what;
        // A refusal alone is not enough: a reader that built the cells first and then gave up
        // would fail here.
        EXPECT_LT(PrivateBytes() - before, 40e6) << c.what;
    }
    // One line fewer than the second case, 4,000 by 1,000, meets the limit exactly and is
    // accepted. The line of names is not counted as a row.
    CMemoryFile file = StreamOf(WideFile(3999, 1000));
    CDataTable table;
    EXPECT_TRUE(table.ReadFromFile(&file, TableFormatFields));  // exactly four million cells
    EXPECT_EQ(table.GetRowCount(), 1000);
}

// Memory that cannot be had fails the read like a damaged file; the half-read table goes.
TEST(TableFiles, RunningOutOfMemoryFailsTheRead)
{
    // The error needs a second Read to show itself, so each text is over 9,000 bytes long; a
    // reader that took it all in one call would never meet it.
    const std::string lines = "1\r\nA\r\n" + std::string(3000 * 3, 'x');
    const std::string fields = "A;B\r\n" + std::string(3000 * 3, 'x');
    for (const auto& [format, text] : {std::pair{TableFormatLines, lines},
                                       std::pair{TableFormatFields, fields}}) {
        StarvedStream file;
        file.Write(text.data(), text.size());
        // Set away from the start, to show that the position is put back even when the read ends
        // in an exception.
        file.Seek(3, CStreamFile::FromBegin);
        CDataTable table;
        EXPECT_FALSE(table.ReadFromFile(&file, format)) << format;
        // The column names stand at the front of the text, yet none may remain: a failure of
        // memory leaves the table empty, not half filled.
        EXPECT_EQ(table.GetColumnCount(), 0) << format;
        EXPECT_EQ(file.GetPosition(), 3) << format;
    }
}
