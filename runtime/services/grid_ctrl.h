// The grid control of Grid objects and of the dialog editor's grid preview: a window of the
// class "MFCGridCtrl" showing a table of text cells. The first rows and columns may be fixed:
// headings that stay in place while the rest scrolls by whole rows and columns. Every column
// has a width and every row a height; a focus cell and a set of selected cells follow the
// mouse and the arrow keys; a double-click, F2, Enter or a typed character edits a normal cell
// in place (Enter, Tab or leaving the cell keeps the text, Escape drops it). Cells take their
// colours from four default cells: normal cells, cells of fixed rows, of fixed columns and of
// both. A left click is told to the parent as WM_NOTIFY NM_CLICK once the focus cell has
// followed it, a double-click as NM_DBLCLK; the notification is a GridNotification.
//
// Rows and columns count from 0, fixed ones first. Operations with an index outside the grid
// refuse (false, -1 or nothing) and change nothing.
#pragma once
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/window.h"

// The colours a kind of cell is drawn in.
class CGridDefaultCell {
public:
    CGridDefaultCell(COLORREF text, COLORREF back) : text_(text), back_(back) {}
    COLORREF GetTextClr() const { return text_; }
    COLORREF GetBackClr() const { return back_; }
    void SetTextClr(COLORREF colour) { text_ = colour; }
    void SetBackClr(COLORREF colour) { back_ = colour; }

private:
    COLORREF text_;
    COLORREF back_;
};

struct CGridCell {
    std::string text;
    UINT format = 0;        // DrawText flags
    bool selected = false;
};

// Rows and columns from the minimum to the maximum, both included; -1 everywhere when empty.
struct CCellRange {
    int minRow = -1;
    int minColumn = -1;
    int maxRow = -1;
    int maxColumn = -1;
    bool IsValid() const { return minRow >= 0 && minColumn >= 0; }
};

// What the grid sends with its WM_NOTIFY: the cell concerned, -1 and -1 for none.
struct GridNotification {
    NMHDR header;
    int row;
    int column;
};

class CGridCellEdit;
class CGridTitleTip;

class CGridCtrl : public CWindow {
public:
    static constexpr UINT DefaultFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
    static constexpr int CellMargin = 3;  // between a cell's edge and its text
    static constexpr UINT GridUpdateBars = WM_USER + 200;  // posted to itself

    CGridCtrl();
    ~CGridCtrl() override;

    // An empty grid: no rows, no columns, nothing fixed.
    bool Create(const RECT& rect, HWND parent, int id, DWORD style);

    // --- rows and columns
    int GetRowCount() const { return static_cast<int>(rows_.size()); }
    int GetColumnCount() const { return static_cast<int>(columnWidths_.size()); }
    int GetFixedRowCount() const { return fixedRows_; }
    int GetFixedColumnCount() const { return fixedColumns_; }
    // A count above the rows (columns) there are adds rows (columns) first; below 0 refuses.
    bool SetFixedRowCount(int count);
    bool SetFixedColumnCount(int count);
    // Index -1 or the count appends; the heading goes into row 0 of the new column (into
    // column 0 of the new row). A grid without rows gets one row first, a grid without columns
    // one column. The new index, or -1 when refused.
    int InsertColumn(const std::string& heading, UINT format, int index);
    int InsertRow(const std::string& heading, int index);
    bool DeleteColumn(int column);
    bool DeleteRow(int row);
    void DeleteAllItems();

    // --- sizes in pixels; 0 outside the grid
    int GetColumnWidth(int column) const;
    int GetRowHeight(int row) const;
    // A negative size refuses.
    bool SetColumnWidth(int column, int width);
    bool SetRowHeight(int row, int height);
    // The column just wide enough for its widest text.
    bool AutoSizeColumn(int column);

    // --- cells
    bool IsValid(int row, int column) const;
    CGridCell* GetCell(int row, int column);
    const CGridCell* GetCell(int row, int column) const;
    // "" outside the grid.
    std::string GetItemText(int row, int column) const;
    // The text alone: the caller redraws (RedrawCell).
    bool SetItemText(int row, int column, const std::string& text);
    bool IsFixed(int row, int column) const { return row < fixedRows_ || column < fixedColumns_; }

    // --- colours
    CGridDefaultCell* GetDefaultCell(bool fixedRow, bool fixedColumn);
    COLORREF GetGridBkColor() const { return backColour_; }   // outside the cells
    void SetGridBkColor(COLORREF colour) { backColour_ = colour; }
    COLORREF GetGridLineColor() const { return lineColour_; }
    void SetGridLineColor(COLORREF colour) { lineColour_ = colour; }

