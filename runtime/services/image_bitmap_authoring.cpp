// What only the authoring program's editors ask of the bitmap class and the thumbnail list: the
// program's own bitmap resources, bounds, region building and copies inserted into a list.
#include "runtime/services/image_bitmap.h"

#ifdef ZTX_AUTHORING

#include <memory>

#include "framework/window.h"
#include "runtime/services/thumbnail_list.h"

namespace {

void CombineWithRect(HRGN region, int left, int top, int right, int bottom, int mode)
{
    // A null region is skipped; the caller keeps ownership of region, which is changed in place.
    if (!region) return;
    CRegionHandle rect(CreateRectRgn(left, top, right, bottom));
    CRegionHandle previous(CreateRectRgn(0, 0, 0, 0));
    if (!rect || !previous) return;
    // CombineRgn needs an existing region as its destination, hence the empty rectangle above. The
    // copy keeps the old shape as an operand while region receives the result.
    CombineRgn(previous.Get(), region, nullptr, RGN_COPY);
    CombineRgn(region, rect.Get(), previous.Get(), mode);
}

}  // namespace

void AddRectToRegion(int left, int top, int right, int bottom, HRGN region)
{
    // XOR removes any overlap: with 0 to 10 present, adding 5 to 15 leaves 0 to 5 and 10 to 15,
    // and adding one rectangle twice cancels it. AddRectToRegion2 keeps overlaps.
    CombineWithRect(region, left, top, right, bottom, RGN_XOR);
}

void AddRectToRegion2(HRGN region, int left, int top, int right, int bottom)
{
    CombineWithRect(region, left, top, right, bottom, RGN_OR);
}

bool CImageBitmap::LoadFromResourceName(const std::string& name)
{
    Reset();
    HBITMAP bitmap = LoadBitmapA(ModuleInstance(), name.c_str());
    if (bitmap) Replace(bitmap);
    return bitmap != nullptr;
}

bool CImageBitmap::LoadFromResourceId(int id)
{
    Reset();
    HBITMAP bitmap = LoadBitmapA(ModuleInstance(), MAKEINTRESOURCEA(id));
    if (bitmap) Replace(bitmap);
    return bitmap != nullptr;
}

RECT CImageBitmap::GetBoundsRect() const
{
    const SIZE size = GetSize();
    return RECT{0, 0, size.cx, size.cy};
}

int CThumbnailList::InsertBitmapAt(const CImageBitmap* image, int index)
{
    // Indexes run from -1 to the item count, and both ends append. The list receives its own copy,
    // so the caller keeps image.
    if (!image || index < -1 || index > GetItemCount()) return -1;
    auto copy = std::make_unique<CImageBitmap>();
    copy->Assign(*image);
    return InsertItem(std::move(copy), index == -1 ? GetItemCount() : index);
}

#endif
