/*
 * Keeps the table behind the grid window: cells, sizes, fixed counts, focus cell, selection and
 * the editor opened over a cell. rows_ and rowHeights_ grow and shrink together, as do the cells
 * of each row, columnWidths_ and columnFormats_, so an index tested once serves them all.
 * Inserting or deleting a line ends the editor first, changes the vectors, moves the stored
 * indexes and then has the layout adjusted. selectedCount_ mirrors the selected flags, so code
 * that flips a flag or removes a selected cell has to adjust it too.
 */
#include "runtime/services/grid_ctrl.h"

#include <algorithm>

#include "framework/gdi.h"
#include "runtime/services/cell_limit.h"
#include "runtime/services/grid_cell_edit.h"
#include "runtime/services/grid_title_tip.h"

namespace {

constexpr char GridClassName[] = "MFCGridCtrl";
constexpr int DefaultColumnWidth = 64;

// Moves an index that follows an inserted (+1) or deleted (-1) line at position.
void Follow(int& index, int position, int change)
{
    // An index of -1, meaning none, stays as it is, because the callers pass positions from 0 up.
    // A focus in row 5 becomes 6 when a row is inserted at 5 and stays 5 when one is inserted at
    // 6.
    if (index >= position) index += change;
}

}  // namespace

CGridCtrl::CGridCtrl()
    : defaults_{{GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_WINDOW)},
                {GetSysColor(COLOR_BTNTEXT), GetSysColor(COLOR_BTNFACE)},
                {GetSysColor(COLOR_BTNTEXT), GetSysColor(COLOR_BTNFACE)},
                {GetSysColor(COLOR_BTNTEXT), GetSysColor(COLOR_BTNFACE)}},
      backColour_(GetSysColor(COLOR_WINDOW)), lineColour_(RGB(192, 192, 192)),
      font_(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)))
{
}

CGridCtrl::~CGridCtrl()
{
    // The editor and the tip are children (owned windows) of the grid: they go first, and
    // the editor losing the focus on the way must not write into the grid.
    endingEdit_ = true;
    edit_.reset();
    closedEdit_.reset();
    titleTip_.reset();
}

// Without CS_DBLCLKS Windows would send a second WM_LBUTTONDOWN instead of the WM_LBUTTONDBLCLK
// that opens the editor.
bool CGridCtrl::Create(const RECT& rect, HWND parent, int id, DWORD style)
{
    // No CS_HREDRAW/CS_VREDRAW: a resize repaints only what it uncovers.
    RegisterWindowClass(GridClassName, CS_DBLCLKS, nullptr);
    return CWindow::Create(0, GridClassName, "", style, rect, parent, static_cast<UINT_PTR>(id));
}

// --- rows and columns

bool CGridCtrl::SetFixedRowCount(int count)
{
    if (count < 0) return false;
    while (GetRowCount() < count)
        if (InsertRow("", -1) < 0) return false;
    fixedRows_ = count;
    // scrollRow_ counts from the first row that is not fixed, so its old value would mean another
    // row now.
    scrollRow_ = 0;
    LayoutChanged();
    Refresh();
    return true;
}

bool CGridCtrl::SetFixedColumnCount(int count)
{
    if (count < 0) return false;
    while (GetColumnCount() < count)
        if (InsertColumn("", DefaultFormat, -1) < 0) return false;
    fixedColumns_ = count;
    scrollColumn_ = 0;
    LayoutChanged();
    Refresh();
    return true;
}

// Gives the row one cell for each existing column, none if there are no columns yet, and keeps
// rows_ and rowHeights_ the same length.
void CGridCtrl::AppendEmptyRow()
{
    std::vector<CGridCell> row(columnWidths_.size());
    for (size_t c = 0; c < row.size(); ++c) row[c].format = columnFormats_[c];
    rows_.push_back(std::move(row));
    rowHeights_.push_back(DefaultRowHeight());
}

int CGridCtrl::InsertColumn(const std::string& heading, UINT format, int index)
{
    int count = GetColumnCount();
    if (index == -1) index = count;
    if (index < 0 || index > count || !CanHoldCells(GetRowCount(), count + 1)) return -1;
    // The editor ends before the columns shift: editRow_ and editColumn_ are not moved along, so a
    // text kept later would land in the wrong cell.
    EndEditing(true);
    // Row 0 has to exist to take the heading. It gets the old columns only, since the loop below
    // gives every row its new cell.
    if (rows_.empty()) AppendEmptyRow();
    columnWidths_.insert(columnWidths_.begin() + index, DefaultColumnWidth);
    columnFormats_.insert(columnFormats_.begin() + index, format);
    for (auto& row : rows_) row.insert(row.begin() + index, CGridCell{"", format, false});
    rows_[0][static_cast<size_t>(index)].text = heading;
    ShiftForInsertedColumn(index);
    LayoutChanged();
    InvalidateFromColumn(index);
    return index;
}

