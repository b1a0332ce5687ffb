// The table behind the Table object: columns, rows, cells, searches and combined row lists.
#include "runtime/services/data_table.h"

#include <gtest/gtest.h>

namespace {

// Name, Age with (Ann, 31), (Bob, 7).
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

}  // namespace

TEST(DataTable, InsertsColumnsAndRowsWithinRange)
{
    CDataTable table;
    EXPECT_EQ(table.InsertRow(-1), 0);  // rows of no cells are allowed
    EXPECT_EQ(table.InsertColumn("A", -1), 0);
    EXPECT_EQ(table.InsertColumn("B", 5), -1);
    EXPECT_EQ(table.InsertColumn("B", -2), -1);
    EXPECT_EQ(table.InsertColumn("B", 0), 0);
    EXPECT_EQ(table.GetColumnName(0), "B");
    EXPECT_EQ(table.GetColumnName(1), "A");
    EXPECT_EQ(table.InsertRow(2), -1);
    EXPECT_EQ(table.InsertRow(1), 1);
    EXPECT_EQ(table.GetRowCount(), 2);
    EXPECT_TRUE(table.SetCell(1, 0, "x"));
    EXPECT_EQ(table.GetCell(1, 0), "x");
    EXPECT_EQ(table.GetCell(0, 0), "");
    EXPECT_FALSE(table.SetCell(2, 0, "y"));
    EXPECT_FALSE(table.SetCell(0, 2, "y"));
    EXPECT_EQ(table.GetCell(-1, 0), "");
}

// No more cells than a grid holds, counted as columns times rows: neither a file nor a loop in
// a project can make a table claim memory without end.
TEST(DataTable, HoldsNoMoreCellsThanAGrid)
{
    CDataTable table;
    for (int column = 0; column < 4000; ++column) ASSERT_EQ(table.InsertColumn("c", -1), column);
    for (int row = 0; row < 1000; ++row) ASSERT_EQ(table.InsertRow(-1), row);
    EXPECT_EQ(table.InsertRow(-1), -1);
    EXPECT_EQ(table.InsertColumn("more", 0), -1);
    EXPECT_EQ(table.GetRowCount(), 1000);
    EXPECT_EQ(table.GetColumnCount(), 4000);
    ASSERT_TRUE(table.DeleteRow(0));
    EXPECT_EQ(table.InsertColumn("more", 0), 0);  // 4,001 x 999 fits
    EXPECT_TRUE(table.SetCell(4000, 998, "last"));
    EXPECT_EQ(table.GetCell(4000, 998), "last");
}

TEST(DataTable, KeepsCellDataBesideEveryCell)
{
    CDataTable table;
    FillPeople(table);
    EXPECT_TRUE(table.SetCellDataByName("Age", 1, "hidden"));
    EXPECT_EQ(table.GetCellData(1, 1), "hidden");
    EXPECT_EQ(table.GetCell(1, 1), "7");
    table.InsertColumn("First", 0);
    EXPECT_EQ(table.GetCellDataByName("Age", 1), "hidden");
    EXPECT_TRUE(table.DeleteColumnByName("First"));
    EXPECT_EQ(table.GetCellData(1, 1), "hidden");
    EXPECT_TRUE(table.DeleteRow(0));
    EXPECT_EQ(table.GetCellData(1, 0), "hidden");
    EXPECT_FALSE(table.DeleteRow(1));
    EXPECT_FALSE(table.SetCellDataByName("Missing", 0, "x"));
}

