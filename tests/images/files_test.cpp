// Loading by content and saving in each format, over files and streams.
#include "runtime/services/image_bitmap.h"
#include "tests/images/image_test_util.h"
#include "tests/support/test_support.h"

#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

using namespace image_test;
using testing_support::ReadFileBytes;
using testing_support::TempFolder;
using testing_support::WriteFileBytes;

namespace {

// 32 × 16 in 16 × 16 blocks of flat colour, with an 8 × 8 pattern of the letters in the corner
// of the first block: exact formats must keep every pixel, JPEG the blocks.
Pixels Sample()
{
    Pixels pixels(32 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            pixels[y * 32 + x] = x < 16 ? RGB(200, 50, 40) : RGB(40, 100, 220);
    // The letters a to h run down the diagonal, since i * 32 + i is column i of row i. A picture
    // that comes back flipped or shifted therefore no longer compares equal.
    for (int i = 0; i < 8; ++i) pixels[i * 32 + i] = Letter(static_cast<char>('a' + i));
    return pixels;
}

int MaxDifference(const Pixels& a, const Pixels& b)
{
    // 999 lies above the 255 that a channel can differ by, so tables of unequal length count as
    // worse than any pair of colours.
    int worst = a.size() == b.size() ? 0 : 999;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        worst = std::max(worst, std::abs(GetRValue(a[i]) - GetRValue(b[i])));
        worst = std::max(worst, std::abs(GetGValue(a[i]) - GetGValue(b[i])));
        worst = std::max(worst, std::abs(GetBValue(a[i]) - GetBValue(b[i])));
    }
    return worst;
}

// Difference over the flat parts only (right block), where JPEG has nothing to smooth.
int FlatDifference(const Pixels& a, const Pixels& b)
{
    Pixels left, right;
    // Columns 20 to 31 keep four pixels away from the colour edge at x = 16, where JPEG blurs.
    // Both tables must hold the full 32 × 16 pixels, as the indexes are not checked.
    for (int y = 0; y < 16; ++y)
        for (int x = 20; x < 32; ++x) {
            left.push_back(a[y * 32 + x]);
            right.push_back(b[y * 32 + x]);
        }
    return MaxDifference(left, right);
}

enum class Format { Bmp, Jpeg, Png };

bool Save(const CImageBitmap& bitmap, Format format, const std::string& path)
{
    switch (format) {
    case Format::Bmp: return bitmap.SaveBmpToFile(path);
    case Format::Jpeg: return bitmap.SaveJpegToFile(path, 95);
    case Format::Png: return bitmap.SavePngToFile(path);
    }
    return false;
}

bool Save(const CImageBitmap& bitmap, Format format, CStreamFile* stream)
{
    switch (format) {
    case Format::Bmp: return bitmap.SaveBmpToStream(stream);
    case Format::Jpeg: return bitmap.SaveJpegToStream(stream, 95);
    case Format::Png: return bitmap.SavePngToStream(stream);
    }
    return false;
}

}  // namespace

TEST(ImageFiles, EachFormatRoundTripsThroughFilesAndStreams)
{
    struct Case {
        Format format;
        const char* name;  // names lie on purpose: content decides
        int tolerance;
        const char* signature;
    };
    const Case cases[] = {
        {Format::Bmp, "picture.png", 0, "BM"},
        {Format::Jpeg, "picture.bmp", 8, "\xFF\xD8"},
        {Format::Png, "picture.jpg", 0, "\x89PNG"},
    };
    TempFolder temp;
    CImageBitmap source;
    Fill(source, 32, 16, Sample());
    for (const Case& c : cases) {
        std::string path = temp.File(c.name);
        ASSERT_TRUE(Save(source, c.format, path)) << c.name;
        // rfind with start position 0 can match at index 0 only, so this asks whether the file
        // begins with the signature.
        EXPECT_EQ(ReadFileBytes(path).rfind(c.signature, 0), 0u) << c.name;
        CImageBitmap fromFile;
        // Set to a colour of its own beforehand, so that the 0 expected below shows that loading
        // resets it.
        fromFile.SetTransparentColour(RGB(1, 1, 1));
        ASSERT_TRUE(fromFile.LoadFromFile(path)) << c.name;
        EXPECT_EQ(fromFile.GetTransparentColour(), 0u) << c.name;
        ASSERT_EQ(fromFile.GetSize().cx, 32) << c.name;
        if (c.tolerance == 0) {
            EXPECT_EQ(Read(fromFile), Sample()) << c.name;
        } else {
            EXPECT_LE(FlatDifference(Read(fromFile), Sample()), c.tolerance) << c.name;
        }

        CMemoryFile stream;
        ASSERT_TRUE(Save(source, c.format, &stream)) << c.name;
        // The picture begins at offset 0 while the position is 5, so the loader has to go back to
        // the start by itself and restore the position afterwards.
        stream.Seek(5, CStreamFile::FromBegin);
        CImageBitmap fromStream;
        ASSERT_TRUE(fromStream.LoadFromStream(&stream)) << c.name;
        EXPECT_EQ(stream.GetPosition(), 5) << c.name;  // the position is kept
        // The JPEG too must match exactly here: both copies come from the same pixels at the same
        // quality.
        EXPECT_EQ(Read(fromStream), Read(fromFile)) << c.name;
    }
}

