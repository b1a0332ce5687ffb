// A DIB to PNG data: the DIB is checked against the sizes it comes with, 16- and 32-bit and
// run-length coded rows are converted first, then libpng writes the rows through our callbacks.
// As on the reading side, libpng ends a conversion by jumping back to WritePng's setjmp.
#include <cstdio>
#include <cstring>

#include "framework/file.h"
#include "framework/gdi.h"
#include "runtime/services/bmp_codec.h"
#include "runtime/services/png_codec.h"
#include "runtime/services/png_io.h"

namespace {

// None stands for each depth but 16 bits; DescribeDib refuses a 16-bit DIB whose masks are neither
// of the other two.
enum class Pixel16 { None, Rgb555, Rgb565 };

// The DIB as its header describes it.
struct DibLayout {
    uint32_t headerSize = 0;
    bool core = false;
    int width = 0;
    int height = 0;
    bool topDown = false;
    unsigned bits = 0;
    uint32_t compression = BI_RGB;
    int32_t resX = 0, resY = 0;
    uint64_t entries = 0;       // colour-table entries the header declares
    uint64_t entryBytes = 4;
    // Distance from the end of the header to the pixels of a packed DIB: the colour table, or the
    // 12 bytes of masks after a 40-byte header.
    uint64_t tableBytes = 0;
    uint64_t rowBytes = 0;
    Pixel16 layout16 = Pixel16::None;
    const unsigned char* table = nullptr;
    const unsigned char* pixels = nullptr;
    // Used for run-length data only; the length of plain rows follows from rowBytes and height.
    uint64_t rleBytes = 0;
};

// Owns everything a conversion needs, outside the functions that libpng's jump leaves behind.
// Buffers and file are therefore released by the destructor in DibToPng, whether the conversion
// ended normally or by a jump.
struct PngWriteJob {
    explicit PngWriteJob(DibPngParams* p) : params(p) {}
    DibPngParams* params;
    DibLayout dib;
    // libpng is given the address of this member, so the job must stay in place while png exists.
    PngErrorContext error{};
    // png and info stay null until WritePng creates them; DibToPng reads that as "nothing to
    // destroy".
    png_structp png = nullptr;
    png_infop info = nullptr;
    CDiskFile file;
    PngStreamIo io;
    std::vector<unsigned char> converted;  // 16/32-bit rows as B, G, R; expanded RLE rows
    size_t convertedRowBytes = 0;
    std::vector<png_bytep> rows;           // top row first
    // 256 entries are enough, since just depths up to 8 bits have a palette.
    png_color palette[256] = {};
    unsigned paletteEntries = 0;
    png_text text{};
};

// Header fields are copied out byte by byte, because the caller's pointer need not be aligned for
// a 32-bit read.
uint32_t Get32(const unsigned char* p) { DWORD v; std::memcpy(&v, p, 4); return v; }
uint16_t Get16(const unsigned char* p) { WORD v; std::memcpy(&v, p, 2); return v; }

// Leaves a detailed message, which DibToPng prefers to the general text for the code. Both values
// travel as long long, so a format may use %lld only.
int Fail(PngWriteJob* job, int code, const char* format, long long a = 0, long long b = 0)
{
    std::snprintf(job->error.text, sizeof job->error.text, format, a, b);
    return code;
}

// Reads the header at fixed offsets into job->dib and finds where table and pixels start. A
// headerBytes or bitsBytes of 0 means the caller gave no size, and the checks against it are
// skipped. Nothing is allocated here; PrepareRows relies on the ranges and formats accepted.
int DescribeDib(PngWriteJob* job)
{
    DibPngParams* p = job->params;
    DibLayout& d = job->dib;
    const auto* h = static_cast<const unsigned char*>(p->header);
    if (!h || (p->headerBytes && p->headerBytes < 4)) return PngDibBadBmp;
    d.headerSize = Get32(h);
    // Either the 12-byte core header or one of at least 40 bytes. Sizes between are refused, as
    // the fields read below reach up to offset 36.
    if (d.headerSize != 12 && d.headerSize < 40)
        return Fail(job, PngDibBadBmp, "Unexpected BMP header size (%lld)", d.headerSize);
    if (p->headerBytes && p->headerBytes < d.headerSize) return PngDibBadBmp;
    // Held in 64 bits so that the most negative 32-bit height can be negated without overflow.
    int64_t height = 0;
    if (d.headerSize == 12) {
        d.core = true;
        d.width = Get16(h + 4);
        // A core header has 16-bit dimensions and 3-byte colour entries, and no fields for
        // compression, resolution or colour count; these keep their defaults.
        height = static_cast<int16_t>(Get16(h + 6));
        d.bits = Get16(h + 10);
        d.entryBytes = 3;
    } else {
        d.width = static_cast<int32_t>(Get32(h + 4));
        height = static_cast<int32_t>(Get32(h + 8));
        d.bits = Get16(h + 14);
        d.compression = Get32(h + 16);
        d.resX = static_cast<int32_t>(Get32(h + 24));
        d.resY = static_cast<int32_t>(Get32(h + 28));
        d.entries = Get32(h + 32);
    }
    // A negative height means the top row is stored first; from here on only the flag tells.
    d.topDown = height < 0;
    if (height < 0) height = -height;
    d.height = height > INT32_MAX ? INT32_MAX : static_cast<int>(height);
    // The limits also keep the sizes below within 64 bits: at 32 bits a pixel, 1000000 x 1000000
    // takes 4,000,000,000,000 bytes.
    if (d.width < 1 || height < 1 || d.width > 1000000 || height > 1000000)
        return Fail(job, PngDibBadBmp, "Unreasonable image dimensions (%lldx%lld)", d.width, height);

    switch (d.compression) {
    case BI_RGB:
        if (d.bits != 1 && d.bits != 4 && d.bits != 8 && d.bits != 16 && d.bits != 24 && d.bits != 32)
            return Fail(job, PngDibUnsupported, "Unsupported bit depth (%lld)", d.bits);
        break;
    case BI_RLE8:
    case BI_RLE4:
        // Run-length data must match its depth and is defined for bottom-up images only, which
        // PngDibExpandRleDib relies on too.
        if (d.bits != (d.compression == BI_RLE8 ? 8u : 4u) || d.topDown) return PngDibUnsupported;
        break;
    case BI_BITFIELDS:
        if (d.bits != 16 && d.bits != 32) return PngDibUnsupported;
        break;
    default:
        return Fail(job, PngDibUnsupported, "Unsupported compression scheme");
    }

    d.rowBytes = DibRowBytes(d.bits, d.width);
    if (d.bits > 8) d.entries = 0;
    else if (d.entries == 0) d.entries = uint64_t{1} << d.bits;
    // The masks follow a 40-byte header; larger headers hold them themselves.
    const bool masksAfter = d.compression == BI_BITFIELDS && d.headerSize == 40;
    // With a 40-byte header and 256 entries of 4 bytes the table takes 1024 bytes, which puts
    // packed pixels at offset 1064.
    d.tableBytes = masksAfter ? 12 : d.entries * d.entryBytes;
    d.table = h + d.headerSize;
    const bool rle = d.compression == BI_RLE8 || d.compression == BI_RLE4;
    const uint64_t imageBytes = d.rowBytes * static_cast<uint64_t>(d.height);
    const uint64_t headerAndTable = d.headerSize + d.tableBytes;
    // Checked even when the pixels come separately, as PrepareRows reads the table from behind the
    // header.
    if (p->headerBytes && p->headerBytes < headerAndTable) return PngDibBadBmp;
    if (p->bits) {
        // The length of run-length data cannot be told from the dimensions, so it is left out of
        // this check.
        if (p->bitsBytes && !rle && p->bitsBytes < imageBytes) return PngDibBadBmp;
        d.pixels = static_cast<const unsigned char*>(p->bits);
        d.rleBytes = p->bitsBytes;
    } else {
        if (p->headerBytes && !rle && p->headerBytes < headerAndTable + imageBytes)
            return PngDibBadBmp;
        d.pixels = h + headerAndTable;
        // Cannot wrap below zero: a given headerBytes was found to be at least headerAndTable
        // above.
        d.rleBytes = p->headerBytes ? p->headerBytes - headerAndTable : 0;
    }
    if (rle && d.rleBytes == 0) d.rleBytes = Get32(h + 20);  // the header's image size

    if (d.bits == 16 || d.bits == 32) {
        // The 5-5-5 layout that a 16-bit DIB has when it brings no masks.
        uint32_t masks[3] = {0x7C00, 0x3E0, 0x1F};
        if (d.compression == BI_BITFIELDS) {
            const unsigned char* m = masksAfter ? d.table : h + 40;
            // Three masks of 4 bytes from offset 40 need a header of at least 52 bytes.
            if (!masksAfter && d.headerSize < 52) return PngDibBadBmp;
            for (int i = 0; i < 3; ++i) masks[i] = Get32(m + 4 * i);
        } else if (d.bits == 32) {
            masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
        }
        // PrepareRows can convert just these layouts. The 32-bit one must hold blue, green and red
        // in its first three bytes, since they are copied without looking at the masks.
        if (d.bits == 16) {
            if (masks[0] == 0x7C00 && masks[1] == 0x3E0 && masks[2] == 0x1F) d.layout16 = Pixel16::Rgb555;
            else if (masks[0] == 0xF800 && masks[1] == 0x7E0 && masks[2] == 0x1F) d.layout16 = Pixel16::Rgb565;
            else return PngDibUnsupported;
        } else if (masks[0] != 0xFF0000 || masks[1] != 0xFF00 || masks[2] != 0xFF) {
            return PngDibUnsupported;
        }
    }
    return PngDibOk;
}

// Rows libpng can take as they are, or converted ones; then the table of rows, top first.
int PrepareRows(PngWriteJob* job)
{
    DibLayout& d = job->dib;
    const size_t w = static_cast<size_t>(d.width), h = static_cast<size_t>(d.height);
    // Uncompressed rows of 1, 4, 8 and 24 bits are not copied: the row table points into the
    // caller's pixels, which must stay valid until the PNG is written.
    const unsigned char* rows = d.pixels;
    size_t rowBytes = static_cast<size_t>(d.rowBytes);
    try {
        if (d.compression == BI_RLE8 || d.compression == BI_RLE4) {
            // The expanded rows keep depth, width and bottom-up order, so rowBytes and the row
            // order below hold for them unchanged.
            job->converted = PngDibExpandRleDib(static_cast<const BITMAPINFOHEADER*>(job->params->header),
                                                job->params->headerBytes, d.pixels,
                                                static_cast<size_t>(d.rleBytes));
            // The expansion reports each of its failures by an empty result, and all of them
            // become this code.
            if (job->converted.empty()) return PngDibNoMemory;
            rows = job->converted.data();
        } else if (d.bits == 16 || d.bits == 32) {
            // Matters where size_t has 32 bits: the product is formed in 64 bits and compared
            // before resize could get a wrapped size.
            if (static_cast<uint64_t>(w) * 3 * h > SIZE_MAX) return PngDibNoMemory;
            job->converted.resize(w * 3 * h);
            for (size_t y = 0; y < h; ++y) {
                const unsigned char* in = d.pixels + y * rowBytes;
                unsigned char* out = job->converted.data() + y * w * 3;
                for (size_t x = 0; x < w; ++x, out += 3) {
                    if (d.bits == 32) {
                        // Only blue, green and red are taken; the fourth byte is dropped, so the
                        // PNG has no alpha.
                        std::memcpy(out, in + 4 * x, 3);
                        continue;
                    }
                    const unsigned v = Get16(in + 2 * x);
                    // Channels are shifted up to 8 bits with zeros below. In 5-6-5, 0xFFE0 gives
                    // blue 0, green 63 << 2 = 252 and red 31 << 3 = 248.
                    out[0] = static_cast<unsigned char>((v & 0x1F) << 3);
                    if (d.layout16 == Pixel16::Rgb565) {
                        out[1] = static_cast<unsigned char>(((v >> 5) & 0x3F) << 2);
                        out[2] = static_cast<unsigned char>((v >> 11) << 3);
                    } else {
                        out[1] = static_cast<unsigned char>(((v >> 5) & 0x1F) << 3);
                        // The mask removes the unused top bit of a 5-5-5 pixel, which would
                        // otherwise spill into red.
                        out[2] = static_cast<unsigned char>(((v >> 10) & 0x1F) << 3);
                    }
                }
            }
            rows = job->converted.data();
            // Converted rows are packed without padding, so the step between rows has to change
            // along with their start.
            rowBytes = w * 3;
        }
        job->rows.resize(h);
    } catch (const std::bad_alloc&) {
        return PngDibNoMemory;
    }
    for (size_t i = 0; i < h; ++i) {
        // In a bottom-up DIB of 3 rows, PNG row 0 is stored row 2 and PNG row 2 is stored row 0.
        size_t stored = d.topDown ? i : h - 1 - i;
        job->rows[i] = const_cast<png_bytep>(rows + stored * rowBytes);
    }
    if (d.entries) {
        // Capped at what the depth can index: a 4-bit DIB declaring 300 entries yields 16, while
        // tableBytes still counts all 300 to find the pixels.
        job->paletteEntries = static_cast<unsigned>(d.entries < (1u << d.bits) ? d.entries : 1u << d.bits);
        for (unsigned i = 0; i < job->paletteEntries; ++i) {
            const unsigned char* e = d.table + i * d.entryBytes;
            // Table entries are stored blue first, png_color has red first.
            job->palette[i] = {e[2], e[1], e[0]};
        }
    }
    return PngDibOk;
}

// All steps libpng may stop. No local here owns anything: a jump out of it loses nothing.
int WriteSteps(PngWriteJob* job)
{
    png_structp png = job->png;
    png_infop info = job->info;
    const DibLayout& d = job->dib;
    const DibPngParams* p = job->params;
    const bool palette = d.bits <= 8;
    // Palette images keep their depth and their packed indices; everything else is written with 8
    // bits a channel.
    png_set_IHDR(png, info, static_cast<png_uint_32>(d.width), static_cast<png_uint_32>(d.height),
                 palette ? static_cast<int>(d.bits) : 8,
                 palette ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB,
                 (p->options & kPngInterlace) ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!(p->options & kPngNoColourSpace)) {
        png_set_sRGB(png, info, PNG_sRGB_INTENT_RELATIVE);
        // 1/2.2, for readers that know gAMA but not sRGB.
        png_set_gAMA(png, info, 0.45455);
    }
    if (d.bits == 16) {
        // Records how many bits were real before PrepareRows widened the channels, so that a
        // reader can recover the original values.
        png_color_8 significant{};
        significant.red = 5;
        significant.green = d.layout16 == Pixel16::Rgb565 ? 6 : 5;
        significant.blue = 5;
        png_set_sBIT(png, info, &significant);
    }
    // DIB and pHYs both count pixels per metre, so no conversion is needed; an absent or negative
    // resolution writes no chunk.
    if (d.resX > 0 && d.resY > 0)
        png_set_pHYs(png, info, static_cast<png_uint_32>(d.resX), static_cast<png_uint_32>(d.resY),
                     PNG_RESOLUTION_METER);
    // Palette rows hold indices. The others hold blue first, and libpng swaps the channels as it
    // writes.
    if (palette) png_set_PLTE(png, info, job->palette, static_cast<int>(job->paletteEntries));
    else png_set_bgr(png);
    // What is to stand before the image data has to be set by now.
    png_write_info(png, info);
    // Runs all passes itself when interlacing is on, so the row table must hold every row at once.
    png_write_image(png, job->rows.data());
    if (p->software) {
        // Set after the header is out, so the chunk follows the image data.
        job->text.compression = PNG_TEXT_COMPRESSION_NONE;
        job->text.key = const_cast<png_charp>("Software");
        job->text.text = const_cast<png_charp>(p->software);
        png_set_text(png, info, &job->text, 1);
    }
    // Writes the text set above, then the closing chunk.
    png_write_end(png, info);
    return PngDibOk;
}

// Creates the libpng structures, picks the destination and runs WriteSteps. It destroys nothing:
// DibToPng does that after each outcome.
int WritePng(PngWriteJob* job)
{
    job->png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &job->error, PngDibLibpngError,
                                       PngDibLibpngWarning);
    if (!job->png) return PngDibNoMemory;
    job->info = png_create_info_struct(job->png);
    if (!job->info) return PngDibNoMemory;
    // Must precede the calls that can raise a libpng error, and must stand in this function, whose
    // frame is still alive while WriteSteps runs. A jump arrives here as a second, nonzero return.
    if (setjmp(job->error.jump)) return PngDibLibraryError;
    DibPngParams* p = job->params;
    // A file name takes precedence over the sink.
    if (!p->fileName.empty()) {
        if (!job->file.Open(p->fileName, CDiskFile::ModeWrite | CDiskFile::ModeCreate))
            return PngDibWriteFailed;
        job->io.stream = &job->file;
    } else {
        job->io.stream = p->sink;
        // Linked for a sink only; after writing to a file, params->written is still the 0 set by
        // DibToPng.
        job->io.written = &p->written;
    }
    png_init_stream_io(job->png, &job->io, true);
    return WriteSteps(job);
}

}  // namespace

