// PNG data to a DIB: libpng reads the picture through our callbacks, straight into the rows of
// one DIB block. libpng stops a conversion by jumping back to ReadPng's setjmp, so the steps it
// may stop keep everything that owns memory in the job, outside their own frame.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "framework/file.h"
#include "runtime/services/bmp_codec.h"
#include "runtime/services/png_codec.h"
#include "runtime/services/png_io.h"

namespace {

// Lives in PngToDib's frame, below the one that calls setjmp, so a jump leaves its vectors, file
// and libpng handles intact for the normal cleanup. The error text starts empty, which later tells
// whether a specific message was set.
struct PngReadJob {
    explicit PngReadJob(PngDibParams* p) : params(p) {}
    PngDibParams* params;
    PngErrorContext error{};
    png_structp png = nullptr;
    png_infop info = nullptr;
    CDiskFile file;
    PngStreamIo io;
    std::vector<png_bytep> rows;
    std::vector<unsigned char> packed;  // one row of 2-bit pixels while it is widened
};

// What the picture asks for before any transformation.
struct PngShape {
    png_uint_32 width = 0, height = 0;
    int depth = 0, colourType = 0;
    bool grey = false, alpha = false, trns = false;
};

void SetText(PngReadJob* job, const char* text)
{
    std::snprintf(job->error.text, sizeof job->error.text, "%s", text);
}

// Background handling and alpha: which transformations libpng applies, and which index of a
// grey table takes the background instead (-1 none).
int ChooseBackground(PngReadJob* job, const PngShape& s, bool* applied, bool* fileGammaBackground)
{
    png_structp png = job->png;
    PngDibParams* p = job->params;
    png_color_16p fileBackground = nullptr;
    // True only when the caller asked for the file's background and the PNG has a bKGD chunk.
    bool haveFile = (p->options & kPngFileBackground) && png_get_bKGD(png, job->info, &fileBackground);
    if (haveFile) {
        if (s.grey && s.depth < 8) {
            // Low-depth grey is stretched to 0..255: a 4-bit value of 5 becomes 5 * 255 / 15 = 85.
            unsigned v = fileBackground->gray * 255u / ((1u << s.depth) - 1);
            p->background[0] = p->background[1] = p->background[2] = static_cast<unsigned char>(v);
        } else if (s.depth <= 8) {
            p->background[0] = fileBackground->red & 0xFF;
            p->background[1] = fileBackground->green & 0xFF;
            p->background[2] = fileBackground->blue & 0xFF;
        } else {
            // Of a 16-bit component the high byte is kept, so 0x80FF becomes 0x80.
            p->background[0] = fileBackground->red >> 8;
            p->background[1] = fileBackground->green >> 8;
            p->background[2] = fileBackground->blue >> 8;
        }
    }
    const bool given = (p->options & kPngGivenBackground) != 0;
    int marked = -1;
    *applied = false;
    *fileGammaBackground = haveFile;
    if (s.alpha || s.trns) {
        // Grey of at most 8 bits with only a tRNS value is left to the next branch. Its pixels are
        // indices into a colour table, so replacing one table entry does the composing without
        // touching a pixel.
        if (haveFile && (s.depth == 16 || !s.grey || s.alpha)) {
            // The bKGD colour is in the file's own depth and gamma, hence the expand argument of
            // 1; the caller's colour further down is passed with 0 and the screen gamma.
            png_set_background(png, fileBackground, PNG_BACKGROUND_GAMMA_FILE, 1, 1.0);
            *applied = true;
        } else if (s.grey && s.depth <= 8 && s.trns && (haveFile || given)) {
            png_color_16p transparent = nullptr;
            // The mask keeps the index within the depth: for 2-bit grey it is 3, so marked lies in
            // 0..3.
            if (png_get_tRNS(png, job->info, nullptr, nullptr, &transparent) && transparent)
                marked = transparent->gray & ((1 << s.depth) - 1);
            *applied = true;
        } else if (!haveFile && given) {
            // 257 stretches a byte over the full 16-bit range: 255 * 257 = 65535.
            const unsigned scale = s.depth == 16 ? 257 : 1;
            png_color_16 colour{};
            colour.red = static_cast<png_uint_16>(p->background[0] * scale);
            colour.green = static_cast<png_uint_16>(p->background[1] * scale);
            colour.blue = static_cast<png_uint_16>(p->background[2] * scale);
            colour.gray = colour.red;
            const bool greyColour =
                p->background[0] == p->background[1] && p->background[1] == p->background[2];
            // A coloured background cannot be stored in grey rows, so the picture is turned into
            // RGB first, and a tRNS value is expanded to alpha for libpng to compose.
            if (s.grey && !greyColour) {
                png_set_gray_to_rgb(png);
                if (s.trns) png_set_expand(png);
            }
            png_set_background(png, &colour, PNG_BACKGROUND_GAMMA_SCREEN, 0, 1.0);
            *applied = true;
        }
    }
    // With no background to compose onto, the alpha channel is dropped, as the rows built here
    // have no room for it.
    if (s.alpha && !haveFile && !given) png_set_strip_alpha(png);
    if (s.depth == 16) png_set_strip_16(png);
    return marked;
}

// Fills the colour table of a grey or palette DIB.
void FillColourTable(PngReadJob* job, int outType, unsigned entries, int marked, bool greyGamma,
                     double fileGamma)
{
    PngDibParams* p = job->params;
    unsigned char* table = p->dib.data() + p->headerSize;
    if (outType == PNG_COLOR_TYPE_PALETTE) {
        png_colorp palette = nullptr;
        int count = 0;
        png_get_PLTE(job->png, job->info, &palette, &count);
        // Bounded by both the table's room and the palette's length; the fourth byte of each entry
        // keeps the zero from the block's allocation.
        for (unsigned i = 0; i < entries && static_cast<int>(i) < count; ++i) {
            table[4 * i] = palette[i].blue;
            table[4 * i + 1] = palette[i].green;
            table[4 * i + 2] = palette[i].red;
        }
        return;
    }
    for (unsigned i = 0; i < entries; ++i) {
        // Spreads the entries evenly from black to white: of 16 entries, number 5 gets 5 * 255 /
        // 15 = 85. The smallest grey table has 2 entries, so the divisor is never zero.
        unsigned char v = static_cast<unsigned char>(i * 255 / (entries - 1));
        unsigned char r = v, g = v, b = v;
        if (greyGamma) PngDibGammaCorrectRgb(p->screenGamma, fileGamma, &r, &g, &b);
        table[4 * i] = b;
        table[4 * i + 1] = g;
        table[4 * i + 2] = r;
    }
    // Written after the gamma step so that the background is not corrected here; ReadSteps has
    // already corrected one taken from the file.
    if (marked >= 0 && static_cast<unsigned>(marked) < entries) {
        table[4 * marked] = p->background[2];
        table[4 * marked + 1] = p->background[1];
        table[4 * marked + 2] = p->background[0];
    }
}

// 2-bit pixels become 4-bit ones: DIBs have no 2-bit form.
void WidenTwoBitRow(PngReadJob* job, unsigned char* row, size_t width)
{
    const size_t packedBytes = (width + 3) / 4;
    // The packed and the widened row start at the same address, so the source is copied away
    // before it is overwritten. A width of 5 takes 2 packed bytes and 3 widened ones.
    std::memcpy(job->packed.data(), row, packedBytes);
    std::memset(row, 0, (width + 1) / 2);
    for (size_t j = 0; j < width; ++j) {
        // The leftmost pixel sits in the highest bits. The byte 0xB4 holds 2, 3, 1, 0 and becomes
        // 0x23, 0x10; the OR below relies on the row having been zeroed.
        unsigned value = (job->packed[j / 4] >> (6 - 2 * (j % 4))) & 3;
        row[j / 2] |= static_cast<unsigned char>(j % 2 ? value : value << 4);
    }
}

// All steps libpng may stop. No local here owns anything: a jump out of it loses nothing.
int ReadSteps(PngReadJob* job)
{
    png_structp png = job->png;
    png_infop info = job->info;
    PngDibParams* p = job->params;
    png_read_info(png, info);

    PngShape s;
    png_get_IHDR(png, info, &s.width, &s.height, &s.depth, &s.colourType, nullptr, nullptr, nullptr);
    // The dimensions are checked before any row or block size is computed from them.
    if (!ReasonableImageSize(s.width, s.height)) {
        std::snprintf(job->error.text, sizeof job->error.text,
                      "Unreasonable image dimensions (%lux%lu)",
                      static_cast<unsigned long>(s.width), static_cast<unsigned long>(s.height));
        return PngDibUnsupported;
    }
    s.grey = (s.colourType & PNG_COLOR_MASK_COLOR) == 0;
    s.alpha = (s.colourType & PNG_COLOR_MASK_ALPHA) != 0;
    s.trns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;

    bool applied = false, fileBackground = false;
    const int marked = ChooseBackground(job, s, &applied, &fileBackground);

    // About 1 / 2.2, used when the file has no gAMA chunk, and also when it has an sRGB chunk,
    // which takes precedence over gAMA.
    double fileGamma = 0.45455;
    bool greyGamma = false;
    if (p->options & kPngGammaCorrect) {
        double gamma = 0;
        if (!png_get_valid(png, info, PNG_INFO_sRGB) && png_get_gAMA(png, info, &gamma)) fileGamma = gamma;
        // libpng corrects colour, 16-bit and alpha pictures itself. Plain grey up to 8 bits is
        // corrected in its colour table instead, so the pixel indices stay as they are.
        if (!s.grey || s.depth == 16 || s.alpha)
            png_set_gamma(png, p->screenGamma, fileGamma);
        else
            greyGamma = true;
        if (fileBackground)
            PngDibGammaCorrectRgb(p->screenGamma, fileGamma, &p->background[0], &p->background[1],
                                  &p->background[2]);
    }

    png_set_bgr(png);  // acts on colour rows only: DIBs hold B, G, R
    png_set_interlace_handling(png);
    // Applies the transformations requested so far to info, so the type, depth and row size read
    // below describe the rows libpng will deliver. Requests for further transformations must come
    // before this call.
    png_read_update_info(png, info);

    const int outType = png_get_color_type(png, info);
    const int outDepth = png_get_bit_depth(png, info);
    unsigned bits = 0, entries = 0;
    switch (outType) {
    case PNG_COLOR_TYPE_GRAY:
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        bits = outDepth > 8 ? 8 : outDepth;
        entries = 1u << bits;
        break;
    case PNG_COLOR_TYPE_RGB:
    case PNG_COLOR_TYPE_RGB_ALPHA:
        bits = 24;
        break;
    case PNG_COLOR_TYPE_PALETTE: {
        png_colorp palette = nullptr;
        int count = 0;
        png_get_PLTE(png, info, &palette, &count);
        bits = outDepth;
        entries = static_cast<unsigned>(count);
        break;
    }
    default:
        return PngDibBadPng;
    }
    // A 2-bit picture gets 4-bit rows but keeps its own table length, for example 4 entries for
    // grey; biClrUsed tells readers of the DIB so.
    const unsigned dibBits = bits == 2 ? 4 : bits;
    // Cuts a palette longer than the pixels can index: 1-bit pixels keep at most 2 entries.
    if (dibBits <= 8 && entries > (1u << dibBits)) entries = 1u << dibBits;
    const size_t rowBytes = static_cast<size_t>(DibRowBytes(dibBits, static_cast<int>(s.width)));
    // Rows libpng would make longer than a DIB row (a channel it kept) are refused, never
    // written past the block.
    if (png_get_rowbytes(png, info) > rowBytes) {
        SetText(job, "Unsupported PNG pixel layout");
        return PngDibUnsupported;
    }

    p->headerSize = sizeof(BITMAPINFOHEADER);
    p->paletteEntries = entries;
    // With 16 entries the pixels start at 40 + 4 * 16 = 104; a 24-bit picture has no table and
    // starts at 40.
    p->bitsOffset = p->headerSize + 4 * entries;
    // A failed allocation becomes a result code here, so PngToDib still reaches its cleanup.
    try {
        p->dib.assign(p->bitsOffset + rowBytes * s.height, 0);
        job->rows.resize(s.height);
        job->packed.resize((s.width + 3) / 4);
    } catch (const std::bad_alloc&) {
        return PngDibNoMemory;
    }
    FillColourTable(job, outType, entries, marked, greyGamma, fileGamma);
    unsigned char* pixels = p->dib.data() + p->bitsOffset;
    // PNG rows run from the top, DIB rows from the bottom: with a height of 3, row 0 goes to
    // offset 2 * rowBytes.
    for (png_uint_32 y = 0; y < s.height; ++y)
        job->rows[y] = pixels + static_cast<size_t>(s.height - 1 - y) * rowBytes;
    png_read_image(png, job->rows.data());
    // Widening waits until the whole picture is read, because the passes of an interlaced PNG are
    // merged into rows that must still be in the packed form.
    if (bits == 2)
        for (png_uint_32 y = 0; y < s.height; ++y) WidenTwoBitRow(job, job->rows[y], s.width);
    png_read_end(png, nullptr);

    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(p->dib.data());
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = static_cast<LONG>(s.width);
    header->biHeight = static_cast<LONG>(s.height);
    header->biPlanes = 1;
    header->biBitCount = static_cast<WORD>(dibBits);
    header->biCompression = BI_RGB;
    header->biSizeImage = static_cast<DWORD>(rowBytes * s.height);
    png_uint_32 resX = 0, resY = 0;
    int unit = 0;
    // A pHYs chunk without a unit gives only an aspect ratio, so the resolution fields then stay
    // zero.
    if (png_get_pHYs(png, info, &resX, &resY, &unit) && unit == PNG_RESOLUTION_METER) {
        header->biXPelsPerMeter = static_cast<LONG>(resX);
        header->biYPelsPerMeter = static_cast<LONG>(resY);
    }
    header->biClrUsed = entries;
    if (applied) p->options |= kPngBackgroundApplied;
    return PngDibOk;
}

// Creates the libpng objects, opens the source and runs ReadSteps. It frees nothing on failure:
// whatever was created is in the job, and PngToDib releases it on each path.
int ReadPng(PngReadJob* job)
{
    job->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &job->error, PngDibLibpngError,
                                      PngDibLibpngWarning);
    if (!job->png) return PngDibNoMemory;
    job->info = png_create_info_struct(job->png);
    if (!job->info) return PngDibNoMemory;
    // Must be set before the first call that can report an error. When the error hook jumps,
    // control comes back here with a nonzero value and libpng's message already in the job.
    if (setjmp(job->error.jump)) return PngDibLibraryError;
    PngDibParams* p = job->params;
    if (!p->fileName.empty()) {
        if (!job->file.Open(p->fileName, CDiskFile::ModeRead)) return PngDibReadFailed;
        job->io.stream = &job->file;
    } else {
        job->io.memory = p->memory;
        // Null memory counts as empty, so the first read ends as a read error instead of touching
        // the pointer.
        job->io.remaining = p->memory ? p->memorySize : 0;
    }
    png_init_stream_io(job->png, &job->io, false);
    return ReadSteps(job);
}

}  // namespace

