// The picture control of Picture objects and of the toolbar's separators: one image, placed by
// its alignments or stretched, optionally with a transparent colour. It reports mouse buttons,
// moves and hover to its parent as WM_COMMAND codes, and ignores the mouse over transparent
// pixels, so a shaped picture reacts only where it shows something.
#pragma once
#include <windows.h>

#include "runtime/services/image_bitmap.h"
#include "runtime/services/painted_control.h"

// Codes of the picture's WM_COMMAND reports; the mouse buttons report their own message
// numbers (WM_LBUTTONDOWN to WM_MBUTTONDBLCLK).
constexpr WORD PictureMouseEntered = 7;
constexpr WORD PictureMouseLeft = 8;
constexpr WORD PictureMouseMoved = WM_MOUSEMOVE;

// Where a picture of this size lands in a client area: all of it when stretched, otherwise
// placed by the alignments (0 left or top, 1 centre, 2 right or bottom) and cut at the edges.
// A picture larger than the area starts at its top-left corner.
RECT PictureRect(SIZE client, SIZE picture, bool stretch, int horizontal, int vertical);

class CImageStatic : public CPaintedButton {
public:
    // True when a transparent colour is set and the picture's pixel drawn at this client point
    // has it. Points where no picture pixel lands are not transparent.
    bool IsTransparentAt(int x, int y) const;

    // Set directly by the factory and the actions; read at every paint and mouse message.
    CImageBitmap m_image;                    // empty when none is loaded
    bool m_stretch = false;
    COLORREF m_transparentColour = CLR_INVALID;  // none, as is any value that is no colour
    COLORREF m_backColour = RGB(255, 255, 255);
    int m_verticalAlign = 0;                 // 0 top, 1 centre, 2 bottom
    int m_horizontalAlign = 0;               // 0 left, 1 centre, 2 right

protected:
    void Paint(HDC dc) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool HasTransparency() const { return (m_transparentColour & 0xFF000000) == 0; }
    RECT ImageRect() const;
    void OnMouseMove(POINT point);
    // False when the event of the report closed the dialog and this control.
    bool EndHover();

    bool hovered_ = false;
};
