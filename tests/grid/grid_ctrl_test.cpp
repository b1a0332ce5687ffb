// The grid control: its rows and columns, focus and selection, what the mouse and the keys do
// to them, editing in place, and scrolling that repaints only what it uncovers.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include "tests/grid/grid_host.h"

using gridtest::GridHost;

namespace {

// Exercises the grid control directly, through its methods and through window messages sent to it.
// GridHost supplies a grid on a parent window: Fill gives it rows and columns with "row,column" as
// text, Inside finds a point within a cell, and seen collects what the parent was told. At packs
// such a point into the lParam a mouse message carries. SendMessageA returns after the grid has
// handled the message, so results can be checked on the next line without a message loop. Rows
// come before columns in calls that take both.
LPARAM At(POINT point)
{
    return MAKELPARAM(point.x, point.y);
}

}  // namespace

TEST(GridCtrl, IsAWindowOfItsClassAndStartsEmpty)
{
    GridHost host;
    char name[64] = "";
    GetClassNameA(host.grid.GetHwnd(), name, sizeof name);
    EXPECT_STREQ(name, "MFCGridCtrl");
    EXPECT_EQ(host.grid.GetRowCount(), 0);
    EXPECT_EQ(host.grid.GetColumnCount(), 0);
    // Row -1 means that no cell has the focus.
    EXPECT_EQ(host.grid.GetFocusRow(), -1);
    EXPECT_EQ(host.grid.GetSelectedCount(), 0);
    EXPECT_FALSE(host.grid.GetSelectedCellRange().IsValid());
}

TEST(GridCtrl, InsertingIntoAnEmptyGridMakesTheFirstRowOrColumn)
{
    GridHost host;
    CGridCtrl& grid = host.grid;
    // Answers the new column's index, or -1 if refused. Position -1 appends, and the empty grid
    // gains row 0 to hold the heading.
    EXPECT_EQ(grid.InsertColumn("Name", CGridCtrl::DefaultFormat, -1), 0);
    EXPECT_EQ(grid.GetRowCount(), 1);
    EXPECT_EQ(grid.GetItemText(0, 0), "Name");
    EXPECT_EQ(grid.InsertColumn("First", CGridCtrl::DefaultFormat, 0), 0);  // before
    EXPECT_EQ(grid.GetItemText(0, 1), "Name");
    // With two columns, 0 to 2 are places to insert and -1 appends; 3 and -2 are refused and add
    // nothing.
    EXPECT_EQ(grid.InsertColumn("x", CGridCtrl::DefaultFormat, 3), -1);
    EXPECT_EQ(grid.InsertColumn("x", CGridCtrl::DefaultFormat, -2), -1);
    EXPECT_EQ(grid.InsertColumn("End", CGridCtrl::DefaultFormat, 2), 2);    // the count appends

    // A second grid, because the first one already has a row. It is declared after the host and so
    // goes before its parent window.
    CGridCtrl rows;
    rows.Create({0, 0, 100, 100}, host.host.GetHwnd(), 3002, WS_CHILD);
    EXPECT_EQ(rows.InsertRow("one", -1), 0);
    EXPECT_EQ(rows.GetColumnCount(), 1);
    EXPECT_EQ(rows.GetItemText(0, 0), "one");
    EXPECT_EQ(rows.InsertRow("zero", 0), 0);
    EXPECT_EQ(rows.GetItemText(1, 0), "one");
    EXPECT_EQ(rows.InsertRow("x", 5), -1);
}

