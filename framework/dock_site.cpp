/*
 * Keeps the control bars docked at one side of a frame in rows and places their windows. Insert
 * and Remove maintain the rows, in which slots are sorted by their wanted offset and no row is
 * left empty. Layout turns the rows into bands across the given area and records them, and
 * DropPosition uses those bands to turn a pointer position into a DockPlace for Insert. Along
 * means the direction of a row, x for top and bottom and y for the other sides; across is the
 * other one.
 */
#include "framework/dock_site.h"

#include <algorithm>

namespace {

constexpr int kShortestStretch = 24;  // a stretching bar keeps at least this length

}  // namespace

bool CDockSite::Horizontal() const
{
    return side_ == BarAlignTop || side_ == BarAlignBottom;
}

// For a bar that is not docked here the row and offset keep their defaults; Contains takes a
// negative row as absent.
DockPlace CDockSite::PlaceOf(const CControlBar& bar) const
{
    DockPlace place;
    place.side = side_;
    for (size_t r = 0; r < rows_.size(); ++r)
        for (const Slot& slot : rows_[r])
            if (slot.bar == &bar) {
                place.row = static_cast<int>(r);
                place.offset = slot.offset;
            }
    return place;
}

bool CDockSite::Contains(const CControlBar& bar) const
{
    return PlaceOf(bar).row >= 0;
}

// Takes the bar out of this site only, so a bar docked in another site has to be removed there
// first.
void CDockSite::Insert(CControlBar& bar, const DockPlace& place)
{
    int row = place.row;
    bool newRow = place.newRow || row < 0 || row >= static_cast<int>(rows_.size());
    // Taking the bar out may remove its row: the target row then moves up by one, or, when it
    // was that very row, becomes a new row in its place.
    DockPlace old = PlaceOf(bar);
    if (old.row >= 0) {
        bool alone = rows_[static_cast<size_t>(old.row)].size() == 1;
        Remove(bar);
        if (alone && !newRow && row == old.row) newRow = true;
        else if (alone && row > old.row) --row;
    }
    row = std::clamp(row, 0, static_cast<int>(rows_.size()));
    // A negative row without newRow asks for no particular place and goes after the last row; with
    // newRow the clamp has made it row 0.
    if (place.row < 0 && !place.newRow) row = static_cast<int>(rows_.size());
    Slot slot{&bar, std::max(0, place.offset)};
    if (newRow) {
        rows_.insert(rows_.begin() + row, Row{slot});
    } else {
        Row& target = rows_[static_cast<size_t>(row)];
        // Keeps the row sorted by offset, which LayoutRow needs to place bars from left to right
        // or top to bottom. A bar with an equal offset goes behind those already there.
        auto at = std::find_if(target.begin(), target.end(),
                               [&](const Slot& other) { return other.offset > slot.offset; });
        target.insert(at, slot);
    }
    bar.site_ = this;
}

void CDockSite::Remove(CControlBar& bar)
{
    for (Row& row : rows_) std::erase_if(row, [&](const Slot& slot) { return slot.bar == &bar; });
    DropEmptyRows();
    // The link is cleared only if it still points here, so that a bar already taken over by
    // another site keeps its new one.
    if (bar.site_ == this) bar.site_ = nullptr;
}

void CDockSite::DropEmptyRows()
{
    std::erase_if(rows_, [](const Row& row) { return row.empty(); });
}

int CDockSite::RowThickness(const Row& row) const
{
    int thickness = 0;
    for (const Slot& slot : row) {
        // Hidden bars take no room but keep their slot, so a row of hidden bars has thickness 0
        // and its bars return to their old places.
        if (!slot.bar->IsVisible()) continue;
        SIZE size = slot.bar->CalcSize(Horizontal());
        thickness = std::max<int>(thickness, Horizontal() ? size.cy : size.cx);
    }
    return thickness;
}

int CDockSite::Thickness(int) const
{
    int thickness = 0;
    for (const Row& row : rows_) thickness += RowThickness(row);
    return thickness;
}

