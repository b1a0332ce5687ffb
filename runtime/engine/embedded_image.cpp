#include "runtime/engine/embedded_image.h"

#include "framework/file.h"
#include "framework/text.h"
#include "runtime/engine/runtime_engine.h"
#include "runtime/services/image_bitmap.h"

namespace {

enum class ImageFormat { None, Jpeg, Png };

// The lower-case extension, from the last ".", of an item of the "image" folder (the text
// before the first "/"); false for an item of another folder or without an extension.
bool ImageExtension(const std::string& storedName, std::string& extension)
{
    const std::string name = ToLowerText(storedName);
    size_t slash = name.find('/');
    if (slash == std::string::npos || name.compare(0, slash, "image") != 0) return false;
    size_t dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    extension = name.substr(dot);
    return true;
}

// Only the folder and the extension decide: a JPEG stored as ".jpeg", or outside "image",
// stays as stored.
ImageFormat FormatToConvert(const std::string& storedName)
{
    std::string extension;
    if (!ImageExtension(storedName, extension)) return ImageFormat::None;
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

void KeepEmbeddedImageAsBmp(const std::string& name, CMemoryFile& file)
{
    std::string extension;
    if (!ImageExtension(name, extension) || extension == ".bmp") return;
    CImageBitmap image;
    if (!image.LoadFromStream(&file)) return;
    if (!image.SaveBmpToStream(&file)) file.SetLength(0);   // not loaded rather than half written
}

bool LoadEmbeddedImage(RuntimeEngine& engine, const std::string& name, CImageBitmap& image,
                       bool bmpOnly)
{
    CMemoryFile* file = engine.OpenEmbeddedFile(name);
    if (!file) return false;
    return bmpOnly ? image.LoadBmpFromStream(file) : image.LoadFromStream(file);
}
