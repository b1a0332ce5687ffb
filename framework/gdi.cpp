/*
 * Makes fonts from point sizes and fills rectangles through GDI.
 */
#include "framework/gdi.h"

CFontHandle CreatePointFontHandle(int tenthsOfPoint, const char* face, HDC dc)
{
    HDC screen = dc ? nullptr : GetDC(nullptr);
    LOGFONTA font{};
    // The size is in tenths of a point: 90 at 96 dpi gives -12, where negative means character
    // height, not cell height.
    font.lfHeight = -MulDiv(tenthsOfPoint, GetDeviceCaps(dc ? dc : screen, LOGPIXELSY), 720);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    if (face) lstrcpynA(font.lfFaceName, face, LF_FACESIZE);
    if (screen) ReleaseDC(nullptr, screen);
    return CFontHandle(CreateFontIndirectA(&font));
}

void FillSolidRect(HDC dc, const RECT& rect, COLORREF colour)
{
    COLORREF old = SetBkColor(dc, colour);
    // No text is drawn; ETO_OPAQUE alone paints the rectangle.
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    SetBkColor(dc, old);
}
