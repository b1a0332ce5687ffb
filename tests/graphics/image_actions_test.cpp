// The Image object: making, loading, turning, masking and saving its picture, and what each
// action answers without one.
#include <gtest/gtest.h>

#include <windows.h>

#include "tests/graphics/live_program.h"

using graphics::LiveProgram;
using graphics::PixelOf;
using graphics::Snapshot;

namespace {

// Runs the Image object's actions as typed program lines and checks both the text they answer and
// the pixels left in the record's m_pImage. For each test the fixture adds an Image named "Pic"
// and a DataBuffer named "Buf" to MAIN; Ask puts "#Pic." before a call and hands it to Evaluate,
// which runs it as MAIN's start event. Answers come back as text, so success reads "1" and not 1.
// "Pic" keeps its picture from one call to the next, so the order of the lines within a test
// matters.
constexpr COLORREF White = RGB(255, 255, 255), Red = RGB(255, 0, 0), Blue = RGB(0, 0, 255);

class ImageActions : public LiveProgram {
protected:
    void SetUp() override
    {
        // The base comes first: it makes the MAIN record whose id Add needs.
        LiveProgram::SetUp();
        picture = Add(TypeImage, "Pic");
        buffer = Add(TypeDataBuffer, "Buf");
    }
    std::string Ask(const std::string& call) { return Evaluate("#Pic." + call); }
    // Joins both getters in one expression, so a 4 by 2 picture reads "4x2" and a missing or empty
    // one "0x0".
    std::string Size() { return Evaluate("#Pic.GetWidth<> & \"x\" & #Pic.GetHeight<>"); }
    std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

    // The records are made by the engine, and the fixture does not delete them.
    ObjectRecord* picture = nullptr;
    ObjectRecord* buffer = nullptr;
    testing_support::TempFolder folder;
};

// 4 x 2, red at the top left, blue elsewhere.
std::string Marked()
{
    // One odd corner in a picture that is not square tells the turns apart: the size shows a
    // quarter turn, the place of the red pixel its direction.
    return testing_support::BmpFile(4, 2, [](int x, int y) { return x == 0 && y == 0 ? Red : Blue; });
}

}  // namespace

