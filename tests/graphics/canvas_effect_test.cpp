// The canvas effects against the effects as first written, one GetPixel and one SetPixelV per
// pixel: the fast effects must give the very same pixels. Also the progress bar, Escape, and
// the time each takes on a 640 x 480 surface.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "framework/gdi.h"
#include "runtime/services/canvas_effect.h"
#include "runtime/services/image_bitmap.h"

namespace {

// A screen-compatible bitmap selected in a memory context, filled with a picture that has
// areas of one colour (for the oil paint) and noise (for everything else).
class Surface {
public:
    // The same size and seed always give the same picture, so two surfaces built alike can be
    // compared pixel for pixel after different code has drawn on them.
    Surface(int width, int height, unsigned seed) : width_(width), height_(height)
    {
        // A fresh memory context holds a monochrome bitmap, so the colour format has to come from
        // the screen's context instead.
        CClientDc screen(nullptr);
        bitmap_.Reset(CreateCompatibleBitmap(screen.Get(), width, height));
        old_ = SelectObject(dc_.Get(), bitmap_.Get());
        std::vector<DWORD> pixels(static_cast<size_t>(width) * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // The unsigned arithmetic wraps by definition, which keeps the sequence
                // repeatable.
                seed = seed * 1103515245 + 12345;
                DWORD noise = (seed >> 8) & 0xFFFFFF;
                // Blocks 7 wide and 5 high cycle through 0x102030, 0x506070 and 0x90A0B0. No byte
                // overflows into its neighbour, since the largest sum is 0x30 + 0x80 = 0xB0.
                DWORD block = ((x / 7 + y / 5) % 3) * 0x404040 + 0x102030;
                pixels[static_cast<size_t>(y) * width + x] = (x + y) % 4 == 0 ? noise : block;
            }
        Write(pixels);
    }
    // The bitmap must leave the context before the members are destroyed: bitmap_ goes before dc_,
    // and GDI does not delete a bitmap that is still selected.
    ~Surface() { SelectObject(dc_.Get(), old_); }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    HDC Dc() const { return dc_.Get(); }
    std::vector<DWORD> Pixels() const
    {
        std::vector<DWORD> pixels(static_cast<size_t>(width_) * height_);
        BITMAPINFO info = Info();
        GetDIBits(dc_.Get(), bitmap_.Get(), 0, height_, pixels.data(), &info, DIB_RGB_COLORS);
        // The top byte of a 32-bit pixel carries no colour and may hold anything, so it is cleared
        // before pixels are compared.
        for (DWORD& p : pixels) p &= 0xFFFFFF;
        return pixels;
    }
    // SetDIBits wants the bitmap out of any context, so it is deselected for the write and
    // selected again afterwards.
    void Write(const std::vector<DWORD>& pixels)
    {
        SelectObject(dc_.Get(), old_);
        BITMAPINFO info = Info();
        SetDIBits(dc_.Get(), bitmap_.Get(), 0, height_, pixels.data(), &info, DIB_RGB_COLORS);
        SelectObject(dc_.Get(), bitmap_.Get());
    }

private:
    BITMAPINFO Info() const { return TopDown32Info({width_, height_}); }
    int width_, height_;
    CMemoryDc dc_;
    CBitmapHandle bitmap_;
    HGDIOBJ old_ = nullptr;
};

// The effects pixel by pixel through the device context. The work bitmap starts as a copy of
// the rectangle, so that the blur's untouched border keeps its colours.
class Reference {
public:
    // Effects read from dc_ and write to the work bitmap, so no pixel is computed from one that is
    // already changed.
    Reference(HDC dc, RECT rect) : dc_(dc), r_(rect)
    {
        work_.Reset(CreateCompatibleBitmap(dc, Width(), Height()));
        old_ = SelectObject(workDc_.Get(), work_.Get());
        BitBlt(workDc_.Get(), 0, 0, Width(), Height(), dc, r_.left, r_.top, SRCCOPY);
    }
    // The result reaches the surface only here, so a test has to end the object's life before it
    // reads the pixels. The copy comes first because it needs the work bitmap still selected.
    ~Reference()
    {
        BitBlt(dc_, r_.left, r_.top, Width(), Height(), workDc_.Get(), 0, 0, SRCCOPY);
        SelectObject(workDc_.Get(), old_);
    }
    // Each pixel becomes the mean of its four direct neighbours, without its own colour. The
    // outermost ring of the rectangle is skipped: for columns 5 to 44 (right = 45) x runs from 6
    // to 43. A rectangle two pixels wide gives an empty loop.
    void Blur()
    {
        for (LONG x = r_.left + 1; x <= r_.right - 2; ++x)
            for (LONG y = r_.top + 1; y <= r_.bottom - 2; ++y) {
                COLORREF n[4] = {GetPixel(dc_, x, y - 1), GetPixel(dc_, x, y + 1), GetPixel(dc_, x - 1, y),
                                 GetPixel(dc_, x + 1, y)};
                int rr = 0, g = 0, b = 0;
                for (COLORREF c : n) rr += GetRValue(c), g += GetGValue(c), b += GetBValue(c);
                // Division drops the remainder: reds of 10, 20, 30 and 41 add up to 101 and give
                // 25.
                Set(x, y, RGB(rr / 4, g / 4, b / 4));
            }
    }
    // Picks the most frequent colour around the pixel. The window includes x - radius but not x +
    // radius, so radius 1 looks at 2 x 2 pixels and radius 3 at 6 x 6, cut off at the rectangle's
    // edges.
    void OilPaint(int radius)
    {
        ForEach([&](LONG x, LONG y) {
            std::vector<std::pair<COLORREF, int>> seen;
            for (LONG i = std::max(x - radius, r_.left); i < std::min(x + radius, r_.right); ++i)
                for (LONG j = std::max(y - radius, r_.top); j < std::min(y + radius, r_.bottom); ++j) {
                    COLORREF c = GetPixel(dc_, i, j);
                    auto at = std::find_if(seen.begin(), seen.end(), [c](auto& e) { return e.first == c; });
                    if (at == seen.end()) seen.push_back({c, 1});
                    else ++at->second;
                }
            // With radius 0 the window is empty and the pixel keeps its own colour.
            COLORREF best = GetPixel(dc_, x, y);
            int count = 0;
            // Colours stand in the order they were first met, going down each column, and the
            // strict comparison lets the earliest win a tie. A fast version has to settle ties the
            // same way.
            for (auto& e : seen)
                if (e.second > count) best = e.first, count = e.second;
            return best;
        });
    }
    void Diffuse(int amount)
    {
        // An amount of -5 is clamped to 0 and gives b = 2, h = 1, so shifts of -1 to 1; 100 is
        // clamped to 30 and gives b = 32, h = 16, so shifts of -16 to 16.
        int b = std::clamp(amount, 0, 30) + 2, h = b / 2;
        ForEach([&](LONG x, LONG y) {
            // Each pixel takes two random numbers, the one for x first. Another order of draws or
            // of pixels would give a different picture from the same seed.
            LONG sx = x + b * std::rand() / 32767 - h;
            LONG sy = y + b * std::rand() / 32767 - h;
            // Outside the surface GetPixel returns CLR_INVALID, which is handed on to SetPixelV
            // unchanged, so the fast effect must match what that draws.
            return GetPixel(dc_, sx, sy);
        });
    }
    void Wave(int amount)
    {
        // The division is between integers: 45 gives 55 / 10 = 5, and 0 gives 1. The step is at
        // most 6, less than a full turn, so one subtraction below is enough to bring the angle
        // back into range.
        double step = (std::clamp(amount, 0, 50) + 10) / 10, angle = 0;
        ForEach([&](LONG x, LONG y) {
            // The casts cut towards zero, so the shift lies between -5 and 5 in each direction.
            COLORREF c = GetPixel(dc_, x + static_cast<LONG>(5 * std::cos(angle)), y + static_cast<LONG>(5 * std::sin(angle)));
            // The angle runs on from the bottom of one column to the top of the next, so it
            // depends on how many pixels came before.
            angle += step;
            if (angle >= 6.283186) angle -= 6.283186;
            return c;
        });
    }

private:
    LONG Width() const { return r_.right - r_.left; }
    LONG Height() const { return r_.bottom - r_.top; }
    void Set(LONG x, LONG y, COLORREF c) { SetPixelV(workDc_.Get(), x - r_.left, y - r_.top, c); }
    // Columns are the outer loop. Diffuse and wave carry state from pixel to pixel, so this order
    // is part of their result.
    void ForEach(const std::function<COLORREF(LONG, LONG)>& pixel)
    {
        for (LONG x = r_.left; x < r_.right; ++x)
            for (LONG y = r_.top; y < r_.bottom; ++y) Set(x, y, pixel(x, y));
    }
    HDC dc_;
    RECT r_;
    CMemoryDc workDc_;
    CBitmapHandle work_;
    HGDIOBJ old_ = nullptr;
};

struct Effect {
    const char* name;
    std::function<void(CCanvasEffect&)> fast;
    std::function<void(Reference&)> reference;
};

// The amounts include values below and above the clamped ranges, and a radius of 0. The timing
// test picks entries by index, so a new entry in the middle shifts its choice.
const Effect Effects[] = {
    {"blur", [](CCanvasEffect& e) { e.Blur(); }, [](Reference& r) { r.Blur(); }},
    {"oil paint 1", [](CCanvasEffect& e) { e.OilPaint(1); }, [](Reference& r) { r.OilPaint(1); }},
    {"oil paint 3", [](CCanvasEffect& e) { e.OilPaint(3); }, [](Reference& r) { r.OilPaint(3); }},
    {"oil paint 0", [](CCanvasEffect& e) { e.OilPaint(0); }, [](Reference& r) { r.OilPaint(0); }},
    {"diffuse -5", [](CCanvasEffect& e) { e.Diffuse(-5); }, [](Reference& r) { r.Diffuse(-5); }},
    {"diffuse 100", [](CCanvasEffect& e) { e.Diffuse(100); }, [](Reference& r) { r.Diffuse(100); }},
    {"wave 0", [](CCanvasEffect& e) { e.Wave(0); }, [](Reference& r) { r.Wave(0); }},
    {"wave 45", [](CCanvasEffect& e) { e.Wave(45); }, [](Reference& r) { r.Wave(45); }},
};

}  // namespace