    // --- focus cell and selection
    int GetFocusRow() const { return focusRow_; }
    int GetFocusColumn() const { return focusColumn_; }
    // (-1, -1) removes the focus cell; another cell outside the grid changes nothing.
    void SetFocusCell(int row, int column);
    // Every cell of the range that lies in the grid is selected (select) or deselected; the
    // change shows at once with forceRepaint, else at the next paint.
    void SetSelectedRange(int minRow, int minColumn, int maxRow, int maxColumn, bool forceRepaint,
                          bool select);
    // The smallest range holding every selected cell.
    CCellRange GetSelectedCellRange() const;
    int GetSelectedCount() const { return selectedCount_; }
    bool IsCellSelected(int row, int column) const;

    // --- editing in place
    // Opens the editor over a normal cell (scrolled into view): with the cell's text all
    // selected, or with firstCharacter alone when one is given.
    bool EditCell(int row, int column, char firstCharacter = 0);
    // Closes the editor; keep writes its text into the cell.
    void EndEditing(bool keep);
    bool IsEditing() const { return editRow_ >= 0; }
    HWND GetEditWindow() const;

    // --- drawing and layout
    void RedrawCell(int row, int column);
    void RedrawRow(int row);
    void RedrawColumn(int column);
    // The whole window at the next paint.
    void Refresh();
    // The client rectangle of a cell while any of it is in view.
    bool GetCellRect(int row, int column, RECT* rect) const;
    // The cell under a client point; false (and -1, -1) over no cell.
    bool HitTest(POINT point, int* row, int* column) const;
    // First scrolling row and column in view.
    int GetTopRow() const { return fixedRows_ + scrollRow_; }
    int GetLeftColumn() const { return fixedColumns_ + scrollColumn_; }
    // Scrolls by whole rows and columns until the cell is in view.
    void EnsureVisible(int row, int column);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    friend class CGridCellEdit;

    // grid_ctrl.cpp: the cells
    void AppendEmptyRow();
    void ShiftForInsertedRow(int row);
    void ShiftForInsertedColumn(int column);
    void ForgetDeletedRow(int row);
    void ForgetDeletedColumn(int column);
    bool SelectCell(int row, int column, bool select);
    int DefaultRowHeight() const;
    int TextWidth(HDC dc, const std::string& text) const;

    // grid_view.cpp: layout, scrolling and painting
    int FixedHeight() const;
    int FixedWidth() const;
    int RowTop(int row) const;      // client y of a row's top, or INT_MIN when scrolled away
    int ColumnLeft(int column) const;
    int LastScrollRow() const;      // scroll positions beyond which the end shows whole
    int LastScrollColumn() const;
    int VisibleRowsFrom(int row) const;  // rows that fit below the fixed ones from row on
    void UpdateScrollBars();
    // The scroll position kept in range at once, the bars set once the messages of the moment
    // are done: a program filling a grid line by line sets them once, not per line.
    void LayoutChanged();
    void ClampScroll();
    void ScrollRowsTo(int position);
    void ScrollColumnsTo(int position);
    void InvalidateFromRow(int row);
    void InvalidateFromColumn(int column);
    void OnScroll(bool vertical, int code);
    void Paint(HDC dc, const RECT& area) const;
    void PaintCell(HDC dc, int row, int column, const RECT& rect) const;

    // grid_input.cpp: mouse, keys and the title tip
    void OnButtonDown(POINT point, bool shift, bool control);
    void OnMouseMove(POINT point);
    void OnButtonUp();
    bool OnKeyDown(UINT key);
    void MoveFocusTo(int row, int column, bool extend);
    void SelectFromAnchor(int row, int column);
    void ShowTitleTip(POINT point);
    // WM_NOTIFY to the parent; false when the event it ran closed the dialog and the grid.
    bool Notify(UINT code, int row, int column);

    std::vector<std::vector<CGridCell>> rows_;
    std::vector<int> rowHeights_;
    std::vector<int> columnWidths_;
    std::vector<UINT> columnFormats_;
    int fixedRows_ = 0;
    int fixedColumns_ = 0;

    CGridDefaultCell defaults_[4];  // normal, fixed row, fixed column, both
    COLORREF backColour_;
    COLORREF lineColour_;
    HFONT font_ = nullptr;          // not owned
    mutable int defaultRowHeight_ = 0;  // of new rows, from the font; 0 until measured

    int focusRow_ = -1, focusColumn_ = -1;
    int anchorRow_ = -1, anchorColumn_ = -1;  // where a Shift-click or a drag selects from
    int selectedCount_ = 0;
    int scrollRow_ = 0, scrollColumn_ = 0;    // scrolling rows and columns scrolled past
    int clickRow_ = -1, clickColumn_ = -1;    // the cell a click began on, told when it ends
    bool pressed_ = false;                    // a left button went down on the grid
    bool dragging_ = false;                   // and selects the cells it moves over
    bool updatingBars_ = false;
    bool barsPending_ = false;

    std::unique_ptr<CGridCellEdit> edit_;
    std::unique_ptr<CGridCellEdit> closedEdit_;  // kept until its last message has returned
    int editRow_ = -1, editColumn_ = -1;
    bool endingEdit_ = false;

    std::unique_ptr<CGridTitleTip> titleTip_;
    int tipRow_ = -1, tipColumn_ = -1;
};