int CGridCtrl::InsertRow(const std::string& heading, int index)
{
    int count = GetRowCount();
    if (index == -1) index = count;
    if (index < 0 || index > count || !CanHoldCells(count + 1, GetColumnCount())) return -1;
    EndEditing(true);
    // The heading needs column 0. Rows that lost their last column are still there without cells,
    // so each gets one to match columnWidths_.
    if (columnWidths_.empty()) {
        columnWidths_.push_back(DefaultColumnWidth);
        columnFormats_.push_back(DefaultFormat);
        for (auto& row : rows_) row.push_back(CGridCell{"", DefaultFormat, false});
    }
    std::vector<CGridCell> row(columnWidths_.size());
    for (size_t c = 0; c < row.size(); ++c) row[c].format = columnFormats_[c];
    row[0].text = heading;
    rows_.insert(rows_.begin() + index, std::move(row));
    rowHeights_.insert(rowHeights_.begin() + index, DefaultRowHeight());
    ShiftForInsertedRow(index);
    LayoutChanged();
    InvalidateFromRow(index);
    return index;
}

void CGridCtrl::ShiftForInsertedRow(int row)
{
    Follow(focusRow_, row, 1);
    Follow(anchorRow_, row, 1);
    // A row inserted at fixedRows_ itself is a normal one: with 2 fixed rows, index 1 makes 3 and
    // index 2 leaves 2.
    if (row < fixedRows_) ++fixedRows_;
}

void CGridCtrl::ShiftForInsertedColumn(int column)
{
    Follow(focusColumn_, column, 1);
    Follow(anchorColumn_, column, 1);
    if (column < fixedColumns_) ++fixedColumns_;
}

void CGridCtrl::ForgetDeletedRow(int row)
{
    if (focusRow_ == row) focusRow_ = focusColumn_ = -1;
    if (anchorRow_ == row) anchorRow_ = anchorColumn_ = -1;
    // Deleting row 2 turns a focus in row 4 into 3 and leaves one in row 1 alone; the -1 set above
    // lies below row + 1 and stays.
    Follow(focusRow_, row + 1, -1);
    Follow(anchorRow_, row + 1, -1);
    if (row < fixedRows_) --fixedRows_;
}

void CGridCtrl::ForgetDeletedColumn(int column)
{
    if (focusColumn_ == column) focusRow_ = focusColumn_ = -1;
    if (anchorColumn_ == column) anchorRow_ = anchorColumn_ = -1;
    Follow(focusColumn_, column + 1, -1);
    Follow(anchorColumn_, column + 1, -1);
    if (column < fixedColumns_) --fixedColumns_;
}

bool CGridCtrl::DeleteColumn(int column)
{
    if (column < 0 || column >= GetColumnCount()) return false;
    EndEditing(true);
    // Done while the column still exists, because after the erase the index of a last column would
    // lie outside the grid.
    InvalidateFromColumn(column);
    for (auto& row : rows_) {
        // The flags vanish with the cells, so the count is corrected first.
        if (row[static_cast<size_t>(column)].selected) --selectedCount_;
        row.erase(row.begin() + column);
    }
    columnWidths_.erase(columnWidths_.begin() + column);
    columnFormats_.erase(columnFormats_.begin() + column);
    ForgetDeletedColumn(column);
    LayoutChanged();
    return true;
}

bool CGridCtrl::DeleteRow(int row)
{
    if (row < 0 || row >= GetRowCount()) return false;
    EndEditing(true);
    InvalidateFromRow(row);
    for (const CGridCell& cell : rows_[static_cast<size_t>(row)])
        if (cell.selected) --selectedCount_;
    rows_.erase(rows_.begin() + row);
    rowHeights_.erase(rowHeights_.begin() + row);
    ForgetDeletedRow(row);
    LayoutChanged();
    return true;
}

