/*
 * Works out, in whole pixels, where a selected object's handles and frame lie, what a drag makes
 * of its rectangle, and how a group is moved, aligned or spaced. Nothing is kept between calls:
 * the results depend only on the arguments and fixed constants. A handle number from 0 to 7 links
 * the resizing functions, as the hit test returns an index into the handle rectangles and that
 * same index picks the cursor and the edges to drag.
 */
#include "authoring/dialogeditor/editor_geometry.h"

#include <algorithm>
#include <numeric>

#include "runtime/services/digit_display.h"

namespace {

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

void MoveTo(RECT& r, int x, int y)
{
    OffsetRect(&r, x - r.left, y - r.top);
}

// Which edges of the rectangle follow the cursor for each handle.
struct HandleEdges {
    bool left, top, right, bottom;
    LPCSTR cursor;
};
// The row order must match the order in HandleRects, because the index HandleAt finds there is
// used here unchanged.
const HandleEdges Edges[8] = {
    {true, true, false, false, IDC_SIZENWSE},   // top left
    {false, true, false, false, IDC_SIZENS},    // top
    {false, true, true, false, IDC_SIZENESW},   // top right
    {true, false, false, false, IDC_SIZEWE},    // left
    {false, false, true, false, IDC_SIZEWE},    // right
    {true, false, false, true, IDC_SIZENESW},   // bottom left
    {false, false, false, true, IDC_SIZENS},    // bottom
    {false, false, true, true, IDC_SIZENWSE},   // bottom right
};

// Even spacing along one axis: the rectangles ordered by their centres (ties keep the
// selection order) follow each other with one gap, the first where the leftmost began.
void Space(std::vector<RECT>& rects, bool horizontal)
{
    const int n = static_cast<int>(rects.size());
    // With both ends fixed, two rectangles have nothing between them to space. The check also
    // keeps the division by n - 1 and the access to rects[0] valid.
    if (n < 3) return;
    auto start = [&](const RECT& r) { return horizontal ? r.left : r.top; };
    auto extent = [&](const RECT& r) { return horizontal ? Width(r) : Height(r); };
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    // Sorting indices leaves the rectangles in the caller's order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return start(rects[a]) + extent(rects[a]) / 2 < start(rects[b]) + extent(rects[b]) / 2;
    });
    int total = 0;
    int low = start(rects[0]), high = start(rects[0]) + extent(rects[0]);
    for (const RECT& r : rects) {
        total += extent(r);
        low = std::min<int>(low, start(r));
        high = std::max<int>(high, start(r) + extent(r));
    }
    // Widths 20, 30 and 11 spanning 0 to 100 leave 39, so the gap is 19 and the last one ends at
    // 99, the remainder being dropped. If the rectangles need more room than the span, the gap is
    // negative and they overlap.
    const int gap = (high - low - total) / (n - 1);
    int next = low;
    for (int index : order) {
        RECT& r = rects[index];
        if (horizontal) MoveTo(r, next, r.top);
        else MoveTo(r, r.left, next);
        next += extent(r) + gap;
    }
}

}  // namespace

std::array<RECT, 8> HandleRects(const RECT& o)
{
    const int hx = o.left + (o.right - o.left) / 2 - HandleSize / 2;
    const int vy = o.top + (o.bottom - o.top) / 2 - HandleSize / 2;
    const int s = HandleSize;
    return {{
        {o.left - s, o.top - s, o.left, o.top},
        {hx, o.top - s, hx + s, o.top},
        {o.right, o.top - s, o.right + s, o.top},
        {o.left - s, vy, o.left, vy + s},
        {o.right, vy, o.right + s, vy + s},
        {o.left - s, o.bottom, o.left, o.bottom + s},
        {hx, o.bottom, hx + s, o.bottom + s},
        {o.right, o.bottom, o.right + s, o.bottom + s},
    }};
}

// The left and right strips take in the corners and the other two run only between them, so no two
// strips overlap.
std::array<RECT, 4> FrameRects(const RECT& o)
{
    const int w = FrameWidth;
    return {{
        {o.left - w, o.top - w, o.left, o.bottom + w},
        {o.right, o.top - w, o.right + w, o.bottom + w},
        {o.left, o.top - w, o.right, o.top},
        {o.left, o.bottom, o.right, o.bottom + w},
    }};
}

// Unlike PtInRect, this counts the right and bottom edges as inside.
bool ContainsInclusive(const RECT& r, POINT p)
{
    return r.left <= p.x && p.x <= r.right && r.top <= p.y && p.y <= r.bottom;
}

int HandleAt(const std::array<RECT, 8>& handles, POINT point)
{
    // Where handles overlap, as on a very small object, the lowest index wins.
    for (int i = 0; i < 8; ++i)
        if (ContainsInclusive(handles[i], point)) return i;
    return -1;
}

LPCSTR HandleCursor(int handle)
{
    return handle >= 0 && handle < 8 ? Edges[handle].cursor : IDC_ARROW;
}

