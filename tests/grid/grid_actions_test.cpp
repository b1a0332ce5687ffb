// The Grid object's actions, called the way authors type them, on a grid of the test.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "runtime/services/grid_ctrl.h"
#include "tests/project/authored_program.h"

using authored::Program;
using testing_support::ReadFileBytes;
using testing_support::TempFolder;
using testing_support::WriteFileBytes;

namespace {

// A program with a Grid object "G" whose window is a grid on a hidden window of the test.
struct GridProgram {
    GridProgram()
    {
        object = p.Add(TypeGrid, "G");
        auto made = std::make_unique<CGridCtrl>();
        // The grid is a child of the host window, which exists by now because members are built
        // before this body runs. Adding the object's id gives the control an id of its own.
        made->Create({0, 0, 300, 200}, host.GetHwnd(), 3000 + object->m_id, WS_CHILD | WS_VISIBLE);
        // Taken before the move, which leaves made null. The record owns the grid; this pointer
        // just looks at it.
        grid = made.get();
        object->m_pWindow = std::move(made);
    }
    // Answers the value of one expression through Evaluate. Tests call p.Run directly for lists of
    // actions whose answers they do not check.
    std::string Run(const std::string& line) { return p.Evaluate(line); }

    // Declared before the program and so destroyed after it: the parent window outlasts p.
    program::TestWindow host;
    Program p;
    ObjectRecord* object = nullptr;
    CGridCtrl* grid = nullptr;
};

struct Case {
    const char* line;
    const char* result;
};

// N comes from the array itself. The cases run in order on the same grid, so one that sets a value
// affects those after it.
template <size_t N>
void ExpectAll(GridProgram& g, const Case (&cases)[N])
{
    for (const Case& c : cases) EXPECT_EQ(g.Run(c.line), c.result) << c.line;
}

}  // namespace