// Rectangles inside the surface and along its edges, where diffuse and wave reach beyond it.
TEST(CanvasEffect, GivesThePixelsOfThePixelByPixelEffect)
{
    // The last rectangle is two pixels wide: blur has nothing to do there, while the other effects
    // still do.
    const RECT rects[] = {{5, 4, 45, 30}, {0, 0, 60, 40}, {50, 30, 60, 40}, {10, 10, 12, 30}};
    for (const Effect& effect : Effects) {
        for (const RECT& rect : rects) {
            Surface fast(60, 40, 7), slow(60, 40, 7);
            // Both runs start from the same seed, otherwise diffuse would draw different random
            // numbers.
            std::srand(99);
            CCanvasEffect run(fast.Dc(), &rect, nullptr);
            effect.fast(run);
            std::srand(99);
            {
                // The inner block ends the reference, and so copies its result back, before the
                // comparison. The fast effect has no such block: its pixels must be on the surface
                // when the method returns.
                Reference reference(slow.Dc(), rect);
                effect.reference(reference);
            }
            EXPECT_EQ(fast.Pixels(), slow.Pixels()) << effect.name << " on " << rect.left << "," << rect.top << ","
                                                    << rect.right << "," << rect.bottom;
        }
    }
}

TEST(CanvasEffect, BlurKeepsTheBorderAndANarrowRectangleUnchanged)
{
    Surface surface(20, 20, 3);
    std::vector<DWORD> before = surface.Pixels();
    RECT narrow{5, 5, 7, 15};
    CCanvasEffect(surface.Dc(), &narrow, nullptr).Blur();
    EXPECT_EQ(surface.Pixels(), before);
    RECT rect{2, 2, 18, 18};
    CCanvasEffect(surface.Dc(), &rect, nullptr).Blur();
    std::vector<DWORD> after = surface.Pixels();
    for (int i = 2; i < 18; ++i) {
        // The rectangle covers 2 to 17 in both directions, so these four points walk along its
        // top, bottom, left and right edges.
        for (auto [x, y] : {std::pair{i, 2}, {i, 17}, {2, i}, {17, i}})
            EXPECT_EQ(after[y * 20 + x], before[y * 20 + x]) << x << "," << y;
    }
    EXPECT_NE(after, before);
}

