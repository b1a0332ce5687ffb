// BMP files: the checked reader behind loading, the 24-bit writer behind saving, and the
// conversions between BMP data and plain RGB buffers.
#include "runtime/services/bmp_codec.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "framework/file.h"
#include "runtime/services/image_bitmap.h"

namespace {

constexpr uint16_t kBmpSignature = 0x4D42;  // "BM"
constexpr size_t kFileHeaderBytes = 14;
constexpr size_t kInfoHeaderBytes = 40;
constexpr size_t kCoreHeaderBytes = 12;
constexpr size_t kHeadersBytes = kBmp24HeadersBytes;

// BMP fields are little-endian; reading byte by byte also works at addresses that are not aligned.
uint16_t Get16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Get32(const unsigned char* p)
{
    // The top byte is widened to unsigned first, since shifting 0x80 or more by 24 does not fit in
    // an int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
void Put16(unsigned char* p, uint32_t v) { p[0] = v & 0xFF; p[1] = (v >> 8) & 0xFF; }
void Put32(unsigned char* p, uint32_t v)
{
    Put16(p, v);
    Put16(p + 2, v >> 16);
}

// The fields of an information or core header that the readers use.
struct BmpFields {
    uint32_t headerSize = 0;
    int32_t width = 0;
    int32_t height = 0;
    unsigned bitCount = 0;
    // This and the fields below keep their defaults for a core header, which does not have them.
    uint32_t compression = BI_RGB;
    uint32_t sizeImage = 0;
    uint32_t colorsUsed = 0;
};

// Reads the fields from the start of the header after the file header. The available count bounds
// the header's own size claim, so a header longer than the data is refused.
bool ReadFields(const unsigned char* header, size_t available, BmpFields* f)
{
    if (available < 4) return false;
    f->headerSize = Get32(header);
    if (f->headerSize > available) return false;
    if (f->headerSize == kCoreHeaderBytes) {
        // Core sizes are unsigned 16-bit values, so they never come out negative.
        f->width = Get16(header + 4);
        f->height = Get16(header + 6);
        f->bitCount = Get16(header + 10);
        return true;
    }
    // Sizes between the core header's 12 and 40 are refused, because the reads below reach up to
    // offset 35.
    if (f->headerSize < kInfoHeaderBytes) return false;
    f->width = static_cast<int32_t>(Get32(header + 4));
    f->height = static_cast<int32_t>(Get32(header + 8));
    f->bitCount = Get16(header + 14);
    f->compression = Get32(header + 16);
    f->sizeImage = Get32(header + 20);
    f->colorsUsed = Get32(header + 32);
    return true;
}

// Accepts just the pairs of compression and bit depth that the code after it can lay out; embedded
// JPEG or PNG data falls to the default.
bool KnownLayout(const BmpFields& f)
{
    switch (f.compression) {
    case BI_RGB:
        return f.bitCount == 1 || f.bitCount == 4 || f.bitCount == 8 || f.bitCount == 16 ||
               f.bitCount == 24 || f.bitCount == 32;
    case BI_RLE8: return f.bitCount == 8 && f.height > 0;  // run-length rows are bottom-up
    case BI_RLE4: return f.bitCount == 4 && f.height > 0;
    case BI_BITFIELDS: return f.bitCount == 16 || f.bitCount == 32;
    default: return false;
    }
}

}  // namespace

std::vector<unsigned char> PadRleBits(const unsigned char* bits, size_t size, int height)
{
    // An absolute run may ask for up to 255 more bytes; after that, one line end per row and an
    // end of picture stop any decoder.
    size_t tail = 256 + 2 * static_cast<size_t>(height > 0 ? height : 0) + 2;
    // Filled with zeros because a pair of zero bytes is the run-length code for a line end. A
    // picture 100 rows high gets 256 + 200 + 2 = 458 extra bytes.
    std::vector<unsigned char> copy(size + tail, 0);
    if (size) std::memcpy(copy.data(), bits, size);
    // Makes the last pair 0, 1, the code for end of picture.
    copy[copy.size() - 1] = 1;
    return copy;
}

// Width and height must be positive and the whole file must fit in 32 bits; the callers check
// both. The image size field stays 0, which uncompressed BMPs allow, and the positive height
// declares bottom-up rows.
void PutBmp24Headers(unsigned char* h, int width, int height)
{
    // Rows include their padding: 5 pixels are 15 bytes and take 16.
    const uint64_t imageBytes = DibRowBytes(24, width) * static_cast<uint64_t>(height);
    std::memset(h, 0, kHeadersBytes);
    Put16(h, kBmpSignature);
    Put32(h + 2, static_cast<uint32_t>(kHeadersBytes + imageBytes));
    Put32(h + 10, kHeadersBytes);
    Put32(h + 14, kInfoHeaderBytes);
    Put32(h + 18, static_cast<uint32_t>(width));
    Put32(h + 22, static_cast<uint32_t>(height));
    Put16(h + 26, 1);
    Put16(h + 28, 24);
}

// Checks go from headers to colour table to pixels, each before the bytes concerned are read. On
// success bits points into data, or into dib->rle for run-length pictures, so data must outlive
// dib and a copied BmpDib would still point into the first one's vector. After a failure dib may
// be partly filled.
bool ParseBmp(const unsigned char* data, size_t size, BmpDib* dib)
{
    // 18 bytes cover the signature, the data offset and the header's size field.
    if (size < kFileHeaderBytes + 4 || Get16(data) != kBmpSignature) return false;
    const uint64_t dataOffset = Get32(data + 10);
    BmpFields f;
    if (!ReadFields(data + kFileHeaderBytes, size - kFileHeaderBytes, &f)) return false;
    // A negative height means top-down rows. INT_MIN is refused because it has no positive 32-bit
    // counterpart.
    if (f.width <= 0 || f.height == 0 || f.height == INT_MIN) return false;
    const int64_t rows = f.height < 0 ? -static_cast<int64_t>(f.height) : f.height;
    if (!ReasonableImageSize(f.width, rows) || !KnownLayout(f)) return false;

    // Colour table (or masks) as the file has it; it must lie inside the data.
    const bool core = f.headerSize == kCoreHeaderBytes;
    const uint64_t entryBytes = core ? 3 : 4;
    const uint64_t headerEnd = kFileHeaderBytes + f.headerSize;
    uint64_t tableStart = headerEnd;
    uint64_t entries = f.colorsUsed;
    // Zero stands for a full table, so 8 bits per pixel means 256 entries.
    if (f.bitCount <= 8 && entries == 0) entries = uint64_t{1} << f.bitCount;
    // With a 40-byte header the three masks, 12 bytes, stand between header and colour table.
    const bool masksAfterHeader = f.compression == BI_BITFIELDS && f.headerSize == kInfoHeaderBytes;
    if (masksAfterHeader) tableStart += 12;
    // In 64 bits even the largest 32-bit entry count times 4 cannot wrap and slip past this check.
    if (tableStart + entries * entryBytes > size) return false;

    const unsigned used = f.bitCount <= 8 ? 1u << f.bitCount : 0;
    // At least three 4-byte slots, so the masks fit where no colour table exists: 4 bits per pixel
    // give 40 + 64 bytes, 16 bits give 40 + 12.
    dib->info.assign(kInfoHeaderBytes + 4 * std::max(used, 3u), 0);
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(dib->info.data());
    header->biSize = kInfoHeaderBytes;
    header->biWidth = f.width;
    header->biHeight = f.height;
    header->biPlanes = 1;
    header->biBitCount = static_cast<WORD>(f.bitCount);
    header->biCompression = f.compression;
    // The table is always declared full, even if the file has fewer entries; the zeros from assign
    // fill the gap.
    header->biClrUsed = used;
    unsigned char* table = dib->info.data() + kInfoHeaderBytes;
    if (f.compression == BI_BITFIELDS) {
        // The masks follow a 40-byte header and are part of every larger one.
        const unsigned char* masks = data + (masksAfterHeader ? headerEnd : kFileHeaderBytes + 40);
        // A larger header holds the masks at offsets 40 to 51, so it needs at least 52 bytes.
        if (!masksAfterHeader && f.headerSize < 52) return false;
        std::memcpy(table, masks, 12);
    }
    // Indices beyond the file's table find black entries, never memory outside the table.
    for (uint64_t i = 0; i < std::min<uint64_t>(entries, used); ++i) {
        const unsigned char* entry = data + tableStart + i * entryBytes;
        // Copies blue, green and red; the fourth byte stays 0. Core tables have three-byte
        // entries, which this widens to four.
        std::memcpy(table + 4 * i, entry, 3);
    }

    // Pixels start at the data offset, which need not follow the colour table.
    if (dataOffset < headerEnd || dataOffset >= size) return false;
    const uint64_t available = size - dataOffset;
    const unsigned char* pixels = data + dataOffset;
    if (f.compression == BI_RLE8 || f.compression == BI_RLE4) {
        // The header's size is believed only when it is nonzero and smaller than what the file
        // really holds.
        uint64_t coded = f.sizeImage && f.sizeImage < available ? f.sizeImage : available;
        dib->rle = PadRleBits(pixels, static_cast<size_t>(coded), f.height);
        // Counts the added tail too, so a decoder that stops at this size still reaches the end
        // code.
        header->biSizeImage = static_cast<DWORD>(dib->rle.size());
        dib->bits = dib->rle.data();
        return true;
    }
    // Uncompressed rows have a known length, so they can be checked here and used in place without
    // a copy.
    if (DibRowBytes(f.bitCount, f.width) * static_cast<uint64_t>(rows) > available) return false;
    dib->bits = pixels;
    return true;
}

bool CImageBitmap::LoadBmpData(const unsigned char* data, size_t size)
{
    BmpDib dib;
    try {
        if (!ParseBmp(data, size, &dib)) return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    return CreateFromDib(dib.Info(), dib.bits);
}

namespace {

// The whole of a stream from offset 0, once its first bytes show a BMP; false otherwise.
bool ReadBmpBytes(CStreamFile* stream, std::vector<unsigned char>* data)
{
    const int64_t length = stream->GetLength();
    if (length < static_cast<int64_t>(kFileHeaderBytes) || static_cast<uint64_t>(length) > SIZE_MAX)
        return false;
    // The signature is tested before the buffer is sized, so a large file of another kind is not
    // read into memory.
    unsigned char signature[2];
    stream->SeekToBegin();
    if (stream->Read(signature, 2) != 2 || Get16(signature) != kBmpSignature) return false;
    try {
        data->resize(static_cast<size_t>(length));
    } catch (const std::bad_alloc&) {
        return false;
    }
    stream->SeekToBegin();
    return stream->Read(data->data(), data->size()) == data->size();
}

}  // namespace

bool CImageBitmap::LoadBmpFromFile(const std::string& path)
{
    // The old picture is dropped first, so it is gone even when loading fails.
    Reset();
    CDiskFile file;
    std::vector<unsigned char> data;
    return file.Open(path, CDiskFile::ModeRead) && ReadBmpBytes(&file, &data) &&
           LoadBmpData(data.data(), data.size());
}

bool CImageBitmap::LoadBmpFromStream(CStreamFile* stream)
{
    Reset();
    if (!stream) return false;
    // Reading starts at offset 0 wherever the stream stands; the caller's position is put back on
    // success and failure alike.
    const int64_t position = stream->GetPosition();
    std::vector<unsigned char> data;
    const bool loaded = ReadBmpBytes(stream, &data) && LoadBmpData(data.data(), data.size());
    stream->Seek(position, CStreamFile::FromBegin);
    return loaded;
}

bool CImageBitmap::ReadAsBmp24(std::vector<unsigned char>* file) const
{
    SIZE size = GetSize();
    if (IsEmpty() || size.cx <= 0 || size.cy <= 0) return false;
    const uint64_t imageBytes = DibRowBytes(24, size.cx) * static_cast<uint64_t>(size.cy);
    // The file size field in the header has only 32 bits.
    if (imageBytes + kHeadersBytes > UINT32_MAX) return false;
    try {
        file->assign(kHeadersBytes + static_cast<size_t>(imageBytes), 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    PutBmp24Headers(file->data(), size.cx, size.cy);
    Put32(file->data() + kFileHeaderBytes + 20, static_cast<uint32_t>(imageBytes));  // biSizeImage
    // GetDIBits may write a colour table after the header it is given; 24-bit has none, but a
    // copy keeps the file's own header out of its reach.
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD table[256];
    } query{};
    std::memcpy(&query.header, file->data() + kFileHeaderBytes, kInfoHeaderBytes);
    CClientDc screen(nullptr);
    // GetDIBits returns the number of rows it copied; fewer than the full height counts as
    // failure.
    return GetDIBits(screen.Get(), bitmap_.Get(), 0, static_cast<UINT>(size.cy),
                     file->data() + kHeadersBytes, reinterpret_cast<BITMAPINFO*>(&query),
                     DIB_RGB_COLORS) == size.cy;
}

// The stream wins over the path when both are given. The file is built in memory first, so a
// picture that cannot be read leaves the target untouched.
bool CImageBitmap::WriteBmp(const std::string& path, CStreamFile* stream) const
{
    std::vector<unsigned char> file;
    if (!ReadAsBmp24(&file)) return false;
    if (stream) return stream->Write(file.data(), file.size());
    CDiskFile out;
    return out.Open(path, CDiskFile::ModeWrite | CDiskFile::ModeCreate) &&
           out.Write(file.data(), file.size());
}

// Reads from the stream's current position, moving only forward, and returns top-down rows of red,
// green, blue without padding. A failure gives an empty buffer with width and height 0, and the
// stream stays where reading stopped.
RgbBuffer CImageBitmap::ReadBmpToRgb(CStreamFile* stream, int* width, int* height)
{
    *width = 0;
    *height = 0;
    unsigned char h[kHeadersBytes];
    if (!stream || stream->Read(h, 2) != 2 || Get16(h) != kBmpSignature) return {};
    if (stream->Read(h + 2, kHeadersBytes - 2) != kHeadersBytes - 2) return {};
    const uint32_t dataOffset = Get32(h + 10);
    BmpFields f;
    // The size limit is open here because h always holds the 40 bytes ReadFields looks at.
    if (!ReadFields(h + kFileHeaderBytes, UINT32_MAX, &f) || f.headerSize < kInfoHeaderBytes ||
        f.compression != BI_RGB)
        return {};
    if (f.bitCount != 1 && f.bitCount != 4 && f.bitCount != 8 && f.bitCount != 24) return {};
    // The reader takes the 40 header bytes it knows; a larger header's rest is skipped.
    uint64_t consumed = kFileHeaderBytes + uint64_t{f.headerSize};
    if (dataOffset < consumed) return {};
    if (consumed > kHeadersBytes &&
        stream->Seek(static_cast<int64_t>(consumed - kHeadersBytes), CStreamFile::FromCurrent) < 0)
        return {};

    std::vector<unsigned char> table;
    if (f.bitCount <= 8) {
        uint32_t colours = f.colorsUsed ? f.colorsUsed : 1u << f.bitCount;
        // Bounds the allocation to 1024 bytes whatever the header claims.
        if (colours > 256) return {};
        table.resize(4 * size_t{colours});
        if (stream->Read(table.data(), table.size()) != table.size()) return {};
        consumed += table.size();
    }
    if (dataOffset < consumed) return {};
    if (dataOffset > consumed &&
        stream->Seek(static_cast<int64_t>(dataOffset - consumed), CStreamFile::FromCurrent) < 0)
        return {};

    const int64_t rows = f.height < 0 ? -static_cast<int64_t>(f.height) : f.height;
    if (f.height == INT_MIN || !ReasonableImageSize(f.width, rows)) return {};
    const size_t w = static_cast<size_t>(f.width), hRows = static_cast<size_t>(rows);
    // Bytes that hold pixels, without padding: 10 pixels of 1 bit need 2, while the padded row
    // takes 4.
    const size_t dataBytes = (f.bitCount * w + 7) / 8;
    const size_t rowBytes = static_cast<size_t>(DibRowBytes(f.bitCount, f.width));
    RgbBuffer rgb;
    std::vector<unsigned char> row(rowBytes);
    try {
        rgb.resize(w * hRows * 3);
    } catch (const std::bad_alloc&) {
        return {};
    }
    const size_t entries = table.size() / 4;
    for (size_t fileRow = 0; fileRow < hRows; ++fileRow) {
        if (stream->Read(row.data(), dataBytes) != dataBytes) return {};
        // Padding after the last row is often left out; it is not needed.
        if (rowBytes > dataBytes) stream->Seek(rowBytes - dataBytes, CStreamFile::FromCurrent);
        // Bottom-up files start with the lowest row: of 3 rows, file row 0 lands in row 2.
        const size_t y = f.height > 0 ? hRows - 1 - fileRow : fileRow;
        unsigned char* out = rgb.data() + y * w * 3;
        if (f.bitCount == 24) {
            for (size_t x = 0; x < w; ++x) {
                out[3 * x] = row[3 * x + 2];
                out[3 * x + 1] = row[3 * x + 1];
                out[3 * x + 2] = row[3 * x];
            }
            continue;
        }
        // The leftmost pixel sits in the highest bits: at 4 bits, x = 0 shifts by 4 and x = 1 by
        // 0.
        const unsigned perByte = 8 / f.bitCount, mask = (1u << f.bitCount) - 1;
        for (size_t x = 0; x < w; ++x) {
            unsigned shift = (perByte - 1 - x % perByte) * f.bitCount;
            size_t index = (row[x / perByte] >> shift) & mask;
            // An index beyond a short table gives black.
            const unsigned char* entry = index < entries ? &table[4 * index] : nullptr;
            out[3 * x] = entry ? entry[2] : 0;
            out[3 * x + 1] = entry ? entry[1] : 0;
            out[3 * x + 2] = entry ? entry[0] : 0;
        }
    }
    *width = f.width;
    *height = static_cast<int>(rows);
    return rgb;
}

// Rows and bytes go out in the order given, while the headers declare bottom-up rows of blue,
// green, red; SwapRedBlue and FlipRows turn top-down RGB into that order.
bool CImageBitmap::WriteRgbAsBmp(const unsigned char* rgb, int width, int height,
                                 CStreamFile* stream)
{
    if (!rgb || !stream || width <= 0 || height <= 0) return false;
    const uint64_t rowBytes = DibRowBytes(24, width);
    const uint64_t total = kHeadersBytes + rowBytes * static_cast<uint64_t>(height);
    if (total > UINT32_MAX) return false;
    // Drops the old content, then claims the full length, so a stream that cannot grow fails
    // before any write.
    if (!stream->SetLength(0) || !stream->SetLength(static_cast<int64_t>(total))) return false;
    stream->SeekToBegin();

    unsigned char h[kHeadersBytes];
    PutBmp24Headers(h, width, height);
    if (!stream->Write(h, sizeof h)) return false;
    const size_t pixelBytes = static_cast<size_t>(width) * 3;
    // A row needs 0 to 3 of these: 5 pixels are 15 bytes and take one.
    const unsigned char padding[4] = {};
    for (int y = 0; y < height; ++y) {
        if (!stream->Write(rgb + static_cast<size_t>(y) * pixelBytes, pixelBytes) ||
            !stream->Write(padding, static_cast<size_t>(rowBytes) - pixelBytes))
            return false;
    }
    stream->SeekToBegin();
    return true;
}

// Expects pixels of three bytes with no padding between rows. Swapping twice restores the data,
// and an empty picture counts as done.
bool CImageBitmap::SwapRedBlue(unsigned char* data, int width, int height)
{
    if (!data || width <= 0 || height <= 0) return true;
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    for (size_t i = 0; i < pixels; ++i) std::swap(data[3 * i], data[3 * i + 2]);
    return true;
}

bool CImageBitmap::FlipRows(unsigned char* data, size_t rowBytes, int rows)
{
    if (!data) return false;
    // Swaps from the outside in; of 5 rows, 0 and 4 then 1 and 3 trade places and row 2 stays.
    for (int i = 0; i < rows / 2; ++i) {
        unsigned char* upper = data + static_cast<size_t>(i) * rowBytes;
        unsigned char* lower = data + static_cast<size_t>(rows - 1 - i) * rowBytes;
        std::swap_ranges(upper, upper + rowBytes, lower);
    }
    return true;
}
