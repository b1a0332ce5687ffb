// A dock site: the strip on one side of a frame's client area in which docked bars sit, in rows
// (columns on the left and right sides). Bars in a row never overlap: each starts where it was
// put or, when that is taken, right after its neighbour, and is pushed back to keep within the
// strip: flat toolbars docked side by side touch without overlapping, with nothing to install
// for it. A stretching bar (the resizable docking bars) takes what its row leaves. The site is
// only layout: its bars are children of the frame (CFrameWindow::EnableDocking, DockControlBar).
#pragma once
#include "framework/control_bar.h"

#include <windows.h>

#include <vector>

class CControlBar;

class CDockSite {
public:
    explicit CDockSite(DWORD side) : side_(side) {}

    DWORD Side() const { return side_; }
    bool Horizontal() const;

    // Puts the bar at the place's row and offset (see DockPlace), taking it out of where it
    // was; a row keeps its bars in the order of their offsets.
    void Insert(CControlBar& bar, const DockPlace& place);
    void Remove(CControlBar& bar);
    bool Contains(const CControlBar& bar) const;
    // The bar's row and offset (side set; row -1 when it is not here).
    DockPlace PlaceOf(const CControlBar& bar) const;
    bool IsEmpty() const { return rows_.empty(); }

    // The strip's thickness across the side for bars laid out along the given length.
    int Thickness(int length) const;
    // Moves the visible bars into the area (frame client coordinates) and remembers it.
    void Layout(const RECT& area);
    const RECT& Area() const { return area_; }

    // The row (by the pointer) and offset (by the dragged outline's top-left corner) of a bar
    // dropped here, in frame client coordinates: a pointer before the first row or after the
    // last opens a new row there.
    void DropPosition(POINT pointer, POINT topLeft, DockPlace& place) const;

private:
    struct Slot {
        CControlBar* bar;
        int offset;
    };
    using Row = std::vector<Slot>;

    int RowThickness(const Row& row) const;
    void LayoutRow(Row& row, const RECT& band);
    void DropEmptyRows();

    DWORD side_;
    std::vector<Row> rows_;
    std::vector<RECT> rowBands_;  // each row's band, as last laid out
    RECT area_{};
};