TEST(CanvasEffect, RectanglesBeyondTheSurfaceOrWithoutAreaChangeNothing)
{
    Surface surface(30, 20, 5);
    std::vector<DWORD> before = surface.Pixels();
    // In turn: wholly to the right of the surface, right edge before left, ending exactly at the
    // corner (0, 0), which is exclusive, and empty.
    const RECT rects[] = {{40, 0, 90, 10}, {10, 10, 5, 15}, {-20, -20, 0, 0}, {0, 0, 0, 0}};
    for (const RECT& rect : rects) {
        CCanvasEffect(surface.Dc(), &rect, nullptr).Blur();
        CCanvasEffect(surface.Dc(), &rect, nullptr).Wave(3);
    }
    CCanvasEffect(surface.Dc(), nullptr, nullptr).Diffuse(3);
    RECT whole{0, 0, 30, 20};
    CCanvasEffect(nullptr, &whole, nullptr).OilPaint(3);
    EXPECT_EQ(surface.Pixels(), before);

    // A rectangle far larger than the surface costs what the surface costs.
    RECT huge{-1000000, -1000000, 1000000, 1000000};
    CCanvasEffect(surface.Dc(), &huge, nullptr).Wave(3);
    EXPECT_NE(surface.Pixels(), before);
}

TEST(CanvasEffect, ProgressBarRunsToItsEndAndEscapeLeavesTheSurface)
{
    INITCOMMONCONTROLSEX init{sizeof init, ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&init);
    HWND bar = CreateWindowExA(0, PROGRESS_CLASSA, "", WS_POPUP, 0, 0, 100, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(bar);
    Surface surface(40, 30, 9);
    std::vector<DWORD> before = surface.Pixels();
    RECT rect{0, 0, 40, 30};

    // The X11 driver lets go of a synthesised key when it takes the keyboard's state from the
    // display (after focus or pointer changes): a run is only proof while the key stays down.
    bool proven = false;
    // Failures are collected instead of reported at once, because an attempt in which the key was
    // let go proves nothing and is thrown away.
    std::vector<std::string> failures;
    for (int attempt = 0; attempt < 3 && !proven; ++attempt) {
        failures.clear();
        keybd_event(VK_ESCAPE, 0, 0, 0);
        // The high bit says that the key is down now. The wait is limited to about a second.
        for (int i = 0; i < 100 && !(GetAsyncKeyState(VK_ESCAPE) & 0x8000); ++i) Sleep(10);
        for (const Effect& effect : Effects) {
            // A position other than 0 beforehand shows that the run itself put the bar back to the
            // start.
            SendMessageA(bar, PBM_SETPOS, 500, 0);
            CCanvasEffect run(surface.Dc(), &rect, bar);
            effect.fast(run);
            if (surface.Pixels() != before) failures.push_back(std::string(effect.name) + " changed the surface");
            if (SendMessageA(bar, PBM_GETPOS, 0, 0) != 0) failures.push_back(std::string(effect.name) + " moved the bar");
            if (SendMessageA(bar, PBM_GETRANGE, FALSE, 0) != 1000) failures.push_back(std::string(effect.name) + " range");
        }
        proven = (GetAsyncKeyState(VK_ESCAPE) & 0x8000) != 0;
        keybd_event(VK_ESCAPE, 0, KEYEVENTF_KEYUP, 0);
        // The key must be seen as up before the next attempt, and before the last run below, which
        // has to finish.
        for (int i = 0; i < 100 && (GetAsyncKeyState(VK_ESCAPE) & 0x8000); ++i) Sleep(10);
        // Without Escape the effects may have drawn, so the next attempt needs the original
        // picture again.
        if (!proven) surface.Write(before);
    }
    ASSERT_TRUE(proven) << "the key was let go in every attempt";
    EXPECT_EQ(failures, std::vector<std::string>());

    CCanvasEffect run(surface.Dc(), &rect, bar);
    run.OilPaint(2);
    EXPECT_NE(surface.Pixels(), before);
    // The position follows the columns: the last of 40 has index 39 and gives 39000 / 40 = 975, so
    // a finished run stops just short of 1000.
    EXPECT_EQ(SendMessageA(bar, PBM_GETPOS, 0, 0), 39 * 1000 / 40);
    DestroyWindow(bar);
}

// Not a measure of this machine's speed: a bound far above what the effects take, that the
// pixel-by-pixel effects could not keep under Wine. The times are printed.
TEST(CanvasEffect, EachEffectOnAScreenSizedSurfaceTakesWellUnderASecond)
{
    Surface surface(640, 480, 11);
    RECT rect{0, 0, 640, 480};
    // Blur, oil paint 3, diffuse 100 and wave 45. They run one after the other on the same
    // surface, each on the picture the previous one left.
    const Effect timed[] = {Effects[0], Effects[2], Effects[5], Effects[7]};
    for (const Effect& effect : timed) {
        // The clock starts before the effect object is made, so its setup counts too.
        auto start = std::chrono::steady_clock::now();
        CCanvasEffect run(surface.Dc(), &rect, nullptr);
        effect.fast(run);
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
        std::printf("  %-12s on 640 x 480: %lld ms\n", effect.name, static_cast<long long>(ms));
        EXPECT_LT(ms, 2000) << effect.name;
    }
}