TEST(DataTable, FindsColumnsAndRowsExactly)
{
    CDataTable table;
    FillPeople(table);
    table.InsertColumn("Name", -1);
    EXPECT_EQ(table.FindColumn("Name"), 0);  // the first of equal names
    EXPECT_EQ(table.FindColumn("name"), -1);
    EXPECT_EQ(table.FindRow(0, "Bob"), 1);
    EXPECT_EQ(table.FindRow(0, "bob"), -1);
    EXPECT_EQ(table.FindRow(3, "Bob"), -1);
    EXPECT_EQ(table.FindRowByName("Age", "31"), 0);
    EXPECT_TRUE(table.SetColumnNameByName("Age", "Years"));
    EXPECT_EQ(table.GetColumnName(1), "Years");
    EXPECT_FALSE(table.SetColumnName(3, "x"));
    EXPECT_TRUE(table.Clear());
    EXPECT_EQ(table.GetColumnCount(), 0);
    EXPECT_EQ(table.GetRowCount(), 0);
}

TEST(DataTable, FindComparesNumbersOrTextsByOperator)
{
    CDataTable table;
    FillPeople(table);
    int empty = table.InsertRow(-1);  // (empty name, 100)
    table.SetCell(1, empty, "100");
    struct Case {
        const char* column;
        const char* op;
        const char* value;
        const char* rows;
    };
    const Case cases[] = {
        {"Age", ">", "10", "0,2,"},
        {"Age", "<", "10", "1,"},
        {"Age", ">", "10x", "0,1,"},    // text: "31" and "7" sort after "10x", "100" before
        {"Age", "=", "7", "1,"},
        {"Age", "!=", "7", "0,2,"},
        {"Age", "<=", "31", "0,1,"},
        {"Age", ">=", "31", "0,2,"},
        {"Age", "=", "31.0", "0,"},     // still a number
        {"Age", "=", "0.0", "-1"},      // a zero written so compares as text
        {"Age", "==", "7", "-1"},       // no such operator
        {"Name", "=", "", "2,"},        // the empty value is a text
        {"Name", "<", "B", "0,2,"},
        {"Name", "=", "ann", "-1"},
        {"Missing", "=", "7", "-1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(table.FindByName(c.column, c.op, c.value), c.rows)
            << c.column << " " << c.op << " " << c.value;
    EXPECT_EQ(table.Find(2, "=", "7"), "-1");
    CDataTable noRows;
    noRows.InsertColumn("A", -1);
    EXPECT_EQ(noRows.Find(0, "!=", "x"), "-1");
}

TEST(DataTable, ReadsNumbersOnlyInTheirPlainForm)
{
    CDataTable table;
    table.InsertColumn("V", -1);
    for (const char* cell : {"5", "0", "abc"}) table.SetCell(0, table.InsertRow(-1), cell);
    struct Case {
        const char* value;
        const char* rows;  // rows equal to value
    };
    const Case cases[] = {
        {"5", "0,"}, {"0", "1,2,"},  // a number: "abc" reads as 0
        {".5", "-1"}, {"-2.5", "-1"},
        {"-0", "-1"}, {"1e5", "-1"}, {"1-2", "-1"}, {"abc", "2,"},  // texts
    };
    for (const Case& c : cases) EXPECT_EQ(table.Find(0, "=", c.value), c.rows) << c.value;
}

TEST(DataTable, CombinesRowLists)
{
    struct Case {
        const char* a;
        const char* b;
        bool intersect;
        const char* combined;
    };
    const Case cases[] = {
        {"1,3,5,", "3,4,5,", true, "3,5,"},
        {"1,3,5,", "3,4,5,", false, "1,3,4,5,"},
        {"5,1,", "", false, "1,5,"},
        {"1,3", "4,", false, "1,4,"},          // the last entry has no comma
        {"-1", "-1", false, ""},
        {"-1", "-1", true, ""},
        {"5,2,5,", "5,", true, "5,5,"},        // repeats of the first list stay
        {"5,2,5,", "5,", false, "2,5,"},
        {"-1,2,", "", false, "2,-1,"},         // negatives sort last
        {"", "", true, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDataTable::CombineResults(c.a, c.b, c.intersect), c.combined)
            << c.a << " | " << c.b << " " << c.intersect;
}
