// Truncated, empty, oversized and malformed pictures: refused, or decoded as far as they go,
// never read or written out of bounds.
#include "runtime/services/image_bitmap.h"
#include "runtime/services/png_codec.h"
#include "tests/images/image_test_util.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

using namespace image_test;

namespace {

const COLORREF kBlack = RGB(0, 0, 0);

BmpFile Bmp24(const char* letters, int width, int height)
{
    BmpFile bmp;
    bmp.width = width;
    bmp.height = height;
    // Rows24 puts the last row first, as a BMP of positive height stores it; the top-down case
    // below therefore passes "cd/ab" to get ab first in the file.
    bmp.rows = Rows24(width, height, FromLetters(letters));
    return bmp;
}

// 8-bit, 2 × 1: indices 1 and 200; the table has two entries unless colorsUsed says otherwise.
BmpFile Bmp8(unsigned colorsUsed)
{
    BmpFile bmp;
    bmp.width = 2;
    bmp.bitCount = 8;
    bmp.colorsUsed = colorsUsed;
    const COLORREF c = Letter('c');
    // Entry 0 is four zero bytes, which is black. Entry 1 is the colour of c in the order a BMP
    // table uses: blue, green, red and an unused byte.
    bmp.table = std::string(4, '\0') + std::string{static_cast<char>(GetBValue(c)),
                                                   static_cast<char>(GetGValue(c)),
                                                   static_cast<char>(GetRValue(c)), '\0'};
    // The length is given because the literal holds zero bytes. Two index bytes, 1 and 0xC8 = 200,
    // are padded to the four bytes a row must fill.
    bmp.rows = std::string("\x01\xC8\0\0", 4);
    return bmp;
}

std::string WithDataOffset(std::string file, unsigned offset)
{
    // Byte 10 of the file header holds the offset at which the pixel rows start.
    Put32(file, 10, offset);
    return file;
}

std::string V5Bitfields()
{
    // 124-byte header, 32-bit BI_BITFIELDS with the masks inside it; 2 × 1.
    BmpFile bmp;
    bmp.width = 2;
    bmp.bitCount = 32;
    bmp.compression = BI_BITFIELDS;
    bmp.headerSize = 124;
    std::string file = MakeBmp(bmp);
    // The info header follows the 14-byte file header and has its masks at byte 40: red lands at
    // 54, green at 58, blue at 62.
    Put32(file, 14 + 40, 0xFF0000);
    Put32(file, 14 + 44, 0xFF00);
    Put32(file, 14 + 48, 0xFF);
    std::string rows(8, '\0');
    // With these masks the first pixel, 0x00112233, has red 0x11, green 0x22 and blue 0x33.
    Put32(rows, 0, 0x00112233);
    Put32(rows, 4, 0x00445566);
    return file + rows;
}

std::string Core24()
{
    BmpFile bmp = Bmp24("ab", 2, 1);
    // A 12-byte header is the old core form, in which width and height take 16 bits each.
    bmp.headerSize = 12;
    return MakeBmp(bmp);
}

std::string Rle8Hostile()
{
    // 4 × 2 RLE8: an encoded run, then an absolute run that claims 200 bytes the file lacks,
    // and a delta far past the picture.
    BmpFile bmp;
    bmp.width = 4;
    bmp.height = 2;
    bmp.bitCount = 8;
    bmp.compression = BI_RLE8;
    bmp.colorsUsed = 2;
    bmp.table = std::string("\0\0\0\0\xFF\xFF\xFF\0", 8);
    // The bytes read as 02 01, two pixels of index 1; 00 02 7F 7F, a move by 127 columns and 127
    // rows in a picture of 4 × 2; 00 C8, 200 literal pixels of which only the byte 01 is there.
    bmp.rows = std::string("\x02\x01\x00\x02\x7F\x7F\x00\xC8\x01", 9);
    return MakeBmp(bmp);
}

std::string GoodPng()
{
    // 4 × 4 RGB, each row one colour.
    std::string scan;
    for (int y = 0; y < 4; ++y) {
        // Each PNG row starts with its filter type, here 0 for none, so a row is 1 + 4 × 3 = 13
        // bytes.
        scan += '\0';
        for (int x = 0; x < 4; ++x) scan += std::string{static_cast<char>(y * 60), 10, 20};
    }
    return MakePng(4, 4, 8, 2, scan);
}

std::string PngWithSize(unsigned width, unsigned height)
{
    // The 16 bytes of data are far too few for the sizes asked for, 300001 bytes a row at a width
    // of 100000; the refusal has to come from the size in the header.
    return MakePng(width, height, 8, 2, std::string(16, '\0'));
}

std::string PngWithBadCrc()
{
    std::string png = GoodPng();
    // The signature takes 8 bytes, the chunk's length and type 8 more and its data 13, so byte 29
    // is the first of the checksum. The XOR is sure to change it.
    png[8 + 8 + 13] ^= 0x55;  // the IHDR checksum
    return png;
}

std::string PngShortData()
{
    // That is 26 of the 52 bytes the picture needs.
    return MakePng(4, 4, 8, 2, std::string(13 * 2, '\0'));  // two rows of four
}

// A 64 × 64 JPEG of horizontal bands.
std::string GoodJpeg()
{
    // A row's colour depends on y alone, from RGB(0, 255, 128) at the top to RGB(252, 3, 128) at
    // the bottom. A cut picture can thus be checked by its top row.
    Pixels pixels;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) pixels.push_back(RGB(y * 4, 255 - y * 4, 128));
    CImageBitmap bitmap;
    Fill(bitmap, 64, 64, pixels);
    CMemoryFile jpeg;
    EXPECT_TRUE(bitmap.SaveJpegToStream(&jpeg, 90));
    return Contents(jpeg);
}

