// The window region of a picture: every pixel not of the transparent colour, as one rectangle
// per run of such pixels in a row.
#include "runtime/services/image_bitmap.h"

#include <algorithm>
#include <cstring>

namespace {

// 16-bit pictures hold their colours with 5, 6 and 5 bits: compared at that precision, the key
// still finds the pixels it was painted with.
DWORD To565(DWORD rgb)
{
    DWORD r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3);
}

HRGN RegionOf(const std::vector<RECT>& rects)
{
    std::vector<unsigned char> block(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
    RGNDATAHEADER header{};
    header.dwSize = sizeof(RGNDATAHEADER);
    header.iType = RDH_RECTANGLES;
    header.nCount = static_cast<DWORD>(rects.size());
    header.rcBound = {0, 0, 0, 0};
    for (const RECT& r : rects) {
        if (IsRectEmpty(&header.rcBound)) {
            header.rcBound = r;
        } else {
            header.rcBound.left = std::min(header.rcBound.left, r.left);
            header.rcBound.right = std::max(header.rcBound.right, r.right);
            header.rcBound.bottom = std::max(header.rcBound.bottom, r.bottom);
        }
    }
    std::memcpy(block.data(), &header, sizeof header);
    if (!rects.empty())
        std::memcpy(block.data() + sizeof header, rects.data(), rects.size() * sizeof(RECT));
    return ExtCreateRegion(nullptr, static_cast<DWORD>(block.size()),
                           reinterpret_cast<const RGNDATA*>(block.data()));
}

}  // namespace

HRGN CImageBitmap::CreateRegion(COLORREF transparentColour) const
{
    BITMAP format;
    if (IsEmpty() || !GetObject(bitmap_.Get(), sizeof format, &format)) return nullptr;
    std::vector<DWORD> pixels;
    SIZE size;
    if (!ReadPixels(&pixels, &size)) return nullptr;

    const DWORD key = (GetRValue(transparentColour) << 16) | (GetGValue(transparentColour) << 8) |
                      GetBValue(transparentColour);
    const int depth = format.bmBitsPixel;
    const bool known = depth == 8 || depth == 16 || depth == 24 || depth == 32;
    auto transparent = [&](DWORD pixel) {
        pixel &= 0x00FFFFFF;
        if (!known) return true;  // other depths are not told apart: no pixel is kept
        return depth == 16 ? To565(pixel) == To565(key) : pixel == key;
    };

    std::vector<RECT> rects;
    rects.reserve(static_cast<size_t>(size.cy));
    for (LONG y = 0; y < size.cy; ++y) {
        const DWORD* row = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(size.cx);
        LONG x = 0;
        while (x < size.cx) {
            while (x < size.cx && transparent(row[x])) ++x;
            if (x == size.cx) break;
            LONG start = x;
            while (x < size.cx && !transparent(row[x])) ++x;
            rects.push_back({start, y, x, y + 1});
        }
    }
    return RegionOf(rects);
}
