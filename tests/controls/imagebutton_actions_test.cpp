// Image buttons: their colours, alignment, check state and pictures through the actions, and
// what the object factory gives them.
#include <windows.h>

#include <gtest/gtest.h>

#include "framework/file.h"
#include "runtime/services/image_bitmap.h"
#include "tests/controls/live_controls.h"
#include "tests/support/bmp_file.h"
#include "tests/support/test_support.h"

using namespace controls;
using testing_support::BmpFile;
using testing_support::TempFolder;
using testing_support::WriteFileBytes;

namespace {

namespace ib {
// Checks image buttons by their answers and by the pixels they show. The pictures are generated in
// memory as a coloured square on magenta: the colour at a button's centre tells which picture is
// shown, and a pixel beside the square tells whether magenta was treated as transparent. Objects
// and their properties are prepared before Open makes the windows. The actions that follow change
// the same buttons step by step, so an expectation can depend on the steps before it.
enum Action : int {
    GetColor = 31, GetCheck, GetAlign, GetTextColor, IsMouseOver, SetImagesFromFiles,
    SetImagesFromBuffers, SetImagesEmbedded, SetImagesFromObjects, SetColor, SetCheck,
    SetDefaultColors, SetAlign, SetTextColor,
};
}  // namespace ib

constexpr COLORREF Magenta = RGB(255, 0, 255);
// The actions take colours as decimal text; RGB(255, 0, 255) is 16711935.
const std::string MagentaText = std::to_string(Magenta);

// A 16 × 16 picture: a square of the colour in the middle, magenta around it.
std::string Square(COLORREF colour)
{
    // The square covers 4 to 11 in both directions, 8 pixels, which leaves a rim of 4 pixels all
    // round.
    return BmpFile(16, 16, [colour](int x, int y) {
        return x >= 4 && x < 12 && y >= 4 && y < 12 ? colour : Magenta;
    });
}

// Buttons of 60 × 40 without text: the picture's centre is at (30, 20).
class ImageButtonTest : public LiveControls {
protected:
    ObjectRecord* AddButton(DWORD style = WS_CHILD | WS_VISIBLE)
    {
        // Left edges at 20, 90 and 160, so buttons 60 wide stand 10 apart and do not cover each
        // other.
        int x = 20 + 70 * buttons_++;  // side by side
        ObjectRecord* button = Add(TypeImageButton, {x, 20, x + 60, 60}, style);
        // With no label to share the space, the picture stays in the centre, where its colour is
        // read.
        button->m_caption.clear();
        return button;
    }
    COLORREF Centre(const ObjectRecord* button) { return PixelOf(button->GetHwnd(), 30, 20); }
    // The hovered look: the mouse over the button, then away again.
    COLORREF HoverCentre(const ObjectRecord* button)
    {
        HWND window = button->GetHwnd();
        // The message goes straight to the window with the point in its lParam, so the real
        // pointer need not move. The colour has to be read before the second message, whose point
        // lies far outside and ends the hover.
        SendMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(30, 20));
        COLORREF colour = Centre(button);
        SendMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(-500, -500));
        return colour;
    }

private:
    // Starts again at 0 in each test, because GoogleTest builds a new fixture object for each one.
    int buttons_ = 0;
};

}  // namespace

