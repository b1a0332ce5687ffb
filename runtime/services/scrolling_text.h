// The control of ScrollingText objects: its window text drawn over a colour or a picture and
// moved smoothly across the control, re-entering from the opposite edge. The movement is
// measured in elapsed milliseconds, so its speed does not depend on how late the timer fires.
#pragma once
#include <windows.h>

#include "runtime/services/image_bitmap.h"
#include "runtime/services/painted_control.h"

constexpr UINT_PTR SCROLL_TIMER_ID = 666;
constexpr UINT ScrollTimerPeriod = 20;

class CScrollingText : public CPaintedStatic {
public:
    CScrollingText();
    // Pixels per millisecond, positive to the right or down. The text starts just outside the
    // edge it enters from; both 0 stops it at (0, 0).
    void SetSpeed(double speedX, double speedY);
    // The window text's size as it is drawn (see DrawFormat).
    SIZE GetTextSize() const;
    // Repaints the control now; in transparent mode the dialog paints the background under
    // it first.
    void Refresh() const;

    // Set directly by the factory and the actions.
    COLORREF m_backColour;
    COLORREF m_textColour;
    UINT m_format = 0;            // DrawText flags
    bool m_transparent = false;   // only the text's pixels cover what lies behind
    bool m_stretch = false;       // the picture stretched instead of tiled
    bool m_showPicture = false;
    CImageBitmap m_picture;
    double m_x = 0, m_y = 0;      // the text's top-left corner in client pixels

protected:
    void Paint(HDC dc) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // A text centred vertically or put at the bottom is a single line.
    UINT DrawFormat() const;
    void DrawBackground(HDC dc, SIZE size) const;
    void Step();

    double speedX_ = 0, speedY_ = 0;
    DWORD lastTick_ = 0;
};
