// Loading and saving the bitmap in each format, over files and streams. JPEG and PNG pictures
// pass through a BMP or DIB in memory, read from or written into by the codec directly.
#include <cstdio>

#include "framework/file.h"
#include "runtime/services/bmp_codec.h"
#include "runtime/services/image_bitmap.h"
#include "runtime/services/jpeg_codec.h"
#include "runtime/services/png_codec.h"

namespace {

// In a BMP the DIB starts right after this file header, so EncodePng skips this many bytes to hand
// over the DIB alone.
constexpr size_t kBmpFileHeaderBytes = 14;

// Remembers a stream's position and puts it back on scope exit.
class PositionScope {
public:
    // The stream is used at once, so it must not be null, and it must outlive the scope because
    // the destructor seeks on it.
    explicit PositionScope(CStreamFile* stream) : stream_(stream), position_(stream->GetPosition()) {}
    ~PositionScope() { stream_->Seek(position_, CStreamFile::FromBegin); }
    PositionScope(const PositionScope&) = delete;
    PositionScope& operator=(const PositionScope&) = delete;

private:
    CStreamFile* stream_;
    int64_t position_;
};

// Turns away null and empty streams before a loader has moved the position or allocated anything.
bool HasData(CStreamFile* stream)
{
    return stream && stream->GetLength() > 0;
}

}  // namespace

// The format is found by trying, not by the extension of the path: the first loader that succeeds
// ends the chain, and false means all three refused.
bool CImageBitmap::LoadFromFile(const std::string& path)
{
    return LoadBmpFromFile(path) || LoadJpegFromFile(path) || LoadPngFromFile(path);
}

// Works like LoadFromFile. The loaders share one stream, so a failed JPEG try has to put the
// position back before the PNG loader runs.
bool CImageBitmap::LoadFromStream(CStreamFile* stream)
{
    if (!stream) return false;
    return LoadBmpFromStream(stream) || LoadJpegFromStream(stream) || LoadPngFromStream(stream);
}

// --- JPEG ----------------------------------------------------------------------------------

bool CImageBitmap::LoadJpegFromFile(const std::string& path)
{
    CDiskFile file;
    return !path.empty() && file.Open(path, CDiskFile::ModeRead) && LoadJpegFromStream(&file);
}

bool CImageBitmap::LoadJpegFromStream(CStreamFile* stream)
{
    if (!HasData(stream)) return false;
    // Restores the position on each way out from here, including a failed decode.
    PositionScope keep(stream);
    // Decoded straight into the rows of a BMP in memory, which the BMP reader then loads.
    std::vector<unsigned char> bmp;
    int width = 0, height = 0;
    if (!DecodeJpegRows(stream, JpegRows::Bmp24, &bmp, &width, &height)) return false;
    // The old picture is dropped only once the decode has succeeded, so a stream that is no JPEG
    // leaves it in place.
    Reset();
    return LoadBmpData(bmp.data(), bmp.size());
}

// Writes to the stream when there is one, otherwise to a file made at path. The pixels are read
// before the file is opened, so a picture that can't be read creates no file.
bool CImageBitmap::EncodeJpegFile(CStreamFile* stream, const std::string& path, int quality) const
{
    std::vector<unsigned char> bmp;
    if (!ReadAsBmp24(&bmp)) return false;
    const SIZE size = GetSize();
    const auto rowBytes = static_cast<std::ptrdiff_t>(DibRowBytes(24, size.cx));
    JpegSource source;
    // BMP rows are stored bottom-up and padded to 4 bytes, while the encoder wants the top row
    // first. It therefore starts at the last stored row and steps backwards. For a 3 x 2 picture a
    // row is 9 bytes padded to 12, so top is 12 bytes past the headers and stride is -12.
    source.top = bmp.data() + kBmp24HeadersBytes + (size.cy - 1) * rowBytes;  // the last row
    source.stride = -rowBytes;
    source.width = size.cx;
    source.height = size.cy;
    source.bgr = true;
    // Declared outside the if so that the file is still open when EncodeJpegRows writes through
    // the pointer to it.
    CDiskFile file;
    if (!stream) {
        if (!file.Open(path, CDiskFile::ModeWrite | CDiskFile::ModeCreate)) return false;
        stream = &file;
    }
    return EncodeJpegRows(stream, source, quality);
}

bool CImageBitmap::SaveJpegToFile(const std::string& path, int quality) const
{
    return !path.empty() && EncodeJpegFile(nullptr, path, quality);
}

bool CImageBitmap::SaveJpegToStream(CStreamFile* stream, int quality) const
{
    return stream && EncodeJpegFile(stream, std::string(), quality);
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
        // Opened only to learn whether the file can be read. The inner block closes it again
        // before the decoder is given the path.
        CDiskFile file;
        if (!file.Open(path, CDiskFile::ModeRead)) return false;
    }
    return LoadPngSource(path, nullptr, 0);
}

bool CImageBitmap::LoadPngFromStream(CStreamFile* stream)
{
    if (!HasData(stream)) return false;
    const int64_t length = stream->GetLength();
    // Where size_t has 32 bits, a length of 5 GB would be cut short by the cast below. The length
    // is above zero here, so the cast to unsigned keeps its value.
    if (static_cast<uint64_t>(length) > SIZE_MAX) return false;
    std::vector<unsigned char> data;
    {
        PositionScope keep(stream);
        try {
            data.resize(static_cast<size_t>(length));
        } catch (const std::bad_alloc&) {
            return false;
        }
        // The whole stream is read from its start, wherever the caller had left it; the scope then
        // returns to that place before decoding begins.
        stream->SeekToBegin();
        if (stream->Read(data.data(), data.size()) != data.size()) return false;
    }
    return LoadPngSource(std::string(), data.data(), data.size());
}

// Writes to sink when it is not null, otherwise to path. The header pointer leads into bmp, which
// must therefore live until DibToPng returns.
bool CImageBitmap::EncodePng(CStreamFile* sink, const std::string& path) const
{
    std::vector<unsigned char> bmp;
    if (!ReadAsBmp24(&bmp)) return false;
    DibPngParams params;
    params.fileName = path;
    params.sink = sink;
    params.header = bmp.data() + kBmpFileHeaderBytes;
    params.headerBytes = bmp.size() - kBmpFileHeaderBytes;
    params.software = "ZTX";
    return DibToPng(&params) == PngDibOk;
}

bool CImageBitmap::SavePngToFile(const std::string& path) const
{
    return !path.empty() && EncodePng(nullptr, path);
}

// The PNG is first built in memory, so a failed encode leaves the stream's old content untouched.
// On success the stream ends up at its beginning, not at its former position.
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
    // The order matters: the stream is emptied last, so an empty picture does not wipe what it
    // held.
    if (!stream || IsEmpty() || !stream->SetLength(0)) return false;
    stream->SeekToBegin();
    return WriteBmp(std::string(), stream);
}
