// The grid file: what a grid writes, and how a file rebuilds a grid, bad files included.
#include <gtest/gtest.h>

#include <string>

#include "runtime/services/grid_file.h"
#include "tests/grid/grid_host.h"

using gridtest::GridHost;

namespace {

// Fields as a file holds them: each ended by 0x01.
std::string Fields(std::initializer_list<std::string> fields)
{
    std::string file;
    // The end mark follows the last field too: Fields({"1", "1"}) is four bytes, not three.
    for (const std::string& field : fields) file += field + '\x01';
    return file;
}

}  // namespace

TEST(GridFile, HoldsTheCountsThenTheCellsColumnByColumn)
{
    GridHost host;
    host.Fill(2, 3);
    host.grid.SetFixedRowCount(1);
    // The counts stand as columns, rows, fixed columns, fixed rows, so the one fixed row is the
    // fourth field. The cells run down a column before the next begins: "0,0" and "1,0" are both
    // column 0.
    EXPECT_EQ(WriteGridFile(host.grid),
              Fields({"3", "2", "0", "1", "0,0", "1,0", "0,1", "1,1", "0,2", "1,2"}));
}

TEST(GridFile, ReadsBackWhatWasWrittenFixedCellsAndControlBytesIncluded)
{
    GridHost written;
    written.Fill(4, 3);
    written.grid.SetFixedRowCount(1);
    written.grid.SetFixedColumnCount(2);
    // This text holds the file's own end mark and ends in 0x02, right before the mark that closes
    // its field, so it survives only if the file tells such bytes from its own. The literal is
    // split because \x01b would be read as one hex number.
    written.grid.SetItemText(2, 1, std::string("a\x01" "b\x02" "c\x02", 6));
    written.grid.SetItemText(3, 2, "");
    std::string file = WriteGridFile(written.grid);

    GridHost read;
    read.Fill(1, 1);
    ASSERT_TRUE(ReadGridFile(read.grid, file));
    EXPECT_EQ(read.grid.GetRowCount(), 4);
    EXPECT_EQ(read.grid.GetColumnCount(), 3);
    EXPECT_EQ(read.grid.GetFixedRowCount(), 1);
    EXPECT_EQ(read.grid.GetFixedColumnCount(), 2);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(read.grid.GetItemText(r, c), written.grid.GetItemText(r, c)) << r << "," << c;
    EXPECT_EQ(WriteGridFile(read.grid), file);
}

TEST(GridFile, FilesOfOtherShapesLoadAsFarAsTheyGo)
{
    struct Case {
        const char* name;
        std::string file;
        int rows, columns, fixedRows, fixedColumns;
        const char* lastCell;  // text of the last cell
    };
    // In "cut short", a and b fill column 0, c tops column 1, and cell 1,1 stays empty. A row
    // count of 0 still gives one row, whose last cell is empty though texts follow the counts.
    const Case cases[] = {
        {"one row", Fields({"2", "1", "0", "0", "a", "b"}), 1, 2, 0, 0, "b"},
        {"no rows", Fields({"2", "0", "0", "0", "a", "b"}), 1, 2, 0, 0, ""},
        {"cut short", Fields({"2", "2", "0", "1", "a", "b", "c"}), 2, 2, 1, 0, ""},
        {"extra fields", Fields({"1", "1", "0", "0", "a", "b"}), 1, 1, 0, 0, "a"},
        {"text after the last end", Fields({"1", "1", "0", "0"}) + "tail", 1, 1, 0, 0, ""},
        {"a lone 0x02 stands for itself", Fields({"1", "1", "0", "0", "x\x02y"}), 1, 1, 0, 0, "x\x02y"},
    };
    for (const Case& c : cases) {
        GridHost host;
        ASSERT_TRUE(ReadGridFile(host.grid, c.file)) << c.name;
        EXPECT_EQ(host.grid.GetRowCount(), c.rows) << c.name;
        EXPECT_EQ(host.grid.GetColumnCount(), c.columns) << c.name;
        EXPECT_EQ(host.grid.GetFixedRowCount(), c.fixedRows) << c.name;
        EXPECT_EQ(host.grid.GetFixedColumnCount(), c.fixedColumns) << c.name;
        EXPECT_EQ(host.grid.GetItemText(c.rows - 1, c.columns - 1), c.lastCell) << c.name;
    }
}

TEST(GridFile, FilledColumnsFitTheirTexts)
{
    GridHost host;
    std::string wide(40, 'W');
    ASSERT_TRUE(ReadGridFile(host.grid, Fields({"2", "1", "0", "0", wide, "i"})));
    // Forty wide letters against one narrow one leave far more than 100 pixels between the widths,
    // whatever the margins.
    EXPECT_GT(host.grid.GetColumnWidth(0), host.grid.GetColumnWidth(1) + 100);
}

TEST(GridFile, NothingOrImpossibleCountsLeaveTheGridAsItWas)
{
    // The second file's cell count overflows 32 bits. The last two ask for 3 fixed columns out of
    // 2 and 7 fixed rows out of 2.
    const std::string files[] = {
        "",
        Fields({"2000000000", "2000000000", "0", "0", "a"}),
        Fields({"2", "2", "3", "0"}),
        Fields({"2", "2", "0", "7"}),
    };
    for (const std::string& file : files) {
        GridHost host;
        host.Fill(2, 2);
        EXPECT_FALSE(ReadGridFile(host.grid, file)) << file;
        EXPECT_EQ(host.grid.GetItemText(1, 1), "1,1");
    }
}
