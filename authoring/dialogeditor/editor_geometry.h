// The dialog editor's arithmetic, apart from any window: the selection frame and the eight
// sizing handles of a rectangle, which handle a point is on, where a dragged or resized
// rectangle lands, and the alignment, spacing and sizing of a selection. Rectangles hold
// pixels; a point on a right or bottom edge is inside.
#pragma once
#include <windows.h>

#include <array>
#include <vector>

constexpr int HandleSize = 6;
constexpr int FrameWidth = 2;
constexpr int MinimumObjectSize = 10;

// The eight handles of a rectangle in the order top left, top, top right, left, right, bottom
// left, bottom, bottom right; each lies just outside the rectangle.
std::array<RECT, 8> HandleRects(const RECT& object);
// The four strips of the two-pixel frame just outside the rectangle.
std::array<RECT, 4> FrameRects(const RECT& object);
// The first handle (0..7) containing the point, edges included; -1 when none does.
int HandleAt(const std::array<RECT, 8>& handles, POINT point);
bool ContainsInclusive(const RECT& rect, POINT point);
// The cursor shown over each handle (IDC_SIZENWSE ...).
LPCSTR HandleCursor(int handle);

// The rectangle of a resize through handle `handle` with the cursor at `cursor` after a press
// at `press`: only the handle's edges follow, and no side becomes shorter than 10 pixels.
RECT ResizedRect(const RECT& start, POINT press, POINT cursor, int handle);

// Where a selection dragged by (dx, dy) lands: its bounding box never starts left of or above
// the dialog (it is put at 1 instead), and each rectangle's top-left corner snaps down to the
// grid of the steps.
std::vector<RECT> MovedRects(const std::vector<RECT>& start, int dx, int dy, int stepX, int stepY);

// The eleven layout codes of the "Dialog Editor" toolbar, applied to the rectangles of a
// selection in selection order (the first is the reference) inside a dialog of the given size:
// 0 left, 1 right, 2 top, 3 bottom, 4 vertical centre, 5 horizontal centre, 6 same horizontal
// space, 7 same vertical space, 8 same width, 9 same height, 10 same size. Other codes and
// spacing with fewer than three rectangles change nothing.
void AlignRects(int code, std::vector<RECT>& rects, SIZE dialog);

// The bounding box of the rectangles; empty for none.
RECT BoundingBox(const std::vector<RECT>& rects);

// The size a DigitDisplay takes for a wanted width: whole digit cells, one to ten of them, of
// the built-in strip (13 x 17) or of a picture strip of twelve cells side by side. A picture
// too narrow to hold twelve cells has no usable digits: the built-in strip stands in for it.
SIZE DigitDisplaySize(int width, SIZE strip);