std::string JpegCutAfterScanStart(size_t extra)
{
    std::string jpeg = GoodJpeg();
    // FF DA is the marker that starts the scan. With extra at 0 the file ends just before it, with
    // its headers whole.
    size_t scan = jpeg.find("\xFF\xDA");
    return jpeg.substr(0, scan + extra);
}

// Cut halfway through the entropy-coded data of the scan.
std::string JpegCutInScan()
{
    std::string jpeg = GoodJpeg();
    size_t scan = jpeg.find("\xFF\xDA");
    // If the scan started at 600 in a file of 1000 bytes, 800 would be kept.
    return jpeg.substr(0, scan + (jpeg.size() - scan) / 2);
}

std::string JpegWithSize(unsigned width, unsigned height)
{
    std::string jpeg = GoodJpeg();
    // FF C0 starts the frame header. Two bytes of marker, two of length and one of precision come
    // before the height, then the width, both high byte first: 65000 is FD E8.
    size_t frame = jpeg.find("\xFF\xC0");
    jpeg[frame + 5] = static_cast<char>(height >> 8);
    jpeg[frame + 6] = static_cast<char>(height & 0xFF);
    jpeg[frame + 7] = static_cast<char>(width >> 8);
    jpeg[frame + 8] = static_cast<char>(width & 0xFF);
    return jpeg;
}

}  // namespace

TEST(BadImages, EachIsRefusedOrDecodedAsFarAsItGoes)
{
    BmpFile gap = Bmp24("ab/cd", 2, 2);
    // The rows no longer follow the header directly, so only the stored data offset leads to them.
    gap.gap = 10;
    BmpFile wideZero = Bmp24("a", 1, 1);
    wideZero.width = 0;
    BmpFile wideNegative = Bmp24("a", 1, 1);
    wideNegative.width = -2;
    BmpFile huge = Bmp24("a", 1, 1);
    // At three bytes a pixel this is 10.8 thousand million bytes, more than 32 bits can count,
    // while the file holds one pixel.
    huge.width = huge.height = 60000;
    BmpFile sevenBits = Bmp24("a", 1, 1);
    sevenBits.bitCount = 7;
    BmpFile header20 = Bmp24("a", 1, 1);
    header20.headerSize = 20;
    BmpFile topDown = Bmp24("ab/cd", 2, 2);
    // A negative height says that the rows run from the top down.
    topDown.height = -2;
    topDown.rows = Rows24(2, 2, FromLetters("cd/ab"));
    BmpFile noMasks;
    noMasks.bitCount = 16;
    noMasks.compression = BI_BITFIELDS;
    // The file header of 14 bytes and the info header of 40 end at 54, where the "headers only"
    // case cuts.
    const std::string good = MakeBmp(Bmp24("ab/cd", 2, 2));

    struct Case {
        const char* what;
        std::string bytes;
        bool loads;
        int width;             // when it loads
        const char* letters;   // expected pixels when known, "" otherwise
    };
    const Case cases[] = {
        {"empty", "", false, 0, ""},
        {"signature only", "BM", false, 0, ""},
        {"headers only", good.substr(0, 54), false, 0, ""},
        {"rows cut", good.substr(0, good.size() - 5), false, 0, ""},
        {"palette count past the end", MakeBmp(Bmp8(100000)), false, 0, ""},
        {"palette count short of an index", MakeBmp(Bmp8(2)), true, 2, "c?"},
        {"data offset past the end", WithDataOffset(good, 5000), false, 0, ""},
        {"data offset inside the header", WithDataOffset(good, 20), false, 0, ""},
        {"data offset after a gap", MakeBmp(gap), true, 2, "ab/cd"},
        {"124-byte header with masks", V5Bitfields(), true, 2, ""},
        {"12-byte core header", Core24(), true, 2, "ab"},
        {"zero width", MakeBmp(wideZero), false, 0, ""},
        {"negative width", MakeBmp(wideNegative), false, 0, ""},
        {"huge dimensions", MakeBmp(huge), false, 0, ""},
        {"seven bits per pixel", MakeBmp(sevenBits), false, 0, ""},
        {"20-byte header", MakeBmp(header20), false, 0, ""},
        {"top-down rows", MakeBmp(topDown), true, 2, "ab/cd"},
        {"bit fields without masks", MakeBmp(noMasks), false, 0, ""},
        {"run-length past its data", Rle8Hostile(), true, 4, ""},
        {"PNG signature only", std::string("\x89PNG\r\n\x1a\n", 8), false, 0, ""},
        {"PNG cut in the image data", GoodPng().substr(0, GoodPng().size() - 20), false, 0, ""},
        {"PNG of unreasonable size", PngWithSize(100000, 100000), false, 0, ""},
        {"PNG past the library's limits", PngWithSize(2000000, 1), false, 0, ""},
        {"PNG with a bad checksum", PngWithBadCrc(), false, 0, ""},
        {"PNG with too little data", PngShortData(), false, 0, ""},
        {"JPEG of SOI only", "\xFF\xD8", false, 0, ""},
        {"JPEG cut before its scan", JpegCutAfterScanStart(0), false, 0, ""},
        {"JPEG cut in the middle", JpegCutInScan(), true, 64, ""},
        {"JPEG of unreasonable size", JpegWithSize(65000, 65000), false, 0, ""},
        {"random bytes", std::string("\x13\x37\xC0\xDE\x00\xFF\xD9\x42", 8), false, 0, ""},
    };
    for (const Case& c : cases) {
        CMemoryFile stream = MemoryOf(c.bytes);
        // The stream is left at 1 although the picture starts at 0: loading must find the start
        // itself and put the position back, whether it succeeds or not.
        stream.Seek(1, CStreamFile::FromBegin);
        CImageBitmap bitmap;
        EXPECT_EQ(bitmap.LoadFromStream(&stream), c.loads) << c.what;
        EXPECT_EQ(bitmap.IsEmpty(), !c.loads) << c.what;
        EXPECT_EQ(stream.GetPosition(), 1) << c.what;
        if (!c.loads) continue;
        EXPECT_EQ(bitmap.GetSize().cx, c.width) << c.what;
        // In the expected "c?" the question mark stands for a pixel that matches no letter's
        // colour, here the black one of index 200.
        if (*c.letters) {
            EXPECT_EQ(ToLetters(Read(bitmap), c.width), c.letters) << c.what;
        }
    }
}

