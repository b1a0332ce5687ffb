// The Table object's actions: columns by number or name, searches, combined row lists, and
// tables stored in files, data buffers and embedded items.
#include "runtime/actions/table_actions.h"

#include <gtest/gtest.h>

#include "runtime/services/data_table.h"
#include "tests/dataobjects/data_program.h"
#include "tests/support/test_support.h"

using namespace program;
using namespace data;
using testing_support::ReadFileBytes;
using testing_support::TempFolder;
using testing_support::WriteFileBytes;

namespace {

// The Table object starts without a table; a test has to run Create, directly or through
// FillPeople, before the other actions can succeed.
class TableTest : public ::testing::Test {
protected:
    std::string Do(int action, const std::vector<std::string>& parameters = {})
    {
        return p.Evaluate(table(action, parameters));
    }
    CDataTable& Held() { return *p.Object(table)->m_pTable; }

    // Name, Age; (Ann, 31), (Bob, 7), (abc, x), (Cy, abc)
    void FillPeople()
    {
        // ASSERT_EQ can only be used in a function that returns void, and on failure it leaves
        // this helper, not the test that called it.
        ASSERT_EQ(Do(Table::Create), "1");
        Do(Table::InsertColumn, {"Name", "-1"});
        Do(Table::InsertColumn, {"Age", "-1"});
        const char* rows[][2] = {{"Ann", "31"}, {"Bob", "7"}, {"abc", "x"}, {"Cy", "abc"}};
        for (auto& row : rows) {
            // Row -1 appends, and the answer is the new row's index as text, which goes straight
            // into SetCell. One column is named by number and the other by name, so both ways are
            // used from the start.
            std::string index = Do(Table::InsertRow, {"-1"});
            Do(Table::SetCell, {"0", index, row[0]});
            Do(Table::SetCell, {"Age", index, row[1]});
        }
    }

    Program p;
    Obj table = p.Add(TypeTable);
};

}  // namespace

