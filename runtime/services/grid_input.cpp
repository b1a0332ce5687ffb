// How the grid answers the user: a click selects a cell (Shift a range from the anchor, Ctrl
// one cell more, a drag the range it covers, a heading its whole column or row); the arrow,
// page, Home, End and Tab keys move the focus cell (Shift extends the range); a double-click,
// F2, Enter or a typed character edits the focus cell; a text cut off shows whole in a tip.
#include "runtime/services/grid_ctrl.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

#include "framework/gdi.h"
#include "runtime/services/grid_cell_edit.h"
#include "runtime/services/grid_title_tip.h"

namespace {

POINT PointOf(LPARAM lParam)
{
    // The macros keep the sign: while the mouse is captured, a point left of or above the client
    // area has negative coordinates, and LOWORD would turn -5 into 65531.
    return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

bool IsDown(int key)
{
    return GetKeyState(key) < 0;
}

}  // namespace

// Cases that return have dealt with the message; those that break add the grid's part and leave
// the rest to CWindow::WindowProc.
LRESULT CGridCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        // Through a bitmap of the part to paint: no flicker, and nothing else is touched.
        CPaintDc paint(GetHwnd());
        RECT area = paint.PaintRect();
        int width = area.right - area.left, height = area.bottom - area.top;
        if (width <= 0 || height <= 0) return 0;
        CMemoryDc memory(paint.Get());
        CBitmapHandle bitmap(CreateCompatibleBitmap(paint.Get(), width, height));
        if (!memory.Get() || !bitmap) {
            Paint(paint.Get(), area);
            return 0;
        }
        CSelectScope select(memory.Get(), bitmap.Get());
        // Paint keeps using client coordinates: with the area at (100, 40), the client point (100,
        // 40) lands on the bitmap's pixel (0, 0). BitBlt takes its source in the same shifted
        // coordinates, hence area.left and area.top twice.
        SetViewportOrgEx(memory.Get(), -area.left, -area.top, nullptr);
        Paint(memory.Get(), area);
        BitBlt(paint.Get(), area.left, area.top, width, height, memory.Get(), area.left, area.top,
               SRCCOPY);
        return 0;
    }
    case WM_ERASEBKGND:
        // Nonzero tells Windows the erasing is done, so no bare background flashes up before
        // WM_PAINT.
        return 1;
    case WM_SIZE:
        UpdateScrollBars();
        break;
    case GridUpdateBars:
        barsPending_ = false;
        UpdateScrollBars();
        return 0;
    case WM_SETFONT:
        font_ = wParam ? reinterpret_cast<HFONT>(wParam)
                       : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
        // Makes DefaultRowHeight measure the new font when the next row is added; existing rows
        // keep their heights.
        defaultRowHeight_ = 0;
        if (lParam) Refresh();
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(font_);
    case WM_GETDLGCODE:
        // Without these flags a dialog would take the arrows, Tab, Enter and Escape for itself.
        return DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTALLKEYS;
    case WM_VSCROLL:
    case WM_HSCROLL:
        OnScroll(message == WM_VSCROLL, LOWORD(wParam));
        return 0;
    case WM_MOUSEWHEEL: {
        // The 3 holds if the setting cannot be read. The limit of 100 below is for
        // WHEEL_PAGESCROLL, the largest UINT, which would turn negative as an int. One notch
        // forward at 3 lines takes scrollRow_ from 10 to 7.
        UINT lines = 3;
        SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
        int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
        ScrollRowsTo(scrollRow_ - notches * static_cast<int>(std::min(lines, 100u)));
        return 0;
    }
    case WM_LBUTTONDOWN:
        OnButtonDown(PointOf(lParam), (wParam & MK_SHIFT) != 0, (wParam & MK_CONTROL) != 0);
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(PointOf(lParam));
        return 0;
    case WM_LBUTTONUP:
        OnButtonUp();
        return 0;
    case WM_LBUTTONDBLCLK: {
        int row, column;
        HitTest(PointOf(lParam), &row, &column);
        // The parent's handler runs inside Notify and may close the grid or delete rows: the first
        // test stops before any member is touched, and the cell is then checked afresh.
        if (Notify(NM_DBLCLK, row, column) && IsValid(row, column) && !IsFixed(row, column))
            EditCell(row, column);
        return 0;
    }
    case WM_CAPTURECHANGED:
        dragging_ = false;
        break;
    case WM_MOUSELEAVE:
        if (titleTip_) titleTip_->Hide();
        // Forgotten, so that coming back to the same cell shows its tip again.
        tipRow_ = tipColumn_ = -1;
        break;
    case WM_KEYDOWN:
        if (OnKeyDown(static_cast<UINT>(wParam))) return 0;
        break;
    case WM_CHAR:
        // Enter, Tab, Escape and Backspace also arrive as WM_CHAR, with codes below the space, and
        // must not start an edit as text.
        if (wParam >= ' ' && wParam != 127 && !IsEditing() && IsValid(focusRow_, focusColumn_) &&
            !IsFixed(focusRow_, focusColumn_)) {
            EditCell(focusRow_, focusColumn_, static_cast<char>(wParam));
            return 0;
        }
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        RedrawCell(focusRow_, focusColumn_);  // the focus frame is thicker while focused
        break;
    case WM_DESTROY:
        EndEditing(false);
        titleTip_.reset();
        break;
    default:
        break;
    }
    return CWindow::WindowProc(message, wParam, lParam);
}

