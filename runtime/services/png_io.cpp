/*
 * Connects libpng to the program's streams and memory blocks and turns its errors into a jump back
 * to the conversion. The read and write callbacks find their PngStreamIo through libpng's I/O
 * pointer and report a short transfer with png_error. That call ends in the error hook, which
 * needs a setjmp already made on the context.
 */
#include "runtime/services/png_io.h"

#include <algorithm>
#include <cstring>

#include "framework/file.h"
#include "runtime/services/png_codec.h"

namespace {

void png_stream_read_data(png_structp png, png_bytep data, size_t count)
{
    auto* io = static_cast<PngStreamIo*>(png_get_io_ptr(png));
    size_t got = 0;
    if (io->stream) {
        got = io->stream->Read(data, count);
    } else {
        // A memory read is cut to what remains: asking for 8 bytes with 5 left copies 5, then
        // fails below as a short read.
        got = std::min(count, io->remaining);
        if (got) std::memcpy(data, io->memory, got);
        io->memory += got;
        io->remaining -= got;
    }
    if (got < count) png_error(png, "Read Error");
}

void png_stream_write_data(png_structp png, png_bytep data, size_t count)
{
    auto* io = static_cast<PngStreamIo*>(png_get_io_ptr(png));
    if (!io->stream || !io->stream->Write(data, count)) png_error(png, "Write Error");
    if (io->written) *io->written += count;
}

// Our streams write straight through: nothing is held back to flush.
void png_stream_flush(png_structp) {}

}  // namespace

void png_init_stream_io(png_structp png, PngStreamIo* io, bool writing)
{
    if (writing)
        png_set_write_fn(png, io, png_stream_write_data, png_stream_flush);
    else
        png_set_read_fn(png, io, png_stream_read_data);
}

void PngDibLibpngError(png_structp png, png_const_charp message)
{
    auto* context = static_cast<PngErrorContext*>(png_get_error_ptr(png));
    // strncpy writes no closing zero when the message fills the space, so the last byte is set
    // separately.
    std::strncpy(context->text, message ? message : "", sizeof context->text - 1);
    context->text[sizeof context->text - 1] = '\0';
    // libpng requires its error hook not to return; setjmp sees this as a second return with a
    // nonzero value.
    longjmp(context->jump, -1);
}

void PngDibLibpngWarning(png_structp, png_const_charp) {}

void PngDibErrorText(int code, std::string* text)
{
    static const char* const texts[] = {
        "",
        "Unknown error",
        "Incompatible library version",
        "Unable to allocate memory",
        "Invalid or unsupported image",
        "libpng reported an error",
        "Invalid BMP image",
        "Invalid PNG image",
        "Unable to read file",
        "Unable to write file",
    };
    // The table is in the order of PngDibResult. For 0 or an unknown code the caller's string
    // stays untouched.
    if (code >= 1 && code <= 9) *text = texts[code];
}
