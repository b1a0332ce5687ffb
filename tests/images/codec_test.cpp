// The BMP, JPEG and PNG codec steps on their own.
#include "runtime/services/image_bitmap.h"
#include "runtime/services/png_codec.h"
#include "tests/images/image_test_util.h"

#include <cstdlib>

#include <gtest/gtest.h>

using namespace image_test;

// Checks the BMP, JPEG and PNG conversions, comparing exact bytes for BMP and PNG and allowing a
// small tolerance for JPEG. The pictures are tiny, so each expected byte can be worked out from
// its input. BMP and JPEG pass through CImageBitmap and a memory stream, whose position matters:
// some calls leave it at the end, one at the start. PNG uses parameter records: DibToPng writes a
// DIB to a sink, while PngToDib reads PNG bytes in place and keeps the resulting DIB in its
// record. Both return 0 on success and otherwise a code.
TEST(BmpCodec, OnePixelBitmapIs58Bytes)
{
    CImageBitmap bitmap;
    Fill(bitmap, 1, 1, {RGB(10, 20, 30)});
    CMemoryFile out;
    out.Write(std::string(10000, 'x').data(), 10000);  // saving leaves only the BMP
    ASSERT_TRUE(bitmap.SaveBmpToStream(&out));
    // 14 bytes of file header, 40 of info header and one row: the 3-byte pixel is padded to a
    // multiple of 4, so 14 + 40 + 4 = 58.
    EXPECT_EQ(out.GetLength(), 58);
    EXPECT_EQ(out.GetPosition(), 58);
    std::string bytes = Contents(out);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(Get32(bytes, 2), 58u);   // file size
    EXPECT_EQ(Get32(bytes, 10), 54u);  // data offset
    EXPECT_EQ(Get32(bytes, 14), 40u);
    EXPECT_EQ(Get32(bytes, 22), 1u);   // positive height: bottom-up
    EXPECT_EQ(Get32(bytes, 34), 4u);   // image size
    // Pixels are stored blue, green, red: 30, 20, 10 become 1e 14 0a, and the last byte is row
    // padding.
    EXPECT_EQ(bytes.substr(54), std::string("\x1e\x14\x0a\x00", 4));
}

TEST(BmpCodec, RgbWriterPadsRowsAndFillsTheStream)
{
    std::string rgb(5 * 2 * 3, '\x7f');
    CMemoryFile out;
    out.Write("old contents that must go", 25);
    ASSERT_TRUE(CImageBitmap::WriteRgbAsBmp(reinterpret_cast<const unsigned char*>(rgb.data()), 5,
                                            2, &out));
    // Five pixels take 15 bytes, rounded up to 16 per row, so two rows give 86 bytes in all.
    // Appending to the 25 old bytes would give 111.
    EXPECT_EQ(out.GetLength(), 54 + 16 * 2);
    // This writer rewinds the stream, whereas SaveBmpToStream leaves the position behind the last
    // byte.
    EXPECT_EQ(out.GetPosition(), 0);
    std::string bytes = Contents(out);
    EXPECT_EQ(bytes[54 + 15], '\0');
    EXPECT_EQ(bytes[54 + 14], '\x7f');
    EXPECT_FALSE(CImageBitmap::WriteRgbAsBmp(nullptr, 5, 2, &out));
    EXPECT_FALSE(CImageBitmap::WriteRgbAsBmp(reinterpret_cast<const unsigned char*>(rgb.data()),
                                             5, 2, nullptr));
}