TEST(BadImages, SpecificOutcomes)
{
    // An index past a short palette is black.
    CMemoryFile shortPalette = MemoryOf(MakeBmp(Bmp8(2)));
    // One bitmap serves all the loads below, so each also replaces the picture before it.
    CImageBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadBmpFromStream(&shortPalette));
    EXPECT_EQ(Read(bitmap)[1], kBlack);

    // The masks of a 124-byte header are used: 0x112233 and 0x445566.
    CMemoryFile v5 = MemoryOf(V5Bitfields());
    ASSERT_TRUE(bitmap.LoadBmpFromStream(&v5));
    EXPECT_EQ(Read(bitmap), (Pixels{RGB(0x11, 0x22, 0x33), RGB(0x44, 0x55, 0x66)}));

    // A JPEG cut in the middle keeps its top rows.
    CMemoryFile cut = MemoryOf(JpegCutInScan());
    ASSERT_TRUE(bitmap.LoadFromStream(&cut));
    EXPECT_EQ(bitmap.GetSize().cy, 64);
    COLORREF top = Read(bitmap)[0];
    // JPEG is lossy, so the top row's red 0 and green 255 are matched within 6.
    EXPECT_NEAR(GetRValue(top), 0, 6);
    EXPECT_NEAR(GetGValue(top), 255, 6);

    // The PNG reader names what it refused.
    std::string png = PngWithSize(100000, 100000);
    PngDibParams params;
    params.memory = reinterpret_cast<const unsigned char*>(png.data());
    params.memorySize = png.size();
    EXPECT_EQ(PngToDib(&params), PngDibUnsupported);
    EXPECT_EQ(params.errorText, "Unreasonable image dimensions (100000x100000)");
    EXPECT_TRUE(params.dib.empty());
    // Sixty bytes hold the signature and the whole 25-byte header chunk, 33 in all, so the size is
    // accepted and reading fails later, for want of data.
    std::string cutPng = GoodPng().substr(0, 60);
    params.memory = reinterpret_cast<const unsigned char*>(cutPng.data());
    params.memorySize = cutPng.size();
    EXPECT_EQ(PngToDib(&params), PngDibLibraryError);
    EXPECT_EQ(params.errorText, "Read Error");
    // The memory picture is still set; the result shows that a file name, once given, is what gets
    // read.
    params.fileName = "Z:\\no\\such\\file.png";
    EXPECT_EQ(PngToDib(&params), PngDibReadFailed);
    EXPECT_EQ(params.errorText, "Unable to read file");

    // Empty files of each kind fail through every reader.
    testing_support::TempFolder temp;
    std::string empty = temp.File("empty.jpg");
    ASSERT_TRUE(testing_support::WriteFileBytes(empty, ""));
    EXPECT_FALSE(bitmap.LoadFromFile(empty));
    EXPECT_FALSE(bitmap.LoadJpegFromFile(empty));
    // The bitmap still held the cut JPEG before these calls, so a failed load also drops the old
    // picture.
    EXPECT_TRUE(bitmap.IsEmpty());
}