TEST_F(ImageButtonTest, WithoutAWindowTheQuestionsGiveTheirFailureAnswers)
{
    ObjectRecord* button = AddButton();
    struct Case { int action; std::vector<std::string> parameters; const char* result; };
    const Case cases[] = {
        {ib::GetColor, {"1"}, "-1"}, {ib::GetCheck, {}, "0"}, {ib::GetAlign, {}, ""}, {ib::GetTextColor, {"0"}, "-1"},
        {ib::IsMouseOver, {}, "0"}, {ib::SetColor, {"1", "2"}, ""}, {ib::SetCheck, {"1"}, ""}, {ib::SetAlign, {"TOP"}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Do(button, c.action, c.parameters), c.result) << c.action;
}

TEST_F(ImageButtonTest, ColoursAlignmentAndCheckState)
{
    ObjectRecord* button = AddButton();
    ObjectRecord* checkable = AddButton(WS_CHILD | WS_VISIBLE | BS_CHECKBOX);
    Open();
    // The defaults follow the system's colours, so they are asked for at run time and not written
    // as numbers.
    const std::string face = std::to_string(GetSysColor(COLOR_BTNFACE));
    const std::string text = std::to_string(GetSysColor(COLOR_BTNTEXT));
    struct Case { ObjectRecord* object; int action; std::vector<std::string> parameters; std::string result; };
    // The first colour of a pair answers a query with 1 or 7, the second a query with 0: after 10
    // and 20, asking 7 gives 10. An unknown alignment falls back to LEFT, and RIGHT is set before
    // each such try so that LEFT cannot be a leftover; "top" is unknown because case counts.
    // Unlike the plain check box, which 7 unchecks, this one is checked by 5.
    const Case cases[] = {
        {button, ib::GetColor, {"0"}, face}, {button, ib::GetColor, {"1"}, face}, {button, ib::GetTextColor, {"1"}, text},
        {button, ib::GetAlign, {}, "LEFT"}, {button, ib::IsMouseOver, {}, "0"},
        {button, ib::SetColor, {"10", "20"}, ""}, {button, ib::GetColor, {"1"}, "10"}, {button, ib::GetColor, {"7"}, "10"},
        {button, ib::GetColor, {"0"}, "20"}, {button, ib::GetTextColor, {"1"}, text},
        {button, ib::SetTextColor, {"30", "40"}, ""}, {button, ib::GetTextColor, {"1"}, "30"},
        {button, ib::GetTextColor, {"0"}, "40"}, {button, ib::GetColor, {"1"}, "10"},
        {button, ib::SetDefaultColors, {}, ""}, {button, ib::GetColor, {"0"}, face}, {button, ib::GetTextColor, {"0"}, text},
        {button, ib::SetAlign, {"TOP"}, ""}, {button, ib::GetAlign, {}, "TOP"},
        {button, ib::SetAlign, {"RIGHT"}, ""}, {button, ib::GetAlign, {}, "RIGHT"},
        {button, ib::SetAlign, {"top"}, ""}, {button, ib::GetAlign, {}, "LEFT"},
        {button, ib::SetAlign, {"RIGHT"}, ""}, {button, ib::SetAlign, {"BOTTOM"}, ""}, {button, ib::GetAlign, {}, "LEFT"},
        // Only a button made with a check-box style has a check state; -1 toggles.
        {button, ib::SetCheck, {"1"}, ""}, {button, ib::GetCheck, {}, "0"},
        {checkable, ib::SetCheck, {"1"}, ""}, {checkable, ib::GetCheck, {}, "1"},
        {checkable, ib::SetCheck, {"-1"}, ""}, {checkable, ib::GetCheck, {}, "0"},
        {checkable, ib::SetCheck, {"-1"}, ""}, {checkable, ib::GetCheck, {}, "1"},
        {checkable, ib::SetCheck, {"0"}, ""}, {checkable, ib::GetCheck, {}, "0"},
        {checkable, ib::SetCheck, {"5"}, ""}, {checkable, ib::GetCheck, {}, "1"},
    };
    for (const Case& c : cases) EXPECT_EQ(Do(c.object, c.action, c.parameters), c.result) << c.action;
}

TEST_F(ImageButtonTest, TheFactoryGivesColoursPicturesAndAlignment)
{
    Embed(engine, "image/normal.bmp", Square(RGB(255, 0, 0)));
    Embed(engine, "image/over.bmp", Square(RGB(0, 0, 255)));
    ObjectRecord* coloured = AddButton();
    // In decimal 0x123456 is 1193046, the button colour in both looks, and 0x654321 is 6636321,
    // the text colour.
    coloured->m_color1 = 0x123456;
    coloured->m_color2 = 0x654321;
    SetProperty(coloured, "Image", "image/normal.bmp");
    SetProperty(coloured, "Image Over", "image/over.bmp");
    SetProperty(coloured, "Image Align", "Top");
    ObjectRecord* missingHover = AddButton();
    SetProperty(missingHover, "Image", "image/normal.bmp");
    SetProperty(missingHover, "Image Over", "image/none.bmp");
    // Case counts in the property too: "right" gives LEFT, while "Right" below gives RIGHT.
    SetProperty(missingHover, "Image Align", "right");
    ObjectRecord* right = AddButton();
    SetProperty(right, "Image Align", "Right");
    Open();
    SetForegroundWindow(main->GetHwnd());
    EXPECT_EQ(Do(coloured, ib::GetColor, {"0"}), "1193046");
    EXPECT_EQ(Do(coloured, ib::GetColor, {"1"}), "1193046");
    EXPECT_EQ(Do(coloured, ib::GetTextColor, {"0"}), "6636321");
    EXPECT_EQ(Do(coloured, ib::GetAlign), "TOP");
    EXPECT_EQ(Do(missingHover, ib::GetAlign), "LEFT");
    EXPECT_EQ(Do(right, ib::GetAlign), "RIGHT");
    EXPECT_EQ(Centre(coloured), RGB(255, 0, 0));
    // The picture, 16 by 16 around (30, 20), begins at (22, 12), so (24, 14) is its pixel (2, 2),
    // in the magenta rim.
    EXPECT_EQ(PixelOf(coloured->GetHwnd(), 24, 14), 0x123456u);  // transparent: the button's colour
    EXPECT_EQ(HoverCentre(coloured), RGB(0, 0, 255));
    // The hover picture cannot be found, so the normal red one serves for both looks.
    EXPECT_EQ(HoverCentre(missingHover), RGB(255, 0, 0));
    EXPECT_EQ(Centre(right), GetSysColor(COLOR_BTNFACE));
}

TEST_F(ImageButtonTest, PicturesComeFromFilesBuffersEmbeddedItemsAndImageObjects)
{
    const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255), olive = RGB(128, 128, 0);
    TempFolder folder;
    ASSERT_TRUE(WriteFileBytes(folder.File("red.bmp"), Square(red)));
    ASSERT_TRUE(WriteFileBytes(folder.File("blue.bmp"), Square(blue)));
    Embed(engine, "image/olive.bmp", Square(olive));
    ObjectRecord* button = AddButton();
    ObjectRecord* buffer1 = Add(TypeDataBuffer);
    ObjectRecord* buffer2 = Add(TypeDataBuffer);
    ObjectRecord* image1 = Add(TypeImage);
    ObjectRecord* image2 = Add(TypeImage);
    ObjectRecord* number = Add(TypeNumberVar);
    Open();
    SetForegroundWindow(main->GetHwnd());
    auto fill = [](ObjectRecord* buffer, const std::string& bytes, int64_t position) {
        buffer->m_pMemFile = std::make_unique<CMemoryFile>();
        buffer->m_pMemFile->Write(bytes.data(), bytes.size());
        buffer->m_pMemFile->Seek(position, CStreamFile::FromBegin);
    };
    // The first colour is for the button at rest, the second with the mouse over it. A failure is
    // reported at these lines, not at the call.
    auto shows = [&](COLORREF normal, COLORREF hover) {
        EXPECT_EQ(Centre(button), normal);
        EXPECT_EQ(HoverCentre(button), hover);
    };

    // The parameters are the normal picture and its transparent colour, then the hover picture and
    // its own.
    Do(button, ib::SetImagesFromFiles, {folder.File("red.bmp"), MagentaText, folder.File("blue.bmp"), MagentaText});
    shows(red, blue);
    // A hover picture that does not load: the normal one in both looks.
    Do(button, ib::SetImagesFromFiles, {folder.File("blue.bmp"), MagentaText, folder.File("none.bmp"), MagentaText});
    shows(blue, blue);
    // A normal picture that does not load changes nothing.
    Do(button, ib::SetImagesFromFiles, {folder.File("none.bmp"), MagentaText, folder.File("red.bmp"), MagentaText});
    shows(blue, blue);

    // The positions 7 and 3 lie inside the picture data, so loading must read from the start and
    // then put them back.
    fill(buffer1, Square(olive), 7);
    fill(buffer2, Square(red), 3);
    Do(button, ib::SetImagesFromBuffers, {Id(buffer1), MagentaText, Id(buffer2), MagentaText});
    shows(olive, red);
    EXPECT_EQ(buffer1->m_pMemFile->GetPosition(), 7);
    EXPECT_EQ(buffer2->m_pMemFile->GetPosition(), 3);
    fill(buffer2, "no picture", 0);
    // A bad picture in the normal place leaves both looks alone, even though the hover buffer is
    // good; swapped, in the next call, the good one serves both.
    Do(button, ib::SetImagesFromBuffers, {Id(buffer2), MagentaText, Id(buffer1), MagentaText});
    shows(olive, red);  // unchanged
    Do(button, ib::SetImagesFromBuffers, {Id(buffer1), MagentaText, Id(buffer2), MagentaText});
    shows(olive, olive);
    Do(button, ib::SetImagesFromBuffers, {Id(buffer1), MagentaText, Id(number), MagentaText});
    // Olive is already on the button, and falling back to the normal picture would show olive too.
    // Red and blue go in here so that the repeated call can be seen to change nothing.
    Do(button, ib::SetImagesFromFiles, {folder.File("red.bmp"), MagentaText, folder.File("blue.bmp"), MagentaText});
    Do(button, ib::SetImagesFromBuffers, {Id(buffer1), MagentaText, Id(number), MagentaText});
    shows(red, blue);  // both must be buffers

    Do(button, ib::SetImagesEmbedded, {"image/olive.bmp", MagentaText, "image/none.bmp", MagentaText});
    shows(olive, olive);
    Do(button, ib::SetImagesEmbedded, {"image/none.bmp", MagentaText, "image/olive.bmp", MagentaText});
    shows(olive, olive);

    Do(button, ib::SetImagesFromObjects, {Id(image1), MagentaText, Id(image2), MagentaText});
    shows(olive, olive);  // Image objects without pictures
    image1->m_pImage = std::make_unique<CImageBitmap>();
    image2->m_pImage = std::make_unique<CImageBitmap>();
    ASSERT_TRUE(image1->m_pImage->LoadBmpFromFile(folder.File("blue.bmp")));
    ASSERT_TRUE(image2->m_pImage->LoadBmpFromFile(folder.File("red.bmp")));
    Do(button, ib::SetImagesFromObjects, {Id(image1), MagentaText, Id(image2), MagentaText});
    shows(blue, red);
    // With -1 as the transparent colour the magenta rim is drawn like the rest, and (24, 14) lies
    // in it.
    Do(button, ib::SetImagesFromFiles, {folder.File("red.bmp"), "-1", folder.File("red.bmp"), "-1"});
    EXPECT_EQ(PixelOf(button->GetHwnd(), 24, 14), Magenta);  // no transparent colour
}

TEST_F(ImageButtonTest, AClickFlipsOnlyACheckModeButton)
{
    ObjectRecord* plain = AddButton();
    ObjectRecord* checkable = AddButton(WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX);
    Open();
    // Three clicks take the check button through 1, 0 and 1; an even number would end where it
    // began and prove nothing.
    for (int i = 0; i < 3; ++i) {
        SendMessageA(plain->GetHwnd(), BM_CLICK, 0, 0);
        SendMessageA(checkable->GetHwnd(), BM_CLICK, 0, 0);
    }
    EXPECT_EQ(Do(plain, ib::GetCheck), "0");
    EXPECT_EQ(Do(checkable, ib::GetCheck), "1");
}
