/*
 * Creates, copies and captures a GDI bitmap and moves its pixels to and from memory as 32-bit
 * words. Creation empties the object first, and a failure leaves it empty. GetSize reads the size
 * once and keeps it until Reset, so a new bitmap must come in after a Reset. ReadPixels and
 * WritePixels share the header from TopDown32Info.
 */
#include "runtime/services/image_bitmap.h"

void CImageBitmap::Reset()
{
    mask_.Reset();
    bitmap_.Reset();
    size_ = {0, 0};
    transparentColour_ = 0;
}

// Takes ownership of the handle. It must not be the one already held, which Reset deletes first.
void CImageBitmap::Replace(HBITMAP bitmap)
{
    Reset();
    bitmap_.Reset(bitmap);
}

bool CImageBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel,
                                const void* bits)
{
    Reset();
    // Without a size the system answers its shared one-pixel bitmap, which is nobody's to own.
    if (width <= 0 || height <= 0) return false;
    // The leading :: reaches the GDI function; the plain name would find this method.
    bitmap_.Reset(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
    return !IsEmpty();
}

bool CImageBitmap::CreateCompatible(HDC dc, int width, int height)
{
    Reset();
    if (!dc || width <= 0 || height <= 0) return false;
    bitmap_.Reset(CreateCompatibleBitmap(dc, width, height));
    return !IsEmpty();
}

SIZE CImageBitmap::GetSize() const
{
    if (IsEmpty()) return {0, 0};
    // A failed read leaves 0 × 0, so the next call tries again.
    if (size_.cx == 0 && size_.cy == 0) {
        BITMAP info;
        if (GetObject(bitmap_.Get(), sizeof info, &info)) size_ = {info.bmWidth, info.bmHeight};
    }
    return size_;
}

// GDI lets a bitmap be selected into one context at a time, so let the returned one go before
// asking for another.
CBitmapDc CImageBitmap::GetMemoryDC(HDC dc) const
{
    return CBitmapDc(dc, bitmap_.Get());
}

namespace {

// A new bitmap of the source's own format holding a copy of its pixels; null on failure.
HBITMAP CopyBitmap(HBITMAP source)
{
    BITMAP info;
    if (!source || !GetObject(source, sizeof info, &info)) return nullptr;
    // For a DIB section GetObject fills in a pixel pointer; cleared, the new bitmap is made
    // without initial pixels and BitBlt supplies them.
    info.bmBits = nullptr;
    CBitmapHandle copy(CreateBitmapIndirect(&info));
    if (!copy) return nullptr;
    CBitmapDc from(nullptr, source);
    // Declared after copy and therefore destroyed before it, so on failure the bitmap is
    // deselected before it is deleted.
    CBitmapDc to(nullptr, copy.Get());
    if (!from || !to) return nullptr;
    if (!BitBlt(to.Get(), 0, 0, info.bmWidth, info.bmHeight, from.Get(), 0, 0, SRCCOPY))
        return nullptr;
    return copy.Release();
}

}  // namespace

bool CImageBitmap::CopyFrom(HBITMAP source)
{
    HBITMAP copy = CopyBitmap(source);  // before Reset: the source may be this bitmap
    Reset();
    bitmap_.Reset(copy);
    return !IsEmpty();
}

bool CImageBitmap::CopyTo(HBITMAP* target) const
{
    if (IsEmpty() || !target) return false;
    HBITMAP copy = CopyBitmap(bitmap_.Get());
    if (!copy) return false;
    // The old bitmap goes only once the copy exists; on failure the caller keeps it.
    if (*target) DeleteObject(*target);
    *target = copy;
    return true;
}

void CImageBitmap::Assign(const CImageBitmap& other)
{
    if (&other == this) return;
    CopyFrom(other.GetHandle());
    // Must follow CopyFrom, whose Reset sets the colour to black.
    transparentColour_ = other.transparentColour_;
    screenGamma_ = 2.2;
}

bool CImageBitmap::CaptureFromDC(HDC dc, const RECT* rect)
{
    Reset();
    if (!dc) return false;
    int left = 0, top = 0, width = 0, height = 0;
    if (rect) {
        left = rect->left;
        top = rect->top;
        width = rect->right - rect->left;
        height = rect->bottom - rect->top;
    } else {
        BITMAP info;
        HGDIOBJ selected = GetCurrentObject(dc, OBJ_BITMAP);
        if (!selected || !GetObject(selected, sizeof info, &info)) return false;
        width = info.bmWidth;
        height = info.bmHeight;
    }
    if (width <= 0 || height <= 0) return false;
    CBitmapHandle bitmap(CreateCompatibleBitmap(dc, width, height));
    if (!bitmap) return false;
    {
        // The inner scope deselects the bitmap before it is handed to bitmap_.
        CBitmapDc to(dc, bitmap.Get());
        if (!to || !BitBlt(to.Get(), 0, 0, width, height, dc, left, top, SRCCOPY)) return false;
    }
    bitmap_ = std::move(bitmap);
    return true;
}

bool CImageBitmap::CreateFromDib(const BITMAPINFO* info, const void* bits)
{
    // What CreateDIBitmap with CBM_INIT does, in two steps: Wine converts 24-bit rows ten times
    // faster through SetDIBits than through CreateDIBitmap.
    Reset();
    const LONG width = info->bmiHeader.biWidth;
    // A negative height marks rows stored top first: -48 means 48 rows. SetDIBits gets the header
    // unchanged and so still sees the row order.
    const LONG height = info->bmiHeader.biHeight < 0 ? -info->bmiHeader.biHeight : info->bmiHeader.biHeight;
    CClientDc screen(nullptr);
    if (!screen.Get() || width <= 0 || height <= 0) return false;
    CBitmapHandle made(CreateCompatibleBitmap(screen.Get(), width, height));
    if (!made || SetDIBits(screen.Get(), made.Get(), 0, static_cast<UINT>(height), bits, info,
                           DIB_RGB_COLORS) == 0)
        return false;
    bitmap_ = std::move(made);
    return true;
}

BITMAPINFO TopDown32Info(SIZE size)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = size.cx;
    // The minus sign puts the top row first. Rows of 32-bit pixels have no padding, so pixel (x,
    // y) is word y × width + x: in a 4 × 3 bitmap (1, 2) is word 9.
    info.bmiHeader.biHeight = -size.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

bool CImageBitmap::ReadPixels(std::vector<DWORD>* pixels, SIZE* size) const
{
    *size = GetSize();
    if (size->cx <= 0 || size->cy <= 0) return false;
    try {
        pixels->assign(static_cast<size_t>(size->cx) * static_cast<size_t>(size->cy), 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    BITMAPINFO info = TopDown32Info(*size);
    CClientDc screen(nullptr);
    // GetDIBits returns the number of rows read; fewer than the full height counts as failure. The
    // bitmap must not be selected into a context meanwhile.
    return GetDIBits(screen.Get(), bitmap_.Get(), 0, static_cast<UINT>(size->cy), pixels->data(),
                     &info, DIB_RGB_COLORS) == size->cy;
}

// The vector must hold width × height words, which is not checked here, and the bitmap must not be
// selected into a context.
bool CImageBitmap::WritePixels(const std::vector<DWORD>& pixels, SIZE size)
{
    BITMAPINFO info = TopDown32Info(size);
    CClientDc screen(nullptr);
    return SetDIBits(screen.Get(), bitmap_.Get(), 0, static_cast<UINT>(size.cy), pixels.data(),
                     &info, DIB_RGB_COLORS) == size.cy;
}