TEST(ImageFiles, SavedPngCarriesColourSpaceAndSoftwareChunks)
{
    CImageBitmap source;
    Fill(source, 3, 2, FromLetters("abc/def"));
    CMemoryFile stream;
    // The stream starts with 5000 old bytes, far more than a 3 × 2 picture needs. If the save left
    // them after IEND, the chunk walk would read them as a further type and the list would differ.
    stream.Write(std::string(5000, 'x').data(), 5000);
    ASSERT_TRUE(source.SavePngToStream(&stream));
    EXPECT_EQ(stream.GetPosition(), 0);
    std::string png = Contents(stream);
    std::vector<std::string> types = PngChunkTypes(png);
    const std::vector<std::string> expected = {"IHDR", "gAMA", "sRGB", "IDAT", "tEXt", "IEND"};
    EXPECT_EQ(types, expected);
    EXPECT_EQ(PngChunkData(png, "sRGB"), std::string("\x01", 1));
    // The length is passed because the data holds zero bytes: without the 4, the literal would end
    // at its first byte and give an empty string.
    EXPECT_EQ(PngChunkData(png, "gAMA"), std::string("\x00\x00\xB1\x8F", 4));  // 45455
    EXPECT_EQ(PngChunkData(png, "tEXt"), std::string("Software\0ZTX", 12));
}

TEST(ImageFiles, JpegStreamSaveAppendsAtThePosition)
{
    CImageBitmap source;
    Fill(source, 32, 16, Sample());
    CMemoryFile stream;
    stream.Write("0123456789", 10);
    // The save overwrites from offset 4 on: the digits 0 to 3 stay, the rest give way to the JPEG,
    // and the position ends up behind its last byte.
    stream.Seek(4, CStreamFile::FromBegin);
    ASSERT_TRUE(source.SaveJpegToStream(&stream, 80));
    std::string bytes = Contents(stream);
    EXPECT_EQ(bytes.substr(0, 6), std::string("0123\xFF\xD8", 6));
    EXPECT_EQ(stream.GetPosition(), stream.GetLength());
}

TEST(ImageFiles, LoadersLeaveWhatTheyShouldOnFailure)
{
    CImageBitmap bitmap;
    Fill(bitmap, 2, 2, FromLetters("ab/cd"));
    CMemoryFile junk = MemoryOf("this is no picture at all");
    EXPECT_FALSE(bitmap.LoadJpegFromStream(&junk));
    EXPECT_FALSE(bitmap.LoadPngFromStream(&junk));
    EXPECT_EQ(ToLetters(Read(bitmap), 2), "ab/cd");  // JPEG and PNG keep the old picture
    EXPECT_FALSE(bitmap.LoadBmpFromStream(&junk));
    EXPECT_TRUE(bitmap.IsEmpty());                   // BMP empties it first

    // Filled again because the BMP load has just emptied it; otherwise the empty bitmap below
    // would prove nothing about LoadFromStream.
    Fill(bitmap, 2, 2, FromLetters("ab/cd"));
    EXPECT_FALSE(bitmap.LoadFromStream(&junk));
    EXPECT_TRUE(bitmap.IsEmpty());
    EXPECT_FALSE(bitmap.LoadFromStream(nullptr));
    TempFolder temp;
    EXPECT_FALSE(bitmap.LoadFromFile(temp.File("missing.png")));
    std::string notImage = temp.File("notes.bmp");
    ASSERT_TRUE(WriteFileBytes(notImage, "plain text, not a picture"));
    EXPECT_FALSE(bitmap.LoadFromFile(notImage));
    EXPECT_TRUE(bitmap.IsEmpty());
}

namespace {

// Where the files for the host's own decoders go (see check_saved_images.py).
std::string SavedImagesFolder()
{
    // Z: is where Wine shows the root of the host's file system, so an absolute host path such as
    // /srv/out becomes Z:\srv\out.
    std::string path = "Z:" + std::string(ZTX_SAVED_IMAGES_DIR);
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

}  // namespace

// Writes files that the host checks with a decoder of its own after this program has run: a
// manifest line per file with its format (as ImageMagick names it), size, tolerance, the raw pixels expected and the first
// column compared (JPEG only keeps the flat block exactly enough).
TEST(ImageFiles, WritesFilesForTheHostDecoders)
{
    const std::string folder = SavedImagesFolder();
    // The result is not looked at, as the folder may be there from an earlier run; if it could not
    // be made, the first write below fails the test.
    CreateDirectoryA(folder.c_str(), nullptr);
    CImageBitmap source;
    Fill(source, 32, 16, Sample());
    // Three bytes per pixel, top row first and without a header: 32 * 16 * 3 = 1536 bytes.
    std::string raw;
    for (COLORREF c : Sample()) {
        raw += static_cast<char>(GetRValue(c));
        raw += static_cast<char>(GetGValue(c));
        raw += static_cast<char>(GetBValue(c));
    }
    ASSERT_TRUE(WriteFileBytes(folder + "\\sample.rgb", raw));
    ASSERT_TRUE(source.SaveBmpToFile(folder + "\\sample.bmp"));
    ASSERT_TRUE(source.SaveJpegToFile(folder + "\\sample.jpg", 95));
    ASSERT_TRUE(source.SavePngToFile(folder + "\\sample.png"));
    CMemoryFile png;
    ASSERT_TRUE(source.SavePngToStream(&png));
    ASSERT_TRUE(WriteFileBytes(folder + "\\stream.png", Contents(png)));
    // Written after the asserts on the pictures, so the manifest names only files that this run
    // has saved.
    std::ofstream manifest(folder + "\\manifest.txt", std::ios::trunc);
    // The JPEG line repeats the limits of the round-trip test, tolerance 8 from column 20 on; the
    // others compare exactly from column 0.
    manifest << "sample.bmp BMP3 32 16 0 sample.rgb 0\n"
             << "sample.jpg JPEG 32 16 8 sample.rgb 20\n"
             << "sample.png PNG 32 16 0 sample.rgb 0\n"
             << "stream.png PNG 32 16 0 sample.rgb 0\n";
    EXPECT_TRUE(manifest.good());
}
