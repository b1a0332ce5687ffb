// The control of ProgressBar objects: a progress bar that, once it holds a tile picture, paints
// its filled part tiled with it over a background colour. It stays a progress bar: range and
// position are its own messages, whatever it paints.
#pragma once
#include <windows.h>

#include "framework/controls.h"
#include "runtime/services/image_bitmap.h"

// The part of a bar of this client rectangle that position shows filled: from the left edge,
// or from the bottom for a vertical bar. Empty for an empty range.
RECT ProgressFillRect(const RECT& client, int lower, int upper, int position, bool vertical);

class CBitmapProgress : public CProgressControl {
public:
    CBitmapProgress() : m_backColour(GetSysColor(COLOR_WINDOW)) {}
    // Takes the tile size from the tile picture and redraws.
    bool UpdateBitmapSize();
    // Drops the tile picture and hands out the empty member, into which the caller copies the
    // new one before calling UpdateBitmapSize.
    CImageBitmap& DetachBitmap();
    bool HasBitmap() const { return !tile_.IsEmpty(); }

    COLORREF m_backColour;  // the unfilled part under a tile picture

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Paint(HDC dc);

    CImageBitmap tile_;
    int tileWidth_ = 0;
    int tileHeight_ = 0;
};
