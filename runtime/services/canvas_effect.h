// Four pixel effects (blur, oil paint, diffuse, wave) on a rectangle of a drawing surface: the
// memory device context that holds a Canvas target's bitmap. The result is built beside the
// surface and copied over the rectangle at the end; Escape held down at the start of a column
// stops the effect and leaves the surface as it was. A progress bar, when given, runs from 0
// to 1000 as the columns go by.
#pragma once
#include <windows.h>

#include <cstdint>
#include <vector>

class CCanvasEffect {
public:
    // Without a rectangle the effect covers nothing; progress may be null.
    CCanvasEffect(HDC dc, const RECT* rect, HWND progress);

    void Blur();
    void OilPaint(int radius);
    void Diffuse(int amount);  // amount 0-30 (clamped)
    void Wave(int amount);     // amount 0-50 (clamped)

private:
    // The pixels the effect may read: the rectangle and a margin around it, as far as the
    // surface reaches, one 0x00RRGGBB word per pixel. Points beyond the surface read as what
    // the surface reports there.
    struct Source {
        RECT area{};
        std::vector<DWORD> pixels;
        DWORD At(LONG x, LONG y) const;
    };
    // The rectangle's new pixels, in the same form, started as a copy of the old ones.
    struct Result {
        RECT area{};
        std::vector<DWORD> pixels;
        DWORD& At(LONG x, LONG y)
        {
            return pixels[static_cast<size_t>((y - area.top) * (area.right - area.left) + (x - area.left))];
        }
    };

    // The common frame: cuts the rectangle to the surface, reads the source (margin pixels
    // around the rectangle), calls column for each column but the inset ones on either side,
    // left to right, and copies the result back. False when nothing was written (no surface,
    // cancelled, no memory).
    template <typename Column>
    bool Run(LONG margin, LONG inset, Column column);
    bool Cancelled() const;
    void SetProgress(int position) const;
    int ShareOf(LONG x) const;  // (x - left) * 1000 / width

    DWORD MostFrequentColour(const Source& source, LONG x, LONG y, int radius);

    HDC dc_;
    RECT rect_;
    HWND progress_;
    Source source_;
    Result result_;
    // Counting colours for the oil paint: a small open-addressed table reused from pixel to
    // pixel, its entries told apart by the pixel they were made for.
    struct Count {
        uint32_t stamp = 0;
        DWORD colour = 0;
        int count = 0;
        int first = 0;
    };
    std::vector<Count> counts_;
    uint32_t stamp_ = 0;
};