// Runs description, row preparation and writing in turn, each only if the one before succeeded,
// then cleans up in one place. params must not be null.
int DibToPng(DibPngParams* params)
{
    // A caller built with another layout of the structure is turned away before its other inputs
    // are read.
    if (params->structSize != sizeof(DibPngParams)) {
        PngDibErrorText(PngDibVersionMismatch, &params->errorText);
        return PngDibVersionMismatch;
    }
    params->errorText.clear();
    params->written = 0;
    PngWriteJob job(params);
    int code = DescribeDib(&job);
    if (code == PngDibOk) code = PrepareRows(&job);
    if (code == PngDibOk) code = WritePng(&job);
    // Done while job still holds the error context and stream that libpng points to. If creating
    // info failed, only png is destroyed.
    if (job.png) png_destroy_write_struct(&job.png, job.info ? &job.info : nullptr);
    if (code != PngDibOk) {
        params->errorText = job.error.text;
        if (params->errorText.empty()) PngDibErrorText(code, &params->errorText);
    }
    return code;
}

// Leaves the decoding to GDI: the coded image is drawn into a plain DIB section of the same size
// and depth, whose memory is then copied. Returns bottom-up rows, or an empty vector on failure; a
// failed allocation throws, which PrepareRows catches.
std::vector<unsigned char> PngDibExpandRleDib(const BITMAPINFOHEADER* header, size_t headerBytes,
                                              const void* rleBits, size_t rleBytes)
{
    if (!header || header->biSize < sizeof(BITMAPINFOHEADER) || header->biWidth <= 0 ||
        header->biHeight <= 0 || (header->biBitCount != 4 && header->biBitCount != 8))
        return {};
    // A count of 0, or one beyond the depth, means the full table: 16 entries at 4 bits, 256 at 8.
    const unsigned entries =
        header->biClrUsed && header->biClrUsed < (1u << header->biBitCount) ? header->biClrUsed
                                                                            : 1u << header->biBitCount;
    if (headerBytes && headerBytes < header->biSize + 4 * size_t{entries}) return {};
    const uint64_t imageBytes = DibRowBytes(header->biBitCount, header->biWidth) *
                                static_cast<uint64_t>(header->biHeight);
    if (imageBytes > SIZE_MAX) return {};

    // Room for 256 entries, zeroed, whatever the table's real length; entries not copied stay
    // black.
    std::vector<unsigned char> info(sizeof(BITMAPINFOHEADER) + 4 * 256, 0);
    std::memcpy(info.data(), header, sizeof(BITMAPINFOHEADER));
    // The table is found behind the source's full header, which may exceed the 40 bytes kept here.
    std::memcpy(info.data() + sizeof(BITMAPINFOHEADER),
                reinterpret_cast<const unsigned char*>(header) + header->biSize, 4 * size_t{entries});
    auto* plain = reinterpret_cast<BITMAPINFO*>(info.data());
    plain->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    plain->bmiHeader.biClrUsed = entries;
    plain->bmiHeader.biCompression = BI_RGB;
    plain->bmiHeader.biSizeImage = 0;

    std::vector<unsigned char> coded = PadRleBits(static_cast<const unsigned char*>(rleBits),
                                                  rleBits ? rleBytes : 0, header->biHeight);
    // Both sides carry the same colour table, so GDI's colour matching leads back to the same
    // colours in the section.
    std::vector<unsigned char> codedInfo = info;
    auto* rle = reinterpret_cast<BITMAPINFO*>(codedInfo.data());
    rle->bmiHeader.biCompression = header->biCompression;
    // GDI needs the data length for run-length images, whereas a plain one may state 0.
    rle->bmiHeader.biSizeImage = static_cast<DWORD>(coded.size());

    void* sectionBits = nullptr;
    CClientDc screen(nullptr);
    CBitmapHandle section(
        CreateDIBSection(screen.Get(), plain, DIB_RGB_COLORS, &sectionBits, nullptr, 0));
    if (!section || !sectionBits) return {};
    {
        CMemoryDc target(screen.Get());
        CSelectScope select(target.Get(), section.Get());
        StretchDIBits(target.Get(), 0, 0, header->biWidth, header->biHeight, 0, 0, header->biWidth,
                      header->biHeight, coded.data(), rle, DIB_RGB_COLORS, SRCCOPY);
        // GDI may batch drawing; it has to be finished before the section's memory is read
        // directly.
        GdiFlush();
    }
    std::vector<unsigned char> expanded(static_cast<size_t>(imageBytes));
    std::memcpy(expanded.data(), sectionBits, expanded.size());
    return expanded;
}