void CGridCtrl::DeleteAllItems()
{
    EndEditing(false);
    rows_.clear();
    rowHeights_.clear();
    columnWidths_.clear();
    columnFormats_.clear();
    fixedRows_ = fixedColumns_ = 0;
    focusRow_ = focusColumn_ = anchorRow_ = anchorColumn_ = -1;
    selectedCount_ = 0;
    scrollRow_ = scrollColumn_ = 0;
    LayoutChanged();
    Refresh();
}

// --- sizes

int CGridCtrl::GetColumnWidth(int column) const
{
    return column >= 0 && column < GetColumnCount() ? columnWidths_[static_cast<size_t>(column)] : 0;
}

int CGridCtrl::GetRowHeight(int row) const
{
    return row >= 0 && row < GetRowCount() ? rowHeights_[static_cast<size_t>(row)] : 0;
}

bool CGridCtrl::SetColumnWidth(int column, int width)
{
    if (column < 0 || column >= GetColumnCount() || width < 0) return false;
    EndEditing(true);
    columnWidths_[static_cast<size_t>(column)] = width;
    LayoutChanged();
    InvalidateFromColumn(column);
    return true;
}

bool CGridCtrl::SetRowHeight(int row, int height)
{
    if (row < 0 || row >= GetRowCount() || height < 0) return false;
    EndEditing(true);
    rowHeights_[static_cast<size_t>(row)] = height;
    LayoutChanged();
    InvalidateFromRow(row);
    return true;
}

int CGridCtrl::DefaultRowHeight() const
{
    // Measured once and kept until WM_SETFONT sets it back to 0. A font 13 high without external
    // leading gives 13 + 0 + 2 * 3 = 19.
    if (defaultRowHeight_ > 0) return defaultRowHeight_;
    CClientDc dc(GetHwnd());
    CSelectScope select(dc.Get(), font_);
    TEXTMETRICA metrics{};
    defaultRowHeight_ = GetTextMetricsA(dc.Get(), &metrics)
                            ? metrics.tmHeight + metrics.tmExternalLeading + 2 * CellMargin
                            : 20;
    return defaultRowHeight_;
}

int CGridCtrl::TextWidth(HDC dc, const std::string& text) const
{
    SIZE size{};
    GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
}

bool CGridCtrl::AutoSizeColumn(int column)
{
    if (column < 0 || column >= GetColumnCount()) return false;
    CClientDc dc(GetHwnd());
    CSelectScope select(dc.Get(), font_);
    int widest = 0;
    for (const auto& row : rows_) {
        const std::string& text = row[static_cast<size_t>(column)].text;
        if (!text.empty()) widest = std::max(widest, TextWidth(dc.Get(), text));
    }
    // A widest text of 50 gives 50 + 6 + 1 = 57, the width at which ShowTitleTip finds just enough
    // room and shows no tip. A column of empty texts shrinks to 7.
    return SetColumnWidth(column, widest + 2 * CellMargin + 1);  // and the grid line
}

// --- cells

bool CGridCtrl::IsValid(int row, int column) const
{
    return row >= 0 && row < GetRowCount() && column >= 0 && column < GetColumnCount();
}

// The pointer reaches into rows_, so inserting or deleting rows or columns can leave it dangling.
CGridCell* CGridCtrl::GetCell(int row, int column)
{
    return IsValid(row, column) ? &rows_[static_cast<size_t>(row)][static_cast<size_t>(column)]
                                : nullptr;
}

const CGridCell* CGridCtrl::GetCell(int row, int column) const
{
    return IsValid(row, column) ? &rows_[static_cast<size_t>(row)][static_cast<size_t>(column)]
                                : nullptr;
}

std::string CGridCtrl::GetItemText(int row, int column) const
{
    const CGridCell* cell = GetCell(row, column);
    return cell ? cell->text : std::string();
}

bool CGridCtrl::SetItemText(int row, int column, const std::string& text)
{
    CGridCell* cell = GetCell(row, column);
    if (!cell) return false;
    cell->text = text;
    return true;
}

CGridDefaultCell* CGridCtrl::GetDefaultCell(bool fixedRow, bool fixedColumn)
{
    // A fixed row adds 1 and a fixed column 2, the order in which the constructor fills the array:
    // a cell fixed in both takes 1 + 2 = 3. ShowTitleTip computes the same index.
    return &defaults_[(fixedRow ? 1 : 0) + (fixedColumn ? 2 : 0)];
}

// --- focus and selection

