/*
 * Carries out action calls on one grid control. A typical action reads its parameters in the order
 * they were passed, gets the control from GridOf, works on it and has it painted again. Simple
 * getters share AnswerNumber, AnswerColour and AnswerSelectionBound, which also settle the answer
 * for a missing window; the cell colour setters share ChangeColour. Parameters arrive column first
 * while the control's methods take the row first, so the two swap places at the cell calls.
 */
#include "runtime/actions/grid_actions.h"

#include <new>

#include "framework/file.h"
#include "runtime/actions/data_sources.h"
#include "runtime/actions/window_actions.h"
#include "runtime/services/grid_ctrl.h"
#include "runtime/services/grid_file.h"

namespace {

// Columns inserted by the actions centre their texts.
constexpr UINT InsertedColumnFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

// The one way from a call to its grid. It gives null when the object has no window object, when
// that is another kind of control, or when the control exists without a window handle.
CGridCtrl* GridOf(const ActionCall& call)
{
    auto* grid = dynamic_cast<CGridCtrl*>(call.object.m_pWindow.get());
    return grid && grid->GetHwnd() ? grid : nullptr;
}

// The grid paints its own background, so nothing is erased first.
void RedrawNow(CGridCtrl& grid)
{
    RedrawWindowNow(grid.GetHwnd());
}

// Puts a colour into the call's result; the grid itself is not touched. A COLORREF keeps red in
// its lowest byte, so RGB(255, 128, 0) answers 255 + 128 * 256 = 33023.
void SetColour(const ActionCall& call, COLORREF colour)
{
    call.SetResultInt(static_cast<int>(colour));
}

// Getters of one number: "0" without a window.
void AnswerNumber(const ActionCall& call, int (*read)(const CGridCtrl&))
{
    // A plain function pointer takes just lambdas without captures, so a getter with a parameter
    // of its own, such as Grid_GetColumnWidth, looks the grid up itself.
    CGridCtrl* grid = GridOf(call);
    call.SetResultInt(grid ? read(*grid) : 0);
}

// The colours of a default cell.
enum class Part { Text, Back };
enum class Kind { Normal, Fixed };

COLORREF ReadColour(CGridCtrl& grid, Kind kind, Part part)
{
    // The two flags are fixed row and fixed column. Both false give the default for ordinary
    // cells; (true, false) answers for all three fixed ones.
    CGridDefaultCell* cell = grid.GetDefaultCell(kind == Kind::Fixed, false);
    return part == Part::Text ? cell->GetTextClr() : cell->GetBackClr();
}

void AnswerColour(const ActionCall& call, Kind kind, Part part)
{
    CGridCtrl* grid = GridOf(call);
    call.SetResultInt(grid ? static_cast<int>(ReadColour(*grid, kind, part)) : 0);
}

// Answers the colour before the change, then redraws. The fixed colour is that of the three
// default cells of fixed rows, fixed columns and both; it is read from the fixed rows' one.
void ChangeColour(const ActionCall& call, Kind kind, Part part)
{
    auto colour = static_cast<COLORREF>(call.ReadInt());
    call.SetResult("0");
    CGridCtrl* grid = GridOf(call);
    if (!grid) return;
    // The old colour has to be read before apply runs, or the answer would be the new one.
    SetColour(call, ReadColour(*grid, kind, part));
    auto apply = [&](CGridDefaultCell* cell) {
        if (part == Part::Text) cell->SetTextClr(colour);
        else cell->SetBackClr(colour);
    };
    if (kind == Kind::Normal) {
        apply(grid->GetDefaultCell(false, false));
    } else {
        // All three are set together so that fixed rows, fixed columns and the corner where they
        // cross keep one colour, which is what lets ReadColour look at just one of them.
        apply(grid->GetDefaultCell(true, false));
        apply(grid->GetDefaultCell(false, true));
        apply(grid->GetDefaultCell(true, true));
    }
    RedrawNow(*grid);
}

// The selection's bounds: "-1" without a window or a selected cell.
void AnswerSelectionBound(const ActionCall& call, int CCellRange::*bound)
{
    // The member pointer picks one of the range's four bounds. The -1 here covers a missing
    // window; with one, the range's own value is passed on unchanged.
    CGridCtrl* grid = GridOf(call);
    call.SetResultInt(grid ? grid->GetSelectedCellRange().*bound : -1);
}

}  // namespace

void Grid_DeleteColumn(const ActionCall& call)
{
    int column = call.ReadInt();
    // DeleteColumn's own result decides on the refresh, so a column it refuses costs no repaint.
    // No result is set either way.
    if (CGridCtrl* grid = GridOf(call); grid && grid->DeleteColumn(column)) grid->Refresh();
}

void Grid_DeleteRow(const ActionCall& call)
{
    int row = call.ReadInt();
    if (CGridCtrl* grid = GridOf(call); grid && grid->DeleteRow(row)) grid->Refresh();
}

void Grid_GetBackColor(const ActionCall& call)
{
    AnswerNumber(call, [](const CGridCtrl& grid) { return static_cast<int>(grid.GetGridBkColor()); });
}

