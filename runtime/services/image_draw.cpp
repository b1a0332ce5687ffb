#include "runtime/services/image_bitmap.h"

namespace {

// Restores a device context's stretch mode on scope exit.
class StretchModeScope {
public:
    StretchModeScope(HDC dc, int mode) : dc_(dc), old_(SetStretchBltMode(dc, mode)) {}
    ~StretchModeScope()
    {
        if (old_) SetStretchBltMode(dc_, old_);
    }
    StretchModeScope(const StretchModeScope&) = delete;
    StretchModeScope& operator=(const StretchModeScope&) = delete;

private:
    HDC dc_;
    int old_;
};

// Stretched, a size of 0 or more is taken as it is; plain, only where it clips the picture.
SIZE DrawnSize(SIZE natural, int width, int height, bool stretch)
{
    if (stretch) return {width < 0 ? natural.cx : width, height < 0 ? natural.cy : height};
    return {width >= 0 && width < natural.cx ? width : natural.cx,
            height >= 0 && height < natural.cy ? height : natural.cy};
}

// One raster operation of the picture onto target, stretched from its natural size or not.
void Blend(HDC target, SIZE drawn, HDC picture, SIZE natural, bool stretch, DWORD rop)
{
    if (stretch)
        StretchBlt(target, 0, 0, drawn.cx, drawn.cy, picture, 0, 0, natural.cx, natural.cy, rop);
    else
        BitBlt(target, 0, 0, drawn.cx, drawn.cy, picture, 0, 0, rop);
}

}  // namespace

void CImageBitmap::Draw(HDC dc, int x, int y, int width, int height, bool stretch) const
{
    if (IsEmpty() || !dc) return;
    SIZE natural = GetSize();
    SIZE drawn = DrawnSize(natural, width, height, stretch);
    CBitmapDc picture(dc, bitmap_.Get());
    if (!picture) return;
    if (stretch) {
        StretchModeScope mode(dc, COLORONCOLOR);
        StretchBlt(dc, x, y, drawn.cx, drawn.cy, picture.Get(), 0, 0, natural.cx, natural.cy,
                   SRCCOPY);
    } else {
        BitBlt(dc, x, y, drawn.cx, drawn.cy, picture.Get(), 0, 0, SRCCOPY);
    }
}

void CImageBitmap::DrawRect(HDC dc, int left, int top, int right, int bottom, bool stretch) const
{
    Draw(dc, left, top, right - left, bottom - top, stretch);
}

void CImageBitmap::CreateMask(HDC dc)
{
    mask_.Reset();
    SIZE natural = GetSize();
    if (IsEmpty() || natural.cx <= 0 || natural.cy <= 0) return;
    CBitmapHandle mask(::CreateBitmap(natural.cx, natural.cy, 1, 1, nullptr));
    if (!mask) return;
    {
        CBitmapDc picture(dc, bitmap_.Get());
        CBitmapDc target(dc, mask.Get());
        if (!picture || !target) return;
        // Colour to monochrome: pixels of the source's background colour become 1 (white).
        SetBkColor(picture.Get(), transparentColour_);
        BitBlt(target.Get(), 0, 0, natural.cx, natural.cy, picture.Get(), 0, 0, SRCCOPY);
    }
    mask_ = std::move(mask);
}

void CImageBitmap::DrawTransparent(HDC dc, int x, int y, int width, int height, bool stretch)
{
    if (IsEmpty() || !dc) return;
    SIZE natural = GetSize();
    SIZE drawn = DrawnSize(natural, width, height, stretch);
    if (drawn.cx <= 0 || drawn.cy <= 0) return;
    if (!mask_) CreateMask(dc);
    if (!mask_) return;

    CBitmapHandle work(CreateCompatibleBitmap(dc, drawn.cx, drawn.cy));
    if (!work) return;
    CBitmapDc workDc(dc, work.Get());
    CBitmapDc picture(dc, bitmap_.Get());
    CBitmapDc mask(dc, mask_.Get());
    if (!workDc || !picture || !mask) return;

    BitBlt(workDc.Get(), 0, 0, drawn.cx, drawn.cy, dc, x, y, SRCCOPY);
    // Monochrome to colour maps 1 to the target's background colour: white keeps what AND
    // meets, so the background survives where the mask is set.
    SetBkColor(workDc.Get(), RGB(255, 255, 255));
    SetTextColor(workDc.Get(), RGB(0, 0, 0));
    StretchModeScope mode(workDc.Get(), COLORONCOLOR);
    Blend(workDc.Get(), drawn, picture.Get(), natural, stretch, SRCINVERT);
    Blend(workDc.Get(), drawn, mask.Get(), natural, stretch, SRCAND);
    Blend(workDc.Get(), drawn, picture.Get(), natural, stretch, SRCINVERT);
    BitBlt(dc, x, y, drawn.cx, drawn.cy, workDc.Get(), 0, 0, SRCCOPY);
}

void CImageBitmap::DrawTransparentRect(HDC dc, int left, int top, int right, int bottom,
                                       bool stretch)
{
    DrawTransparent(dc, left, top, right - left, bottom - top, stretch);
}