bool CGridCtrl::Notify(UINT code, int row, int column)
{
    HWND window = GetHwnd();
    GridNotification notification{};
    notification.header.hwndFrom = window;
    notification.header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(window));
    notification.header.code = code;
    notification.row = row;
    notification.column = column;
    // Set up before the send, because the handler may close the grid meanwhile; after a false
    // result the caller must not touch a member.
    CWindowWatch watch(*this);
    SendMessageA(GetParent(window), WM_NOTIFY, notification.header.idFrom,
                 reinterpret_cast<LPARAM>(&notification));
    return watch.Alive();
}

// --- mouse

void CGridCtrl::OnButtonDown(POINT point, bool shift, bool control)
{
    if (titleTip_) titleTip_->Hide();
    SetFocus(GetHwnd());  // an open editor loses the focus and keeps its text
    int row, column;
    // Cleared first, so a press beside the cells is told as (-1, -1) when the button comes up.
    clickRow_ = clickColumn_ = -1;
    pressed_ = true;
    if (!HitTest(point, &row, &column)) return;
    clickRow_ = row;
    clickColumn_ = column;
    int lastRow = GetRowCount() - 1, lastColumn = GetColumnCount() - 1;
    // With one fixed row and one fixed column in a grid of 10 rows, the heading (0, 3) selects
    // rows 1 to 9 of column 3, and the corner (0, 0) every normal cell.
    if (row < fixedRows_ || column < fixedColumns_) {
        // A heading selects the normal cells of its column, of its row, or all of them.
        int minRow = row < fixedRows_ ? fixedRows_ : row;
        int maxRow = row < fixedRows_ ? lastRow : row;
        int minColumn = column < fixedColumns_ ? fixedColumns_ : column;
        int maxColumn = column < fixedColumns_ ? lastColumn : column;
        if (minRow > maxRow || minColumn > maxColumn) return;
        SetSelectedRange(0, 0, lastRow, lastColumn, false, false);
        SetSelectedRange(minRow, minColumn, maxRow, maxColumn, false, true);
        // The focus goes to the first cell selected and takes the anchor along, so a Shift-click
        // that follows selects from there. The return skips the start of a drag.
        SetFocusCell(minRow, minColumn);
        return;
    }
    if (shift && IsValid(anchorRow_, anchorColumn_)) {
        SelectFromAnchor(row, column);
    } else if (control) {
        SelectCell(row, column, !IsCellSelected(row, column));
        SetFocusCell(row, column);
    } else {
        SetSelectedRange(0, 0, lastRow, lastColumn, false, false);
        SelectCell(row, column, true);
        SetFocusCell(row, column);
    }
    dragging_ = true;
    SetCapture(GetHwnd());
}

void CGridCtrl::OnMouseMove(POINT point)
{
    if (!dragging_ || GetCapture() != GetHwnd()) {
        ShowTitleTip(point);
        return;
    }
    // Past an edge the grid scrolls one line per move and selects up to the line in view.
    RECT client = ClientRect();
    if (point.y >= client.bottom) ScrollRowsTo(scrollRow_ + 1);
    else if (point.y < FixedHeight()) ScrollRowsTo(scrollRow_ - 1);
    if (point.x >= client.right) ScrollColumnsTo(scrollColumn_ + 1);
    else if (point.x < FixedWidth()) ScrollColumnsTo(scrollColumn_ - 1);
    // A point beyond the scrolling cells counts as one at their edge: with fixed rows 20 high in
    // all, y = 5 becomes 20, the first scrolling row in view.
    point.x = std::clamp<LONG>(point.x, FixedWidth(), client.right - 1);
    point.y = std::clamp<LONG>(point.y, FixedHeight(), client.bottom - 1);
    int row, column;
    if (!HitTest(point, &row, &column) || IsFixed(row, column)) return;
    // Selecting anew goes through the whole grid, so it is done only when the cell changes.
    if (row != focusRow_ || column != focusColumn_) SelectFromAnchor(row, column);
}

void CGridCtrl::OnButtonUp()
{
    if (dragging_) {
        dragging_ = false;
        ReleaseCapture();
    }
    // A double-click comes as down, up, double-click, up; the second up finds pressed_ false and
    // sends no further NM_CLICK.
    if (!pressed_) return;
    pressed_ = false;
    Notify(NM_CLICK, clickRow_, clickColumn_);  // last: the event it fires may close the grid
}

