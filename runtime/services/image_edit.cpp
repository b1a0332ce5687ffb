// Pixel edits in place: swaps, turns, mirrors, gradients and colour masks. Whole-picture edits
// work on one 32-bit copy of the pixels instead of a GetPixel/SetPixel pair per pixel, which
// gives the same result at a small fraction of the cost.
#include "runtime/services/image_bitmap.h"

#include <algorithm>
#include <utility>

namespace {

constexpr DWORD kRgbMask = 0x00FFFFFF;

DWORD ToPixel(COLORREF colour)
{
    return (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
}

RECT WholeOr(const RECT* rect, SIZE size)
{
    return rect ? *rect : RECT{0, 0, size.cx, size.cy};
}

bool Inside(SIZE size, LONG x, LONG y)
{
    return x >= 0 && y >= 0 && x < size.cx && y < size.cy;
}

}  // namespace

bool CImageBitmap::SwapPixels(int x1, int y1, int x2, int y2, HDC dc)
{
    auto swap = [&](HDC target) {
        COLORREF first = GetPixel(target, x1, y1);
        COLORREF second = GetPixel(target, x2, y2);
        SetPixelV(target, x1, y1, second);
        SetPixelV(target, x2, y2, first);
    };
    if (dc) {
        swap(dc);
    } else if (CBitmapDc own = GetMemoryDC(nullptr)) {
        swap(own.Get());
    }
    return true;
}

bool CImageBitmap::Rotate(int mode)
{
    if (mode != 1) return QuarterTurn(mode == 2);
    // A half turn sends (x, y) to (w - 1 - x, h - 1 - y): the pixel sequence reversed. The mask
    // and the transparent colour stay as they were.
    std::vector<DWORD> pixels;
    SIZE size;
    if (!ReadPixels(&pixels, &size)) return false;
    std::reverse(pixels.begin(), pixels.end());
    return WritePixels(pixels, size);
}

bool CImageBitmap::QuarterTurn(bool anticlockwise)
{
    std::vector<DWORD> source;
    SIZE size;
    if (!ReadPixels(&source, &size)) return false;
    CBitmapHandle turned;
    {
        // Compatible with a context holding the old bitmap: the new one keeps its format.
        CBitmapDc old = GetMemoryDC(nullptr);
        if (old) turned.Reset(CreateCompatibleBitmap(old.Get(), size.cy, size.cx));
    }
    Replace(turned.Release());
    if (IsEmpty()) return false;

    const size_t w = static_cast<size_t>(size.cx), h = static_cast<size_t>(size.cy);
    std::vector<DWORD> target(source.size());
    for (size_t y = 0; y < h; ++y) {
        for (size_t x = 0; x < w; ++x) {
            // New picture is h wide: (x, y) goes to (y, w - 1 - x) or (h - 1 - y, x).
            size_t to = anticlockwise ? (w - 1 - x) * h + y : x * h + (h - 1 - y);
            target[to] = source[y * w + x];
        }
    }
    return WritePixels(target, {size.cy, size.cx});
}

bool CImageBitmap::FlipVertical(const RECT* rect)
{
    std::vector<DWORD> pixels;
    SIZE size;
    if (!ReadPixels(&pixels, &size)) return true;
    RECT r = WholeOr(rect, size);
    for (LONG j = 0; j < (r.bottom - r.top) / 2; ++j) {
        LONG upper = r.top + j, lower = r.bottom - 1 - j;
        for (LONG x = r.left; x < r.right; ++x) {
            // Pairs that reach outside the picture stay as they are.
            if (!Inside(size, x, upper) || !Inside(size, x, lower)) continue;
            std::swap(pixels[upper * size.cx + x], pixels[lower * size.cx + x]);
        }
    }
    WritePixels(pixels, size);
    return true;
}

bool CImageBitmap::FlipHorizontal(const RECT* rect)
{
    std::vector<DWORD> pixels;
    SIZE size;
    if (!ReadPixels(&pixels, &size)) return true;
    RECT r = WholeOr(rect, size);
    for (LONG i = 0; i < (r.right - r.left) / 2; ++i) {
        LONG leftX = r.left + i, rightX = r.right - 1 - i;
        for (LONG y = r.top; y < r.bottom; ++y) {
            if (!Inside(size, leftX, y) || !Inside(size, rightX, y)) continue;
            std::swap(pixels[y * size.cx + leftX], pixels[y * size.cx + rightX]);
        }
    }
    WritePixels(pixels, size);
    return true;
}

bool CImageBitmap::FillGradient(int channel, int mode, const RECT* rect)
{
    CBitmapDc target = GetMemoryDC(nullptr);
    if (!target) return false;
    RECT r = WholeOr(rect, GetSize());
    const LONG height = r.bottom - r.top, width = r.right - r.left;
    const bool rows = mode == 0 || mode == 2;
    const bool rising = mode == 0 || mode == 1;
    if (mode < 0 || mode > 3) return true;
    const LONG count = rows ? height : width;
    for (LONG i = 0; i < count; ++i) {
        int step = static_cast<int>(i * 250 / count);
        int value = rising ? step + 5 : 255 - step;
        COLORREF colour = channel == 0   ? RGB(value, 0, 0)
                          : channel == 1 ? RGB(0, value, 0)
                                         : RGB(0, 0, value);
        RECT line = rows ? RECT{r.left, r.top + i, r.right, r.top + i + 1}
                         : RECT{r.left + i, r.top, r.left + i + 1, r.bottom};
        SetBkColor(target.Get(), colour);
        ExtTextOutA(target.Get(), 0, 0, ETO_OPAQUE, &line, nullptr, 0, nullptr);
    }
    return true;
}

bool CImageBitmap::MakeMaskOfColour(COLORREF colour)
{
    std::vector<DWORD> pixels;
    SIZE size;
    if (!ReadPixels(&pixels, &size)) return false;
    const DWORD key = ToPixel(colour);
    for (DWORD& p : pixels) p = (p & kRgbMask) == key ? 0xFFFFFF : 0;
    return WritePixels(pixels, size);
}
