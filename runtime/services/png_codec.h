// Conversion between PNG data and device-independent bitmaps (a BITMAPINFOHEADER, its colour
// table and rows padded to 4 bytes, bottom row first), over libpng.
#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CStreamFile;

// Result codes of both conversions; PngDibErrorText gives their texts.
enum PngDibResult : int {
    PngDibOk = 0,
    PngDibUnknownError = 1,
    PngDibVersionMismatch = 2,
    PngDibNoMemory = 3,
    PngDibUnsupported = 4,
    PngDibLibraryError = 5,
    PngDibBadBmp = 6,
    PngDibBadPng = 7,
    PngDibReadFailed = 8,
    PngDibWriteFailed = 9,
};

// Options of PngToDib.
constexpr uint32_t kPngFileBackground = 1;    // compose transparent pixels onto bKGD
constexpr uint32_t kPngGivenBackground = 2;   // compose them onto the background given
constexpr uint32_t kPngGammaCorrect = 4;
constexpr uint32_t kPngBackgroundApplied = 0x10000;  // output: a background was used

// Options of DibToPng.
constexpr uint32_t kPngInterlace = 1;          // Adam7
constexpr uint32_t kPngNoColourSpace = 2;      // no sRGB and gAMA chunks

struct PngDibParams {
    uint32_t structSize = sizeof(PngDibParams);  // anything else gives PngDibVersionMismatch
    uint32_t options = 0;
    std::string fileName;                    // the PNG file, or empty for the memory below
    const unsigned char* memory = nullptr;   // the PNG data, read no further than memorySize
    size_t memorySize = 0;
    double screenGamma = 2.2;
    // Out: the DIB (header, colour table, pixels) and where its parts lie.
    std::vector<unsigned char> dib;
    uint32_t headerSize = 0;
    uint32_t bitsOffset = 0;
    uint32_t paletteEntries = 0;
    unsigned char background[3] = {};        // R, G, B: in for option 2, out the one applied
    std::string errorText;

    const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(dib.data()); }
    const unsigned char* Bits() const { return dib.data() + bitsOffset; }
};

struct DibPngParams {
    uint32_t structSize = sizeof(DibPngParams);
    uint32_t options = 0;
    std::string fileName;           // the PNG file to create, or empty for the sink below
    CStreamFile* sink = nullptr;    // receives the PNG at its position, growing as needed
    size_t written = 0;             // out: bytes written to the sink
    // BITMAPINFOHEADER (40 bytes or more) or BITMAPCOREHEADER (12), then the colour table.
    const void* header = nullptr;
    size_t headerBytes = 0;         // header and table (and the rows when bits is null); 0: unknown
    const void* bits = nullptr;     // the rows, or null when they follow the colour table
    size_t bitsBytes = 0;           // 0: unknown
    const char* software = nullptr; // text of a "Software" chunk, or null
    std::string errorText;
};

int PngToDib(PngDibParams* params);
int DibToPng(DibPngParams* params);
void PngDibErrorText(int code, std::string* text);
// The rows of a run-length coded DIB, uncompressed (empty when they cannot be made).
std::vector<unsigned char> PngDibExpandRleDib(const BITMAPINFOHEADER* header, size_t headerBytes,
                                              const void* rleBits, size_t rleBytes);
void PngDibGammaCorrectRgb(double screenGamma, double fileGamma, unsigned char* r,
                           unsigned char* g, unsigned char* b);