void CDockSite::Layout(const RECT& area)
{
    area_ = area;
    // The bands match rows_ by index and hold until the next Layout; Insert and Remove do not
    // update them.
    rowBands_.clear();
    int position = Horizontal() ? area.top : area.left;
    for (Row& row : rows_) {
        int thickness = RowThickness(row);
        RECT band = Horizontal() ? RECT{area.left, position, area.right, position + thickness}
                                 : RECT{position, area.top, position + thickness, area.bottom};
        LayoutRow(row, band);
        rowBands_.push_back(band);
        position += thickness;
    }
}

// Works in two passes: the first adds up the fixed bars to find what is left for the stretching
// ones, the second places the windows. The stored offsets are not changed, so a bar pushed aside
// in a short row returns to its wanted place when the row grows.
void CDockSite::LayoutRow(Row& row, const RECT& band)
{
    bool horizontal = Horizontal();
    int length = horizontal ? band.right - band.left : band.bottom - band.top;
    int fixedLength = 0;
    int stretchers = 0;
    for (const Slot& slot : row) {
        if (!slot.bar->IsVisible()) continue;
        if (slot.bar->Stretches()) {
            ++stretchers;
            continue;
        }
        slot.bar->SetOrientation(horizontal);
        SIZE size = slot.bar->CalcSize(horizontal);
        fixedLength += horizontal ? size.cx : size.cy;
    }
    // With a length of 600, fixed bars of 200 and two stretching bars, each of these gets 200.
    // With fixed bars of 580 the share of 10 is raised to 24, and the row runs past its end.
    int stretchLength = stretchers ? std::max(kShortestStretch, (length - fixedLength) / stretchers) : 0;
    int running = 0;  // where the previous bar ended: bars never overlap
    for (const Slot& slot : row) {
        CControlBar& bar = *slot.bar;
        if (!bar.IsVisible()) continue;
        bar.SetOrientation(horizontal);
        SIZE size = bar.CalcSize(horizontal);
        int along = horizontal ? size.cx : size.cy;
        int across = horizontal ? size.cy : size.cx;
        int start = running;
        if (bar.Stretches()) {
            along = stretchLength;
            across = horizontal ? band.bottom - band.top : band.right - band.left;
        } else {
            start = std::max(running, slot.offset);
            // A bar of 100 wanted at 350 in a row of 400 moves back to 300. If the previous bar
            // ended at 320 it starts there instead and sticks out by 20, since not overlapping
            // comes first.
            if (start + along > length) start = std::max(running, length - along);
        }
        RECT r = horizontal ? RECT{band.left + start, band.top, band.left + start + along, band.top + across}
                            : RECT{band.left, band.top + start, band.left + across, band.top + start + along};
        SetWindowPos(bar.GetHwnd(), nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        running = start + along;
    }
}

// The pointer picks the row, while the bar's top left corner picks the offset along it. Unless a
// band matches, the answer is a new row after the last.
void CDockSite::DropPosition(POINT pointer, POINT topLeft, DockPlace& place) const
{
    bool horizontal = Horizontal();
    place.side = side_;
    place.offset = std::max<int>(0, horizontal ? topLeft.x - area_.left : topLeft.y - area_.top);
    place.newRow = true;
    place.row = static_cast<int>(rows_.size());
    int across = horizontal ? pointer.y : pointer.x;
    // Both sizes are checked because rows may have come or gone since the bands were recorded.
    for (size_t r = 0; r < rowBands_.size() && r < rows_.size(); ++r) {
        const RECT& band = rowBands_[r];
        int start = horizontal ? band.top : band.left;
        int end = horizontal ? band.bottom : band.right;
        if (across < start && r == 0) {
            place.row = 0;  // before the first row: a new row there
            return;
        }
        // The end is exclusive, so a shared edge belongs to the later row: with bands 0 to 26 and
        // 26 to 52, position 26 is row 1. A band of thickness 0 cannot be hit.
        if (across >= start && across < end) {
            place.row = static_cast<int>(r);
            place.newRow = false;
            return;
        }
    }
}