RECT ResizedRect(const RECT& o, POINT press, POINT cursor, int handle)
{
    RECT r = o;
    if (handle < 0 || handle >= 8) return r;
    // Subtracting the press offset keeps the grabbed spot under the cursor. With left 10, a press
    // at 8 and the cursor at 18, the new left is 20.
    const int newLeft = cursor.x - (press.x - o.left);
    const int newTop = cursor.y - (press.y - o.top);
    const int newRight = newLeft + Width(o);
    const int newBottom = newTop + Height(o);
    const HandleEdges& e = Edges[handle];
    // Each limit is measured from the opposite edge, which stays put, so a drag past it stops at
    // the minimum size instead of turning the rectangle inside out.
    if (e.left) r.left = std::min<LONG>(newLeft, o.right - MinimumObjectSize);
    if (e.top) r.top = std::min<LONG>(newTop, o.bottom - MinimumObjectSize);
    if (e.right) r.right = std::max<LONG>(newRight, o.left + MinimumObjectSize);
    if (e.bottom) r.bottom = std::max<LONG>(newBottom, o.top + MinimumObjectSize);
    return r;
}

RECT BoundingBox(const std::vector<RECT>& rects)
{
    RECT box{};
    for (size_t i = 0; i < rects.size(); ++i) {
        // Starting from the first rectangle keeps the zeroed box from pulling the origin into the
        // result. An empty list returns that zero box.
        if (i == 0) {
            box = rects[0];
            continue;
        }
        box.left = std::min(box.left, rects[i].left);
        box.top = std::min(box.top, rects[i].top);
        box.right = std::max(box.right, rects[i].right);
        box.bottom = std::max(box.bottom, rects[i].bottom);
    }
    return box;
}

std::vector<RECT> MovedRects(const std::vector<RECT>& start, int dx, int dy, int stepX, int stepY)
{
    // A step below 1 (a damaged setting) snaps nothing rather than dividing by zero.
    stepX = std::max(stepX, 1);
    stepY = std::max(stepY, 1);
    const RECT box = BoundingBox(start);
    const int boxLeft = box.left + dx, boxTop = box.top + dy;
    // The whole group gets one correction, which preserves its layout. A box at 3 moved by -8
    // would land at -5, so dx becomes -2 and it lands at 1.
    if (boxLeft < 0) dx += 1 - boxLeft;
    if (boxTop < 0) dy += 1 - boxTop;
    std::vector<RECT> moved = start;
    for (RECT& r : moved) {
        OffsetRect(&r, dx, dy);
        // Each rectangle snaps down to the grid by itself, 23 with a step of 8 going to 16, so
        // distances within the group can change by less than a step.
        if (r.left % stepX > 0) OffsetRect(&r, -(r.left % stepX), 0);
        if (r.top % stepY > 0) OffsetRect(&r, 0, -(r.top % stepY));
    }
    return moved;
}

// The first rectangle is the reference for codes 0 to 3 and 8 to 10 and stays unchanged there.
// Codes 4 and 5 centre the group as a block, and an unknown code changes nothing.
void AlignRects(int code, std::vector<RECT>& rects, SIZE dialog)
{
    if (rects.empty()) return;
    const RECT ref = rects[0];
    auto others = [&](auto change) {
        for (size_t i = 1; i < rects.size(); ++i) change(rects[i]);
    };
    switch (code) {
    case 0: others([&](RECT& r) { MoveTo(r, ref.left, r.top); }); break;
    case 1: others([&](RECT& r) { MoveTo(r, ref.right - Width(r), r.top); }); break;
    case 2: others([&](RECT& r) { MoveTo(r, r.left, ref.top); }); break;
    case 3: others([&](RECT& r) { MoveTo(r, r.left, ref.bottom - Height(r)); }); break;
    case 4: {
        const RECT box = BoundingBox(rects);
        // With a dialog height of 200 and a box from 20 to 80, the shift is 100 - 30 - 20 = 50,
        // which puts the box at 70 to 130.
        const int shift = dialog.cy / 2 - Height(box) / 2 - box.top;
        for (RECT& r : rects) OffsetRect(&r, 0, shift);
        break;
    }
    case 5: {
        const RECT box = BoundingBox(rects);
        const int shift = dialog.cx / 2 - Width(box) / 2 - box.left;
        for (RECT& r : rects) OffsetRect(&r, shift, 0);
        break;
    }
    case 6: Space(rects, true); break;
    case 7: Space(rects, false); break;
    case 8: others([&](RECT& r) { r.right = r.left + Width(ref); }); break;
    case 9: others([&](RECT& r) { r.bottom = r.top + Height(ref); }); break;
    case 10:
        others([&](RECT& r) {
            r.right = r.left + Width(ref);
            r.bottom = r.top + Height(ref);
        });
        break;
    }
}

SIZE DigitDisplaySize(int width, SIZE strip)
{
    // A strip narrower than its cell count would give a cell width of zero and a division by zero
    // below, so the default cell size is used instead.
    const bool ownStrip = strip.cx >= DigitStripCells && strip.cy > 0;
    const SIZE cell = ownStrip ? SIZE{strip.cx / DigitStripCells, strip.cy} : SIZE{DefaultDigitWidth, DefaultDigitHeight};
    // Only whole digits count, and at least one is kept: a width of 45 with cells 13 wide gives 3
    // digits and a result 39 wide, if the maximum allows it.
    const int digits = std::clamp(width / static_cast<int>(cell.cx), 1, MaxDigitCount);
    return {digits * cell.cx, cell.cy};
}