int PngToDib(PngDibParams* params)
{
    // Checked before the job exists: a caller built with another layout of the structure gets the
    // error before any conversion starts.
    if (params->structSize != sizeof(PngDibParams)) {
        PngDibErrorText(PngDibVersionMismatch, &params->errorText);
        return PngDibVersionMismatch;
    }
    params->errorText.clear();
    PngReadJob job(params);
    const int code = ReadPng(&job);
    if (job.png) png_destroy_read_struct(&job.png, job.info ? &job.info : nullptr, nullptr);
    if (code != PngDibOk) {
        // A failure may come after the block was partly filled, so no half-read DIB is handed out.
        // The specific message wins; the general text for the code is used only when there is
        // none.
        params->dib.clear();
        params->errorText = job.error.text;
        if (params->errorText.empty()) PngDibErrorText(code, &params->errorText);
    }
    return code;
}

// Changes the three components in place, each on its own, by a power function on the range 0..1.
void PngDibGammaCorrectRgb(double screenGamma, double fileGamma, unsigned char* r,
                           unsigned char* g, unsigned char* b)
{
    // Gammas that nearly cancel out change nothing: 2.2 * 0.45455 is about 1.00001, well within
    // the tolerance.
    if (std::fabs(screenGamma * fileGamma - 1.0) <= 0.05) return;
    // A screen gamma of about zero or below gives the exponent 1, which avoids the division and
    // keeps the values. With screen 2.2 and file 1.0 the exponent is about 0.4545, and 64 becomes
    // 136; adding 0.5 rounds to the nearest value.
    const double exponent = screenGamma <= 0.000001 ? 1.0 : 1.0 / (screenGamma * fileGamma);
    for (unsigned char* v : {r, g, b})
        *v = static_cast<unsigned char>(std::pow(*v / 255.0, exponent) * 255.0 + 0.5);
}
