// The grid's layout on screen: fixed rows and columns at the top and left, the others from the
// scroll position on; scrolling moves what stays in view and repaints only what it uncovers.
#include "runtime/services/grid_ctrl.h"

#include <algorithm>
#include <climits>

#include "framework/gdi.h"
#include "runtime/services/grid_cell_edit.h"
#include "runtime/services/grid_title_tip.h"

namespace {

// Adds the half-open range from..to, so an empty or reversed range gives 0. Indices are not
// checked; to may be at most the number of sizes.
int Sum(const std::vector<int>& sizes, int from, int to)
{
    int total = 0;
    for (int i = from; i < to; ++i) total += sizes[static_cast<size_t>(i)];
    return total;
}

// Client y (x) of the start of line index, given the fixed lines and the first scrolled one:
// INT_MIN when it is scrolled away, INT_MAX when it starts past the end of the window.
int LineStart(const std::vector<int>& sizes, int fixed, int first, int index, int limit)
{
    if (index < fixed) return Sum(sizes, 0, index);
    if (index < first) return INT_MIN;
    int position = Sum(sizes, 0, fixed);
    for (int i = first; i < index; ++i) {
        if (position >= limit) return INT_MAX;
        position += sizes[static_cast<size_t>(i)];
    }
    return position < limit ? position : INT_MAX;
}

// The first scroll position from which every line to the end fits in the space; at least the
// last line may be the first shown.
int LastPosition(const std::vector<int>& sizes, int fixed, int space)
{
    // The result counts from the first line after the fixed ones. Sizes 20, 10, 10, 10, 10 with
    // one fixed line and space 25: going back from the end, two lines use 20 and a third would
    // make 30, so the answer is 4 - 2 = 2. A last line larger than the space still counts as
    // fitting.
    int count = static_cast<int>(sizes.size()) - fixed;
    if (count <= 0) return 0;
    int fitting = 0, used = 0;
    for (int i = static_cast<int>(sizes.size()) - 1; i >= fixed; --i) {
        used += sizes[static_cast<size_t>(i)];
        if (used > space) break;
        ++fitting;
    }
    return count - std::max(fitting, 1);
}

// The line under a client position, or -1.
int LineAt(const std::vector<int>& sizes, int fixed, int first, int position)
{
    int start = 0;
    auto count = static_cast<int>(sizes.size());
    for (int i = 0; i < count; ++i) {
        // Past the fixed lines the walk jumps to the first scrolled one, while start runs on
        // without a gap, just as the lines are drawn. A line of size 0 is never hit, because its
        // start equals its end.
        if (i == fixed) i = first;
        if (i >= count) break;
        int end = start + sizes[static_cast<size_t>(i)];
        if (position >= start && position < end) return i;
        start = end;
    }
    return -1;
}

// The stock DC brush takes its colour from the device context, so no brush has to be created and
// deleted for each cell.
void Fill(HDC dc, const RECT& rect, COLORREF colour)
{
    SetDCBrushColor(dc, colour);
    FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

}  // namespace

int CGridCtrl::FixedHeight() const
{
    return Sum(rowHeights_, 0, fixedRows_);
}

int CGridCtrl::FixedWidth() const
{
    return Sum(columnWidths_, 0, fixedColumns_);
}

// Passes on INT_MIN and INT_MAX from LineStart; test for both before doing arithmetic with the
// result.
int CGridCtrl::RowTop(int row) const
{
    return LineStart(rowHeights_, fixedRows_, GetTopRow(), row, ClientRect().bottom);
}

int CGridCtrl::ColumnLeft(int column) const
{
    return LineStart(columnWidths_, fixedColumns_, GetLeftColumn(), column, ClientRect().right);
}

// A scroll position, not a row index: add fixedRows_ to get the row it brings to the top.
int CGridCtrl::LastScrollRow() const
{
    return LastPosition(rowHeights_, fixedRows_, ClientRect().bottom - FixedHeight());
}

int CGridCtrl::LastScrollColumn() const
{
    return LastPosition(columnWidths_, fixedColumns_, ClientRect().right - FixedWidth());
}

// Counts the rows from this one that fit whole below the fixed rows: space 50 and rows of 20 give
// 2. The answer is at least 1, so paging moves on even when a single row is higher than the
// window.
int CGridCtrl::VisibleRowsFrom(int row) const
{
    int space = ClientRect().bottom - FixedHeight(), count = 0;
    for (int i = row; i < GetRowCount() && space >= rowHeights_[static_cast<size_t>(i)]; ++i) {
        space -= rowHeights_[static_cast<size_t>(i)];
        ++count;
    }
    return std::max(count, 1);
}

bool CGridCtrl::GetCellRect(int row, int column, RECT* rect) const
{
    if (!GetHwnd() || !IsValid(row, column) || !rect) return false;
    int top = RowTop(row), left = ColumnLeft(column);
    // A cell that starts inside the window but runs past its edge still succeeds, and its
    // rectangle is not clipped. On failure *rect stays untouched.
    if (top == INT_MIN || top == INT_MAX || left == INT_MIN || left == INT_MAX) return false;
    *rect = {left, top, left + GetColumnWidth(column), top + GetRowHeight(row)};
    return true;
}

// Both directions must hit: a point right of the last column gives -1 for the row too. Either
// output pointer may be null.
bool CGridCtrl::HitTest(POINT point, int* row, int* column) const
{
    int r = LineAt(rowHeights_, fixedRows_, GetTopRow(), point.y);
    int c = LineAt(columnWidths_, fixedColumns_, GetLeftColumn(), point.x);
    bool hit = r >= 0 && c >= 0;
    if (row) *row = hit ? r : -1;
    if (column) *column = hit ? c : -1;
    return hit;
}

// --- redrawing

void CGridCtrl::RedrawCell(int row, int column)
{
    RECT rect;
    // No erase is requested, since Paint fills its area with the background before drawing cells.
    if (GetCellRect(row, column, &rect)) InvalidateRect(GetHwnd(), &rect, FALSE);
}

void CGridCtrl::RedrawRow(int row)
{
    int top = RowTop(row);
    if (!GetHwnd() || row < 0 || row >= GetRowCount() || top == INT_MIN || top == INT_MAX) return;
    RECT rect = {0, top, ClientRect().right, top + GetRowHeight(row)};
    InvalidateRect(GetHwnd(), &rect, FALSE);
}

void CGridCtrl::RedrawColumn(int column)
{
    int left = ColumnLeft(column);
    if (!GetHwnd() || column < 0 || column >= GetColumnCount() || left == INT_MIN || left == INT_MAX)
        return;
    RECT rect = {left, 0, left + GetColumnWidth(column), ClientRect().bottom};
    InvalidateRect(GetHwnd(), &rect, FALSE);
}

void CGridCtrl::Refresh()
{
    if (GetHwnd()) InvalidateRect(GetHwnd(), nullptr, FALSE);
}

// Everything from a line on moves when it is inserted, deleted or resized.
void CGridCtrl::InvalidateFromRow(int row)
{
    if (!GetHwnd()) return;
    // A row scrolled away above has no top of its own, yet a change to it shifts all rows in view,
    // so the repaint starts just below the fixed rows. A row equal to the row count is accepted
    // and gives the end of the last row.
    int top = row < GetTopRow() && row >= fixedRows_ ? FixedHeight() : RowTop(row);
    if (top == INT_MAX) return;
    RECT rect = ClientRect();
    rect.top = top;
    InvalidateRect(GetHwnd(), &rect, FALSE);
}

void CGridCtrl::InvalidateFromColumn(int column)
{
    if (!GetHwnd()) return;
    int left = column < GetLeftColumn() && column >= fixedColumns_ ? FixedWidth()
                                                                  : ColumnLeft(column);
    if (left == INT_MAX) return;
    RECT rect = ClientRect();
    rect.left = left;
    InvalidateRect(GetHwnd(), &rect, FALSE);
}

// --- scrolling

void CGridCtrl::ClampScroll()
{
    // Removed lines or a larger window can leave the position beyond the last useful one. The last
    // positions are never below 0, which keeps the clamp ranges valid.
    int row = std::clamp(scrollRow_, 0, LastScrollRow());
    int column = std::clamp(scrollColumn_, 0, LastScrollColumn());
    if (row == scrollRow_ && column == scrollColumn_) return;
    scrollRow_ = row;
    scrollColumn_ = column;
    Refresh();
}

// The position is corrected at once, but the bars wait for a posted message, so a run of changes
// costs one update. If posting fails, barsPending_ stays false and the next change tries again.
void CGridCtrl::LayoutChanged()
{
    if (!GetHwnd()) return;
    ClampScroll();
    if (barsPending_) return;
    barsPending_ = PostMessageA(GetHwnd(), GridUpdateBars, 0, 0) != FALSE;
}

void CGridCtrl::UpdateScrollBars()
{
    // Showing or hiding a bar resizes the client area, which comes back here through WM_SIZE;
    // the bars settle within two rounds.
    if (!GetHwnd() || updatingBars_) return;
    // SetScrollInfo can resize the client area and re-enter this method before returning; the flag
    // turns that inner call away and leaves the work to the loop.
    updatingBars_ = true;
    for (int round = 0; round < 3; ++round) {
        // One bar takes room from the other direction, which can make the other bar necessary, so
        // the round is repeated until the client area stays the same.
        RECT before = ClientRect();
        ClampScroll();
        auto set = [&](int bar, int lines, int last, int position) {
            SCROLLINFO info{};
            info.cbSize = sizeof(info);
            info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
            info.nMin = 0;
            // Units are lines, not pixels. A bar's highest position is nMax - nPage + 1: for 100
            // lines and last position 90, nMax is 99 and nPage 10, which gives 90 again. With last
            // position 0 the page covers the whole range and the system hides the bar.
            info.nMax = std::max(lines - 1, 0);
            info.nPage = static_cast<UINT>(std::max(lines - last, 1));
            info.nPos = position;
            SetScrollInfo(GetHwnd(), bar, &info, TRUE);
        };
        set(SB_VERT, GetRowCount() - fixedRows_, LastScrollRow(), scrollRow_);
        set(SB_HORZ, GetColumnCount() - fixedColumns_, LastScrollColumn(), scrollColumn_);
        RECT after = ClientRect();
        if (EqualRect(&before, &after)) break;
    }
    updatingBars_ = false;
}

void CGridCtrl::ScrollRowsTo(int position)
{
    position = std::clamp(position, 0, LastScrollRow());
    if (position == scrollRow_ || !GetHwnd()) return;
    // Editing ends and the tip goes while the old position still holds; the tip is a window of its
    // own and would stay put while its cell moves.
    EndEditing(true);
    if (titleTip_) titleTip_->Hide();
    // The rows between the two positions give the distance. With one fixed row, going from
    // position 2 to 5 sums rows 3 to 5; at 20 each the content moves by -60, and by +60 on the way
    // back.
    int first = fixedRows_ + std::min(position, scrollRow_);
    int last = fixedRows_ + std::max(position, scrollRow_);
    int distance = Sum(rowHeights_, first, last);
    int dy = position > scrollRow_ ? -distance : distance;
    scrollRow_ = position;
    RECT area = ClientRect();
    area.top = FixedHeight();
    // If the move is as large as the area, no pixel stays in view and everything is repainted.
    // Otherwise the pixels are shifted and only the uncovered strip is invalidated; the clip
    // rectangle keeps the fixed rows still.
    if (distance < area.bottom - area.top)
        ScrollWindowEx(GetHwnd(), 0, dy, &area, &area, nullptr, nullptr, SW_INVALIDATE);
    else
        InvalidateRect(GetHwnd(), &area, FALSE);
    SetScrollPos(GetHwnd(), SB_VERT, scrollRow_, TRUE);
}

// Works as ScrollRowsTo does, with column widths; the area starts right of the fixed columns, so
// those stay in place.
void CGridCtrl::ScrollColumnsTo(int position)
{
    position = std::clamp(position, 0, LastScrollColumn());
    if (position == scrollColumn_ || !GetHwnd()) return;
    EndEditing(true);
    if (titleTip_) titleTip_->Hide();
    int first = fixedColumns_ + std::min(position, scrollColumn_);
    int last = fixedColumns_ + std::max(position, scrollColumn_);
    int distance = Sum(columnWidths_, first, last);
    int dx = position > scrollColumn_ ? -distance : distance;
    scrollColumn_ = position;
    RECT area = ClientRect();
    area.left = FixedWidth();
    if (distance < area.right - area.left)
        ScrollWindowEx(GetHwnd(), dx, 0, &area, &area, nullptr, nullptr, SW_INVALIDATE);
    else
        InvalidateRect(GetHwnd(), &area, FALSE);
    SetScrollPos(GetHwnd(), SB_HORZ, scrollColumn_, TRUE);
}

void CGridCtrl::EnsureVisible(int row, int column)
{
    if (!IsValid(row, column)) return;
    // Fixed rows are not scrolled, so a cell in one needs no vertical move; the same holds for
    // columns below.
    if (row >= fixedRows_) {
        int position = row - fixedRows_;
        // A row above the view becomes the top one; a row below it becomes the last whole one.
        // With one fixed row, position 0 and five rows visible, row 8 leads to position 8 - 1 - 5
        // + 1 = 3, which shows rows 4 to 8.
        if (position < scrollRow_) ScrollRowsTo(position);
        else if (row >= GetTopRow() + VisibleRowsFrom(GetTopRow()))
            ScrollRowsTo(row - fixedRows_ - VisibleRowsFrom(GetTopRow()) + 1);
    }
    if (column >= fixedColumns_) {
        int position = column - fixedColumns_;
        if (position < scrollColumn_) {
            ScrollColumnsTo(position);
        } else {
            // Scroll right until the column's right edge is in view (or it is the first).
            int right = ClientRect().right;
            // Widths differ, so the target is found by stepping one column at a time. The loop
            // ends at the latest when the column is itself the first scrolled one, as with a
            // column wider than the window.
            while (scrollColumn_ < position) {
                int left = ColumnLeft(column);
                if (left != INT_MAX && left + GetColumnWidth(column) <= right) break;
                int before = scrollColumn_;
                ScrollColumnsTo(scrollColumn_ + 1);
                // ScrollColumnsTo clamps to the last position; without this test a step that moves
                // nothing would repeat forever.
                if (scrollColumn_ == before) break;
            }
        }
    }
}

void CGridCtrl::OnScroll(bool vertical, int code)
{
    int bar = vertical ? SB_VERT : SB_HORZ;
    int position = vertical ? scrollRow_ : scrollColumn_;
    int last = vertical ? LastScrollRow() : LastScrollColumn();
    // Rows page by the number now in view, columns by one.
    int page = vertical ? VisibleRowsFrom(GetTopRow()) : 1;
    switch (code) {
    case SB_LINEUP: --position; break;
    case SB_LINEDOWN: ++position; break;
    // The result may leave the range, as position 3 less a page of 10 gives -7; the scroll methods
    // clamp it to 0.
    case SB_PAGEUP: position -= page; break;
    case SB_PAGEDOWN: position += page; break;
    case SB_TOP: position = 0; break;
    case SB_BOTTOM: position = last; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        SCROLLINFO info{};  // the 32-bit position, not the message's 16 bits
        info.cbSize = sizeof(info);
        info.fMask = SIF_TRACKPOS;
        GetScrollInfo(GetHwnd(), bar, &info);
        position = info.nTrackPos;
        break;
    }
    default: return;
    }
    if (vertical) ScrollRowsTo(position);
    else ScrollColumnsTo(position);
}