TEST(GridActions, WithoutAWindowGettersAnswerTheirFailure)
{
    Program p;
    p.Add(TypeGrid, "G");
    // The record is made but no grid is attached to it. The failure answer depends on the action:
    // 0 for counts, colours and focus, -1 for selection bounds, empty for a cell's text.
    const Case cases[] = {
        {"#G.GetColumnCount<>", "0"},          {"#G.GetBackColor<>", "0"},
        {"#G.GetLineColor<>", "0"},            {"#G.GetFocusRow<>", "0"},
        {"#G.GetSelectionMinRow<>", "-1"},     {"#G.GetSelectionMaxColumn<>", "-1"},
        {"#G.GetCellText<0, 0>", ""},          {"#G.SetCellText<0, 0, \"x\">", "0"},
        {"#G.SetBackColor<255>", "0"},         {"#G.GetColumnWidth<0>", "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(p.Evaluate(c.line), c.result) << c.line;
}

TEST(GridActions, RowsColumnsAndCellsAreGivenColumnFirst)
{
    GridProgram g;
    // The first InsertColumn meets an empty grid and makes row 0 to hold its heading. Four more
    // rows give five, and "r2" stands in row 2.
    g.p.Run({
        "#G.InsertColumn<\"A\", -1>",
        "#G.InsertColumn<\"B\", -1>",
        "#G.InsertRow<\"r1\", -1>",
        "#G.InsertRow<\"r2\", -1>",
        "#G.InsertRow<\"r3\", -1>",
        "#G.InsertRow<\"r4\", -1>",
        "#G.SetCellText<1, 4, \"last\">",
    });
    // <1, 4> is column 1, row 4. The swapped <4, 1> names a column that does not exist and answers
    // an empty text. SetCellText answers the text it replaces, "last", and an empty text for a
    // column outside the grid.
    const Case cases[] = {
        {"#G.GetColumnCount<>", "2"},
        {"#G.GetRowCount<>", "5"},
        {"#G.GetCellText<0, 0>", "A"},      // the heading went into the first row
        {"#G.GetCellText<0, 2>", "r2"},     // a row's heading into the first column
        {"#G.GetCellText<1, 4>", "last"},
        {"#G.GetCellText<4, 1>", ""},
        {"#G.SetCellText<1, 4, \"new\">", "last"},
        {"#G.SetCellText<2, 0, \"x\">", ""},
        {"#G.GetCellText<1, 4>", "new"},
        {"#G.GetColumnWidth<2>", "0"},
        {"#G.GetRowHeight<-1>", "0"},
    };
    ExpectAll(g, cases);
    // Column 5 does not exist, so its deletion changes nothing: 5 rows become 4, and 2 columns
    // become 1.
    g.p.Run({"#G.DeleteRow<0>", "#G.DeleteColumn<0>", "#G.DeleteColumn<5>"});
    EXPECT_EQ(g.Run("#G.GetRowCount<> & \" \" & #G.GetColumnCount<>"), "4 1");
    g.p.Run({"#G.DeleteAllItems<>"});
    EXPECT_EQ(g.Run("#G.GetRowCount<> & \" \" & #G.GetColumnCount<>"), "0 0");
}

TEST(GridActions, ColoursAnswerTheValueBeforeTheChange)
{
    GridProgram g;
    auto system = [](int index) { return std::to_string(GetSysColor(index)); };
    // The expected text is a std::string because the system colours are known only at run time; a
    // Case holds plain pointers and does not fit.
    struct {
        const char* line;
        std::string result;
    } const cases[] = {
        {"#G.SetBackColor<255>", system(COLOR_WINDOW)},
        {"#G.GetBackColor<>", "255"},           // the grid's own colour, no digit count
        {"#G.SetLineColor<65280>", "12632256"},
        {"#G.GetLineColor<>", "65280"},
        {"#G.SetCellBackColor<1>", system(COLOR_WINDOW)},
        {"#G.GetCellBackColor<>", "1"},
        {"#G.SetCellTextColor<2>", system(COLOR_WINDOWTEXT)},
        {"#G.GetCellTextColor<>", "2"},
        {"#G.SetFixedBackColor<3>", system(COLOR_BTNFACE)},
        {"#G.GetFixedBackColor<>", "3"},
        {"#G.SetFixedTextColor<4>", system(COLOR_BTNTEXT)},
        {"#G.GetFixedTextColor<>", "4"},
    };
    for (const auto& c : cases) EXPECT_EQ(g.Run(c.line), c.result) << c.line;
    // The fixed colour goes to the three default cells of fixed rows, columns and both.
    EXPECT_EQ(g.grid->GetDefaultCell(false, true)->GetBackClr(), 3u);
    EXPECT_EQ(g.grid->GetDefaultCell(true, true)->GetTextClr(), 4u);
    // Normal cells keep the colour given by SetCellBackColor; the fixed colour did not reach them.
    EXPECT_EQ(g.grid->GetDefaultCell(false, false)->GetBackClr(), 1u);
}

TEST(GridActions, SelectingACellSetsTheFocusAndTheSelectionBounds)
{
    GridProgram g;
    // Makes four columns and three rows, the first row coming with the first column, then selects
    // column 3, row 1.
    g.p.Run({
        "#G.InsertColumn<\"\", -1>", "#G.InsertColumn<\"\", -1>", "#G.InsertColumn<\"\", -1>",
        "#G.InsertColumn<\"\", -1>", "#G.InsertRow<\"\", -1>", "#G.InsertRow<\"\", -1>",
        "#G.SelectCell<3, 1>",
    });
    const Case selected[] = {
        {"#G.GetFocusRow<>", "1"},           {"#G.GetFocusColumn<>", "3"},
        {"#G.GetSelectedCount<>", "1"},      {"#G.GetSelectionMinRow<>", "1"},
        {"#G.GetSelectionMinColumn<>", "3"}, {"#G.GetSelectionMaxRow<>", "1"},
        {"#G.GetSelectionMaxColumn<>", "3"},
    };
    ExpectAll(g, selected);
    // The control takes rows first, unlike the typed actions: rows 0 to 2, columns 1 to 2. The
    // cell in column 3 stays selected, so the bounds read 1, 3, 0, 2.
    g.grid->SetSelectedRange(0, 1, 2, 2, false, true);
    EXPECT_EQ(g.Run("#G.GetSelectionMinColumn<> & #G.GetSelectionMaxColumn<> & "
                    "#G.GetSelectionMinRow<> & #G.GetSelectionMaxRow<>"),
              "1302");
    // A cell outside the grid: every cell deselected, the focus cell stays.
    g.p.Run({"#G.SelectCell<9, 9>"});
    // Without a selection the bounds are -1, which no real row or column can be.
    const Case cleared[] = {
        {"#G.GetSelectedCount<>", "0"},   {"#G.GetSelectionMinRow<>", "-1"},
        {"#G.GetSelectionMaxColumn<>", "-1"}, {"#G.GetFocusRow<>", "1"},
    };
    ExpectAll(g, cleared);
}

TEST(GridActions, WidthsAndHeightsForOneLineOrAll)
{
    GridProgram g;
    // There are two columns and two rows, numbered 0 and 1. Index -1 sets every line and has to
    // come before the single ones, or it would undo the 12 of row 1. Columns -2 and 2 do not
    // exist, and the height -3 is refused, so row 0 keeps 30.
    g.p.Run({"#G.InsertColumn<\"\", -1>", "#G.InsertColumn<\"\", -1>", "#G.InsertRow<\"\", -1>",
             "#G.SetColumnWidth<-1, 80>", "#G.SetColumnWidth<-2, 10>", "#G.SetColumnWidth<2, 10>",
             "#G.SetRowHeight<-1, 30>", "#G.SetRowHeight<1, 12>", "#G.SetRowHeight<0, -3>",
             "#G.SetFixedRowCount<1>", "#G.SetFixedColumnCount<1>"});
    const Case cases[] = {
        {"#G.GetColumnWidth<0>", "80"}, {"#G.GetColumnWidth<1>", "80"},
        {"#G.GetRowHeight<0>", "30"},   {"#G.GetRowHeight<1>", "12"},
        {"#G.GetFixedRowCount<>", "1"}, {"#G.GetFixedColumnCount<>", "1"},
    };
    ExpectAll(g, cases);
}

TEST(GridActions, SavedGridsLoadBackAndBadFilesChangeNothing)
{
    GridProgram g;
    TempFolder folder;
    std::string file = folder.File("cells.grid");
    std::string missing = folder.File("missing.grid");
    g.p.Run({"#G.InsertColumn<\"A\", -1>", "#G.InsertColumn<\"B\", -1>", "#G.InsertRow<\"\", -1>",
             "#G.SetCellText<1, 1, \"b1\">", "#G.SetFixedRowCount<1>",
             "#G.SaveFile<\"" + file + "\">"});
    // Byte 1 ends each item. After the two counts, both 2, come 0 fixed columns and 1 fixed row,
    // then the cells down each column: "A", an empty one, "B", "b1". The literal is split because
    // a hex escape takes in every hex digit that follows: "\x01" joined to "b1" would be read as
    // one character.
    EXPECT_EQ(ReadFileBytes(file), std::string("2\x01" "2\x01" "0\x01" "1\x01" "A\x01\x01" "B\x01" "b1\x01"));

    // The grid is emptied first, so what is checked next can come only from the file.
    g.p.Run({"#G.DeleteAllItems<>", "#G.LoadFile<\"" + file + "\">"});
    const Case loaded[] = {
        {"#G.GetRowCount<>", "2"}, {"#G.GetFixedRowCount<>", "1"}, {"#G.GetCellText<1, 1>", "b1"},
    };
    ExpectAll(g, loaded);

    ASSERT_TRUE(WriteFileBytes(folder.File("empty.grid"), ""));
    // A missing file, an empty file and a save into a folder that does not exist: after all three
    // the grid still holds its cells.
    g.p.Run({"#G.LoadFile<\"" + missing + "\">", "#G.LoadFile<\"" + folder.File("empty.grid") + "\">",
             "#G.SaveFile<\"" + folder.File("no\\such\\folder.grid") + "\">"});
    EXPECT_EQ(g.Run("#G.GetCellText<1, 1>"), "b1");
}
