// Loading and saving the bitmap in each format, over files and streams. JPEG pictures pass
// through a BMP in memory; PNG pictures through a DIB.
#include <cstdio>

#include "framework/file.h"
#include "runtime/services/image_bitmap.h"
#include "runtime/services/png_codec.h"

namespace {

constexpr size_t kBmpFileHeaderBytes = 14;

// Remembers a stream's position and puts it back on scope exit.
class PositionScope {
public:
    explicit PositionScope(CStreamFile* stream) : stream_(stream), position_(stream->GetPosition()) {}
    ~PositionScope() { stream_->Seek(position_, CStreamFile::FromBegin); }
    PositionScope(const PositionScope&) = delete;
    PositionScope& operator=(const PositionScope&) = delete;

private:
    CStreamFile* stream_;
    int64_t position_;
};

bool HasData(CStreamFile* stream)
{
    return stream && stream->GetLength() > 0;
}

}  // namespace

bool CImageBitmap::LoadFromFile(const std::string& path)
{
    return LoadBmpFromFile(path) || LoadJpegFromFile(path) || LoadPngFromFile(path);
}

bool CImageBitmap::LoadFromStream(CStreamFile* stream)
{
    if (!stream) return false;
    return LoadBmpFromStream(stream) || LoadJpegFromStream(stream) || LoadPngFromStream(stream);
}

// --- JPEG ----------------------------------------------------------------------------------

bool CImageBitmap::LoadDecodedJpeg(RgbBuffer& rgb, int width, int height)
{
    SwapRedBlue(rgb.data(), width, height);
    FlipRows(rgb.data(), static_cast<size_t>(width) * 3, height);
    CMemoryFile bmp;
    bool written = WriteRgbAsBmp(rgb.data(), width, height, &bmp);
    RgbBuffer().swap(rgb);
    Reset();
    return written && LoadBmpData(bmp.Data(), static_cast<size_t>(bmp.GetLength()));
}

bool CImageBitmap::LoadJpegFromFile(const std::string& path)
{
    int width = 0, height = 0;
    RgbBuffer rgb = DecodeJpeg(path, &width, &height, nullptr);
    return !rgb.empty() && LoadDecodedJpeg(rgb, width, height);
}

bool CImageBitmap::LoadJpegFromStream(CStreamFile* stream)
{
    if (!HasData(stream)) return false;
    PositionScope keep(stream);
    int width = 0, height = 0;
    RgbBuffer rgb = DecodeJpeg(std::string(), &width, &height, stream);
    return !rgb.empty() && LoadDecodedJpeg(rgb, width, height);
}

bool CImageBitmap::SaveJpegToFile(const std::string& path, int quality) const
{
    CMemoryFile bmp;
    if (!WriteBmp(std::string(), &bmp)) return false;
    bmp.SeekToBegin();
    int width = 0, height = 0;
    RgbBuffer rgb = ReadBmpToRgb(&bmp, &width, &height);
    return !rgb.empty() && EncodeJpeg(path, rgb.data(), width, height, true, quality, nullptr);
}

bool CImageBitmap::SaveJpegToStream(CStreamFile* stream, int quality) const
{
    if (!stream) return false;
    CMemoryFile bmp;
    if (!WriteBmp(std::string(), &bmp)) return false;
    bmp.SeekToBegin();
    int width = 0, height = 0;
    RgbBuffer rgb = ReadBmpToRgb(&bmp, &width, &height);
    return !rgb.empty() &&
           EncodeJpeg(std::string(), rgb.data(), width, height, true, quality, stream);
}

// --- PNG -----------------------------------------------------------------------------------

bool CImageBitmap::LoadPngSource(const std::string& path, const unsigned char* memory, size_t size)
{
    PngDibParams params;
    params.fileName = path;
    params.memory = memory;
    params.memorySize = size;
    params.screenGamma = screenGamma_;
    const int code = PngToDib(&params);
    if (code != PngDibOk) {
        std::printf("Error: %s (%d)\n", params.errorText.c_str(), code);
        return false;
    }
    Reset();
    return CreateFromDib(params.Info(), params.Bits());
}

bool CImageBitmap::LoadPngFromFile(const std::string& path)
{
    {
        CDiskFile file;
        if (!file.Open(path, CDiskFile::ModeRead)) return false;
    }
    return LoadPngSource(path, nullptr, 0);
}

bool CImageBitmap::LoadPngFromStream(CStreamFile* stream)
{
    if (!HasData(stream)) return false;
    const int64_t length = stream->GetLength();
    if (static_cast<uint64_t>(length) > SIZE_MAX) return false;
    std::vector<unsigned char> data;
    {
        PositionScope keep(stream);
        try {
            data.resize(static_cast<size_t>(length));
        } catch (const std::bad_alloc&) {
            return false;
        }
        stream->SeekToBegin();
        if (stream->Read(data.data(), data.size()) != data.size()) return false;
    }
    return LoadPngSource(std::string(), data.data(), data.size());
}

bool CImageBitmap::EncodePng(CStreamFile* sink, const std::string& path) const
{
    CMemoryFile bmp;
    if (!WriteBmp(std::string(), &bmp)) return false;
    DibPngParams params;
    params.fileName = path;
    params.sink = sink;
    params.header = bmp.Data() + kBmpFileHeaderBytes;
    params.headerBytes = static_cast<size_t>(bmp.GetLength()) - kBmpFileHeaderBytes;
    params.software = "ZTX";
    return DibToPng(&params) == PngDibOk;
}

bool CImageBitmap::SavePngToFile(const std::string& path) const
{
    return !path.empty() && EncodePng(nullptr, path);
}

bool CImageBitmap::SavePngToStream(CStreamFile* stream) const
{
    if (!stream) return false;
    CMemoryFile png;
    if (!EncodePng(&png, std::string())) return false;
    // The stream holds exactly the PNG: written from offset 0, never after old bytes.
    if (!stream->SetLength(png.GetLength())) return false;
    stream->SeekToBegin();
    if (!stream->Write(png.Data(), static_cast<size_t>(png.GetLength()))) return false;
    stream->SeekToBegin();
    return true;
}

// --- BMP -----------------------------------------------------------------------------------

bool CImageBitmap::SaveBmpToFile(const std::string& path) const
{
    return !path.empty() && WriteBmp(path, nullptr);
}

bool CImageBitmap::SaveBmpToStream(CStreamFile* stream) const
{
    if (!stream || IsEmpty() || !stream->SetLength(0)) return false;
    stream->SeekToBegin();
    return WriteBmp(std::string(), stream);
}