// --- painting

void CGridCtrl::Paint(HDC dc, const RECT& area) const
{
    // Covers the space right of the last column and below the last row, which no cell paints.
    Fill(dc, area, backColour_);
    RECT client = ClientRect();
    CSelectScope font(dc, font_);
    SetBkMode(dc, TRANSPARENT);
    int rowCount = GetRowCount(), columnCount = GetColumnCount();
    int y = 0;
    for (int row = 0; row < rowCount && y < area.bottom && y < client.bottom; ++row) {
        // After the fixed rows the walk skips to the first scrolled row, while y continues
        // directly below them. LineStart and LineAt follow the same order, so drawing and hit
        // testing agree.
        if (row == fixedRows_) row = GetTopRow();
        if (row >= rowCount) break;
        int height = rowHeights_[static_cast<size_t>(row)];
        // Rows wholly above the area are not drawn, but their height still counts in y.
        if (y + height > area.top) {
            int x = 0;
            for (int column = 0; column < columnCount && x < area.right && x < client.right; ++column) {
                if (column == fixedColumns_) column = GetLeftColumn();
                if (column >= columnCount) break;
                int width = columnWidths_[static_cast<size_t>(column)];
                if (x + width > area.left) PaintCell(dc, row, column, {x, y, x + width, y + height});
                x += width;
            }
        }
        y += height;
    }
}

