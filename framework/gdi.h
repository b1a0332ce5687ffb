// Owners for device contexts and GDI objects, and a selection that puts back what it replaced.
#pragma once
#include <windows.h>

#include <utility>

// Owns one GDI object (pen, brush, font, bitmap, region) and deletes it.
template <typename Handle>
class CGdiHandle {
public:
    CGdiHandle() = default;
    explicit CGdiHandle(Handle handle) : handle_(handle) {}
    ~CGdiHandle() { Reset(); }
    CGdiHandle(CGdiHandle&& other) noexcept : handle_(other.Release()) {}
    CGdiHandle& operator=(CGdiHandle&& other) noexcept
    {
        if (this != &other) Reset(other.Release());
        return *this;
    }
    CGdiHandle(const CGdiHandle&) = delete;
    CGdiHandle& operator=(const CGdiHandle&) = delete;

    Handle Get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }
    // Deletes the object held and takes the new one.
    void Reset(Handle handle = nullptr)
    {
        if (handle_) DeleteObject(handle_);
        handle_ = handle;
    }
    // Gives the object up without deleting it.
    Handle Release() { return std::exchange(handle_, nullptr); }

private:
    Handle handle_ = nullptr;
};

using CPenHandle = CGdiHandle<HPEN>;
using CBrushHandle = CGdiHandle<HBRUSH>;
using CFontHandle = CGdiHandle<HFONT>;
using CBitmapHandle = CGdiHandle<HBITMAP>;
using CRegionHandle = CGdiHandle<HRGN>;

// A font of the given size in tenths of a point for a device in its default mapping mode (the
// screen when none is given).
CFontHandle CreatePointFontHandle(int tenthsOfPoint, const char* face, HDC dc = nullptr);

// Selects an object into a device context and selects back what it replaced on scope exit.
// (Not for regions: selecting a region sets the clipping and returns no previous object.)
class CSelectScope {
public:
    CSelectScope(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
    ~CSelectScope()
    {
        if (old_ && old_ != HGDI_ERROR) SelectObject(dc_, old_);
    }
    CSelectScope(const CSelectScope&) = delete;
    CSelectScope& operator=(const CSelectScope&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};

// BeginPaint and EndPaint around a WM_PAINT handler.
class CPaintDc {
public:
    explicit CPaintDc(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
    ~CPaintDc() { EndPaint(window_, &paint_); }
    CPaintDc(const CPaintDc&) = delete;
    CPaintDc& operator=(const CPaintDc&) = delete;

    HDC Get() const { return dc_; }
    const RECT& PaintRect() const { return paint_.rcPaint; }
    bool EraseBackground() const { return paint_.fErase != FALSE; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC dc_;
};

// The client area's device context of a window (of the screen for a null window).
class CClientDc {
public:
    explicit CClientDc(HWND window) : window_(window), dc_(GetDC(window)) {}
    ~CClientDc()
    {
        if (dc_) ReleaseDC(window_, dc_);
    }
    CClientDc(const CClientDc&) = delete;
    CClientDc& operator=(const CClientDc&) = delete;

    HDC Get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// The whole window's device context, frame and caption included.
class CWindowDc {
public:
    explicit CWindowDc(HWND window) : window_(window), dc_(GetWindowDC(window)) {}
    ~CWindowDc()
    {
        if (dc_) ReleaseDC(window_, dc_);
    }
    CWindowDc(const CWindowDc&) = delete;
    CWindowDc& operator=(const CWindowDc&) = delete;

    HDC Get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// A memory device context compatible with another one (with the screen for null).
class CMemoryDc {
public:
    explicit CMemoryDc(HDC compatibleWith = nullptr) : dc_(CreateCompatibleDC(compatibleWith)) {}
    ~CMemoryDc()
    {
        if (dc_) DeleteDC(dc_);
    }
    CMemoryDc(const CMemoryDc&) = delete;
    CMemoryDc& operator=(const CMemoryDc&) = delete;

    HDC Get() const { return dc_; }

private:
    HDC dc_;
};

// Fills a rectangle with one colour without making a brush (the background colour of the device
// context is put back).
void FillSolidRect(HDC dc, const RECT& rect, COLORREF colour);

// A bitmap of a given size selected into a memory device context compatible with a target, for
// drawing a whole picture off-screen and copying it in one step, so that nothing flickers.
class COffscreenDc {
public:
    COffscreenDc(HDC compatibleWith, int width, int height)
        : dc_(compatibleWith),
          bitmap_(width > 0 && height > 0 ? CreateCompatibleBitmap(compatibleWith, width, height)
                                          : nullptr),
          select_(dc_.Get(), bitmap_.Get()), width_(width), height_(height)
    {
    }
    HDC Get() const { return dc_.Get(); }
    // False when the context or the bitmap could not be made (nothing to draw into).
    explicit operator bool() const { return dc_.Get() && bitmap_; }
    HBITMAP Bitmap() const { return bitmap_.Get(); }
    // The whole bitmap to (x, y) of the target.
    void CopyTo(HDC target, int x = 0, int y = 0) const
    {
        if (*this) BitBlt(target, x, y, width_, height_, dc_.Get(), 0, 0, SRCCOPY);
    }

private:
    CMemoryDc dc_;
    CBitmapHandle bitmap_;
    CSelectScope select_;
    int width_, height_;
};
