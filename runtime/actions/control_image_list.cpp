/*
 * Loads an embedded bitmap into the object's image list, making the list at that bitmap's size on
 * first use.
 */
#include "runtime/actions/control_image_list.h"

#include <commctrl.h>

#include <memory>

#include "framework/controls.h"
#include "framework/file.h"
#include "runtime/engine/runtime_engine.h"
#include "runtime/services/image_bitmap.h"

int AddEmbeddedImage(const ActionCall& call, const std::string& name, int initialCount)
{
    CMemoryFile* file = call.engine.OpenEmbeddedFile(name);
    CImageBitmap bitmap;
    if (!file || !bitmap.LoadBmpFromStream(file)) return -1;
    std::unique_ptr<CImageListHandle>& list = call.object.m_pImageList;
    if (!list) {
        SIZE size = bitmap.GetSize();
        auto made = std::make_unique<CImageListHandle>();
        if (!made->Create(size.cx, size.cy, ILC_COLORDDB, initialCount, 1)) return -1;
        // The object gets the list only once Create has succeeded, so a failure leaves it without
        // one.
        list = std::move(made);
    }
    // ILC_MASK is not asked for, so the mask argument is ignored.
    if (ImageList_Add(list->Get(), bitmap.GetHandle(), bitmap.GetHandle()) == -1) return -1;
    return ImageList_GetImageCount(list->Get());
}