void Grid_GetCellBackColor(const ActionCall& call)
{
    AnswerColour(call, Kind::Normal, Part::Back);
}

void Grid_GetCellText(const ActionCall& call)
{
    int column = call.ReadInt();
    int row = call.ReadInt();
    CGridCtrl* grid = GridOf(call);
    // A cell outside the grid, or no grid at all, leaves the call's result as it was.
    if (grid && grid->IsValid(row, column)) call.SetResult(grid->GetItemText(row, column));
}

void Grid_GetCellTextColor(const ActionCall& call)
{
    AnswerColour(call, Kind::Normal, Part::Text);
}

void Grid_GetColumnCount(const ActionCall& call)
{
    AnswerNumber(call, [](const CGridCtrl& grid) { return grid.GetColumnCount(); });
}

void Grid_GetColumnWidth(const ActionCall& call)
{
    int column = call.ReadInt();
    CGridCtrl* grid = GridOf(call);
    call.SetResultInt(grid ? grid->GetColumnWidth(column) : 0);
}

void Grid_GetFixedBackColor(const ActionCall& call)
{
    AnswerColour(call, Kind::Fixed, Part::Back);
}

void Grid_GetFixedColumnCount(const ActionCall& call)
{
    AnswerNumber(call, [](const CGridCtrl& grid) { return grid.GetFixedColumnCount(); });
}

void Grid_GetFixedRowCount(const ActionCall& call)
{
    AnswerNumber(call, [](const CGridCtrl& grid) { return grid.GetFixedRowCount(); });
}

void Grid_GetFixedTextColor(const ActionCall& call)
{
    AnswerColour(call, Kind::Fixed, Part::Text);
}

void Grid_GetFocusColumn(const ActionCall& call)
{
    AnswerNumber(call, [](const CGridCtrl& grid) { return grid.GetFocusColumn(); });
}

void Grid_GetFocusRow(const ActionCall& call)
{
    AnswerNumber(call, [](const CGridCtrl& grid) { return grid.GetFocusRow(); });
}

void Grid_GetLineColor(const ActionCall& call)
{
    AnswerNumber(call, [](const CGridCtrl& grid) { return static_cast<int>(grid.GetGridLineColor()); });
}

void Grid_GetSelectionMaxColumn(const ActionCall& call)
{
    AnswerSelectionBound(call, &CCellRange::maxColumn);
}

void Grid_GetSelectionMaxRow(const ActionCall& call)
{
    AnswerSelectionBound(call, &CCellRange::maxRow);
}

void Grid_GetSelectionMinColumn(const ActionCall& call)
{
    AnswerSelectionBound(call, &CCellRange::minColumn);
}

void Grid_GetSelectionMinRow(const ActionCall& call)
{
    AnswerSelectionBound(call, &CCellRange::minRow);
}

void Grid_GetRowCount(const ActionCall& call)
{
    AnswerNumber(call, [](const CGridCtrl& grid) { return grid.GetRowCount(); });
}

void Grid_GetRowHeight(const ActionCall& call)
{
    int row = call.ReadInt();
    CGridCtrl* grid = GridOf(call);
    call.SetResultInt(grid ? grid->GetRowHeight(row) : 0);
}

void Grid_GetSelectedCount(const ActionCall& call)
{
    AnswerNumber(call, [](const CGridCtrl& grid) { return grid.GetSelectedCount(); });
}

void Grid_InsertColumn(const ActionCall& call)
{
    PooledText heading(call.Texts());
    call.Read(*heading);
    int index = call.ReadInt();
    // The index InsertColumn returns, not the one asked for, says which column to redraw.
    if (CGridCtrl* grid = GridOf(call))
        grid->RedrawColumn(grid->InsertColumn(*heading, InsertedColumnFormat, index));
}

void Grid_InsertRow(const ActionCall& call)
{
    PooledText heading(call.Texts());
    call.Read(*heading);
    int index = call.ReadInt();
    if (CGridCtrl* grid = GridOf(call)) grid->RedrawRow(grid->InsertRow(*heading, index));
}

// A file that does not open or is empty leaves the grid as it is. Memory running out halfway
// fails the load with "0" and leaves the grid empty, what was read of it freed again.
void Grid_LoadFile(const ActionCall& call)
{
    PooledText path(call.Texts());
    call.Read(*path);
    CGridCtrl* grid = GridOf(call);
    std::string bytes;
    // The grid is tested first, so without a window the disk is not read. The file is in memory in
    // full before ReadGridFile touches a cell.
    if (!grid || !ReadWholeDiskFile(*path, bytes)) return;
    try {
        if (!ReadGridFile(*grid, bytes)) return;
    } catch (const std::bad_alloc&) {
        // Cells read before the failure are dropped rather than shown as half a file. The code
        // then runs on to RedrawNow, so the screen shows the emptied grid.
        grid->DeleteAllItems();
        call.SetResult("0");
    }
    RedrawNow(*grid);
}

void Grid_DeleteAllItems(const ActionCall& call)
{
    if (CGridCtrl* grid = GridOf(call)) {
        grid->DeleteAllItems();
        RedrawNow(*grid);
    }
}

