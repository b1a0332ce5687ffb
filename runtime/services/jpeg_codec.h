// JPEG over libjpeg, straight from and into the row layouts the bitmap class works with.
#pragma once
#include <cstddef>
#include <vector>

class CStreamFile;

// How decoded rows are laid out: R, G, B rows top row first without padding, or a whole 24-bit
// BMP file (headers, then B, G, R rows bottom row first, padded to 4 bytes).
enum class JpegRows { RgbTopDown, Bmp24 };

// Decodes the stream from offset 0. False when it is no JPEG, holds no picture or one too large;
// a picture cut short decodes as far as it goes.
bool DecodeJpegRows(CStreamFile* stream, JpegRows layout, std::vector<unsigned char>* out,
                    int* width, int* height);

// Rows to encode: where the top row starts and the distance to the next one (negative for
// bottom-up rows); 3 components (R, G, B, or B, G, R) or 1 (grey).
struct JpegSource {
    const unsigned char* top = nullptr;
    std::ptrdiff_t stride = 0;
    int width = 0;
    int height = 0;
    int components = 3;
    bool bgr = false;
};

// Writes the JPEG at the stream's position, without truncating it.
bool EncodeJpegRows(CStreamFile* stream, const JpegSource& source, int quality);
