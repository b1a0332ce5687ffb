// JPEG decoding and encoding over libjpeg, with our own source and destination managers over a
// stream (a disk file or a memory file). libjpeg reports errors by calling error_exit, which
// must not return: it jumps back to the setjmp of the routine that drives the library. Those
// routines therefore keep every C++ object that owns something in their caller's frame.
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

#include "framework/file.h"
#include "runtime/services/bmp_codec.h"
#include "runtime/services/image_bitmap.h"
#include "runtime/services/jpeg_codec.h"

namespace {

// Size of the read buffer and of the write buffer. EmptyOutputBuffer and TermDestination work out
// how much to write from this constant, so the buffer allocated in InitDestination must have
// exactly this size.
constexpr size_t kJpegBlockBytes = 4096;

// The library knows only pub, through cinfo->err. It has to stay the first member, because
// JpegErrorExit casts that pointer back to JpegError to reach the jump buffer.
struct JpegError {
    jpeg_error_mgr pub;
    jmp_buf jump;
};

void JpegErrorExit(j_common_ptr cinfo)
{
    char message[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, message);  // formatted for a debugger; never shown
    // Lands in the setjmp branch of RunDecode or RunEncode, which destroys the codec object and
    // returns false. No destructor of the frames jumped over runs.
    longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
}

// Warnings (a premature end, corrupt data) are no errors to us; the picture decodes on.
void JpegIgnoreMessage(j_common_ptr) {}

// The order matters: jpeg_std_error fills in the whole table with the library's defaults, so our
// two handlers must be set after it or they would be overwritten.
void InstallErrorManager(JpegError* error)
{
    jpeg_std_error(&error->pub);
    error->pub.error_exit = JpegErrorExit;
    error->pub.output_message = JpegIgnoreMessage;
}

// --- source manager ------------------------------------------------------------------------

struct StreamSource {
    // First member, so that cinfo->src can be cast to StreamSource and back.
    jpeg_source_mgr pub;
    CStreamFile* stream;
    JOCTET* buffer;
    boolean startOfFile;
};

// The library calls this before it reads the first byte. The flag lets FillInputBuffer tell an
// empty stream from one that breaks off later.
void InitSource(j_decompress_ptr cinfo)
{
    reinterpret_cast<StreamSource*>(cinfo->src)->startOfFile = TRUE;
}

// Loads the next block and returns TRUE even at the end of the stream, so the decoder never
// suspends to wait for input and the row loop in RunDecode needs no retry.
boolean FillInputBuffer(j_decompress_ptr cinfo)
{
    auto* src = reinterpret_cast<StreamSource*>(cinfo->src);
    size_t got = src->stream->Read(src->buffer, kJpegBlockBytes);
    if (got == 0) {
        // Nothing was ever read, so there is no picture to save: this raises a real error, which
        // jumps out and does not return here.
        if (src->startOfFile) ERREXIT(cinfo, JERR_INPUT_EMPTY);
        // A cut file ends here: an end-of-image marker lets it decode as far as it goes.
        WARNMS(cinfo, JWRN_JPEG_EOF);
        src->buffer[0] = 0xFF;
        src->buffer[1] = JPEG_EOI;
        got = 2;
    }
    src->pub.next_input_byte = src->buffer;
    src->pub.bytes_in_buffer = got;
    src->startOfFile = FALSE;
    return TRUE;
}

// Skips over data the decoder does not want, refilling as often as needed. With 1000 bytes
// buffered and full blocks following, a skip of 10000 leaves 9000, then 4904, then 808 to go; the
// pointer then moves 808 bytes into the third new block and 3288 remain. Past the end of the
// stream each refill supplies the two marker bytes, so the loop still ends.
void SkipInputData(j_decompress_ptr cinfo, long count)
{
    auto* src = reinterpret_cast<StreamSource*>(cinfo->src);
    if (count <= 0) return;
    while (count > static_cast<long>(src->pub.bytes_in_buffer)) {
        count -= static_cast<long>(src->pub.bytes_in_buffer);
        FillInputBuffer(cinfo);
    }
    src->pub.next_input_byte += count;
    src->pub.bytes_in_buffer -= static_cast<size_t>(count);
}

// Nothing to release: the buffer belongs to the codec object's memory pool and the stream to the
// caller.
void TermSource(j_decompress_ptr) {}

void jpeg_stream_src(j_decompress_ptr cinfo, CStreamFile* stream)
{
    // The manager and its buffer live in the permanent pool, so they last until the codec object
    // is destroyed and a second call on the same object reuses them. A manager already set must be
    // a StreamSource, since it is cast to one below.
    if (!cinfo->src) {
        auto* src = static_cast<StreamSource*>((*cinfo->mem->alloc_small)(
            reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, sizeof(StreamSource)));
        src->buffer = static_cast<JOCTET*>((*cinfo->mem->alloc_small)(
            reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, kJpegBlockBytes));
        cinfo->src = &src->pub;
    }
    auto* src = reinterpret_cast<StreamSource*>(cinfo->src);
    src->pub.init_source = InitSource;
    src->pub.fill_input_buffer = FillInputBuffer;
    src->pub.skip_input_data = SkipInputData;
    src->pub.resync_to_restart = jpeg_resync_to_restart;
    src->pub.term_source = TermSource;
    src->stream = stream;
    // An empty buffer makes the decoder's first read call FillInputBuffer.
    src->pub.bytes_in_buffer = 0;
    src->pub.next_input_byte = nullptr;
}

// --- destination manager -------------------------------------------------------------------

struct StreamDestination {
    jpeg_destination_mgr pub;
    CStreamFile* stream;
    JOCTET* buffer;
};

// Called when compression starts. The buffer comes from the image pool, which is released when the
// compression finishes, after TermDestination has written the rest.
void InitDestination(j_compress_ptr cinfo)
{
    auto* dest = reinterpret_cast<StreamDestination*>(cinfo->dest);
    dest->buffer = static_cast<JOCTET*>((*cinfo->mem->alloc_small)(
        reinterpret_cast<j_common_ptr>(cinfo), JPOOL_IMAGE, kJpegBlockBytes));
    dest->pub.next_output_byte = dest->buffer;
    dest->pub.free_in_buffer = kJpegBlockBytes;
}

boolean EmptyOutputBuffer(j_compress_ptr cinfo)
{
    auto* dest = reinterpret_cast<StreamDestination*>(cinfo->dest);
    // Writes the full block without looking at free_in_buffer: the library calls this only when
    // the buffer is full, and the counter need not be up to date at that moment.
    if (!dest->stream->Write(dest->buffer, kJpegBlockBytes)) ERREXIT(cinfo, JERR_FILE_WRITE);
    dest->pub.next_output_byte = dest->buffer;
    dest->pub.free_in_buffer = kJpegBlockBytes;
    return TRUE;
}

void TermDestination(j_compress_ptr cinfo)
{
    auto* dest = reinterpret_cast<StreamDestination*>(cinfo->dest);
    // Only the used part of the last block goes out: with 1000 bytes free, 3096 are written. A
    // failure here still jumps, so RunEncode returns false even if only the final write fails.
    size_t count = kJpegBlockBytes - dest->pub.free_in_buffer;
    if (count > 0 && !dest->stream->Write(dest->buffer, count)) ERREXIT(cinfo, JERR_FILE_WRITE);
}

void jpeg_stream_dest(j_compress_ptr cinfo, CStreamFile* stream)
{
    if (!cinfo->dest) {
        cinfo->dest = static_cast<jpeg_destination_mgr*>((*cinfo->mem->alloc_small)(
            reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, sizeof(StreamDestination)));
    }
    auto* dest = reinterpret_cast<StreamDestination*>(cinfo->dest);
    dest->pub.init_destination = InitDestination;
    dest->pub.empty_output_buffer = EmptyOutputBuffer;
    dest->pub.term_destination = TermDestination;
    dest->stream = stream;
}

// --- rows ----------------------------------------------------------------------------------

void GrayRowToRgb(const JSAMPLE* row, size_t width, unsigned char* out)
{
    // The three bytes are equal, so the result serves both R, G, B and B, G, R rows.
    for (size_t x = 0; x < width; ++x) out[3 * x] = out[3 * x + 1] = out[3 * x + 2] = row[x];
}

// Four-component pictures are taken as the inverted CMYK that photo editors write.
void CmykRowToRgb(const JSAMPLE* row, size_t width, unsigned char* out, bool bgr)
{
    for (size_t x = 0; x < width; ++x) {
        const JSAMPLE* p = row + 4 * x;
        // Inverted means that 255 is no ink. Black scales the other components: 200 with black 128
        // gives 200 * 128 / 255 = 100, black 255 leaves the colour as it is and black 0 gives
        // black. With bgr set, component 0 goes to byte 2.
        for (int c = 0; c < 3; ++c)
            out[3 * x + (bgr ? 2 - c : c)] = static_cast<unsigned char>(p[c] * p[3] / 255);
    }
}

// --- the two drivers -----------------------------------------------------------------------

struct DecodeJob {
    // Passed by pointer so that the output vector stays in the caller's frame, out of reach of the
    // jump. RunDecode fills in width and height.
    CStreamFile* stream;
    JpegRows layout;
    std::vector<unsigned char>* out;
    size_t width;
    size_t height;
};

bool RunDecode(DecodeJob* job)
{
    jpeg_decompress_struct cinfo{};
    JpegError error{};
    cinfo.err = &error.pub;
    InstallErrorManager(&error);
    // Returns 0 when it is set and 1 when JpegErrorExit jumps back. It must stand before the first
    // library call that can raise an error, otherwise the jump would have no valid target.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_stream_src(&cinfo, job->stream);
    jpeg_read_header(&cinfo, TRUE);
    // Refused before the decoder allocates anything of the picture's size.
    if (!ReasonableImageSize(cinfo.image_width, cinfo.image_height)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    const bool bmp = job->layout == JpegRows::Bmp24;
    // The output colour space can only be chosen between reading the header and starting the
    // decoder. The library turns YCCK into CMYK but not CMYK into RGB, so CmykRowToRgb does the
    // last step. Colour pictures for a BMP are decoded as B, G, R, which lets their rows go
    // straight into the output.
    if (cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK)
        cinfo.out_color_space = JCS_CMYK;
    else if (cinfo.out_color_space == JCS_RGB && bmp)
        cinfo.out_color_space = JCS_EXT_BGR;
    jpeg_start_decompress(&cinfo);
    job->width = cinfo.output_width;
    job->height = cinfo.output_height;
    const int components = cinfo.output_components;
    // A picture 10 pixels wide takes 32 bytes a row as a BMP and 30 otherwise.
    const size_t rowBytes = bmp ? static_cast<size_t>(DibRowBytes(24, static_cast<int>(job->width)))
                                : job->width * 3;
    const size_t offset = bmp ? kBmp24HeadersBytes : 0;
    bool allocated = true;
    // The exception is caught here because it would otherwise leave without destroying cinfo. The
    // zero fill also sets the padding at the end of BMP rows, which the row loop does not write.
    try {
        job->out->assign(offset + rowBytes * job->height, 0);
    } catch (const std::bad_alloc&) {
        allocated = false;
    }
    if (!allocated || job->width == 0 || job->height == 0) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // One row for pictures that need converting. It belongs to the image pool, so an error jump
    // frees it along with cinfo.
    JSAMPARRAY line = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                                 cinfo.output_width * components, 1);
    while (cinfo.output_scanline < cinfo.output_height) {
        const size_t y = cinfo.output_scanline;
        // BMP rows are stored bottom up: at a height of 100, scanline 0 goes to row 99 and
        // scanline 99 to row 0.
        unsigned char* row = job->out->data() + offset + (bmp ? job->height - 1 - y : y) * rowBytes;
        if (components == 3) {
            jpeg_read_scanlines(&cinfo, &row, 1);  // straight into place
            continue;
        }
        jpeg_read_scanlines(&cinfo, line, 1);
        if (components == 1) GrayRowToRgb(line[0], job->width, row);
        else if (components == 4) CmykRowToRgb(line[0], job->width, row, bmp);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    if (bmp) PutBmp24Headers(job->out->data(), static_cast<int>(job->width), static_cast<int>(job->height));
    return true;
}

struct EncodeJob {
    CStreamFile* stream;
    const JpegSource* source;
    int quality;
};

bool RunEncode(const EncodeJob* job)
{
    jpeg_compress_struct cinfo{};
    JpegError error{};
    cinfo.err = &error.pub;
    InstallErrorManager(&error);
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    const JpegSource& source = *job->source;
    jpeg_create_compress(&cinfo);
    jpeg_stream_dest(&cinfo, job->stream);
    cinfo.image_width = static_cast<JDIMENSION>(source.width);
    cinfo.image_height = static_cast<JDIMENSION>(source.height);
    // A component count other than 1 is taken as 3. The input colour space must be set before
    // jpeg_set_defaults, which derives the file's colour space from it.
    cinfo.input_components = source.components == 1 ? 1 : 3;
    cinfo.in_color_space = source.components == 1 ? JCS_GRAYSCALE
                           : source.bgr           ? JCS_EXT_BGR
                                                  : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, job->quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // The product is signed because the stride may be negative: with a stride of -32, row 2
        // starts 64 bytes before top. The cast only satisfies the library's type; the row is read,
        // not changed.
        JSAMPROW row = const_cast<JSAMPROW>(source.top + static_cast<std::ptrdiff_t>(cinfo.next_scanline) *
                                                             source.stride);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

}  // namespace

bool DecodeJpegRows(CStreamFile* stream, JpegRows layout, std::vector<unsigned char>* out,
                    int* width, int* height)
{
    *width = 0;
    *height = 0;
    if (!stream) return false;
    stream->SeekToBegin();
    DecodeJob job{stream, layout, out, 0, 0};
    if (!RunDecode(&job)) {
        // An error in the middle of the picture leaves rows already decoded, and these are dropped
        // so that a failure yields an empty buffer and a size of 0 by 0.
        out->clear();
        return false;
    }
    *width = static_cast<int>(job.width);
    *height = static_cast<int>(job.height);
    return true;
}

bool EncodeJpegRows(CStreamFile* stream, const JpegSource& source, int quality)
{
    if (!stream || !source.top || source.width <= 0 || source.height <= 0) return false;
    EncodeJob job{stream, &source, quality};
    return RunEncode(&job);
}

RgbBuffer CImageBitmap::DecodeJpeg(const std::string& path, int* width, int* height,
                                   CStreamFile* stream)
{
    *width = 0;
    *height = 0;
    CDiskFile file;
    // A stream that is passed in takes precedence and the path is then ignored.
    if (!stream) {
        if (path.empty() || !file.Open(path, CDiskFile::ModeRead)) return {};
        stream = &file;
    }
    RgbBuffer rgb;
    // The answer can be ignored, because a failure leaves rgb empty and both sizes 0.
    DecodeJpegRows(stream, JpegRows::RgbTopDown, &rgb, width, height);
    return rgb;
}

bool CImageBitmap::EncodeJpeg(const std::string& path, const unsigned char* rgb, int width,
                              int height, bool colour, int quality, CStreamFile* stream)
{
    if (!rgb || width <= 0 || height <= 0) return false;
    std::vector<unsigned char> grey;
    if (!colour) {
        try {
            grey.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
        } catch (const std::bad_alloc&) {
            return false;
        }
        for (size_t i = 0; i < grey.size(); ++i) {
            const unsigned char* p = rgb + 3 * i;
            // Weighted brightness, cut down to a whole number: pure red (255, 0, 0) gives 76.
            grey[i] = static_cast<unsigned char>(0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]);
        }
    }
    // Declared outside the branch because stream may point to it until the encoding is done. It is
    // opened only after the grey rows exist, so running out of memory does not touch a file
    // already there.
    CDiskFile file;
    if (!stream) {
        if (!file.Open(path, CDiskFile::ModeWrite | CDiskFile::ModeCreate)) return false;
        stream = &file;
    }
    JpegSource source;
    source.top = colour ? rgb : grey.data();
    source.stride = static_cast<std::ptrdiff_t>(width) * (colour ? 3 : 1);
    source.width = width;
    source.height = height;
    source.components = colour ? 3 : 1;
    return EncodeJpegRows(stream, source, quality);
}