void Grid_SaveFile(const ActionCall& call)
{
    PooledText path(call.Texts());
    call.Read(*path);
    CGridCtrl* grid = GridOf(call);
    if (!grid) return;
    // The contents are built before the file is opened, so running out of memory here leaves an
    // existing file untouched.
    std::string bytes = WriteGridFile(*grid);
    CDiskFile file;
    if (file.Open(*path, CDiskFile::ModeCreate | CDiskFile::ModeWrite))
        file.Write(bytes.data(), bytes.size());
}

void Grid_SetBackColor(const ActionCall& call)
{
    auto colour = static_cast<COLORREF>(call.ReadInt());
    call.SetResult("0");
    CGridCtrl* grid = GridOf(call);
    if (!grid) return;
    // The ground colour belongs to the grid and not to a default cell, so ChangeColour cannot
    // serve here. The order is the same: answer the old colour, set the new one, repaint.
    SetColour(call, grid->GetGridBkColor());
    grid->SetGridBkColor(colour);
    RedrawNow(*grid);
}

void Grid_SetCellBackColor(const ActionCall& call)
{
    ChangeColour(call, Kind::Normal, Part::Back);
}

void Grid_SetCellText(const ActionCall& call)
{
    int column = call.ReadInt();
    int row = call.ReadInt();
    PooledText text(call.Texts());
    call.Read(*text);
    CGridCtrl* grid = GridOf(call);
    if (!grid) {
        call.SetResult("0");
        return;
    }
    CGridCell* cell = grid->GetCell(row, column);
    if (!cell) return;
    // The answer is taken before the swap, since afterwards the cell holds the new text and the
    // pooled string the old one. Swapping brings the new text in without copying it.
    call.SetResult(cell->text);
    cell->text.swap(*text);
    grid->RedrawCell(row, column);
}

void Grid_SetCellTextColor(const ActionCall& call)
{
    ChangeColour(call, Kind::Normal, Part::Text);
}

// Column -1 sets every column; a column outside -1 to the count changes and redraws nothing.
void Grid_SetColumnWidth(const ActionCall& call)
{
    int column = call.ReadInt();
    int width = call.ReadInt();
    CGridCtrl* grid = GridOf(call);
    // With 5 columns, 0 to 4 set one width, -1 sets all five, and -2 or 5 return here. In a grid
    // without columns -1 passes, the loop does nothing and the redraw still runs.
    if (!grid || column < -1 || column >= grid->GetColumnCount()) return;
    if (column >= 0) grid->SetColumnWidth(column, width);
    else
        for (int c = 0; c < grid->GetColumnCount(); ++c) grid->SetColumnWidth(c, width);
    RedrawNow(*grid);
}

void Grid_SetFixedBackColor(const ActionCall& call)
{
    ChangeColour(call, Kind::Fixed, Part::Back);
}

void Grid_SetFixedColumnCount(const ActionCall& call)
{
    int count = call.ReadInt();
    if (CGridCtrl* grid = GridOf(call)) {
        grid->SetFixedColumnCount(count);
        RedrawNow(*grid);
    }
}

void Grid_SetFixedRowCount(const ActionCall& call)
{
    int count = call.ReadInt();
    if (CGridCtrl* grid = GridOf(call)) {
        grid->SetFixedRowCount(count);
        RedrawNow(*grid);
    }
}

void Grid_SetFixedTextColor(const ActionCall& call)
{
    ChangeColour(call, Kind::Fixed, Part::Text);
}

// Deselects every cell, selects the one cell and makes it the focus cell.
void Grid_SelectCell(const ActionCall& call)
{
    int column = call.ReadInt();
    int row = call.ReadInt();
    CGridCtrl* grid = GridOf(call);
    if (!grid) return;
    // The whole grid is deselected first, since doing it afterwards would drop the new cell as
    // well. The last argument tells the two calls apart: false deselects, true selects.
    grid->SetSelectedRange(0, 0, grid->GetRowCount() - 1, grid->GetColumnCount() - 1, false, false);
    grid->SetSelectedRange(row, column, row, column, false, true);
    grid->SetFocusCell(row, column);
}

void Grid_SetLineColor(const ActionCall& call)
{
    auto colour = static_cast<COLORREF>(call.ReadInt());
    call.SetResult("0");
    CGridCtrl* grid = GridOf(call);
    if (!grid) return;
    SetColour(call, grid->GetGridLineColor());
    grid->SetGridLineColor(colour);
    RedrawNow(*grid);
}

// Row -1 sets every row; a row outside -1 to the count changes and redraws nothing.
void Grid_SetRowHeight(const ActionCall& call)
{
    int row = call.ReadInt();
    int height = call.ReadInt();
    CGridCtrl* grid = GridOf(call);
    // With 3 rows, 2 is the last single row, -1 stands for rows 0 to 2, and 3 returns.
    if (!grid || row < -1 || row >= grid->GetRowCount()) return;
    if (row >= 0) grid->SetRowHeight(row, height);
    else
        for (int r = 0; r < grid->GetRowCount(); ++r) grid->SetRowHeight(r, height);
    RedrawNow(*grid);
}