TEST(GridCtrl, FixedLinesAndDeletionsKeepCountsFocusAndSelectionInStep)
{
    GridHost host;
    CGridCtrl& grid = host.grid;
    host.Fill(5, 4);
    EXPECT_TRUE(grid.SetFixedRowCount(1));
    EXPECT_TRUE(grid.SetFixedColumnCount(1));
    EXPECT_FALSE(grid.SetFixedRowCount(-1));
    grid.SetFocusCell(3, 2);
    // Rows 2 to 3 by columns 1 to 2 make four cells, the focus cell among them.
    grid.SetSelectedRange(2, 1, 3, 2, false, true);
    EXPECT_EQ(grid.GetSelectedCount(), 4);

    // Row 0 lies above everything marked, so the focus moves from row 3 to 2 and the selection
    // from rows 2 to 3 up to rows 1 to 2. The count of fixed rows falls with it.
    EXPECT_TRUE(grid.DeleteRow(0));  // a fixed row
    EXPECT_EQ(grid.GetFixedRowCount(), 0);
    EXPECT_EQ(grid.GetFocusRow(), 2);
    CCellRange range = grid.GetSelectedCellRange();
    EXPECT_EQ(range.minRow, 1);
    EXPECT_EQ(range.maxRow, 2);
    // Takes the focus cell and two of the four selected cells away; the two in column 1 stay
    // selected.
    EXPECT_TRUE(grid.DeleteColumn(2));  // the focus cell's column
    EXPECT_EQ(grid.GetFocusRow(), -1);
    EXPECT_EQ(grid.GetSelectedCount(), 2);
    // Three columns are left, 0 to 2, so 3 is now outside.
    EXPECT_FALSE(grid.DeleteColumn(3));
    EXPECT_FALSE(grid.DeleteRow(-1));
    // The cell that began at row 2, column 3 has moved up one and left one, with its text.
    EXPECT_EQ(grid.GetItemText(1, 2), "2,3");

    // More fixed lines than there are lines adds them.
    EXPECT_TRUE(grid.SetFixedColumnCount(5));
    EXPECT_EQ(grid.GetColumnCount(), 5);
    grid.DeleteAllItems();
    EXPECT_EQ(grid.GetRowCount(), 0);
    EXPECT_EQ(grid.GetFixedColumnCount(), 0);
    EXPECT_EQ(grid.GetSelectedCount(), 0);
}

TEST(GridCtrl, SizesRefuseNegativesAndAutoSizeFitsTheWidestText)
{
    GridHost host;
    CGridCtrl& grid = host.grid;
    host.Fill(3, 2);
    EXPECT_TRUE(grid.SetColumnWidth(1, 80));
    EXPECT_EQ(grid.GetColumnWidth(1), 80);
    EXPECT_FALSE(grid.SetColumnWidth(1, -1));
    // Rows are 0 to 2 here; row 3 cannot be sized, and its height reads 0.
    EXPECT_FALSE(grid.SetRowHeight(3, 10));
    EXPECT_EQ(grid.GetRowHeight(3), 0);
    grid.SetItemText(2, 0, "a much longer text than the others");
    EXPECT_TRUE(grid.AutoSizeColumn(0));
    int wide = grid.GetColumnWidth(0);
    grid.SetItemText(2, 0, "x");
    grid.AutoSizeColumn(0);
    // The column shrinks again once the long text is gone, so sizing follows the present texts and
    // not the old width.
    EXPECT_GT(wide, grid.GetColumnWidth(0) + 100);
}

TEST(GridCtrl, ClicksAndDragsSelectAndTellTheParentTheCell)
{
    GridHost host;
    CGridCtrl& grid = host.grid;
    host.Fill(6, 4);
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(1);
    HWND window = grid.GetHwnd();

    // The press sets the focus and the anchor from which a later shift-click measures its range.
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, At(host.Inside(2, 1)));
    SendMessageA(window, WM_LBUTTONUP, 0, At(host.Inside(2, 1)));
    // Press and release together tell the parent once.
    ASSERT_EQ(host.seen.size(), 1u);
    EXPECT_EQ(host.seen[0].code, static_cast<UINT>(NM_CLICK));
    EXPECT_EQ(host.seen[0].row, 2);
    EXPECT_EQ(host.seen[0].column, 1);
    EXPECT_EQ(grid.GetFocusRow(), 2);
    EXPECT_EQ(grid.GetFocusColumn(), 1);
    EXPECT_EQ(grid.GetSelectedCount(), 1);

    // Shift-click: the range from the anchor; a drag: the range it covers.
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, At(host.Inside(4, 3)));
    SendMessageA(window, WM_LBUTTONUP, 0, At(host.Inside(4, 3)));
    // From the anchor (2, 1) to (4, 3): three rows by three columns.
    EXPECT_EQ(grid.GetSelectedCount(), 9);
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, At(host.Inside(1, 2)));
    SendMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, At(host.Inside(3, 3)));
    SendMessageA(window, WM_LBUTTONUP, 0, At(host.Inside(3, 3)));
    CCellRange range = grid.GetSelectedCellRange();
    EXPECT_EQ(range.minRow, 1);
    EXPECT_EQ(range.minColumn, 2);
    EXPECT_EQ(range.maxRow, 3);
    EXPECT_EQ(range.maxColumn, 3);
    // Rows 1 to 3 by columns 2 to 3. The nine cells selected before are gone, since a press
    // without shift starts anew.
    EXPECT_EQ(grid.GetSelectedCount(), 6);

    // A column heading selects its column's normal cells.
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, At(host.Inside(0, 2)));
    SendMessageA(window, WM_LBUTTONUP, 0, At(host.Inside(0, 2)));
    // Six rows less the fixed one. The parent is still told row 0, the heading that was clicked.
    EXPECT_EQ(grid.GetSelectedCount(), 5);
    EXPECT_EQ(grid.GetSelectedCellRange().minRow, 1);
    EXPECT_EQ(host.seen.back().row, 0);
}

