/*
 * Draws one picture in a control and turns the mouse messages over it into reports to the parent.
 * ImageRect gives the place of the picture to both Paint and IsTransparentAt, so hit testing
 * follows what is drawn. Hover is tracked with the mouse capture: OnMouseMove takes it when the
 * mouse enters and gives it up when the mouse leaves, and losing it to another window also ends
 * the hover. A report can destroy the control, so after one that returns false no member may be
 * touched.
 */
#include "runtime/services/image_static.h"

#include <algorithm>
#include <cstdint>

#include "framework/gdi.h"

namespace {

// Offset of the picture along one axis; negative when a centred or far-aligned picture is larger
// than the area. Size 50 in area 101 gives 50 - 25 = 25 when centred and 51 at the far edge.
int Place(int area, int size, int align)
{
    if (align == 1) return area / 2 - size / 2;
    if (align == 2) return area - size;
    return 0;
}

// The range covers down, up and double-click of the left, right and middle buttons; the wheel lies
// just above it.
bool IsMouseButton(UINT message)
{
    return message >= WM_LBUTTONDOWN && message <= WM_MBUTTONDBLCLK;
}

}  // namespace

RECT PictureRect(SIZE client, SIZE picture, bool stretch, int horizontal, int vertical)
{
    if (stretch) return {0, 0, client.cx, client.cy};
    int x = Place(client.cx, picture.cx, horizontal);
    int y = Place(client.cy, picture.cy, vertical);
    // The right and bottom edges use the unclamped offset. Size 200 centred in area 100 gives x =
    // -50, so the rectangle runs from 0 to min(150, 100) = 100.
    return {std::max(x, 0), std::max(y, 0), std::min(x + picture.cx, client.cx),
            std::min(y + picture.cy, client.cy)};
}

RECT CImageStatic::ImageRect() const
{
    RECT client = ClientRect();
    return PictureRect({client.right, client.bottom}, m_image.GetSize(), m_stretch,
                       m_horizontalAlign, m_verticalAlign);
}

bool CImageStatic::IsTransparentAt(int x, int y) const
{
    if (!HasTransparency() || m_image.IsEmpty()) return false;
    RECT drawn = ImageRect();
    // Beyond this test the rectangle is at least one pixel wide and high, so the divisions below
    // can't be by zero.
    if (x < drawn.left || y < drawn.top || x >= drawn.right || y >= drawn.bottom) return false;
    SIZE size = m_image.GetSize();
    // The pixel the drawing put there: stretched pictures scale, placed ones start at the
    // destination's corner.
    int px = x - drawn.left, py = y - drawn.top;
    if (m_stretch) {
        // Widened to 64 bits so that the product can't overflow. With a picture 50 wide drawn 200
        // wide, client offset 120 maps to pixel 120 * 50 / 200 = 30.
        px = static_cast<int>(static_cast<int64_t>(px) * size.cx / (drawn.right - drawn.left));
        py = static_cast<int>(static_cast<int64_t>(py) * size.cy / (drawn.bottom - drawn.top));
    }
    if (px < 0 || py < 0 || px >= size.cx || py >= size.cy) return false;
    CBitmapDc picture = m_image.GetMemoryDC(nullptr);
    return picture && GetPixel(picture.Get(), px, py) == m_transparentColour;
}

void CImageStatic::Paint(HDC dc)
{
    RECT client = ClientRect();
    if (m_image.IsEmpty()) {
        FillSolidRect(dc, client, m_backColour);
        return;
    }
    RECT drawn = ImageRect();
    if (!HasTransparency()) {
        m_image.DrawRect(dc, drawn.left, drawn.top, drawn.right, drawn.bottom, m_stretch);
        if (m_stretch) return;
        // Four strips fill the rest without overlapping the picture, which avoids flicker: above
        // and below at full width, left and right only at the picture's height.
        FillSolidRect(dc, {0, 0, client.right, drawn.top}, m_backColour);
        FillSolidRect(dc, {0, drawn.bottom, client.right, client.bottom}, m_backColour);
        FillSolidRect(dc, {0, drawn.top, drawn.left, drawn.bottom}, m_backColour);
        FillSolidRect(dc, {drawn.right, drawn.top, client.right, drawn.bottom}, m_backColour);
        return;
    }
    // The mask depends on the colour, so it is rebuilt only when the colour has changed since the
    // last paint.
    if (m_image.GetTransparentColour() != m_transparentColour) {
        m_image.SetTransparentColour(m_transparentColour);
        m_image.CreateMask(dc);
    }
    m_image.DrawTransparentRect(dc, drawn.left, drawn.top, drawn.right, drawn.bottom, m_stretch);
}

bool CImageStatic::EndHover()
{
    if (!hovered_) return true;
    // Cleared before the report, so the WM_CAPTURECHANGED that ReleaseCapture sends finds no hover
    // and the leave is reported once.
    hovered_ = false;
    return ReportToParent(PictureMouseLeft);
}

void CImageStatic::OnMouseMove(POINT point)
{
    HWND window = GetHwnd();
    bool transparent = IsTransparentAt(point.x, point.y);
    bool captured = GetCapture() == window;
    if (transparent || captured) {
        POINT screen = point;
        ClientToScreen(window, &screen);
        // With the capture held, moves arrive from outside the window too, so the window under the
        // mouse has to be looked up.
        if (transparent || WindowFromPoint(screen) != window) {
            if (EndHover() && GetCapture() == window) ReleaseCapture();
            return;  // no longer over the picture: no move to report
        }
    } else {
        hovered_ = true;
        SetCapture(window);
        // Entering sends two reports, entered and then moved; the second is skipped when the first
        // closed the control.
        if (!ReportToParent(PictureMouseEntered)) return;
    }
    ReportToParent(PictureMouseMoved);
}

LRESULT CImageStatic::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // None of the mouse reaches the button: it never shows a pushed face or sends a click.
    if (message == WM_MOUSEMOVE) {
        // The casts keep the sign: under capture a point left of the window has a negative x, and
        // 0xFFFF must read as -1.
        OnMouseMove({static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
        return 0;
    }
    if (IsMouseButton(message)) {
        if (!IsTransparentAt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))))
            ReportToParent(static_cast<WORD>(message));
        return 0;
    }
    // Taken away by another window: the hover ends with it.
    if (message == WM_CAPTURECHANGED && reinterpret_cast<HWND>(lParam) != GetHwnd() && !EndHover())
        return 0;
    return CPaintedButton::WindowProc(message, wParam, lParam);
}
