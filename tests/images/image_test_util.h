// Fixtures of the image tests: pictures from pixel tables, hand-made BMP and PNG files, and a
// drawing surface whose pixels can be read back.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "framework/file.h"
#include "runtime/services/image_bitmap.h"

namespace image_test {

// Row-major pixels, top row first.
using Pixels = std::vector<COLORREF>;

// Letters name colours, so that a picture can be written as "abc/def": rows split by '/'.
COLORREF Letter(char c);
Pixels FromLetters(const std::string& rows);
std::string ToLetters(const Pixels& pixels, int width);

// Makes bitmap a screen-compatible picture of these pixels.
void Fill(CImageBitmap& bitmap, int width, int height, const Pixels& pixels);
Pixels Read(const CImageBitmap& bitmap);

CMemoryFile MemoryOf(const std::string& bytes);
std::string Contents(const CMemoryFile& file);

void Put16(std::string& bytes, size_t at, unsigned value);
void Put32(std::string& bytes, size_t at, unsigned value);
unsigned Get32(const std::string& bytes, size_t at);

// A BMP file: file header, a header of headerSize bytes (12 or 40 and more), the table, a gap
// of junk bytes, then the rows; the data offset is where the rows really begin.
struct BmpFile {
    int width = 1;
    int height = 1;
    unsigned bitCount = 24;
    unsigned compression = BI_RGB;
    unsigned headerSize = 40;
    unsigned colorsUsed = 0;
    std::string table;   // as stored: 4 (or 3 for a core header) bytes per entry, or masks
    size_t gap = 0;
    std::string rows;    // as stored
};
std::string MakeBmp(const BmpFile& bmp);
// Rows of a 24-bit picture as a BMP stores them: bottom-up, B, G, R, padded.
std::string Rows24(int width, int height, const Pixels& pixels);

// A PNG file from raw scanlines (each with its filter byte), compressed with zlib.
std::string PngChunk(const std::string& type, const std::string& data);
std::string MakePng(unsigned width, unsigned height, int depth, int colourType,
                    const std::string& scanlines, const std::string& extraChunks = "");
// Chunk types of a PNG in order, and the data of the first chunk of a type.
std::vector<std::string> PngChunkTypes(const std::string& png);
std::string PngChunkData(const std::string& png, const std::string& type);

// A 32-bit top-down surface in a memory device context.
class Canvas {
public:
    Canvas(int width, int height, COLORREF fill);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    HDC Dc() const { return dc_; }
    COLORREF At(int x, int y) const;

private:
    int width_;
    HDC dc_;
    HBITMAP section_;
    HGDIOBJ old_;
    DWORD* bits_ = nullptr;
};

}  // namespace image_test
