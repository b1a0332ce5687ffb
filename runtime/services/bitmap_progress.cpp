/*
 * Paints the filled part of a progress bar with repeated copies of a picture, while the standard
 * control keeps range and position. Without a picture, messages go straight to the base class. To
 * change the picture, a caller empties the member through DetachBitmap, fills it and calls
 * UpdateBitmapSize, which stores the tile size that Paint steps by.
 */
#include "runtime/services/bitmap_progress.h"

#include <commctrl.h>

#include <algorithm>

#include "framework/gdi.h"

RECT ProgressFillRect(const RECT& client, int lower, int upper, int position, bool vertical)
{
    if (upper == lower) return {0, 0, 0, 0};
    // In double, as an integer division would give 0 below the upper end. Range 0 to 200 at
    // position 50 gives 0.25, so a vertical bar 100 high starts its fill at 75.
    double fraction = static_cast<double>(position - lower) / (upper - lower);
    if (vertical) {
        int top = static_cast<int>(client.bottom - fraction * (client.bottom - client.top));
        return {client.left, top, client.right, client.bottom};
    }
    return {client.left, client.top, static_cast<int>((client.right - client.left) * fraction),
            client.bottom};
}

bool CBitmapProgress::UpdateBitmapSize()
{
    SIZE size = tile_.GetSize();
    tileWidth_ = size.cx;
    tileHeight_ = size.cy;
    if (GetHwnd()) RedrawWindow(GetHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return true;
}

CImageBitmap& CBitmapProgress::DetachBitmap()
{
    tile_.Reset();
    return tile_;
}

void CBitmapProgress::Paint(HDC dc)
{
    RECT client = ClientRect();
    // Background and tiles are combined off screen and copied at once, so no half-painted state
    // shows.
    COffscreenDc memory(dc, client.right, client.bottom);
    if (!memory) return;
    FillSolidRect(memory.Get(), client, m_backColour);
    PBRANGE range{};
    SendMessageA(GetHwnd(), PBM_GETRANGE, 0, reinterpret_cast<LPARAM>(&range));
    auto position = static_cast<int>(SendMessageA(GetHwnd(), PBM_GETPOS, 0, 0));
    bool vertical = (GetWindowLongPtrA(GetHwnd(), GWL_STYLE) & PBS_VERTICAL) != 0;
    RECT fill = ProgressFillRect(client, range.iLow, range.iHigh, position, vertical);
    CBitmapDc tile = tile_.GetMemoryDC(dc);
    // A tile size of 0 would keep the loops below from ever advancing.
    if (tile && tileWidth_ > 0 && tileHeight_ > 0) {
        // Tiles from the fill's corner, each from the picture's origin, the last ones cut.
        for (int y = fill.top; y < fill.bottom; y += tileHeight_)
            for (int x = fill.left; x < fill.right; x += tileWidth_)
                BitBlt(memory.Get(), x, y, std::min(tileWidth_, static_cast<int>(fill.right) - x),
                       std::min(tileHeight_, static_cast<int>(fill.bottom) - y), tile.Get(), 0, 0,
                       SRCCOPY);
    }
    memory.CopyTo(dc);
}

LRESULT CBitmapProgress::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!HasBitmap()) return CProgressControl::WindowProc(message, wParam, lParam);
    switch (message) {
    case WM_PAINT: {
        CPaintDc paint(GetHwnd());
        if (paint.Get()) Paint(paint.Get());
        return 0;
    }
    case WM_PRINTCLIENT:
        Paint(reinterpret_cast<HDC>(wParam));
        return 0;
    // Nonzero claims the erasing is done; Paint covers the whole client area itself.
    case WM_ERASEBKGND:
        return 1;
    default:
        return CProgressControl::WindowProc(message, wParam, lParam);
    }
}
