// What the two PNG conversions share with libpng: the I/O context and its callbacks over a
// stream or a bounded memory block, and the error hook that ends a conversion.
#pragma once
#include <csetjmp>
#include <cstddef>

#include <png.h>

class CStreamFile;

struct PngStreamIo {
    CStreamFile* stream = nullptr;          // a file or a memory sink
    const unsigned char* memory = nullptr;  // read source when there is no stream
    size_t remaining = 0;
    size_t* written = nullptr;              // running count of bytes written
};

// Handed to libpng as its error pointer: the error hook copies libpng's message into text and
// jumps back to the conversion's setjmp.
struct PngErrorContext {
    jmp_buf jump;
    char text[100];
};

void png_init_stream_io(png_structp png, PngStreamIo* io, bool writing);
void PngDibLibpngError(png_structp png, png_const_charp message);
void PngDibLibpngWarning(png_structp png, png_const_charp message);