void CGridCtrl::PaintCell(HDC dc, int row, int column, const RECT& rect) const
{
    const CGridCell& cell = rows_[static_cast<size_t>(row)][static_cast<size_t>(column)];
    bool fixed = IsFixed(row, column);
    // The index is 0 for an ordinary cell, 1 for a fixed row, 2 for a fixed column and 3 where
    // both meet.
    const CGridDefaultCell& colours = defaults_[(row < fixedRows_ ? 1 : 0) + (column < fixedColumns_ ? 2 : 0)];
    COLORREF back = cell.selected ? GetSysColor(COLOR_HIGHLIGHT) : colours.GetBackClr();
    COLORREF text = cell.selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : colours.GetTextClr();

    // Each cell draws only its right and bottom line: a cell from 0 to 50 has its content up to 49
    // and the line in pixel column 49.
    RECT inner = {rect.left, rect.top, rect.right - 1, rect.bottom - 1};  // less the grid lines
    Fill(dc, inner, back);
    Fill(dc, {inner.right, rect.top, rect.right, rect.bottom}, lineColour_);
    Fill(dc, {rect.left, inner.bottom, inner.right, rect.bottom}, lineColour_);
    if (fixed) DrawEdge(dc, &inner, BDR_RAISEDINNER, BF_TOPLEFT);

    RECT textRect = {inner.left + CellMargin, inner.top, inner.right - CellMargin, inner.bottom};
    SetTextColor(dc, text);
    // DT_NOPREFIX shows an ampersand as it is instead of underlining the next letter.
    DrawTextA(dc, cell.text.data(), static_cast<int>(cell.text.size()), &textRect,
              cell.format | DT_NOPREFIX | DT_END_ELLIPSIS);

    if (row == focusRow_ && column == focusColumn_) {
        // Fill has left another colour in the DC brush, so it must be set again before framing.
        SetDCBrushColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        auto brush = static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
        FrameRect(dc, &inner, brush);
        // The focus cell keeps a one-pixel frame while another window has the keyboard focus, and
        // gets a second one inside it while the grid has it.
        if (GetFocus() == GetHwnd()) {
            RECT second = {inner.left + 1, inner.top + 1, inner.right - 1, inner.bottom - 1};
            FrameRect(dc, &second, brush);
        }
    }
}
