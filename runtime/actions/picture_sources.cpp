/*
 * Finds an Image object's bitmap by id and decodes a buffer into a bitmap, answering null or false
 * when the source is missing.
 */
#include "runtime/actions/picture_sources.h"

#include "framework/file.h"
#include "runtime/actions/data_sources.h"
#include "runtime/services/image_bitmap.h"

const CImageBitmap* FindImageObject(const ActionCall& call, int id)
{
    ObjectRecord* image = FindObjectOfType(call, id, TypeImage);
    // The pointer is only lent: the Image object goes on owning the bitmap, so callers must not
    // delete or keep it.
    return image ? image->m_pImage.get() : nullptr;
}

bool LoadPictureFromBuffer(CMemoryFile* buffer, CImageBitmap& image, bool bmpOnly)
{
    if (!buffer) return false;
    return bmpOnly ? image.LoadBmpFromStream(buffer) : image.LoadFromStream(buffer);
}
