// The pixels of a PNG file, for tests that look at what a program drew, saved or printed.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "framework/gdi.h"
#include "runtime/services/image_bitmap.h"

namespace e2e {

// The pixels as our own reader decodes them; no pixels when the file does not decode.
class PngPixels {
public:
    explicit PngPixels(const std::string& path)
    {
        CImageBitmap picture;
        if (!picture.LoadPngFromFile(path)) return;
        size_ = picture.GetSize();
        CBitmapDc dc = picture.GetMemoryDC(nullptr);
        pixels_.resize(static_cast<size_t>(size_.cx) * size_.cy);
        for (int y = 0; y < size_.cy; ++y)
            for (int x = 0; x < size_.cx; ++x) pixels_[static_cast<size_t>(y) * size_.cx + x] = GetPixel(dc.Get(), x, y);
    }
    SIZE Size() const { return size_; }
    COLORREF At(int x, int y) const { return pixels_[static_cast<size_t>(y) * size_.cx + x]; }

private:
    SIZE size_{0, 0};
    std::vector<COLORREF> pixels_;
};

}  // namespace e2e
