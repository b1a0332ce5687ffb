/*
 * Turns letter strings into pixel tables, moves these in and out of bitmaps, and builds or takes
 * apart BMP and PNG files byte by byte. Colours have two forms: COLORREF in the tables and 32-bit
 * words in bitmap memory; Fill, Read and Canvas convert between them with ToWord and FromWord and
 * share the layout of TopDown32. The file builders use std::string as a byte buffer, with Put16
 * and Put32 for the little-endian fields of BMP and Big32 and GetBig32 for the big-endian ones of
 * PNG.
 */
#include "tests/images/image_test_util.h"

#include <zlib.h>

#include <gtest/gtest.h>

namespace image_test {

COLORREF Letter(char c)
{
    // Valid for a to z. Red climbs from 20 to 245 without wrapping, so no two letters share a
    // colour; blue wraps within its byte from t on, where 11 + 19 * 13 = 258 becomes 2.
    int i = c - 'a';
    return RGB(20 + i * 9, 230 - i * 7, 11 + i * 13);
}

Pixels FromLetters(const std::string& rows)
{
    Pixels pixels;
    // Anything but a small letter is skipped, the '/' too: "abc/def" gives six pixels, and the
    // width has to be passed on separately.
    for (char c : rows)
        if (c >= 'a' && c <= 'z') pixels.push_back(Letter(c));
    return pixels;
}

std::string ToLetters(const Pixels& pixels, int width)
{
    std::string text;
    for (size_t i = 0; i < pixels.size(); ++i) {
        // The test of i keeps a slash from the front. The width must not be 0; a colour that no
        // letter has comes out as '?'.
        if (i && i % static_cast<size_t>(width) == 0) text += '/';
        char found = '?';
        for (char c = 'a'; c <= 'z'; ++c)
            if (Letter(c) == pixels[i]) found = c;
        text += found;
    }
    return text;
}

namespace {

BITMAPINFO TopDown32(int width, int height)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height puts the top row first in memory. Rows of 32-bit pixels need no padding,
    // so pixel (x, y) is word y * width + x.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// COLORREF keeps red in the lowest byte, the bitmap word keeps blue there: RGB(200, 50, 40) is
// 0x2832C8 and becomes 0xC83228.
DWORD ToWord(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }
COLORREF FromWord(DWORD w) { return RGB((w >> 16) & 0xFF, (w >> 8) & 0xFF, w & 0xFF); }

}  // namespace

void Fill(CImageBitmap& bitmap, int width, int height, const Pixels& pixels)
{
    HDC screen = GetDC(nullptr);
    ASSERT_TRUE(bitmap.CreateCompatible(screen, width, height));
    ReleaseDC(nullptr, screen);
    // Checked before SetDIBits, which reads width * height words from the buffer. A failed ASSERT
    // leaves only Fill; the calling test goes on.
    ASSERT_EQ(pixels.size(), static_cast<size_t>(width * height));
    std::vector<DWORD> words;
    for (COLORREF c : pixels) words.push_back(ToWord(c));
    BITMAPINFO info = TopDown32(width, height);
    HDC dc = GetDC(nullptr);
    ASSERT_EQ(SetDIBits(dc, bitmap.GetHandle(), 0, height, words.data(), &info, DIB_RGB_COLORS),
              height);
    ReleaseDC(nullptr, dc);
}

Pixels Read(const CImageBitmap& bitmap)
{
    SIZE size = bitmap.GetSize();
    std::vector<DWORD> words(static_cast<size_t>(size.cx * size.cy));
    BITMAPINFO info = TopDown32(size.cx, size.cy);
    HDC dc = GetDC(nullptr);
    // Converts whatever depth the bitmap has into the 32-bit words asked for, so the tests need
    // not know the screen's format.
    GetDIBits(dc, bitmap.GetHandle(), 0, size.cy, words.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    Pixels pixels;
    for (DWORD w : words) pixels.push_back(FromWord(w));
    return pixels;
}

CMemoryFile MemoryOf(const std::string& bytes)
{
    CMemoryFile file;
    file.Write(bytes.data(), bytes.size());
    file.SeekToBegin();
    return file;
}

std::string Contents(const CMemoryFile& file)
{
    return std::string(reinterpret_cast<const char*>(file.Data()),
                       static_cast<size_t>(file.GetLength()));
}

void Put16(std::string& bytes, size_t at, unsigned value)
{
    // The buffer grows with zero bytes when the field lies past its end, and is never shortened.
    if (bytes.size() < at + 2) bytes.resize(at + 2);
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& bytes, size_t at, unsigned value)
{
    Put16(bytes, at, value & 0xFFFF);
    Put16(bytes, at + 2, value >> 16);
}

unsigned Get32(const std::string& bytes, size_t at)
{
    // Going through unsigned char keeps bytes from 0x80 up from being sign-extended into the
    // higher bits.
    auto b = [&](size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(bytes[at + i])); };
    return b(0) | (b(1) << 8) | (b(2) << 16) | (b(3) << 24);
}

std::string MakeBmp(const BmpFile& bmp)
{
    std::string header(bmp.headerSize, '\0');
    Put32(header, 0, bmp.headerSize);
    if (bmp.headerSize == 12) {
        Put16(header, 4, static_cast<unsigned>(bmp.width));
        Put16(header, 6, static_cast<unsigned>(bmp.height));
        Put16(header, 8, 1);
        Put16(header, 10, bmp.bitCount);
    } else {
        Put32(header, 4, static_cast<unsigned>(bmp.width));
        Put32(header, 8, static_cast<unsigned>(bmp.height));
        Put16(header, 12, 1);
        Put16(header, 14, bmp.bitCount);
        Put32(header, 16, bmp.compression);
        Put32(header, 32, bmp.colorsUsed);
    }
    std::string file(14, '\0');
    file[0] = 'B';
    file[1] = 'M';
    // A plain 40-byte header without table or gap gives 14 + 40 = 54; a gap of 6 moves the rows to
    // 60.
    size_t offset = 14 + header.size() + bmp.table.size() + bmp.gap;
    Put32(file, 2, static_cast<unsigned>(offset + bmp.rows.size()));
    Put32(file, 10, static_cast<unsigned>(offset));
    // The gap is filled with a non-zero byte, so a reader that ignores the data offset gets wrong
    // pixels instead of black ones.
    return file + header + bmp.table + std::string(bmp.gap, '\x5A') + bmp.rows;
}

std::string Rows24(int width, int height, const Pixels& pixels)
{
    std::string rows;
    // Rounds up to a multiple of four: three pixels take 9 bytes and are padded to 12.
    size_t padded = static_cast<size_t>((width * 3 + 3) / 4 * 4);
    for (int y = height - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            COLORREF c = pixels[static_cast<size_t>(y * width + x)];
            row += static_cast<char>(GetBValue(c));
            row += static_cast<char>(GetGValue(c));
            row += static_cast<char>(GetRValue(c));
        }
        row.resize(padded, '\0');
        rows += row;
    }
    return rows;
}