// Create is left out on purpose. What a failure looks like depends on what the action answers:
// "-1" where it would be an index or a row list, an empty text where it would be a name or a cell,
// and "0" for counts and for success or failure.
TEST_F(TableTest, WithoutATableEveryActionFails)
{
    struct Case {
        int action;
        std::vector<std::string> parameters;
        const char* result;
    };
    // CombineResults fails here as well, although the two row lists come in as parameters: it
    // still wants a table.
    const Case cases[] = {
        {Table::DeleteColumn, {"0"}, "0"},     {Table::DeleteRow, {"0"}, "0"},
        {Table::Find, {"0", "=", "a"}, "-1"},  {Table::GetColumnCount, {}, "0"},
        {Table::FindColumn, {"a"}, "-1"},      {Table::GetColumnName, {"0"}, ""},
        {Table::GetRowCount, {}, "0"},         {Table::GetCellData, {"0", "0"}, ""},
        {Table::FindRow, {"0", "a"}, "-1"},    {Table::GetCell, {"0", "0"}, ""},
        {Table::InsertColumn, {"a", "-1"}, "-1"}, {Table::InsertRow, {"-1"}, "-1"},
        {Table::LoadFile, {"x", ""}, "0"},     {Table::LoadFromBuffer, {"0", ""}, "0"},
        {Table::LoadEmbedded, {"x", ""}, "0"}, {Table::CombineResults, {"1,", "1", "1,"}, "-1"},
        {Table::Clear, {}, "0"},               {Table::DeleteAllRows, {}, "0"},
        {Table::SaveFile, {"x", ""}, "0"},     {Table::SaveToBuffer, {"0", ""}, "0"},
        {Table::SetColumnName, {"0", "a"}, "0"}, {Table::SetCellData, {"0", "0", "a"}, "0"},
        {Table::SetCell, {"0", "0", "a"}, "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(Do(c.action, c.parameters), c.result) << c.action;
}

TEST_F(TableTest, ColumnsByNumberOrName)
{
    FillPeople();
    // Only the second -1 is a position, meaning at the end; the first is the name. The columns are
    // now Name, Age, "-1" and "2a", numbered 0 to 3.
    Do(Table::InsertColumn, {"-1", "-1"});  // a column named "-1"
    Do(Table::InsertColumn, {"2a", "-1"});
    Do(Table::SetCell, {"-1", "0", "minus"});
    Do(Table::SetCell, {"2a", "0", "two-a"});
    struct Case {
        const char* column;
        const char* cell;  // of row 0
    };
    // A text of digits only is a number, leading zeros included, and an empty text is column 0.
    // Anything else is a name, compared with case. So "-1" and "2a" find the columns of those
    // names, "2" is the third column, which is the one named "-1", and "age" finds nothing.
    const Case cases[] = {
        {"", "Ann"}, {"0", "Ann"}, {"001", "31"}, {"Age", "31"}, {"-1", "minus"},
        {"2a", "two-a"}, {"2", "minus"}, {"age", ""}, {"9", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Do(Table::GetCell, {c.column, "0"}), c.cell) << c.column;
    EXPECT_EQ(Do(Table::GetColumnName, {"Age"}), "Name");  // a number only, read as 0
    EXPECT_EQ(Do(Table::FindColumn, {"2a"}), "3");
    EXPECT_EQ(Do(Table::FindColumn, {"1"}), "-1");         // a name only
    EXPECT_EQ(Do(Table::SetColumnName, {"Age", "Years"}), "1");
    EXPECT_EQ(Do(Table::GetColumnName, {"1"}), "Years");
    // The column is found by its new name. The second delete fails because that name is gone,
    // which leaves three of the four columns.
    EXPECT_EQ(Do(Table::DeleteColumn, {"Years"}), "1");
    EXPECT_EQ(Do(Table::DeleteColumn, {"Years"}), "0");
    EXPECT_EQ(Do(Table::GetColumnCount), "3");
}

TEST_F(TableTest, CellsRowsAndCellData)
{
    FillPeople();
    EXPECT_EQ(Do(Table::GetRowCount), "4");
    // Cell data is a second text kept beside the cell's own: after this, the cell still reads "7".
    EXPECT_EQ(Do(Table::SetCellData, {"Age", "1", "secret"}), "1");
    EXPECT_EQ(Do(Table::GetCellData, {"1", "1"}), "secret");
    EXPECT_EQ(Do(Table::GetCell, {"1", "1"}), "7");
    EXPECT_EQ(Do(Table::SetCell, {"0", "4", "x"}), "0");
    EXPECT_EQ(Do(Table::FindRow, {"Name", "Bob"}), "1");
    EXPECT_EQ(Do(Table::FindRow, {"Name", "bob"}), "-1");
    // An index equal to the count appends, so 4 is accepted with four rows. That makes five, and 6
    // then lies beyond the end and is refused.
    EXPECT_EQ(Do(Table::InsertRow, {"4"}), "4");
    EXPECT_EQ(Do(Table::InsertRow, {"6"}), "-1");
    EXPECT_EQ(Do(Table::InsertColumn, {"Far", "9"}), "-1");
    EXPECT_EQ(Do(Table::DeleteRow, {"4"}), "1");
    EXPECT_EQ(Do(Table::Create), "0");  // the table with its rows stays
    EXPECT_EQ(Do(Table::GetRowCount), "4");
    // Removes the rows but keeps both columns, and succeeds again when there are no rows left.
    // Clear is the one that takes the columns too.
    EXPECT_EQ(Do(Table::DeleteAllRows), "1");
    EXPECT_EQ(Do(Table::GetRowCount), "0");
    EXPECT_EQ(Do(Table::GetColumnCount), "2");
    EXPECT_EQ(Do(Table::DeleteAllRows), "1");
    EXPECT_EQ(Do(Table::Clear), "1");
    EXPECT_EQ(Do(Table::GetColumnCount), "0");
}

TEST_F(TableTest, FindsWithEveryOperator)
{
    FillPeople();
    struct Case {
        const char* column;
        const char* op;
        const char* value;
        const char* rows;
    };
    // The searched value decides how cells are compared: if it is a number, they are compared as
    // numbers, otherwise as text. For "<" 10 the cells read 31, 7, 0 and 0, which gives rows 1, 2
    // and 3. Every row in the answer is followed by a comma, and "-1" stands for no match as well
    // as for an unknown operator or column.
    const Case cases[] = {
        {"Age", ">", "10", "0,"},  // "x" and "abc" read as 0
        {"Age", "<", "10", "1,2,3,"},
        {"Age", "=", "7", "1,"},
        {"Age", "!=", "7", "0,2,3,"},
        {"Age", "<=", "31", "0,1,2,3,"},
        {"Age", ">=", "31", "0,"},
        {"Age", ">", "10x", "0,1,2,3,"},  // text: "x", "abc" and "31", "7" sort after "10x"
        {"Name", "=", "abc", "2,"},
        {"1", "=", "abc", "3,"},
        {"Name", "==", "abc", "-1"},
        {"Name", "=", "nobody", "-1"},
        {"Missing", "=", "abc", "-1"},
        {"5", "=", "abc", "-1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Do(Table::Find, {c.column, c.op, c.value}), c.rows)
            << c.column << " " << c.op << " " << c.value;
}

// The last check nests two searches in one instruction. Age below 10 gives "1,2,3,"; Name after
// "B" is compared as text and finds Bob, abc and Cy, the same rows; mode 1 keeps what both have.
TEST_F(TableTest, CombinesResults)
{
    FillPeople();
    struct Case {
        const char* a;
        const char* mode;
        const char* b;
        const char* combined;
    };
    // Mode 1 keeps the rows found in both lists, mode 0 those in either. The "-1" of a search
    // without a match counts as an empty list, and a missing last comma does no harm. Repeats in
    // the first list survive mode 1 ("5,5,"), while mode 0 names row 5 once.
    const Case cases[] = {
        {"1,3,", "1", "3,4,", "3,"},     {"1,3,", "0", "3,4,", "1,3,4,"},
        {"1,3", "0", "4,", "1,4,"},      {"-1", "0", "-1", ""},
        {"5,2,5,", "1", "5,", "5,5,"},   {"5,2,5,", "0", "5,", "2,5,"},
        {"1,", "x", "2,", "1,2,"},       // a mode that is not a number is 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(Do(Table::CombineResults, {c.a, c.mode, c.b}), c.combined) << c.a << c.b;
    // Combined with a search in one instruction.
    EXPECT_EQ(p.Evaluate(table(Table::CombineResults,
                               {table(Table::Find, {"Age", "<", "10"}), "1",
                                table(Table::Find, {"Name", ">", "B"})})),
              "1,2,3,");
}

TEST_F(TableTest, SavesAndLoadsFilesInBothFormats)
{
    TempFolder folder;
    FillPeople();
    // Cell data has no place in either format; after each load below it reads as empty.
    Do(Table::SetCellData, {"0", "0", "not stored"});
    const std::string lines = folder.File("people.txt");
    const std::string fields = folder.File("people.csv");
    EXPECT_EQ(Do(Table::SaveFile, {lines, ""}), "1");
    EXPECT_EQ(Do(Table::SaveFile, {fields, "CSV"}), "1");
    // The first line is the number of columns, which tells a reader how many of the following
    // lines are names and how many make up one row.
    EXPECT_EQ(ReadFileBytes(lines),
              "2\r\nName\r\nAge\r\nAnn\r\n31\r\nBob\r\n7\r\nabc\r\nx\r\nCy\r\nabc\r\n");
    EXPECT_EQ(ReadFileBytes(fields).substr(0, 16), "\"Name\";\"Age\"\r\n\"A");

    // Each pass clears the table first, so that what is checked can only come from the file. The
    // format name counts with its case: the file that loads here as "CSV" is refused below as
    // "csv".
    for (auto [path, format] : {std::pair{lines, ""}, std::pair{fields, "CSV"}}) {
        Do(Table::Clear);
        EXPECT_EQ(Do(Table::LoadFile, {path, format}), "1") << format;
        EXPECT_EQ(Do(Table::GetRowCount), "4");
        EXPECT_EQ(Do(Table::GetCell, {"Age", "3"}), "abc");
        EXPECT_EQ(Do(Table::GetCellData, {"0", "0"}), "");
    }
    // A file of the other format, or of none, is not a table of this one.
    EXPECT_EQ(Do(Table::LoadFile, {fields, "csv"}), "0");
    EXPECT_EQ(Do(Table::LoadFile, {folder.File("missing.txt"), ""}), "0");
    ASSERT_TRUE(WriteFileBytes(folder.File("empty.txt"), ""));
    EXPECT_EQ(Do(Table::LoadFile, {folder.File("empty.txt"), ""}), "0");
}

// In the format with one value per line, a line end inside a value would read back as two values,
// so the save is refused. The CSV format puts values in quotes and can hold it.
TEST_F(TableTest, RefusesToSaveLineEndsInTheOneValueFormat)
{
    TempFolder folder;
    FillPeople();
    const std::string path = folder.File("kept.txt");
    // An earlier file at the path shows that the refusal comes before anything is written: its
    // content must still be there afterwards.
    ASSERT_TRUE(WriteFileBytes(path, "kept"));
    p.Run({table(Table::SetCell, {"0", "0", Bytes(p, "two\r\nlines")})});
    EXPECT_EQ(Do(Table::GetCell, {"0", "0"}), "two\r\nlines");
    EXPECT_EQ(Do(Table::SaveFile, {path, ""}), "0");
    EXPECT_EQ(ReadFileBytes(path), "kept");
    EXPECT_EQ(Do(Table::SaveFile, {path, "CSV"}), "1");
    Do(Table::Clear);
    EXPECT_EQ(Do(Table::LoadFile, {path, "CSV"}), "1");
    EXPECT_EQ(Do(Table::GetCell, {"0", "0"}), "two\r\nlines");
    // Bob is still in row 1, so the line end inside the quotes did not split row 0 in two.
    EXPECT_EQ(Do(Table::GetCell, {"0", "1"}), "Bob");
}

TEST_F(TableTest, LoadsFromBuffersAndEmbeddedItems)
{
    FillPeople();
    Obj buffer = p.Add(TypeDataBuffer);
    EXPECT_EQ(Do(Table::LoadFromBuffer, {Id(buffer), ""}), "0");  // no memory file
    SetBuffer(p, buffer, "");
    EXPECT_EQ(Do(Table::LoadFromBuffer, {Id(buffer), ""}), "0");
    EXPECT_EQ(Do(Table::GetRowCount), "4");  // an empty buffer leaves the table as it was
    // Position 5 lies in the middle of the text. The load must still see the column count at the
    // start, and leaves the position where it was.
    SetBuffer(p, buffer, "1\r\nOnly\r\nv\r\n", 5);
    EXPECT_EQ(Do(Table::LoadFromBuffer, {Id(buffer), ""}), "1");
    EXPECT_EQ(Do(Table::GetCell, {"Only", "0"}), "v");
    EXPECT_EQ(p.Object(buffer)->m_pMemFile->GetPosition(), 5);
    EXPECT_EQ(Do(Table::LoadFromBuffer, {Id(table), ""}), "0");  // not a buffer

    Embed(p, "table/t.csv", "\"A\";\"B\"\r\n\"1\";\"2\"\r\n");
    EXPECT_EQ(Do(Table::LoadEmbedded, {"table/t.csv", "CSV"}), "1");
    EXPECT_EQ(Do(Table::GetCell, {"B", "0"}), "2");
    EXPECT_EQ(Do(Table::LoadEmbedded, {"table/none.csv", "CSV"}), "0");
}

// A table file 10,000 fields wide over 1,000 short lines (13 KB) holds more cells than a table
// takes: each load answers "0", and the program goes on with a table that still works.
TEST_F(TableTest, EveryLoadRefusesAFileOfMoreCellsThanATableHolds)
{
    // 9,999 separators make 10,000 fields, and with the 1,000 lines below that comes to ten
    // million cells.
    std::string wide(9999, ';');
    wide += "\r\n";
    for (int line = 0; line < 1000; ++line) wide += "a\r\n";
    TempFolder folder;
    const std::string path = folder.File("wide.csv");
    ASSERT_TRUE(WriteFileBytes(path, wide));
    Obj buffer = p.Add(TypeDataBuffer);
    SetBuffer(p, buffer, wide);
    Embed(p, "table/wide.csv", wide);
    // Without a table every load answers "0" anyway, and the refusals below would prove nothing.
    ASSERT_EQ(Do(Table::Create), "1");

    struct Case {
        const char* what;
        int action;
        std::vector<std::string> parameters;
    };
    // The same bytes reach the table by all three routes, so the limit has to hold on each of
    // them.
    const Case cases[] = {
        {"file", Table::LoadFile, {path, "CSV"}},
        {"buffer", Table::LoadFromBuffer, {Id(buffer), "CSV"}},
        {"embedded", Table::LoadEmbedded, {"table/wide.csv", "CSV"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Do(c.action, c.parameters), "0") << c.what;
        // After the refusal the table can be cleared, and a new column and row both get index 0,
        // so nothing of the file is left in the way.
        EXPECT_EQ(Do(Table::Clear), "1") << c.what;
        EXPECT_EQ(Do(Table::InsertColumn, {"A", "-1"}), "0") << c.what;
        EXPECT_EQ(Do(Table::InsertRow, {"-1"}), "0") << c.what;
    }
}

TEST_F(TableTest, SavesIntoBuffersAtTheirPosition)
{
    Obj buffer = p.Add(TypeDataBuffer);
    EXPECT_EQ(Do(Table::SaveToBuffer, {Id(buffer), ""}), "0");  // no table: the buffer still
    EXPECT_EQ(BufferText(p, buffer), "");                       // gets a memory file
    Do(Table::Create);
    Do(Table::InsertColumn, {"A", "-1"});
    // Dots on both sides of the position make visible exactly which bytes the save replaces.
    SetBuffer(p, buffer, std::string(100, '.'), 10);
    EXPECT_EQ(Do(Table::SaveToBuffer, {Id(buffer), ""}), "1");
    // The table is stored in 6 bytes, "1\r\nA\r\n", written over the dots from 10 to 15. The
    // buffer keeps its length: 10 + 6 + 84 = 100.
    EXPECT_EQ(BufferText(p, buffer), std::string(10, '.') + "1\r\nA\r\n" + std::string(84, '.'));
    // Unlike a load, a save leaves the position behind what it wrote, at 10 + 6.
    EXPECT_EQ(p.Object(buffer)->m_pMemFile->GetPosition(), 16);
    EXPECT_EQ(Do(Table::SaveToBuffer, {Id(table), ""}), "0");
}
