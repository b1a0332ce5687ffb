// The control of DigitDisplay objects: an integer shown in 1 to 10 cells cut from one digit
// strip, a picture of 12 equal cells side by side (the digits 0 to 9, a blank, a minus sign).
#pragma once
#include <windows.h>

#include <string>

#include "runtime/services/image_bitmap.h"
#include "runtime/services/painted_control.h"

// The runtime's own strip, a bitmap resource: 156 x 17 pixels, cells of 13 x 17.
constexpr unsigned DefaultDigitStripId = 110;
constexpr int DefaultDigitWidth = 13;
constexpr int DefaultDigitHeight = 17;
constexpr int DigitStripCells = 12;
constexpr int MaxDigitCount = 10;

// The cells a value shows in count cells: the value right-aligned, cut to its low-order
// digits; 0-9 a digit, 10 blank, 11 the minus sign. Leading blanks become zeros when asked
// and the value is not negative.
std::string DigitCells(int value, int count, bool leadingZeros);

class CDigitDisplay : public CPaintedStatic {
public:
    // Replaces the strip by a bitmap resource of this module; false (the display then without
    // a strip) when it cannot be loaded. The digit count becomes digits within 1 to 10.
    bool LoadBitmapResource(unsigned resourceId, int digits);
    // Drops the strip and hands out the empty member, into which the caller copies the new one
    // before calling UpdateCellSize.
    CImageBitmap& DetachBitmap();
    // Takes the cell size from the strip and redraws. A strip too narrow for 12 cells is no
    // strip: it is dropped, and false comes back.
    bool UpdateCellSize();
    void SetDigitCount(int count);  // 1 to 10; no redraw
    void SetValue(int value, bool redraw);
    void SetLeadingZeros(bool on, bool redraw);

    int GetValue() const { return value_; }
    int GetDigitCount() const { return digitCount_; }
    bool GetLeadingZeros() const { return leadingZeros_; }
    bool HasStrip() const { return !strip_.IsEmpty(); }
    int CellWidth() const { return cellWidth_; }
    int CellHeight() const { return cellHeight_; }

    COLORREF m_transparentColour = CLR_INVALID;  // none (as is any value that is no colour)

protected:
    void Paint(HDC dc) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void DrawCell(HDC dc, HDC strip, int cell, int x);

    CImageBitmap strip_;
    int cellWidth_ = 0;
    int cellHeight_ = 0;
    int digitCount_ = 2;
    int value_ = 0;
    bool leadingZeros_ = false;
};
