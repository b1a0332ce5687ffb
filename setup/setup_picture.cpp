/*
 * Checks the bytes of a BMP file, keeps them as a packed bitmap and draws it on a device context.
 * Load tests the header, the colour count and the extent of the pixels against the buffer before
 * it stores anything, so Paint can use the members after one test for an empty picture. A Load
 * that fails leaves no picture, and Paint then draws nothing.
 */
#include "setup/setup_picture.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr size_t FileHeaderSize = sizeof(BITMAPFILEHEADER);   // 14
constexpr int DrawX = 5, DrawY = 15, DrawWidth = 140, DrawHeight = 300;
constexpr LONG MaxSide = 32767;

bool IsKnownDepth(WORD bits)
{
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// Colour entries behind the header; the bit masks of a plain 40-byte header count as 3.
bool ColourEntries(const BITMAPINFOHEADER& info, uint64_t& entries)
{
    // Up to 8 bits, a zero biClrUsed means the full table: 16 entries at 4 bits. A larger count
    // than the depth can index is refused.
    if (info.biBitCount <= 8) {
        uint64_t most = uint64_t(1) << info.biBitCount;
        entries = info.biClrUsed ? info.biClrUsed : most;
        return entries <= most;
    }
    entries = info.biClrUsed;
    if (info.biCompression == BI_BITFIELDS && info.biSize == sizeof(BITMAPINFOHEADER)) entries += 3;
    return entries <= 256 + 3;
}

CGdiHandle<HPALETTE> MakePalette(const RGBQUAD* colours, uint64_t count)
{
    // LOGPALETTE already contains one entry, so the buffer has room for one more than count.
    std::vector<unsigned char> memory(sizeof(LOGPALETTE) + count * sizeof(PALETTEENTRY));
    auto* palette = reinterpret_cast<LOGPALETTE*>(memory.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = static_cast<WORD>(count);
    for (uint64_t i = 0; i < count; ++i)
        palette->palPalEntry[i] = {colours[i].rgbRed, colours[i].rgbGreen, colours[i].rgbBlue, 0};
    return CGdiHandle<HPALETTE>(CreatePalette(palette));
}

}  // namespace

bool CSetupPicture::Load(const std::vector<unsigned char>& file)
{
    dib_.clear();
    palette_.Reset();
    if (file.size() < FileHeaderSize + sizeof(BITMAPINFOHEADER) || file[0] != 'B' || file[1] != 'M')
        return false;
    std::vector<unsigned char> dib(file.begin() + FileHeaderSize, file.end());
    BITMAPINFOHEADER info;
    std::memcpy(&info, dib.data(), sizeof info);
    const LONG rows = info.biHeight < 0 ? -info.biHeight : info.biHeight;
    if (info.biSize < sizeof info || info.biSize > dib.size() || info.biPlanes != 1 ||
        !IsKnownDepth(info.biBitCount) || info.biWidth <= 0 || info.biWidth > MaxSide ||
        rows == 0 || rows > MaxSide)
        return false;
    const bool masks = info.biCompression == BI_BITFIELDS &&
                       (info.biBitCount == 16 || info.biBitCount == 32);
    if (info.biCompression != BI_RGB && !masks) return false;

    uint64_t entries = 0;
    if (!ColourEntries(info, entries)) return false;
    const uint64_t bitsOffset = info.biSize + entries * sizeof(RGBQUAD);
    // Rows are padded to whole 4-byte units: 141 pixels at 24 bits are 3384 bits, or 423 bytes,
    // and take 424.
    const uint64_t stride = (uint64_t(info.biWidth) * info.biBitCount + 31) / 32 * 4;
    if (bitsOffset + stride * uint64_t(rows) > dib.size()) return false;

    // The colour table lies directly behind the header, and the size test above has shown that it
    // is inside dib.
    if (info.biBitCount <= 8 && entries > 0)
        palette_ = MakePalette(reinterpret_cast<const RGBQUAD*>(dib.data() + info.biSize), entries);
    bitsOffset_ = static_cast<size_t>(bitsOffset);
    dib_ = std::move(dib);
    return true;
}

void CSetupPicture::Paint(HDC dc) const
{
    if (dib_.empty()) return;
    const auto* info = reinterpret_cast<const BITMAPINFO*>(dib_.data());
    HPALETTE previous = nullptr;
    const bool realise = palette_ && (GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE);
    if (realise) {
        previous = SelectPalette(dc, palette_.Get(), FALSE);
        RealizePalette(dc);
    }
    const UINT rows = static_cast<UINT>(std::abs(info->bmiHeader.biHeight));
    SetDIBitsToDevice(dc, DrawX, DrawY, DrawWidth, DrawHeight, 0, 0, 0, rows,
                      dib_.data() + bitsOffset_, info, DIB_RGB_COLORS);
    // The former palette goes back so that palette_ is not left selected in a context that
    // outlives this call.
    if (realise) SelectPalette(dc, previous, FALSE);
}