void CGridCtrl::SetFocusCell(int row, int column)
{
    if (!(row == -1 && column == -1) && !IsValid(row, column)) return;
    RedrawCell(focusRow_, focusColumn_);
    // The anchor moves along, so the next Shift-click or Shift-arrow selects from here.
    // SelectFromAnchor, which must keep the anchor, sets the focus without this method.
    focusRow_ = anchorRow_ = row;
    focusColumn_ = anchorColumn_ = column;
    RedrawCell(row, column);
}

bool CGridCtrl::SelectCell(int row, int column, bool select)
{
    CGridCell* cell = GetCell(row, column);
    // A cell already in the wanted state is left alone, which keeps selectedCount_ exact and
    // repaints only what changes.
    if (!cell || cell->selected == select) return false;
    cell->selected = select;
    selectedCount_ += select ? 1 : -1;
    RedrawCell(row, column);
    return true;
}

void CGridCtrl::SetSelectedRange(int minRow, int minColumn, int maxRow, int maxColumn,
                                 bool forceRepaint, bool select)
{
    minRow = std::max(minRow, 0);
    minColumn = std::max(minColumn, 0);
    maxRow = std::min(maxRow, GetRowCount() - 1);
    maxColumn = std::min(maxColumn, GetColumnCount() - 1);
    for (int row = minRow; row <= maxRow; ++row)
        for (int column = minColumn; column <= maxColumn; ++column) SelectCell(row, column, select);
    if (forceRepaint && GetHwnd()) UpdateWindow(GetHwnd());
}

CCellRange CGridCtrl::GetSelectedCellRange() const
{
    // Scans row by row, so the first selected cell settles minRow. Selected cells (1, 3) and (2,
    // 1) give rows 1 to 2 and columns 1 to 3, which takes in cells that are not selected.
    CCellRange range;
    if (selectedCount_ == 0) return range;
    for (int row = 0; row < GetRowCount(); ++row) {
        const auto& cells = rows_[static_cast<size_t>(row)];
        for (int column = 0; column < GetColumnCount(); ++column) {
            if (!cells[static_cast<size_t>(column)].selected) continue;
            if (!range.IsValid()) {
                range = {row, column, row, column};
                continue;
            }
            range.minColumn = std::min(range.minColumn, column);
            range.maxColumn = std::max(range.maxColumn, column);
            range.maxRow = row;  // rows rise
        }
    }
    return range;
}

bool CGridCtrl::IsCellSelected(int row, int column) const
{
    const CGridCell* cell = GetCell(row, column);
    return cell && cell->selected;
}

// --- editing

HWND CGridCtrl::GetEditWindow() const
{
    return edit_ ? edit_->GetHwnd() : nullptr;
}

bool CGridCtrl::EditCell(int row, int column, char firstCharacter)
{
    if (!GetHwnd() || !IsValid(row, column) || IsFixed(row, column)) return false;
    EndEditing(true);
    // Scrolled first, because GetCellRect gives a rectangle only for a cell in view, and the box
    // needs the place the cell has after scrolling.
    EnsureVisible(row, column);
    RECT rect;
    if (!GetCellRect(row, column, &rect)) return false;
    std::string text = firstCharacter ? std::string(1, firstCharacter) : GetItemText(row, column);
    // The box stays local until it is open: a failed Open leaves edit_ empty and editRow_ at -1,
    // so IsEditing stays false.
    auto edit = std::make_unique<CGridCellEdit>(*this);
    if (!edit->Open(rect, text, font_, firstCharacter == 0)) return false;
    edit_ = std::move(edit);
    editRow_ = row;
    editColumn_ = column;
    return true;
}

void CGridCtrl::EndEditing(bool keep)
{
    // Moving the focus away from the box can lead back into here, since losing the focus ends the
    // edit; endingEdit_ stops that second run.
    if (!edit_ || endingEdit_) return;
    endingEdit_ = true;
    std::string text = edit_->GetText();
    int row = editRow_, column = editColumn_;
    editRow_ = editColumn_ = -1;
    // The editor may be ending inside one of its own messages: its object outlives them.
    closedEdit_ = std::move(edit_);
    // The focus returns to the grid only if the box still holds it; when another window has taken
    // it, it stays there.
    if (GetFocus() == closedEdit_->GetHwnd()) SetFocus(GetHwnd());
    closedEdit_->Destroy();
    if (keep) SetItemText(row, column, text);
    RedrawCell(row, column);
    endingEdit_ = false;
}