namespace {

std::string Big32(unsigned v)
{
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
    return s;
}

unsigned GetBig32(const std::string& s, size_t at)
{
    unsigned v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
    return v;
}

}  // namespace

std::string PngChunk(const std::string& type, const std::string& data)
{
    std::string body = type + data;
    // The checksum covers type and data but not the length field, and the length counts the data
    // alone. An empty IEND thus takes 12 bytes.
    unsigned crc = static_cast<unsigned>(
        crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())));
    return Big32(static_cast<unsigned>(data.size())) + body + Big32(crc);
}

std::string MakePng(unsigned width, unsigned height, int depth, int colourType,
                    const std::string& scanlines, const std::string& extraChunks)
{
    std::string ihdr = Big32(width) + Big32(height);
    ihdr += static_cast<char>(depth);
    ihdr += static_cast<char>(colourType);
    ihdr += std::string(3, '\0');
    // compressBound gives the worst case; compress then writes the real size back, and the buffer
    // is cut to it.
    uLongf packedSize = compressBound(static_cast<uLong>(scanlines.size()));
    std::string packed(packedSize, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
             reinterpret_cast<const Bytef*>(scanlines.data()), static_cast<uLong>(scanlines.size()));
    packed.resize(packedSize);
    return std::string("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", ihdr) + extraChunks +
           PngChunk("IDAT", packed) + PngChunk("IEND", "");
}

std::vector<std::string> PngChunkTypes(const std::string& png)
{
    std::vector<std::string> types;
    // Starts behind the 8-byte signature and stops when fewer than 12 bytes, the size of an empty
    // chunk, are left.
    for (size_t at = 8; at + 12 <= png.size();) {
        unsigned length = GetBig32(png, at);
        types.push_back(png.substr(at + 4, 4));
        at += 12 + length;
    }
    return types;
}

std::string PngChunkData(const std::string& png, const std::string& type)
{
    for (size_t at = 8; at + 12 <= png.size();) {
        unsigned length = GetBig32(png, at);
        if (png.compare(at + 4, 4, type) == 0) return png.substr(at + 8, length);
        at += 12 + length;
    }
    // A missing chunk and one without data both give an empty string.
    return {};
}

Canvas::Canvas(int width, int height, COLORREF fill) : width_(width)
{
    BITMAPINFO info = TopDown32(width, height);
    void* bits = nullptr;
    dc_ = CreateCompatibleDC(nullptr);
    section_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bits_ = static_cast<DWORD*>(bits);
    old_ = SelectObject(dc_, section_);
    for (int i = 0; i < width * height; ++i) bits_[i] = ToWord(fill);
}

Canvas::~Canvas()
{
    // The section must leave the device context before it can be deleted, and bits_ points into
    // its memory until then.
    SelectObject(dc_, old_);
    DeleteObject(section_);
    DeleteDC(dc_);
}

COLORREF Canvas::At(int x, int y) const
{
    // GDI may still hold drawing calls back in a batch; they must be carried out before the memory
    // is read directly.
    GdiFlush();
    return FromWord(bits_[y * width_ + x] & 0xFFFFFF);
}

}  // namespace image_test
