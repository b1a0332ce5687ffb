// Owners of the GDI handles the image code works with: each closes or restores exactly one
// thing on scope exit.
#pragma once
#include <windows.h>

#include <utility>

namespace image_gdi {

// The screen's device context, released on scope exit.
class ScreenDC {
public:
    ScreenDC() : dc_(GetDC(nullptr)) {}
    ~ScreenDC() { if (dc_) ReleaseDC(nullptr, dc_); }
    ScreenDC(const ScreenDC&) = delete;
    ScreenDC& operator=(const ScreenDC&) = delete;
    HDC Get() const { return dc_; }

private:
    HDC dc_;
};

// A GDI object (bitmap, region, brush) deleted on scope exit unless released.
template <class Handle>
class GdiObject {
public:
    explicit GdiObject(Handle handle = nullptr) : handle_(handle) {}
    ~GdiObject() { if (handle_) DeleteObject(handle_); }
    GdiObject(GdiObject&& other) noexcept : handle_(other.Release()) {}
    GdiObject& operator=(GdiObject&& other) noexcept
    {
        if (this != &other) Reset(other.Release());
        return *this;
    }
    Handle Get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }
    Handle Release() { return std::exchange(handle_, nullptr); }
    void Reset(Handle handle = nullptr)
    {
        if (handle_) DeleteObject(handle_);
        handle_ = handle;
    }

private:
    Handle handle_;
};

// A memory device context compatible with dc (the screen when dc is null) that holds one
// object selected for its whole life; deselects it and deletes the context on scope exit.
class MemoryDC {
public:
    MemoryDC(HDC dc, HGDIOBJ selected)
        : dc_(CreateCompatibleDC(dc)), old_(dc_ && selected ? SelectObject(dc_, selected) : nullptr)
    {
    }
    ~MemoryDC()
    {
        if (!dc_) return;
        if (old_) SelectObject(dc_, old_);
        DeleteDC(dc_);
    }
    MemoryDC(MemoryDC&& other) noexcept
        : dc_(std::exchange(other.dc_, nullptr)), old_(std::exchange(other.old_, nullptr))
    {
    }
    MemoryDC(const MemoryDC&) = delete;
    MemoryDC& operator=(const MemoryDC&) = delete;
    MemoryDC& operator=(MemoryDC&&) = delete;

    HDC Get() const { return dc_; }
    // False when the context could not be made or the object could not be selected into it.
    explicit operator bool() const { return dc_ != nullptr && old_ != nullptr; }

private:
    HDC dc_;
    HGDIOBJ old_;
};

// Restores a device context's stretch mode on scope exit.
class StretchModeScope {
public:
    StretchModeScope(HDC dc, int mode) : dc_(dc), old_(SetStretchBltMode(dc, mode)) {}
    ~StretchModeScope() { if (old_) SetStretchBltMode(dc_, old_); }
    StretchModeScope(const StretchModeScope&) = delete;
    StretchModeScope& operator=(const StretchModeScope&) = delete;

private:
    HDC dc_;
    int old_;
};

}  // namespace image_gdi