TEST(BmpCodec, RgbReaderGivesTopRowFirstInRgbOrder)
{
    CImageBitmap bitmap;
    Fill(bitmap, 2, 2, {RGB(1, 2, 3), RGB(4, 5, 6), RGB(7, 8, 9), RGB(10, 11, 12)});
    CMemoryFile bmp;
    ASSERT_TRUE(bitmap.SaveBmpToStream(&bmp));
    // Saving left the position at the end, so the stream is rewound before reading.
    bmp.SeekToBegin();
    int width = 0, height = 0;
    RgbBuffer rgb = CImageBitmap::ReadBmpToRgb(&bmp, &width, &height);
    EXPECT_EQ(width, 2);
    EXPECT_EQ(height, 2);
    // The file holds the row 7 to 12 first, each pixel as blue, green, red, and two padding bytes
    // after every 6-byte row. The reader has to undo both orders and drop the padding.
    EXPECT_EQ(rgb, RgbBuffer({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST(BmpCodec, RgbReaderTakesPalettesAndRefusesWhatItCannotRead)
{
    // 4-bit, two table entries, indices 0, 1 and 9 (past the table: black).
    BmpFile bmp;
    bmp.width = 3;
    bmp.bitCount = 4;
    bmp.colorsUsed = 2;
    bmp.table = std::string("\x10\x20\x30\x00\x40\x50\x60\x00", 8);
    bmp.gap = 3;
    // Two pixels share a byte, high half first: 01 90 gives indices 0, 1 and 9. The remaining half
    // byte and two zero bytes pad the row to 4.
    bmp.rows = std::string("\x01\x90\x00\x00", 4);
    CMemoryFile file = MemoryOf(MakeBmp(bmp));
    int width = 0, height = 0;
    RgbBuffer rgb = CImageBitmap::ReadBmpToRgb(&file, &width, &height);
    // Table entries are blue, green, red and a spare byte, so 10 20 30 00 comes out as 30 20 10.
    EXPECT_EQ(rgb, RgbBuffer({0x30, 0x20, 0x10, 0x60, 0x50, 0x40, 0, 0, 0}));

    struct Case {
        const char* what;
        BmpFile bmp;
    };
    // This case and the palette one copy the readable 4-bit picture and change a single field, so
    // that field alone must cause the refusal.
    BmpFile rle = bmp;
    rle.compression = BI_RLE4;
    BmpFile sixteen;
    sixteen.bitCount = 16;
    sixteen.rows = std::string(4, '\0');
    BmpFile cut;
    cut.width = 4;
    cut.height = 4;
    cut.rows = std::string(20, '\0');
    BmpFile manyColours = bmp;
    // A 4-bit index can reach only 16 entries, so a count of 100000 cannot be a real table for
    // this depth.
    manyColours.colorsUsed = 100000;
    const Case cases[] = {{"run-length", rle}, {"16-bit", sixteen}, {"cut rows", cut},
                          {"palette count", manyColours}};
    for (const Case& c : cases) {
        CMemoryFile in = MemoryOf(MakeBmp(c.bmp));
        EXPECT_TRUE(CImageBitmap::ReadBmpToRgb(&in, &width, &height).empty()) << c.what;
        // The first case still has the width from the successful read above, so a 0 here shows
        // that a refused read clears it.
        EXPECT_EQ(width, 0) << c.what;
    }
    CMemoryFile notBmp = MemoryOf("PK\x03\x04");
    EXPECT_TRUE(CImageBitmap::ReadBmpToRgb(&notBmp, &width, &height).empty());
}

TEST(BmpCodec, SwapAndFlipHelpers)
{
    unsigned char data[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    // Takes the size in pixels: 2 × 3 pixels are the 18 bytes of the array. The first pixel 1 2 3
    // becomes 3 2 1.
    EXPECT_TRUE(CImageBitmap::SwapRedBlue(data, 2, 3));
    EXPECT_EQ(data[0], 3);
    EXPECT_EQ(data[2], 1);
    // No data counts as nothing to swap and succeeds, while FlipRows below reports failure for the
    // same input.
    EXPECT_TRUE(CImageBitmap::SwapRedBlue(nullptr, 2, 3));
    // Takes the row length in bytes, not pixels: 2 pixels of 3 bytes make 6. It works on the
    // swapped data, so row 2 now starts with 15.
    EXPECT_TRUE(CImageBitmap::FlipRows(data, 6, 3));
    EXPECT_EQ(data[0], 15);  // row 2 came up; the middle row stays
    EXPECT_EQ(data[6], 9);
    EXPECT_EQ(data[12], 3);
    EXPECT_FALSE(CImageBitmap::FlipRows(nullptr, 6, 3));
}

namespace {

// A 32 × 16 picture of two flat colours split on a block border: JPEG keeps it nearly exact.
RgbBuffer TwoBlocks()
{
    RgbBuffer rgb;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) {
            // The left colour is 200, 50, 40 and the right one 40, 100, 220. The edge at x = 16 is
            // a multiple of 8 and of 16, so it also fits the larger blocks that halved colour
            // resolution uses.
            const unsigned char* c = x < 16 ? (const unsigned char*)"\xC8\x32\x28"
                                            : (const unsigned char*)"\x28\x64\xDC";
            rgb.insert(rgb.end(), c, c + 3);
        }
    return rgb;
}

// Compared away from the border of the two blocks, where subsampled colour blends them.
int MaxDifference(const RgbBuffer& a, const RgbBuffer& b)
{
    // Buffers of different size return at least 999, which fails any sensible tolerance instead of
    // comparing only the common part.
    int worst = a.size() == b.size() ? 0 : 999;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        // Three bytes per pixel and 32 pixels per row give the column, so this works only for
        // pictures as wide as TwoBlocks. Columns 12 to 19 are skipped.
        size_t x = i / 3 % 32;
        if (x < 12 || x >= 20) worst = std::max(worst, std::abs(a[i] - b[i]));
    }
    return worst;
}

}  // namespace

TEST(JpegCodec, EncodesAndDecodesColourAndGrey)
{
    RgbBuffer picture = TwoBlocks();
    CMemoryFile jpeg;
    jpeg.Write("lead", 4);  // the encoder writes at the position, after what is there
    ASSERT_TRUE(CImageBitmap::EncodeJpeg("", picture.data(), 32, 16, true, 95, &jpeg));
    std::string bytes = Contents(jpeg);
    EXPECT_EQ(bytes.substr(0, 6), std::string("lead\xFF\xD8", 6));
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\xFF\xD9");

    // Drops the four lead bytes, because the decoder expects the JPEG itself at offset 0.
    CMemoryFile clean = MemoryOf(bytes.substr(4));
    clean.Seek(7, CStreamFile::FromBegin);  // decoding starts at offset 0 whatever the position
    int width = 0, height = 0;
    RgbBuffer decoded = CImageBitmap::DecodeJpeg("", &width, &height, &clean);
    ASSERT_EQ(width, 32);
    ASSERT_EQ(height, 16);
    EXPECT_LE(MaxDifference(decoded, picture), 6);

    CMemoryFile grey;
    ASSERT_TRUE(CImageBitmap::EncodeJpeg("", picture.data(), 32, 16, false, 95, &grey));
    // No rewind is needed although encoding moved the position, since decoding starts at offset 0.
    RgbBuffer greyDecoded = CImageBitmap::DecodeJpeg("", &width, &height, &grey);
    // A grey JPEG is still returned with three bytes per pixel, hence the same size as the colour
    // picture.
    ASSERT_EQ(greyDecoded.size(), picture.size());
    // The usual luma weights applied to the left colour: 59.8 + 29.35 + 4.56 = 93.71, cut to 93.
    // The tolerance of 3 covers rounding and JPEG loss.
    const int expectedLeft = static_cast<int>(0.299 * 200 + 0.587 * 50 + 0.114 * 40);
    EXPECT_NEAR(greyDecoded[0], expectedLeft, 3);
    EXPECT_EQ(greyDecoded[0], greyDecoded[1]);
    EXPECT_EQ(greyDecoded[1], greyDecoded[2]);

    EXPECT_FALSE(CImageBitmap::EncodeJpeg("", nullptr, 32, 16, true, 95, &grey));
    EXPECT_FALSE(CImageBitmap::EncodeJpeg("", picture.data(), 0, 16, true, 95, &grey));
    EXPECT_TRUE(CImageBitmap::DecodeJpeg("", &width, &height, nullptr).empty());
}

namespace {

// 16-bit 5-6-5 DIB of 2 × 2 pixels: red, green / blue, white (bottom row first in memory).
std::string Dib565()
{
    // A DIB has no 14-byte file header, so the offsets count from the start of the info header:
    // width at 4, height at 8, planes at 12, bit count at 14, compression at 16.
    std::string dib(40, '\0');
    Put32(dib, 0, 40);
    Put32(dib, 4, 2);
    Put32(dib, 8, 2);
    Put16(dib, 12, 1);
    Put16(dib, 14, 16);
    Put32(dib, 16, BI_BITFIELDS);
    // With BI_BITFIELDS the red, green and blue masks follow the 40-byte header directly, before
    // the rows.
    std::string masks(12, '\0');
    Put32(masks, 0, 0xF800);
    Put32(masks, 4, 0x7E0);
    Put32(masks, 8, 0x1F);
    // Two 16-bit pixels fill 4 bytes exactly, so these rows need no padding.
    std::string rows(8, '\0');
    Put16(rows, 0, 0x001F);  // blue
    Put16(rows, 2, 0xFFFF);  // white
    Put16(rows, 4, 0xF800);  // red
    Put16(rows, 6, 0x07E0);  // green
    return dib + masks + rows;
}

// Runs DibToPng on a packed DIB and returns whatever reached the sink, even after a failure, so
// callers must check the code first. The error text is handed out only if asked for.
std::string ToPng(const std::string& dib, int* code, std::string* text = nullptr)
{
    CMemoryFile sink;
    DibPngParams params;
    params.sink = &sink;
    params.header = dib.data();
    params.headerBytes = dib.size();
    params.software = "ZTX";
    *code = DibToPng(&params);
    if (text) *text = params.errorText;
    if (*code == 0) {
        EXPECT_EQ(params.written, static_cast<size_t>(sink.GetLength()));
    }
    return Contents(sink);
}

// The record reads png in place: it must outlive the record's use.
PngDibParams FromPng(const std::string& png)
{
    PngDibParams params;
    params.memory = reinterpret_cast<const unsigned char*>(png.data());
    params.memorySize = png.size();
    return params;
}

}  // namespace

TEST(PngCodec, SixteenBitFieldsKeepTheirSignificantBits)
{
    int code = -1;
    std::string png = ToPng(Dib565(), &code);
    ASSERT_EQ(code, 0);
    // One byte per channel: the 5, 6 and 5 bits set in the masks.
    EXPECT_EQ(PngChunkData(png, "sBIT"), std::string("\x05\x06\x05", 3));
    PngDibParams back = FromPng(png);
    ASSERT_EQ(PngToDib(&back), 0);
    const auto* header = &back.Info()->bmiHeader;
    EXPECT_EQ(header->biBitCount, 24);
    const unsigned char* bits = back.Bits();  // bottom row first: blue, white
    // The 5-bit maximum 31 becomes F8 and the 6-bit maximum 63 becomes FC: the values move up and
    // the low bits stay zero, so white does not return as FF.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bits), 6), std::string("\xF8\0\0\xF8\xFC\xF8", 6));
    // Two 24-bit pixels take 6 bytes padded to 8, so the top row, red then green, starts at 8.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bits + 8), 6), std::string("\0\0\xF8\0\xFC\0", 6));
}

TEST(PngCodec, TopDownRowsAndRefusedHeaders)
{
    // 24-bit, 1 × 10, top-down: the first row in memory is the top of the picture.
    std::string dib(40, '\0');
    Put32(dib, 0, 40);
    Put32(dib, 4, 1);
    // A negative height marks rows stored from the top down.
    Put32(dib, 8, static_cast<unsigned>(-10));
    Put16(dib, 12, 1);
    Put16(dib, 14, 24);
    std::string rows(40, '\0');
    rows[2] = '\xFF';  // top pixel red (B, G, R)
    int code = -1;
    std::string png = ToPng(dib + rows, &code);
    ASSERT_EQ(code, 0);
    PngDibParams back = FromPng(png);
    ASSERT_EQ(PngToDib(&back), 0);
    EXPECT_EQ(back.Info()->bmiHeader.biHeight, 10);
    // One pixel is padded to 4 bytes, so row 9 starts at 36 and its red byte is at 38. The result
    // is bottom-up although the source was not.
    EXPECT_EQ(back.Bits()[9 * 4 + 2], 0xFF);  // the last DIB row is the top
    EXPECT_EQ(back.Bits()[2], 0);

    struct Case {
        const char* what;
        unsigned offset, value;
        int code;
        const char* text;
    };
    // Each case spoils one header value. The first message prints the height as 10 although the
    // header holds -10. In the last case 11 rows need 44 bytes but only 40 follow the header.
    const Case cases[] = {
        {"wide", 4, 1000001, 6, "Unreasonable image dimensions (1000001x10)"},
        {"header size", 0, 20, 6, "Unexpected BMP header size (20)"},
        {"bit depth", 14, 7, 4, "Unsupported bit depth (7)"},
        {"compression", 16, 9, 4, "Unsupported compression scheme"},
        {"run-length depth", 16, BI_RLE8, 4, "Invalid or unsupported image"},
        {"short rows", 8, static_cast<unsigned>(-11), 6, "Invalid BMP image"},
    };
    for (const Case& c : cases) {
        std::string bad = dib + rows;
        // Writes four bytes even for the 2-byte bit count at 14. The upper half falls on the
        // compression field, which is zero already, so only the depth changes.
        Put32(bad, c.offset, c.value);
        std::string text;
        ToPng(bad, &code, &text);
        EXPECT_EQ(code, c.code) << c.what;
        EXPECT_EQ(text, c.text) << c.what;
    }
    // A record whose structSize does not match is refused with code 2, although neither record has
    // been given any input here.
    DibPngParams wrongSize;
    wrongSize.structSize = 52;
    EXPECT_EQ(DibToPng(&wrongSize), 2);
    PngDibParams wrongRead;
    wrongRead.structSize = 44;
    EXPECT_EQ(PngToDib(&wrongRead), 2);
    EXPECT_EQ(wrongRead.errorText, "Incompatible library version");
}

TEST(PngCodec, TwoBitGreyWidensToFourBits)
{
    // 5 pixels: 0 1 2 3 | 2
    std::string png = MakePng(5, 1, 2, 0, std::string("\0\x1B\x80", 3));
    PngDibParams params = FromPng(png);
    ASSERT_EQ(PngToDib(&params), 0) << params.errorText;
    // DIBs have no common 2-bit form, so the next larger palette depth is used.
    EXPECT_EQ(params.Info()->bmiHeader.biBitCount, 4);
    EXPECT_EQ(params.paletteEntries, 4u);
    const unsigned char* table = params.dib.data() + 40;
    // The table follows the 40-byte header. Four grey levels spread over 0 to 255 in steps of 255
    // / 3 = 85.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(table[4 * i], i * 85);
    // 1B is 00 01 10 11 in bits and 80 starts with 10, giving 0 1 2 3 2. At four bits each that is
    // 01 23 20, the last half byte being padding.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(params.Bits()), 3),
              std::string("\x01\x23\x20", 3));
}

TEST(PngCodec, SixteenBitRgbaLosesAlphaAndLowBytes)
{
    // 2 × 1: (0x1234, 0x5678, 0x9ABC, alpha 0), (0xFFFF, 0, 0x8000, alpha 0xFFFF)
    std::string scan("\0\x12\x34\x56\x78\x9A\xBC\0\0\xFF\xFF\0\0\x80\0\xFF\xFF", 17);
    std::string png = MakePng(2, 1, 16, 6, scan);
    PngDibParams params = FromPng(png);
    ASSERT_EQ(PngToDib(&params), 0) << params.errorText;
    EXPECT_EQ(params.Info()->bmiHeader.biBitCount, 24);
    // Only the high bytes remain, in blue, green, red order: 9A 56 12, then 80 00 FF. With no
    // background given, the pixel with alpha 0 keeps its colour.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(params.Bits()), 6),
              std::string("\x9A\x56\x12\x80\x00\xFF", 6));
}

TEST(PngCodec, PaletteInterlaceAndGivenBackground)
{
    // 3 × 2 palette picture, interlaced and not: the same DIB either way.
    std::string plte = PngChunk("PLTE", std::string("\xFF\0\0\0\xFF\0\0\0\xFF", 9));
    // Each row starts with a filter byte 0, so the rows are 0 1 2 and 2 1 0. The DIB puts the
    // second one first.
    std::string plain = MakePng(3, 2, 8, 3, std::string("\0\0\1\2\0\2\1\0", 8), plte);
    PngDibParams a = FromPng(plain);
    ASSERT_EQ(PngToDib(&a), 0) << a.errorText;
    EXPECT_EQ(a.Info()->bmiHeader.biBitCount, 8);
    EXPECT_EQ(a.paletteEntries, 3u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(a.Bits()), 3), std::string("\2\1\0", 3));

    // Adam7 of a 3 × 2 picture: pass 1 (0,0); pass 2 none; pass 3 none; pass 4 (2,0);
    // pass 5 none; pass 6 (1,0); pass 7 row 1.
    std::string passes = std::string("\0\0", 2) + std::string("\0\2", 2) + std::string("\0\1", 2) +
                         std::string("\0\2\1\0", 4);
    // Declared outside the block below because the record reads the PNG in place and needs it
    // alive when PngToDib runs.
    std::string interlaced = plain;
    PngDibParams b;
    {
        std::string ihdr = PngChunkData(plain, "IHDR");
        // The last of the 13 IHDR bytes is the interlace method, and 1 means Adam7.
        ihdr[12] = 1;
        std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", ihdr) + plte;
        std::string full = MakePng(3, 2, 8, 3, passes, plte);
        // MakePng wrote its own header, so only the part from the IDAT chunk on is taken. A
        // chunk's 4-byte length stands before its type, hence the - 4.
        png += full.substr(full.find("IDAT") - 4);
        interlaced = png;
    }
    b = FromPng(interlaced);
    ASSERT_EQ(PngToDib(&b), 0) << b.errorText;
    // Compares the whole DIB, so header and palette must match as well as the pixels.
    EXPECT_EQ(b.dib, a.dib);

    // RGBA with a given background: transparent pixels take it and the record says so.
    std::string rgba("\0\xFF\0\0\xFF\0\0\xFF\0", 9);
    std::string rgbaPng = MakePng(2, 1, 8, 6, rgba);
    PngDibParams c = FromPng(rgbaPng);
    c.options = kPngGivenBackground;
    c.background[0] = 0x11, c.background[1] = 0x22, c.background[2] = 0x33;
    ASSERT_EQ(PngToDib(&c), 0) << c.errorText;
    // The options field also carries results back: this flag is set by the call, not by the test.
    EXPECT_TRUE(c.options & kPngBackgroundApplied);
    // The background is given as red, green, blue but stored reversed, so 11 22 33 appears as 33
    // 22 11 in place of the transparent blue pixel.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(c.Bits()), 6),
              std::string("\0\0\xFF\x33\x22\x11", 6));
}

