#include "runtime/engine/embedded_image.h"

#include "framework/file.h"
#include "framework/text.h"
#include "runtime/engine/runtime_engine.h"
#include "runtime/services/image_bitmap.h"

namespace {

enum class ImageFormat { None, Jpeg, Png };

// Only the folder before the first "/" and the extension after the last "." decide: a JPEG
// stored as ".jpeg", or outside "image", stays as stored.
ImageFormat FormatToConvert(const std::string& storedName)
{
    const std::string name = ToLowerText(storedName);
    size_t slash = name.find('/');
    if (slash == std::string::npos || name.compare(0, slash, "image") != 0) return ImageFormat::None;
    size_t dot = name.rfind('.');
    if (dot == std::string::npos) return ImageFormat::None;
    std::string extension = name.substr(dot);
    if (extension == ".jpg") return ImageFormat::Jpeg;
    if (extension == ".png") return ImageFormat::Png;
    return ImageFormat::None;
}

// Decodes the stream and writes it back, as a BMP file, over the same bytes.
bool DecodeToBmp(ImageFormat format, CMemoryFile& file)
{
    CImageBitmap image;
    bool decoded = format == ImageFormat::Jpeg ? image.LoadJpegFromStream(&file)
                                               : image.LoadPngFromStream(&file);
    return decoded && image.SaveBmpToStream(&file);
}

}  // namespace

bool ConvertEmbeddedImage(const std::string& name, CMemoryFile& file)
{
    ImageFormat format = FormatToConvert(name);
    if (format == ImageFormat::None) return true;
    if (DecodeToBmp(format, file)) return true;
    file.SetLength(0);   // not loaded: a later call reads the item again
    return false;
}

bool LoadEmbeddedImage(RuntimeEngine& engine, const std::string& name, CImageBitmap& image,
                       bool bmpOnly)
{
    CMemoryFile* file = engine.OpenEmbeddedFile(name);
    if (!file) return false;
    return bmpOnly ? image.LoadBmpFromStream(file) : image.LoadFromStream(file);
}
