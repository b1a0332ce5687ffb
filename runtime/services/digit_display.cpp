/*
 * Shows an integer as a row of equal cells cut from one strip bitmap. DigitCells turns the value
 * into cell numbers, Paint walks through them and DrawCell copies each from the strip. The cell
 * size comes from the strip through UpdateCellSize, which has to run after a new strip is put in;
 * without a strip nothing is painted. A resize sets the digit count from the cell width.
 */
#include "runtime/services/digit_display.h"

#include <algorithm>
#include <cstdio>

#include "framework/window.h"

namespace {

constexpr char BlankCell = 10;
constexpr char MinusCell = 11;

int ClampedCount(int count)
{
    return std::clamp(count, 1, MaxDigitCount);
}

}  // namespace

std::string DigitCells(int value, int count, bool leadingZeros)
{
    char text[32];
    std::snprintf(text, sizeof text, "%*d", count, value);
    std::string shown = text;
    // Cuts from the left: 12345 in 3 cells shows 345, and -12 in 2 cells shows 12, its minus sign
    // lost.
    if (static_cast<int>(shown.size()) > count) shown.erase(0, shown.size() - count);
    for (char& c : shown) {
        // The characters become cell numbers; digit 0 is a zero byte, so the result must be read
        // by its size.
        if (c >= '0' && c <= '9') c = static_cast<char>(c - '0');
        else if (c == '-') c = MinusCell;
        else c = leadingZeros && value >= 0 ? 0 : BlankCell;
    }
    return shown;
}

bool CDigitDisplay::LoadBitmapResource(unsigned resourceId, int digits)
{
    strip_.Reset();
    HBITMAP loaded = LoadBitmapA(ModuleInstance(), MAKEINTRESOURCEA(resourceId));
    if (!loaded) return false;
    bool copied = strip_.CopyFrom(loaded);
    DeleteObject(loaded);
    if (!copied) return false;
    SetDigitCount(digits);
    return UpdateCellSize();
}

CImageBitmap& CDigitDisplay::DetachBitmap()
{
    strip_.Reset();
    cellWidth_ = cellHeight_ = 0;
    return strip_;
}

bool CDigitDisplay::UpdateCellSize()
{
    SIZE size = strip_.GetSize();
    if (size.cx < DigitStripCells) DetachBitmap();  // not even one pixel a cell
    cellWidth_ = HasStrip() ? size.cx / DigitStripCells : 0;
    cellHeight_ = HasStrip() ? size.cy : 0;
    Redraw();
    return HasStrip();
}

void CDigitDisplay::SetDigitCount(int count)
{
    digitCount_ = ClampedCount(count);
}

void CDigitDisplay::SetValue(int value, bool redraw)
{
    value_ = value;
    if (redraw) Redraw();
}

void CDigitDisplay::SetLeadingZeros(bool on, bool redraw)
{
    leadingZeros_ = on;
    if (redraw) Redraw();
}

void CDigitDisplay::DrawCell(HDC dc, HDC strip, int cell, int x)
{
    int from = cell * cellWidth_;
    if (m_transparentColour & 0xFF000000) {  // no transparent colour: whole cells
        BitBlt(dc, x, 0, cellWidth_, cellHeight_, strip, from, 0, SRCCOPY);
        return;
    }
    CImageBitmap one;
    if (!one.CreateCompatible(dc, cellWidth_, cellHeight_)) return;
    one.SetTransparentColour(m_transparentColour);
    {
        // The block ends the use of this DC before the bitmap is drawn, as a bitmap can be
        // selected into only one DC at a time.
        CBitmapDc target = one.GetMemoryDC(dc);
        if (!target) return;
        BitBlt(target.Get(), 0, 0, cellWidth_, cellHeight_, strip, from, 0, SRCCOPY);
    }
    one.DrawTransparent(dc, x, 0, -1, -1, false);
}

void CDigitDisplay::Paint(HDC dc)
{
    if (!HasStrip() || cellWidth_ <= 0) return;
    CBitmapDc strip = strip_.GetMemoryDC(dc);
    if (!strip) return;
    std::string cells = DigitCells(value_, digitCount_, leadingZeros_);
    for (size_t p = 0; p < cells.size(); ++p)
        DrawCell(dc, strip.Get(), cells[p], static_cast<int>(p) * cellWidth_);
}

LRESULT CDigitDisplay::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // With 13-pixel cells a width of 40 gives 3 digits; a width below one cell gives 0, raised to
    // 1.
    if (message == WM_SIZE && HasStrip() && cellWidth_ > 0)
        SetDigitCount(static_cast<short>(LOWORD(lParam)) / cellWidth_);
    return CPaintedStatic::WindowProc(message, wParam, lParam);
}