TEST_F(ImageActions, WithoutAPictureEveryQuestionAnswersItsFailure)
{
    struct Case { const char* call; const char* answer; };
    // The failure answers differ: the back colour gives -1, since 0 is the valid colour black, and
    // MakeMask gives an empty text.
    const Case cases[] = {
        {"GetWidth<>", "0"}, {"GetHeight<>", "0"}, {"GetHandle<>", "0"}, {"GetBackColor<>", "-1"},
        {"Reset<>", "0"}, {"Rotate<1>", "0"}, {"SaveBmpFile<x.bmp>", "0"}, {"SavePngFile<x.png>", "0"},
        {"SaveJpegFile<x.jpg, 50>", "0"}, {"MakeMask<0>", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Ask(c.call), c.answer) << c.call;
    EXPECT_EQ(picture->m_pImage, nullptr);

    // The buffer has a memory file here, with no bytes in it.
    SetBuffer(buffer, "");
    EXPECT_EQ(Ask("LoadFromBuffer<" + Id(buffer) + ">"), "0");
    EXPECT_EQ(picture->m_pImage, nullptr) << "an empty buffer makes no picture";

    // The old bytes make the emptying visible. BufferBytes would answer "(none)" if the memory
    // file were gone, so "" means that it is still there with length 0.
    SetBuffer(buffer, "old bytes");
    EXPECT_EQ(Ask("SavePngToBuffer<" + Id(buffer) + ">"), "0");
    EXPECT_EQ(BufferBytes(buffer), "") << "the buffer is emptied all the same";
}

TEST_F(ImageActions, CreateFillsWithTheBackColourAndResetEmpties)
{
    EXPECT_EQ(Ask("Create<200, 100>"), "1");
    EXPECT_EQ(Size(), "200x100");
    // With no colour set the fill is white; (199, 99) is the last pixel of 200 x 100, so the fill
    // reaches the far corner.
    EXPECT_EQ(PixelOf(picture->m_pImage.get(), 199, 99), White);
    EXPECT_NE(Ask("GetHandle<>"), "0");
    // The colour must be set before Create, which does the filling. Red as a number is 255,
    // because a COLORREF keeps red in its lowest byte. This Create also replaces the larger
    // picture.
    Run({"#Pic.SetBackColor<" + std::to_string(Red) + ">", "#Pic.Create<3, 3>"});
    EXPECT_EQ(Snapshot(picture->m_pImage.get()).Count({0, 0, 3, 3}, Red), 9);
    // Reset empties the picture but keeps the object, which is why it answers 1 here and 0 when
    // m_pImage is null.
    EXPECT_EQ(Ask("Reset<>"), "1");
    EXPECT_EQ(Size(), "0x0");
    EXPECT_EQ(Ask("GetHandle<>"), "0");
    EXPECT_EQ(Ask("Create<0, 5>"), "0");

    // A failed load still made the picture, empty.
    picture->m_pImage.reset();
    EXPECT_EQ(Ask("LoadFile<" + Quoted(folder.File("missing.bmp")) + ">"), "0");
    // With m_pImage null before the load, this 1 shows that the failed load made the object.
    EXPECT_EQ(Ask("Reset<>"), "1");
}

TEST_F(ImageActions, TurnsGoClockwiseUnlessTheModeSaysOtherwise)
{
    ASSERT_TRUE(testing_support::WriteFileBytes(folder.File("m.bmp"), Marked()));
    struct Case { const char* mode; const char* size; POINT red; };
    // Red starts at (0, 0) of 4 x 2. A clockwise quarter turn takes (x, y) to (1 - y, x), so red
    // lands on (1, 0) of 2 x 4; mode 2 turns the other way, to (0, 3); mode 1 is a half turn, to
    // (3, 1). Modes 0 and -1 act like 3.
    const Case cases[] = {
        {"3", "2x4", {1, 0}}, {"0", "2x4", {1, 0}}, {"-1", "2x4", {1, 0}},
        {"2", "2x4", {0, 3}}, {"1", "4x2", {3, 1}},
    };
    for (const Case& c : cases) {
        // Rotate changes the picture in place, so it is loaded afresh for each mode; otherwise the
        // turns would add up.
        ASSERT_EQ(Ask("LoadFile<" + Quoted(folder.File("m.bmp")) + ">"), "1");
        EXPECT_EQ(Ask(std::string("Rotate<") + c.mode + ">"), "1") << c.mode;
        EXPECT_EQ(Size(), c.size) << c.mode;
        EXPECT_EQ(PixelOf(picture->m_pImage.get(), c.red.x, c.red.y), Red) << c.mode;
    }
    Run({"#Pic.Reset<>"});
    EXPECT_EQ(Ask("Rotate<1>"), "1") << "turning nothing";
    EXPECT_EQ(Size(), "0x0");
}

TEST_F(ImageActions, PicturesRoundTripThroughFilesAndBuffers)
{
    ASSERT_TRUE(testing_support::WriteFileBytes(folder.File("m.bmp"), Marked()));
    ASSERT_EQ(Ask("LoadFile<" + Quoted(folder.File("m.bmp")) + ">"), "1");
    struct Case { const char* save; const char* file; };
    // BMP and PNG keep colours exactly, so pixels can be compared. JPEG does not, and below just
    // its width is checked.
    const Case cases[] = {{"SaveBmpFile", "a.bmp"}, {"SavePngFile", "a.png"}};
    for (const Case& c : cases) {
        ASSERT_EQ(Ask(std::string(c.save) + "<" + Quoted(folder.File(c.file)) + ">"), "1") << c.save;
        // The third character of the file name, 'b' or 'p', gives each copy a name of its own, by
        // which the next line calls it.
        ObjectRecord* copy = Add(TypeImage, std::string("Copy") + c.file[2]);
        EXPECT_EQ(Evaluate("#" + copy->m_name + ".LoadFile<" + Quoted(folder.File(c.file)) + ">"), "1");
        EXPECT_EQ(PixelOf(copy->m_pImage.get(), 0, 0), Red) << c.file;
        EXPECT_EQ(PixelOf(copy->m_pImage.get(), 3, 1), Blue) << c.file;
    }
    for (const char* save : {"SaveBmpToBuffer", "SavePngToBuffer", "SaveJpegToBuffer"}) {
        // The filler is far longer than a saved 4 x 2 picture. A save that overwrote the start
        // without cutting the rest would leave the length at 100000.
        SetBuffer(buffer, std::string(100000, 'x'));
        std::string quality = std::string(save) == "SaveJpegToBuffer" ? ", 100" : "";
        ASSERT_EQ(Ask(std::string(save) + "<" + Id(buffer) + quality + ">"), "1") << save;
        EXPECT_LT(buffer->m_pMemFile->GetLength(), 100000) << "only the picture is left";
        EXPECT_EQ(buffer->m_pMemFile->GetPosition(), 0);
        // Moved off the start on purpose: a load that began at the current position would miss the
        // first five bytes, and one that did not put the position back would fail the check for 5.
        buffer->m_pMemFile->Seek(5, CStreamFile::FromBegin);
        ObjectRecord* copy = Add(TypeImage, std::string("From") + save);
        EXPECT_EQ(Evaluate("#" + copy->m_name + ".LoadFromBuffer<" + Id(buffer) + ">"), "1") << save;
        EXPECT_EQ(buffer->m_pMemFile->GetPosition(), 5) << "the buffer keeps its place";
        EXPECT_EQ(Evaluate("#" + copy->m_name + ".GetWidth<>"), "4") << save;
    }
}

// Qualities outside 0 to 100 save as 100; 0 stays 0.
TEST_F(ImageActions, JpegQualityIsKeptWithinItsRange)
{
    ASSERT_EQ(Ask("Create<64, 64>"), "1");
    Run({"#Pic.SetBackColor<" + std::to_string(RGB(120, 30, 200)) + ">"});
    // Saves at one quality to a file named after it and returns the bytes. Comparing whole files
    // relies on equal settings giving equal bytes.
    auto saved = [&](const std::string& quality) {
        std::string path = folder.File("q" + quality + ".jpg");
        EXPECT_EQ(Ask("SaveJpegFile<" + Quoted(path) + ", " + quality + ">"), "1");
        return testing_support::ReadFileBytes(path);
    };
    const std::string best = saved("100");
    EXPECT_EQ(saved("150"), best);
    // A negative quality goes to 100 as well, not to the nearer end 0.
    EXPECT_EQ(saved("-5"), best);
    EXPECT_NE(saved("0"), best);
    EXPECT_NE(saved("0"), saved("50"));
}

TEST_F(ImageActions, CopiesComeFromOtherImagesTheClipboardAndTheScreen)
{
    ObjectRecord* other = Add(TypeImage, "Other");
    ObjectRecord* number = Add(TypeNumberVar, "N");
    EXPECT_EQ(Ask("CopyFromImage<" + Id(other) + ">"), "0") << "it has no picture";
    // An id of an object that is not an Image is refused.
    EXPECT_EQ(Ask("CopyFromImage<" + Id(number) + ">"), "0");
    Run({"#Other.Create<7, 5>"});
    EXPECT_EQ(Ask("CopyFromImage<" + Id(other) + ">"), "1");
    EXPECT_EQ(Size(), "7x5");
    // Naming itself keeps what it holds.
    EXPECT_EQ(Ask("CopyFromImage<" + Id(picture) + ">"), "1");
    EXPECT_EQ(Size(), "7x5");
    Run({"#Other.Reset<>"});
    // "Other" now has an empty picture rather than none, so the copy succeeds, unlike the first
    // one above.
    EXPECT_EQ(Ask("CopyFromImage<" + Id(other) + ">"), "1");
    EXPECT_EQ(Size(), "0x0") << "an empty source empties it";

    // The parameters are window, x, y, width and height; window 0 is the screen, and -1 takes the
    // full width or height.
    EXPECT_EQ(Ask("Capture<0, 0, 0, -1, -1>"), "1");
    EXPECT_EQ(Size(), std::to_string(GetSystemMetrics(SM_CXSCREEN)) + "x" + std::to_string(GetSystemMetrics(SM_CYSCREEN)));
    // An x equal to the screen width lies just past the last column, so nothing is left to
    // capture.
    EXPECT_EQ(Ask("Capture<0, " + std::to_string(GetSystemMetrics(SM_CXSCREEN)) + ", 0, 10, 10>"), "0");
    // Raising the offset from -50 to 0 does not shorten the size, which stays 60 x 20.
    EXPECT_EQ(Ask("Capture<0, -50, -50, 60, 20>"), "1");
    EXPECT_EQ(Size(), "60x20") << "the offset is raised to the area";

    HWND window = Open();
    RECT rect;
    GetWindowRect(window, &rect);
    EXPECT_EQ(Ask("Capture<" + std::to_string(reinterpret_cast<intptr_t>(window)) + ", 0, 0, -1, -1>"), "1");
    // GetWindowRect includes the frame and title bar, so the capture is of the whole window and
    // not just its client area.
    EXPECT_EQ(Size(), std::to_string(rect.right - rect.left) + "x" + std::to_string(rect.bottom - rect.top));

    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        CloseClipboard();
    }
    EXPECT_EQ(Ask("PasteFromClipboard<>"), "0");
}

TEST_F(ImageActions, AMaskMakesThatColourWhiteAndTheRestBlack)
{
    ASSERT_TRUE(testing_support::WriteFileBytes(folder.File("m.bmp"), Marked()));
    Run({"#Pic.LoadFile<" + Quoted(folder.File("m.bmp")) + ">", "#Pic.MakeMask<" + std::to_string(Blue) + ">"});
    // The red corner is not the mask colour and turns black; its blue neighbour turns white.
    EXPECT_EQ(PixelOf(picture->m_pImage.get(), 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(PixelOf(picture->m_pImage.get(), 1, 0), White);
}

TEST_F(ImageActions, EmbeddedPicturesLoadByName)
{
    Embed("image/m.bmp", Marked());
    // The name differs from the embedded one in case alone, so the lookup ignores case.
    EXPECT_EQ(Ask("LoadEmbedded<\"IMAGE/M.BMP\">"), "1");
    EXPECT_EQ(Size(), "4x2");
    EXPECT_EQ(Ask("LoadEmbedded<\"image/none.bmp\">"), "0");
    // A name that is not found also costs the picture loaded before.
    EXPECT_EQ(Size(), "0x0");
}