TEST(GridCtrl, ArrowKeysMoveTheFocusAndShiftExtendsTheRange)
{
    GridHost host;
    CGridCtrl& grid = host.grid;
    host.Fill(5, 5);
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(1);
    HWND window = grid.GetHwnd();
    // With one fixed row and one fixed column the first normal cell is (1, 1), so down leads to
    // row 2.
    SendMessageA(window, WM_KEYDOWN, VK_DOWN, 0);  // no focus yet: starts at the first cell
    EXPECT_EQ(grid.GetFocusRow(), 2);
    EXPECT_EQ(grid.GetFocusColumn(), 1);
    SendMessageA(window, WM_KEYDOWN, VK_UP, 0);
    SendMessageA(window, WM_KEYDOWN, VK_UP, 0);    // stays below the fixed row
    EXPECT_EQ(grid.GetFocusRow(), 1);
    SendMessageA(window, WM_KEYDOWN, VK_END, 0);
    // Column 4 is the last of five.
    EXPECT_EQ(grid.GetFocusColumn(), 4);
    // The selection moves along with the focus and does not pile up.
    EXPECT_EQ(grid.GetSelectedCount(), 1);
}

TEST(GridCtrl, EditingKeepsTheTextOnEnterAndDropsItOnEscape)
{
    GridHost host;
    CGridCtrl& grid = host.grid;
    host.Fill(3, 3);
    grid.SetFixedRowCount(1);
    HWND window = grid.GetHwnd();

    EXPECT_FALSE(grid.EditCell(0, 1));  // fixed cells are headings
    // A double click opens the editor on the cell with its present text.
    SendMessageA(window, WM_LBUTTONDBLCLK, MK_LBUTTON, At(host.Inside(1, 2)));
    HWND edit = grid.GetEditWindow();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(GetWindowTextString(edit), "1,2");
    SetWindowTextA(edit, "kept");
    SendMessageA(edit, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_FALSE(grid.IsEditing());
    // The editor is destroyed and not hidden, so its handle must be fetched again for the next
    // edit.
    EXPECT_FALSE(IsWindow(edit));
    EXPECT_EQ(grid.GetItemText(1, 2), "kept");

    grid.SetFocusCell(2, 0);
    SendMessageA(window, WM_CHAR, 'q', 0);  // typing starts an edit with the character
    edit = grid.GetEditWindow();
    ASSERT_NE(edit, nullptr);
    // The typed character replaces "2,0" in the editor; Escape then leaves the cell as it was.
    EXPECT_EQ(GetWindowTextString(edit), "q");
    SendMessageA(edit, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(grid.GetItemText(2, 0), "2,0");

    // Leaving the editor keeps its text.
    grid.EditCell(2, 1);
    SetWindowTextA(grid.GetEditWindow(), "left");
    // SetFocus sends WM_KILLFOCUS to the editor before it returns, so the edit has ended by the
    // next line.
    SetFocus(host.host.GetHwnd());
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_EQ(grid.GetItemText(2, 1), "left");
}

TEST(GridCtrl, ScrollingRepaintsOnlyTheUncoveredLine)
{
    GridHost host(300, 200);
    CGridCtrl& grid = host.grid;
    // Far more rows and columns than 300 x 200 can show, so both directions scroll.
    host.Fill(100, 20);
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(1);
    HWND window = grid.GetHwnd();
    GridHost::Pump();  // the scroll bars
    // Paints what is pending, so that the update rectangle read after a scroll holds nothing
    // older.
    UpdateWindow(window);
    RECT client{};
    GetClientRect(window, &client);
    int rowHeight = grid.GetRowHeight(5);

    SendMessageA(window, WM_VSCROLL, SB_LINEDOWN, 0);
    // The first scrolling row is 1, under the fixed row, so one line down makes it 2.
    EXPECT_EQ(grid.GetTopRow(), 2);
    RECT dirty{};
    ASSERT_TRUE(GetUpdateRect(window, &dirty, FALSE));
    // Kept for the printed line further down, because dirty is used again.
    RECT lineScroll = dirty;
    // At most one row high and at the bottom edge: the rest was moved on screen, not painted
    // again.
    EXPECT_LE(dirty.bottom - dirty.top, rowHeight);
    EXPECT_EQ(dirty.bottom, client.bottom);
    UpdateWindow(window);

    // SB_LINEDOWN has the same value as SB_LINERIGHT, so this goes one column to the right.
    SendMessageA(window, WM_HSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(grid.GetLeftColumn(), 2);
    ASSERT_TRUE(GetUpdateRect(window, &dirty, FALSE));
    EXPECT_LE(dirty.right - dirty.left, grid.GetColumnWidth(1));
    UpdateWindow(window);

    // A text change in view repaints its cell; out of view, nothing.
    grid.RedrawCell(90, 5);
    // GetUpdateRect answers FALSE when nothing waits to be painted.
    EXPECT_FALSE(GetUpdateRect(window, &dirty, FALSE));
    grid.RedrawCell(3, 3);
    ASSERT_TRUE(GetUpdateRect(window, &dirty, FALSE));
    EXPECT_EQ(dirty.bottom - dirty.top, rowHeight);

    DWORD start = GetTickCount();
    // Paints after each step, so the time covers scrolling and drawing. It is printed and not
    // checked, as it depends on the machine.
    for (int i = 0; i < 50; ++i) {
        SendMessageA(window, WM_VSCROLL, SB_LINEDOWN, 0);
        UpdateWindow(window);
    }
    std::printf("a line scroll repaints %ld x %ld of %ld x %ld pixels; 50 took %lu ms\n",
                lineScroll.right - lineScroll.left, lineScroll.bottom - lineScroll.top, client.right,
                client.bottom, GetTickCount() - start);

    // At the bottom the last row shows whole and no further line scrolls.
    SendMessageA(window, WM_VSCROLL, SB_BOTTOM, 0);
    RECT last{};
    // Row 99 is the last of 100.
    ASSERT_TRUE(grid.GetCellRect(99, 0, &last));
    EXPECT_LE(last.bottom, client.bottom);
    int top = grid.GetTopRow();
    SendMessageA(window, WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(grid.GetTopRow(), top);
}

TEST(GridCtrl, ATextCutOffShowsWholeInATitleTip)
{
    GridHost host;
    CGridCtrl& grid = host.grid;
    host.Fill(2, 2);
    grid.SetItemText(1, 1, "a text far too long for a cell of sixty-four pixels");
    HWND window = grid.GetHwnd();
    SendMessageA(window, WM_MOUSEMOVE, 0, At(host.Inside(1, 1)));
    // FindWindowA finds top-level windows, so the tip is not a child of the grid and can reach
    // past its edges.
    HWND tip = FindWindowA("ZTitleTip", nullptr);
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(IsWindowVisible(tip));
    RECT cell{}, shown{};
    grid.GetCellRect(1, 1, &cell);
    GetWindowRect(tip, &shown);
    // Over twice the cell's width, so the tip is sized by the text and not by the cell.
    EXPECT_GT(shown.right - shown.left, 2 * (cell.right - cell.left));
    SendMessageA(window, WM_MOUSEMOVE, 0, At(host.Inside(0, 0)));  // a text that fits
    // Also holds if the tip was destroyed, since IsWindowVisible answers FALSE for a handle that
    // is no longer a window.
    EXPECT_FALSE(IsWindowVisible(tip));
}
