// Reading of BMP files checked against their own length, and the layout rules of DIB rows.
#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// Bytes of one DIB row: padded to a multiple of 4. 64-bit so that no width overflows it.
inline uint64_t DibRowBytes(unsigned bitsPerPixel, int width)
{
    return ((static_cast<uint64_t>(bitsPerPixel) * static_cast<uint64_t>(width) + 31) / 32) * 4;
}

// The most pixels a decoded picture may have (e.g. 16384 × 8192). A header that claims more is
// refused before anything is allocated for it.
constexpr uint64_t kMaxImagePixels = uint64_t{1} << 27;

inline bool ReasonableImageSize(int64_t width, int64_t height)
{
    return width > 0 && height > 0 && width <= 1000000 && height <= 1000000 &&
           static_cast<uint64_t>(width) * static_cast<uint64_t>(height) <= kMaxImagePixels;
}

// File and information headers of the 24-bit bottom-up BMPs the system writes.
constexpr size_t kBmp24HeadersBytes = 54;
// Writes them for a picture of that size into headers (kBmp24HeadersBytes bytes).
void PutBmp24Headers(unsigned char* headers, int width, int height);

// A BMP file made ready for CreateDIBitmap: a 40-byte header with a full colour table (or the
// three bit-field masks), and the pixels, taken at the file header's data offset.
struct BmpDib {
    std::vector<unsigned char> info;  // BITMAPINFOHEADER and colour table
    const unsigned char* bits = nullptr;
    std::vector<unsigned char> rle;   // run-length data, copied with a safe tail

    const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(info.data()); }
};

// False for anything that is not a BMP this system can show, or whose headers, colour table or
// pixels lie outside the size bytes of data (the whole file, file header first).
bool ParseBmp(const unsigned char* data, size_t size, BmpDib* dib);

// Copies run-length coded rows so that a decoder that follows the codes past the real data
// meets line ends and an end of picture instead of foreign memory.
std::vector<unsigned char> PadRleBits(const unsigned char* bits, size_t size, int height);