// --- selection from the keys and the mouse

void CGridCtrl::SelectFromAnchor(int row, int column)
{
    // Replaces the whole selection, cells added with Ctrl included, by the rectangle between the
    // anchor and the cell. The anchor stays: from (4, 2), the cell (2, 5) gives rows 2 to 4 and
    // columns 2 to 5.
    int anchorRow = anchorRow_, anchorColumn = anchorColumn_;
    SetSelectedRange(0, 0, GetRowCount() - 1, GetColumnCount() - 1, false, false);
    SetSelectedRange(std::min(row, anchorRow), std::min(column, anchorColumn),
                     std::max(row, anchorRow), std::max(column, anchorColumn), false, true);
    RedrawCell(focusRow_, focusColumn_);
    focusRow_ = row;
    focusColumn_ = column;
    RedrawCell(row, column);
}

void CGridCtrl::MoveFocusTo(int row, int column, bool extend)
{
    int lastRow = GetRowCount() - 1, lastColumn = GetColumnCount() - 1;
    // std::clamp below needs a lower bound that is not above the upper one.
    if (fixedRows_ > lastRow || fixedColumns_ > lastColumn) return;  // no normal cells
    // Callers may pass a target past the edge: Down in the last row or Tab in the last column
    // stays there.
    row = std::clamp(row, fixedRows_, lastRow);
    column = std::clamp(column, fixedColumns_, lastColumn);
    if (extend && IsValid(anchorRow_, anchorColumn_)) {
        SelectFromAnchor(row, column);
    } else {
        SetSelectedRange(0, 0, lastRow, lastColumn, false, false);
        SelectCell(row, column, true);
        SetFocusCell(row, column);
    }
    EnsureVisible(row, column);
}

bool CGridCtrl::OnKeyDown(UINT key)
{
    bool shift = IsDown(VK_SHIFT), control = IsDown(VK_CONTROL);
    int row = focusRow_, column = focusColumn_;
    // Without a focus cell the keys count from the first normal cell, so with one fixed row Down
    // goes to row 2.
    if (!IsValid(row, column)) {
        row = fixedRows_;
        column = fixedColumns_;
    }
    int page = VisibleRowsFrom(GetTopRow());
    switch (key) {
    case VK_UP: MoveFocusTo(row - 1, column, shift); break;
    case VK_DOWN: MoveFocusTo(row + 1, column, shift); break;
    case VK_LEFT: MoveFocusTo(row, column - 1, shift); break;
    case VK_RIGHT: MoveFocusTo(row, column + 1, shift); break;
    case VK_PRIOR: MoveFocusTo(row - page, column, shift); break;
    case VK_NEXT: MoveFocusTo(row + page, column, shift); break;
    case VK_HOME: MoveFocusTo(control ? fixedRows_ : row, fixedColumns_, shift); break;
    case VK_END: MoveFocusTo(control ? GetRowCount() - 1 : row, GetColumnCount() - 1, shift); break;
    case VK_TAB: MoveFocusTo(row, column + (shift ? -1 : 1), false); break;
    case VK_F2:
    // Takes the focus cell itself, not the starting cell chosen above: when there is none,
    // EditCell refuses.
    case VK_RETURN: EditCell(focusRow_, focusColumn_); break;
    default: return false;
    }
    return true;
}

// --- the title tip

void CGridCtrl::ShowTitleTip(POINT point)
{
    int row, column;
    RECT cell;
    if (IsEditing() || !HitTest(point, &row, &column) || !GetCellRect(row, column, &cell)) {
        if (titleTip_) titleTip_->Hide();
        tipRow_ = tipColumn_ = -1;
        return;
    }
    // This also holds for a cell whose text fits, so a cell is measured once per visit and not on
    // every move.
    if (row == tipRow_ && column == tipColumn_) return;
    tipRow_ = row;
    tipColumn_ = column;
    const CGridCell& shown = *GetCell(row, column);
    int room = cell.right - cell.left - 1 - 2 * CellMargin;
    int needed = 0;
    {
        CClientDc dc(GetHwnd());
        CSelectScope select(dc.Get(), font_);
        needed = TextWidth(dc.Get(), shown.text);
    }
    if (needed <= room) {
        if (titleTip_) titleTip_->Hide();
        return;
    }
    // WM_MOUSELEAVE comes only on request and once per request, so it is asked for again with
    // every tip.
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof(track);
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = GetHwnd();
    TrackMouseEvent(&track);
    MapWindowPoints(GetHwnd(), nullptr, reinterpret_cast<POINT*>(&cell), 2);
    const CGridDefaultCell& colours = defaults_[(row < fixedRows_ ? 1 : 0) + (column < fixedColumns_ ? 2 : 0)];
    if (!titleTip_) titleTip_ = std::make_unique<CGridTitleTip>();
    titleTip_->Show(GetHwnd(), cell, shown.text, font_, colours.GetTextClr(), colours.GetBackClr());
}
