// The installer's picture on the left of its panel: a BMP file of the payload held as a packed
// device-independent bitmap, with a palette when it has one of at most 256 colours.
#pragma once
#include <windows.h>

#include <vector>

#include "framework/gdi.h"

class CSetupPicture {
public:
    // LoadPackedDib: false, and no picture, unless the bytes form a whole BMP file of 1 to 32
    // bits per pixel, uncompressed or with bit masks, whose pixels all lie inside it.
    bool Load(const std::vector<unsigned char>& bmpFile);
    bool IsEmpty() const { return dib_.empty(); }
    // PaintSetupImage: 140 x 300 pixels of it at (5, 15).
    void Paint(HDC dc) const;

private:
    std::vector<unsigned char> dib_;   // header, colours and pixels, without the file header
    size_t bitsOffset_ = 0;
    CGdiHandle<HPALETTE> palette_;
};