TEST(PngCodec, RunLengthDibsAreExpandedFirst)
{
    // 4 × 2 RLE8 with two colours: bottom row 1 1 1 1, top row 0 0 1 1.
    std::string dib(40, '\0');
    Put32(dib, 0, 40);
    Put32(dib, 4, 4);
    Put32(dib, 8, 2);
    Put16(dib, 12, 1);
    Put16(dib, 14, 8);
    Put32(dib, 16, BI_RLE8);
    // The number of colours used, which tells where the 8-byte table ends and the coded rows
    // begin.
    Put32(dib, 32, 2);
    std::string table("\x00\x00\xFF\x00\xFF\x00\x00\x00", 8);  // red, blue
    // Pairs of count and index: 04 01 is four ones, 00 00 ends the row, 02 00 and 02 01 give 0 0 1
    // 1, and 00 01 ends the picture.
    std::string coded("\x04\x01\x00\x00\x02\x00\x02\x01\x00\x01", 10);
    int code = -1;
    std::string png = ToPng(dib + table + coded, &code);
    ASSERT_EQ(code, 0);
    // The table's blue, green, red, spare entries become plain red, green, blue triples.
    EXPECT_EQ(PngChunkData(png, "PLTE"), std::string("\xFF\0\0\0\0\xFF", 6));
    PngDibParams back = FromPng(png);
    ASSERT_EQ(PngToDib(&back), 0) << back.errorText;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(back.Bits()), 8),
              std::string("\1\1\1\1\0\0\1\1", 8));
}
