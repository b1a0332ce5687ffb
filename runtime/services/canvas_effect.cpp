// Every effect reads the surface once into a 32-bit copy and writes its result once, instead of a
// GetPixel and a SetPixelV call per pixel: the same pixels at a small fraction of the cost.
#include "runtime/services/canvas_effect.h"

#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

#include "framework/gdi.h"
#include "runtime/services/image_bitmap.h"

namespace {

constexpr int ProgressRange = 1000;
constexpr double FullTurn = 6.283186;
constexpr LONG DiffuseMargin = 16;  // the farthest a diffused pixel comes from: (30 + 2) / 2
constexpr LONG WaveMargin = 5;
// What a point beyond the surface reads as: GetPixel answers CLR_INVALID there, and a pixel set
// to that colour comes out black.
constexpr DWORD BeyondSurface = 0;

LONG Width(const RECT& r)
{
    return r.right - r.left;
}

LONG Height(const RECT& r)
{
    return r.bottom - r.top;
}

bool Inside(const RECT& r, LONG x, LONG y)
{
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// The extent of the bitmap selected in dc; empty when there is none.
RECT SurfaceOf(HDC dc)
{
    BITMAP info;
    HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
    if (!bitmap || GetObject(bitmap, sizeof info, &info) != sizeof info) return {};
    return {0, 0, info.bmWidth, info.bmHeight};
}

// A 32-bit top-down DIB section selected into a memory context: the pixels of a surface
// rectangle move in and out of it with one BitBlt each.
class DibScratch {
public:
    DibScratch(HDC compatibleWith, LONG width, LONG height) : dc_(compatibleWith)
    {
        BITMAPINFO info = TopDown32Info({width, height});
        void* bits = nullptr;
        section_.Reset(CreateDIBSection(compatibleWith, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        if (section_ && dc_.Get()) old_ = SelectObject(dc_.Get(), section_.Get());
        if (old_) bits_ = static_cast<DWORD*>(bits);
        count_ = bits_ ? static_cast<size_t>(width) * static_cast<size_t>(height) : 0;
    }
    ~DibScratch()
    {
        if (old_) SelectObject(dc_.Get(), old_);
    }
    DibScratch(const DibScratch&) = delete;
    DibScratch& operator=(const DibScratch&) = delete;

    explicit operator bool() const { return bits_ != nullptr; }
    HDC Dc() const { return dc_.Get(); }
    DWORD* Bits() const { return bits_; }
    size_t Count() const { return count_; }

private:
    CMemoryDc dc_;
    CBitmapHandle section_;
    HGDIOBJ old_ = nullptr;
    DWORD* bits_ = nullptr;
    size_t count_ = 0;
};

bool CopyIn(HDC surface, const RECT& area, std::vector<DWORD>* pixels)
{
    DibScratch scratch(surface, Width(area), Height(area));
    if (!scratch) return false;
    GdiFlush();
    if (!BitBlt(scratch.Dc(), 0, 0, Width(area), Height(area), surface, area.left, area.top, SRCCOPY))
        return false;
    GdiFlush();
    try {
        pixels->assign(scratch.Bits(), scratch.Bits() + scratch.Count());
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (DWORD& p : *pixels) p &= 0x00FFFFFF;
    return true;
}

bool CopyOut(HDC surface, const RECT& area, const std::vector<DWORD>& pixels)
{
    DibScratch scratch(surface, Width(area), Height(area));
    if (!scratch || scratch.Count() != pixels.size()) return false;
    GdiFlush();
    std::copy(pixels.begin(), pixels.end(), scratch.Bits());
    return BitBlt(surface, area.left, area.top, Width(area), Height(area), scratch.Dc(), 0, 0,
                  SRCCOPY) != FALSE;
}

unsigned Channel(DWORD pixel, int shift)
{
    return (pixel >> shift) & 0xFF;
}

}  // namespace

CCanvasEffect::CCanvasEffect(HDC dc, const RECT* rect, HWND progress)
    : dc_(dc), rect_(rect ? *rect : RECT{0, 0, 0, 0}), progress_(progress)
{
}

DWORD CCanvasEffect::Source::At(LONG x, LONG y) const
{
    if (!Inside(area, x, y)) return BeyondSurface;
    return pixels[static_cast<size_t>((y - area.top) * Width(area) + (x - area.left))];
}

bool CCanvasEffect::Cancelled() const
{
    return (GetAsyncKeyState(VK_ESCAPE) & 0x8000) != 0;
}

void CCanvasEffect::SetProgress(int position) const
{
    if (progress_) SendMessageA(progress_, PBM_SETPOS, static_cast<WPARAM>(position), 0);
}

int CCanvasEffect::ShareOf(LONG x) const
{
    return static_cast<int>((static_cast<long long>(x) - rect_.left) * ProgressRange / Width(rect_));
}

template <typename Column>
bool CCanvasEffect::Run(LONG margin, LONG inset, Column column)
{
    if (!dc_) return false;
    if (progress_) {
        SendMessageA(progress_, PBM_SETRANGE32, 0, ProgressRange);
        SendMessageA(progress_, PBM_SETPOS, 0, 0);
    }
    // Only what the surface holds can change: the rectangle is cut to it, which also keeps a
    // huge rectangle from asking for memory and time that show nothing.
    RECT surface = SurfaceOf(dc_);
    if (!IntersectRect(&rect_, &rect_, &surface)) return false;

    RECT around = rect_;
    InflateRect(&around, margin, margin);
    IntersectRect(&source_.area, &around, &surface);
    result_.area = rect_;
    if (!CopyIn(dc_, source_.area, &source_.pixels) || !CopyIn(dc_, result_.area, &result_.pixels))
        return false;

    for (LONG x = rect_.left + inset; x < rect_.right - inset; ++x) {
        if (Cancelled()) return false;  // nothing written yet: the surface stays as it was
        column(x);
    }
    return CopyOut(dc_, result_.area, result_.pixels);
}

void CCanvasEffect::Blur()
{
    // The outermost rows and columns keep their colours: every new pixel needs all four
    // neighbours inside the rectangle.
    Run(0, 1, [this](LONG x) {
        // The share of the rectangle's right edge, not of its width (nothing at an edge of 0).
        const long long share = rect_.right ? static_cast<long long>(x) * ProgressRange / rect_.right : 0;
        SetProgress(static_cast<int>(share));
        for (LONG y = rect_.top + 1; y <= rect_.bottom - 2; ++y) {
            const DWORD n[4] = {source_.At(x, y - 1), source_.At(x, y + 1), source_.At(x - 1, y),
                                source_.At(x + 1, y)};
            DWORD mixed = 0;
            for (int shift : {0, 8, 16}) {
                unsigned sum = Channel(n[0], shift) + Channel(n[1], shift) + Channel(n[2], shift) +
                               Channel(n[3], shift);
                mixed |= static_cast<DWORD>(sum / 4) << shift;
            }
            result_.At(x, y) = mixed;
        }
    });
}

void CCanvasEffect::OilPaint(int radius)
{
    Run(0, 0, [this, radius](LONG x) {
        SetProgress(ShareOf(x));
        for (LONG y = rect_.top; y < rect_.bottom; ++y)
            result_.At(x, y) = MostFrequentColour(source_, x, y, radius);
    });
}

DWORD CCanvasEffect::MostFrequentColour(const Source& source, LONG x, LONG y, int radius)
{
    const LONG left = std::max<LONG>(x - radius, rect_.left), right = std::min<LONG>(x + radius, rect_.right);
    const LONG top = std::max<LONG>(y - radius, rect_.top), bottom = std::min<LONG>(y + radius, rect_.bottom);
    if (left >= right || top >= bottom) return source.At(x, y);  // no neighbourhood: the pixel's own

    const size_t pixels = static_cast<size_t>(right - left) * static_cast<size_t>(bottom - top);
    size_t size = 16;
    while (size < 2 * pixels) size *= 2;
    if (counts_.size() < size) counts_.assign(size, Count{});
    const size_t mask = size - 1;
    if (++stamp_ == 0) {  // the stamps wrapped: old entries could pass for new ones
        std::fill(counts_.begin(), counts_.end(), Count{});
        stamp_ = 1;
    }

    // The colour counted most often wins; of equal counts the one met first. The winner is kept
    // as the counting goes, which gives the same answer as a look over the finished counts.
    DWORD best = 0;
    int bestCount = 0, bestFirst = 0, seen = 0;
    for (LONG i = left; i < right; ++i) {
        for (LONG j = top; j < bottom; ++j) {
            const DWORD colour = source.At(i, j);
            size_t slot = (colour * 2654435761u) & mask;
            while (counts_[slot].stamp == stamp_ && counts_[slot].colour != colour) slot = (slot + 1) & mask;
            Count& entry = counts_[slot];
            if (entry.stamp != stamp_) entry = {stamp_, colour, 0, seen++};
            ++entry.count;
            if (entry.count > bestCount || (entry.count == bestCount && entry.first < bestFirst)) {
                best = colour;
                bestCount = entry.count;
                bestFirst = entry.first;
            }
        }
    }
    return best;
}

void CCanvasEffect::Diffuse(int amount)
{
    const int spread = std::clamp(amount, 0, 30) + 2, half = spread / 2;
    Run(DiffuseMargin, 0, [this, spread, half](LONG x) {
        SetProgress(ShareOf(x));
        for (LONG y = rect_.top; y < rect_.bottom; ++y) {
            const LONG dx = spread * std::rand() / 32767 - half;
            const LONG dy = spread * std::rand() / 32767 - half;
            result_.At(x, y) = source_.At(x + dx, y + dy);
        }
    });
}

void CCanvasEffect::Wave(int amount)
{
    const double step = (std::clamp(amount, 0, 50) + 10) / 10;
    double angle = 0.0;
    Run(WaveMargin, 0, [this, step, &angle](LONG x) {
        SetProgress(ShareOf(x));
        for (LONG y = rect_.top; y < rect_.bottom; ++y) {
            const auto dx = static_cast<LONG>(5 * std::cos(angle));
            const auto dy = static_cast<LONG>(5 * std::sin(angle));
            result_.At(x, y) = source_.At(x + dx, y + dy);
            angle += step;
            if (angle >= FullTurn) angle -= FullTurn;
        }
    });
}
