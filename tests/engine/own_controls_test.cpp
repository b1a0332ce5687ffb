// The runtime's own display controls inside this process: what the picture, digit display,
// progress bar, frame and scrolling text paint and report, and their actions' answers.
#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/file.h"
#include "framework/gdi.h"
#include "runtime/actions/data_sources.h"
#include "runtime/services/bitmap_progress.h"
#include "runtime/services/digit_display.h"
#include "runtime/services/image_static.h"
#include "runtime/services/image_toolbar.h"
#include "runtime/services/scrolling_text.h"
#include "tests/engine/live_dialog.h"
#include "tests/support/bmp_file.h"
#include "tests/support/test_support.h"

using program::Call;
using testing_support::BmpFile;

namespace {

constexpr COLORREF Magenta = RGB(255, 0, 255);
constexpr COLORREF Blue = RGB(0, 0, 255);
constexpr COLORREF Green = RGB(0, 160, 0);
// A colour that none of the test pictures use, so a pixel still showing it was not painted by the
// control.
constexpr COLORREF Backdrop = RGB(1, 2, 3);

std::unique_ptr<CImageBitmap> Picture(const std::string& bmp)
{
    auto image = std::make_unique<CImageBitmap>();
    CMemoryFile file;
    file.Write(bmp.data(), bmp.size());
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and does not
    // compile in a function that returns one.
    EXPECT_TRUE(image->LoadBmpFromStream(&file));
    return image;
}

// A 20 x 20 picture: magenta in its left half, blue in its right half.
std::string HalfMagenta()
{
    return BmpFile(20, 20, [](int x, int) { return x < 10 ? Magenta : Blue; });
}

// What a control paints over a backdrop of one colour.
class Painting {
public:
    // The backdrop is filled before the control is asked to paint, so whatever the control skips
    // keeps that colour. The result is a snapshot: after a change to the control, a new Painting
    // is needed to see it.
    explicit Painting(HWND control) : screen_(nullptr)
    {
        RECT client;
        GetClientRect(control, &client);
        memory_ = std::make_unique<COffscreenDc>(screen_.Get(), client.right, client.bottom);
        FillSolidRect(memory_->Get(), client, Backdrop);
        SendMessageA(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory_->Get()), PRF_CLIENT);
    }
    // Coordinates outside the bitmap give CLR_INVALID, which equals none of the expected colours.
    COLORREF At(int x, int y) const { return GetPixel(memory_->Get(), x, y); }

private:
    // Declared before the memory context, so it is built first and released last.
    CClientDc screen_;
    std::unique_ptr<COffscreenDc> memory_;
};

// A parent window that keeps the WM_COMMAND reports of its children.
struct ReportingParent {
    ReportingParent()
    {
        // The hook only listens: it returns no value for any message. It captures this, so a
        // ReportingParent must stay where it was built and not be copied.
        window.onMessage = [this](UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
            // The high word of wParam is the notification code; the control's id in the low word
            // is not kept.
            if (message == WM_COMMAND) codes.push_back(HIWORD(wParam));
            return std::nullopt;
        };
        // Windows caches frame data, so the new style takes full effect only with the
        // SWP_FRAMECHANGED call that follows.
        SetWindowLongPtrA(window.GetHwnd(), GWL_STYLE, WS_POPUP | WS_VISIBLE);
        SetWindowPos(window.GetHwnd(), HWND_TOP, 50, 50, 300, 200, SWP_SHOWWINDOW | SWP_FRAMECHANGED);
    }
    program::TestWindow window;
    std::vector<WORD> codes;
};

LPARAM Point(int x, int y)
{
    return MAKELPARAM(x, y);
}

}  // namespace

TEST(DigitDisplay, CellsShowTheValueRightAlignedAndCutToItsLowDigits)
{
    // Cells 0 to 9 are digits, 10 is a blank and 11 the minus sign. A negative value is padded
    // with blanks even when zeros are asked for, and its sign is dropped when the digits fill the
    // display: -1234 in three cells is 2, 3, 4. The most negative int has no positive counterpart
    // in int, yet its ten digits must come out right; it is written as a subtraction because
    // 2147483648 does not fit an int literal.
    struct Case {
        int value, count;
        bool zeros;
        std::vector<int> cells;
    };
    const Case cases[] = {
        {7, 3, false, {10, 10, 7}}, {7, 3, true, {0, 0, 7}},
        {-7, 3, false, {10, 11, 7}}, {-7, 3, true, {10, 11, 7}},
        {12345, 3, false, {3, 4, 5}}, {-1234, 3, false, {2, 3, 4}},
        {0, 1, false, {0}}, {-2147483647 - 1, 10, false, {2, 1, 4, 7, 4, 8, 3, 6, 4, 8}},
    };
    for (const Case& c : cases) {
        std::string cells = DigitCells(c.value, c.count, c.zeros);
        // Copied into ints so that a failure prints cell numbers rather than unprintable
        // characters.
        EXPECT_EQ(std::vector<int>(cells.begin(), cells.end()), c.cells) << c.value << " in " << c.count;
    }
}

TEST(ProgressBar, FilledPartFollowsThePositionWithinTheRange)
{
    struct Case {
        RECT client;
        int lower, upper, position;
        bool vertical;
        RECT fill;
    };
    // The share is cut to whole pixels: 200 * 1 / 3 gives 66. A vertical bar fills from the
    // bottom, so half of 200 starts at top 100. A position at the lower end keeps the bar's height
    // with no width, while an empty range, which would divide by zero, gives an all-zero
    // rectangle.
    const Case cases[] = {
        {{0, 0, 200, 20}, 0, 100, 50, false, {0, 0, 100, 20}},
        {{0, 0, 20, 200}, 0, 100, 50, true, {0, 100, 20, 200}},
        {{0, 0, 200, 20}, 20, 80, 20, false, {0, 0, 0, 20}},
        {{0, 0, 200, 20}, 0, 3, 1, false, {0, 0, 66, 20}},
        {{0, 0, 200, 20}, 5, 5, 5, false, {0, 0, 0, 0}},  // an empty range fills nothing
    };
    for (const Case& c : cases) {
        RECT fill = ProgressFillRect(c.client, c.lower, c.upper, c.position, c.vertical);
        // EqualRect compares the four coordinates, so two empty rectangles with different edges
        // are not equal.
        EXPECT_TRUE(EqualRect(&fill, &c.fill)) << c.position << " of " << c.lower << "-" << c.upper
                                               << ": " << fill.left << "," << fill.top << ","
                                               << fill.right << "," << fill.bottom;
    }
}

TEST(Picture, PlacesItsImageByAlignmentAndFillsTheMarginsWithItsBackColour)
{
    ReportingParent parent;
    CImageStatic picture;
    ASSERT_TRUE(picture.Create("", WS_CHILD | WS_VISIBLE, {0, 0, 100, 60}, parent.window.GetHwnd(), 3001));
    // The single blue pixel marks the picture's top-left corner. Centred in 100 x 60, a 40 x 30
    // picture starts at (100 - 40) / 2 = 30 and (60 - 30) / 2 = 15 and ends at 69 and 44; the
    // checks probe just inside and just outside these edges.
    picture.m_image.Assign(*Picture(BmpFile(40, 30, [](int x, int y) { return x == 0 && y == 0 ? Blue : Green; })));
    picture.m_horizontalAlign = picture.m_verticalAlign = 1;
    Painting centred(picture.GetHwnd());
    EXPECT_EQ(centred.At(30, 15), Blue);
    EXPECT_EQ(centred.At(69, 44), Green);
    EXPECT_EQ(centred.At(29, 15), RGB(255, 255, 255));
    EXPECT_EQ(centred.At(70, 44), RGB(255, 255, 255));
    EXPECT_EQ(centred.At(30, 45), RGB(255, 255, 255));

    // Larger than the control: from its top-left corner, cut at the other edges.
    picture.m_image.Assign(*Picture(BmpFile(150, 100, [](int x, int y) { return x == 0 && y == 0 ? Blue : Green; })));
    // Plain centring would start at -25 and -20 and push the blue corner out of view; finding it
    // at 0, 0 shows that the start is held at zero.
    EXPECT_EQ(Painting(picture.GetHwnd()).At(0, 0), Blue);

    // With a transparent colour nothing is filled: the backdrop shows.
    picture.m_image.Assign(*Picture(HalfMagenta()));
    // The 20 x 20 picture lies at 40 to 59 across and 20 to 39 down, magenta up to x 49. So 45 is
    // a transparent pixel, 55 a drawn one, and 5, 5 is margin.
    picture.m_transparentColour = Magenta;
    Painting transparent(picture.GetHwnd());
    EXPECT_EQ(transparent.At(45, 30), Backdrop);
    EXPECT_EQ(transparent.At(55, 30), Blue);
    EXPECT_EQ(transparent.At(5, 5), Backdrop);
}

// The pixel under the mouse is the one drawn there, wherever the alignment or the stretching
// put the picture; only that decides whether a click counts.
TEST(Picture, TransparentPixelsAreFoundWhereThePictureIsDrawn)
{
    ReportingParent parent;
    CImageStatic picture;
    ASSERT_TRUE(picture.Create("", WS_CHILD | WS_VISIBLE, {0, 0, 100, 60}, parent.window.GetHwnd(), 3001));
    picture.m_image.Assign(*Picture(HalfMagenta()));
    picture.m_transparentColour = Magenta;
    struct Case {
        bool stretch;
        int align;
        int x, y;
        bool transparent;
    };
    // Alignment 2 starts the picture at 80, 40, so x 85 is its column 5 and x 95 its column 15.
    // Stretched, each column is 5 pixels wide: x 49 still falls in column 9, magenta, and x 50 in
    // column 10, blue. Points beside the picture, such as 50, 30 at alignment 0, do not count as
    // transparent.
    const Case cases[] = {
        {false, 0, 5, 5, true}, {false, 0, 15, 5, false}, {false, 0, 50, 30, false},
        {false, 1, 45, 30, true}, {false, 1, 55, 30, false}, {false, 1, 5, 5, false},
        {false, 2, 85, 50, true}, {false, 2, 95, 50, false},
        {true, 0, 10, 30, true}, {true, 0, 49, 59, true}, {true, 0, 50, 0, false}, {true, 0, 90, 30, false},
    };
    for (const Case& c : cases) {
        picture.m_stretch = c.stretch;
        picture.m_horizontalAlign = picture.m_verticalAlign = c.align;
        EXPECT_EQ(picture.IsTransparentAt(c.x, c.y), c.transparent)
            << (c.stretch ? "stretched " : "aligned ") << c.align << " at " << c.x << "," << c.y;
    }

    // A click on a transparent pixel reports nothing; one on the picture reports its message.
    picture.m_stretch = true;
    // With the stretching, x 10 is the magenta column 2 and x 90 the blue column 18. The control
    // passes the mouse message's own number as the notification code.
    SendMessageA(picture.GetHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, Point(10, 30));
    EXPECT_TRUE(parent.codes.empty());
    SendMessageA(picture.GetHwnd(), WM_RBUTTONUP, 0, Point(90, 30));
    EXPECT_EQ(parent.codes, std::vector<WORD>{WM_RBUTTONUP});
}

TEST(ProgressBar, ATilePictureFillsThePositionsShareOverTheBackColour)
{
    ReportingParent parent;
    CBitmapProgress bar;
    ASSERT_TRUE(bar.Create("", WS_CHILD | WS_VISIBLE | PBS_VERTICAL, {0, 0, 20, 200}, parent.window.GetHwnd(), 3001));
    bar.m_backColour = RGB(250, 250, 0);
    // A new progress bar runs from 0 to 100, so 50 fills the lower half of the 200 pixels, from y
    // 100 to 199.
    SendMessageA(bar.GetHwnd(), PBM_SETPOS, 50, 0);
    // Tiles 8 pixels high from the fill's top: blue in their first row, green below.
    bar.DetachBitmap().Assign(*Picture(BmpFile(8, 8, [](int, int y) { return y == 0 ? Blue : Green; })));
    // The picture was assigned straight into the bar's bitmap, so the bar has to take over its
    // size before it paints tiles.
    bar.UpdateBitmapSize();
    Painting vertical(bar.GetHwnd());
    EXPECT_EQ(vertical.At(10, 99), RGB(250, 250, 0));
    // Tiles start at 100, 108 and so on, which makes those rows blue. Row 199 is 99 below the
    // fill's top, row 3 of its tile, and therefore green.
    EXPECT_EQ(vertical.At(10, 100), Blue);
    EXPECT_EQ(vertical.At(10, 101), Green);
    EXPECT_EQ(vertical.At(10, 108), Blue);
    EXPECT_EQ(vertical.At(19, 199), Green);
}

namespace {

// Numbering starts at 31 and follows the order of the names up to SubtractValue at 44, so the
// order must not change.
enum DigitAction {
    AddValue = 31, GetDigitCount, GetCellHeight, GetCellWidth, GetTransparentColor, GetValue,
    LoadEmbedded, LoadFromBuffer, LoadEmbeddedAgain, LoadFromImage, SetTransparentColor,
    SetValue, SetLeadingZeros, SubtractValue,
};

// A strip of 12 cells of the given width, 15 pixels high.
std::string Strip(int cellWidth)
{
    // Each cell gets its own shade of red, from 0 to 220 for the twelfth. The inner test avoids a
    // division by zero for a cell width of 0.
    return BmpFile(cellWidth * 12, 15, [=](int x, int) { return RGB(x / (cellWidth ? cellWidth : 1) * 20, 0, 0); });
}

class LiveControls : public LiveDialog {
protected:
    ObjectRecord* AddImage(const std::string& bmp)
    {
        ObjectRecord* image = engine.NewObjectRecord(main->m_id, TypeImage);
        // An empty text gives an Image object that has a picture object with nothing in it, which
        // is different from having no picture object at all.
        image->m_pImage = bmp.empty() ? std::make_unique<CImageBitmap>() : Picture(bmp);
        return image;
    }
    ObjectRecord* AddBuffer(const std::string& bytes)
    {
        ObjectRecord* buffer = engine.NewObjectRecord(main->m_id, TypeDataBuffer);
        buffer->m_pMemFile = std::make_unique<CMemoryFile>();
        buffer->m_pMemFile->Write(bytes.data(), bytes.size());
        // Left at position 3 on purpose: a load that reads from the current place would miss the
        // start of the data, and one that does not restore the place is caught by the later
        // position checks.
        buffer->m_pMemFile->Seek(3, CStreamFile::FromBegin);
        return buffer;
    }
    // Builds the call from the ids of the dialog and the object and evaluates it, so parameters
    // and answers are texts and an object is passed as its id.
    std::string Ask(const ObjectRecord* object, int action, const std::vector<std::string>& parameters = {})
    {
        return Evaluate(Call(main->m_id, object->m_id, action, parameters));
    }
};

}  // namespace

TEST_F(LiveControls, DigitDisplayValuesStripsAndTheirFailures)
{
    ObjectRecord* display = Add(TypeDigitDisplay, {10, 10, 110, 40});
    ObjectRecord* strip = AddImage(Strip(10));
    ObjectRecord* narrow = AddImage(BmpFile(11, 15, [](int, int) { return Blue; }));
    ObjectRecord* empty = AddImage("");
    ObjectRecord* bmpBuffer = AddBuffer(Strip(9));
    ObjectRecord* textBuffer = AddBuffer("not a picture");
    // Actions already answer before the window exists, with fixed fallbacks; the same questions
    // after Open reach the control.
    EXPECT_EQ(Ask(display, GetValue), "0");  // no window yet
    EXPECT_EQ(Ask(display, GetTransparentColor), "-1");
    Open();

    EXPECT_EQ(Ask(display, LoadFromImage, {std::to_string(strip->m_id)}), "1");
    EXPECT_EQ(Ask(display, GetCellWidth), "10");
    EXPECT_EQ(Ask(display, GetCellHeight), "15");
    // SetValue answers the value it replaces, while AddValue and SubtractValue answer the new one:
    // 2 plus -3 gives -1, and -1 minus -3 gives 2.
    EXPECT_EQ(Ask(display, SetValue, {"12"}), "0");
    EXPECT_EQ(Ask(display, SetValue, {"5"}), "12");
    EXPECT_EQ(Ask(display, GetValue), "5");
    EXPECT_EQ(Ask(display, SetValue, {"2"}), "5");
    EXPECT_EQ(Ask(display, AddValue, {"-3"}), "-1");
    EXPECT_EQ(Ask(display, SubtractValue, {"-3"}), "2");
    EXPECT_EQ(Ask(display, GetTransparentColor), "-1");
    Ask(display, SetTransparentColor, {"255"});
    EXPECT_EQ(Ask(display, GetTransparentColor), "255");
    auto* control = dynamic_cast<CDigitDisplay*>(display->m_pWindow.get());
    ASSERT_NE(control, nullptr);
    // -1 switches to the opposite state, so the same call first turns the zeros on and then off.
    Ask(display, SetLeadingZeros, {"-1"});
    EXPECT_TRUE(control->GetLeadingZeros());
    Ask(display, SetLeadingZeros, {"-1"});
    EXPECT_FALSE(control->GetLeadingZeros());

    // A strip from a buffer is read from its start as BMP, and the buffer keeps its place.
    EXPECT_EQ(Ask(display, LoadFromBuffer, {std::to_string(bmpBuffer->m_id)}), "1");
    // The strip is 108 pixels wide, and a twelfth of that is 9.
    EXPECT_EQ(Ask(display, GetCellWidth), "9");
    EXPECT_EQ(bmpBuffer->m_pMemFile->GetPosition(), 3);
    // A load that fails does not keep the earlier strip; the display is left without one.
    EXPECT_EQ(Ask(display, LoadFromBuffer, {std::to_string(textBuffer->m_id)}), "0");
    EXPECT_FALSE(control->HasStrip());

    // No strip narrower than its twelve cells, and an empty Image object is no strip: both
    // fail and leave the display without digits.
    EXPECT_EQ(Ask(display, LoadFromImage, {std::to_string(narrow->m_id)}), "0");
    EXPECT_EQ(Ask(display, GetCellWidth), "0");
    EXPECT_FALSE(control->HasStrip());
    SendMessageA(display->GetHwnd(), WM_SIZE, 0, MAKELPARAM(50, 15));  // no division by the cell
    EXPECT_EQ(Ask(display, LoadFromImage, {std::to_string(empty->m_id)}), "0");
    // The display's own id serves as an object that exists but has the wrong type.
    EXPECT_EQ(Ask(display, LoadFromImage, {std::to_string(display->m_id)}), "0");  // not an Image

    // The digit count follows the width, within 1 to 10.
    EXPECT_EQ(Ask(display, LoadFromImage, {std::to_string(strip->m_id)}), "1");
    // With cells 10 wide, 45 holds 4 whole digits. A width of 5 holds none and is raised to 1, and
    // 500 would hold 50 and is cut to 10.
    const int widths[][2] = {{100, 10}, {45, 4}, {5, 1}, {500, 10}};
    for (const auto& w : widths) {
        SetWindowPos(display->GetHwnd(), nullptr, 0, 0, w[0], 15, SWP_NOMOVE | SWP_NOZORDER);
        EXPECT_EQ(Ask(display, GetDigitCount), std::to_string(w[1])) << w[0];
    }
}

TEST_F(LiveControls, PictureAnswersAndLoads)
{
    // Local numbers for this object type, again from 31 in order; the same number means something
    // else for a digit display.
    enum { GetBack = 31, GetTransparent, LoadFile, LoadBuffer, LoadEmbeddedItem, CopyFromImage,
           SetBack, SetHorizontal, SetStretch, SetTransparent, SetVertical };
    ObjectRecord* picture = Add(TypePicture, {10, 10, 110, 70});
    ObjectRecord* image = AddImage(HalfMagenta());
    ObjectRecord* empty = AddImage("");
    ObjectRecord* emptyBuffer = AddBuffer("");
    // Despite the variable's name the bytes are a BMP, since HalfMagenta builds one.
    ObjectRecord* pngBuffer = AddBuffer(HalfMagenta());
    EXPECT_EQ(Ask(picture, GetBack), "0");
    EXPECT_EQ(Ask(picture, GetTransparent), "-1");
    // Without a window there is no control to receive the picture, so even a valid Image object
    // answers 0.
    EXPECT_EQ(Ask(picture, CopyFromImage, {std::to_string(image->m_id)}), "0");
    Open();
    auto* control = dynamic_cast<CImageStatic*>(picture->m_pWindow.get());
    ASSERT_NE(control, nullptr);

    // 16777215 is white, all three colour bytes at 255.
    EXPECT_EQ(Ask(picture, GetBack), "16777215");
    EXPECT_EQ(Ask(picture, GetTransparent), "-1");
    Ask(picture, SetBack, {"255"});
    EXPECT_EQ(Ask(picture, GetBack), "255");
    // 16711935 is Magenta as a decimal number, 255 * 65536 + 255; -1 stands for no transparent
    // colour.
    Ask(picture, SetTransparent, {"16711935"});
    EXPECT_EQ(Ask(picture, GetTransparent), "16711935");
    Ask(picture, SetTransparent, {"-1"});
    EXPECT_EQ(Ask(picture, GetTransparent), "-1");

    struct Word { int action; const char* word; int align; };
    // The order matters: a word that is unknown for its direction sets alignment 0 instead of
    // keeping the last one, which shows because "center" follows RIGHT and the vertical RIGHT
    // follows BOTTOM. Words are upper case, and RIGHT and BOTTOM each count in one direction only.
    const Word words[] = {
        {SetHorizontal, "CENTER", 1}, {SetHorizontal, "RIGHT", 2}, {SetHorizontal, "center", 0},
        {SetHorizontal, "BOTTOM", 0}, {SetVertical, "CENTER", 1}, {SetVertical, "BOTTOM", 2},
        {SetVertical, "RIGHT", 0},
    };
    for (const Word& w : words) {
        Ask(picture, w.action, {w.word});
        EXPECT_EQ(w.action == SetHorizontal ? control->m_horizontalAlign : control->m_verticalAlign, w.align) << w.word;
    }
    Ask(picture, SetStretch, {"-1"});
    EXPECT_TRUE(control->m_stretch);
    Ask(picture, SetStretch, {"0"});
    EXPECT_FALSE(control->m_stretch);

    EXPECT_EQ(Ask(picture, CopyFromImage, {std::to_string(image->m_id)}), "1");
    EXPECT_EQ(control->m_image.GetSize().cx, 20);
    // A buffer is not an Image object, so the copy is refused although the id exists.
    EXPECT_EQ(Ask(picture, CopyFromImage, {std::to_string(emptyBuffer->m_id)}), "0");
    EXPECT_EQ(Ask(picture, LoadBuffer, {std::to_string(pngBuffer->m_id)}), "1");
    EXPECT_EQ(pngBuffer->m_pMemFile->GetPosition(), 3);
    // An empty buffer fails and leaves no picture; so does an empty Image object.
    EXPECT_EQ(Ask(picture, LoadBuffer, {std::to_string(emptyBuffer->m_id)}), "0");
    EXPECT_TRUE(control->m_image.IsEmpty());
    // A picture is loaded first, so that its absence afterwards comes from the copy of the empty
    // image. That copy answers 1, unlike the digit display and the progress bar, which answer 0
    // for an empty Image object.
    EXPECT_EQ(Ask(picture, CopyFromImage, {std::to_string(image->m_id)}), "1");
    EXPECT_EQ(Ask(picture, CopyFromImage, {std::to_string(empty->m_id)}), "1");
    EXPECT_TRUE(control->m_image.IsEmpty());
    EXPECT_EQ(Ask(picture, LoadFile, {"Z:\\no\\such\\picture.bmp"}), "0");
}

TEST_F(LiveControls, ScrollingTextFrameAndProgressBarColours)
{
    ObjectRecord* text = Add(TypeScrollingText, {10, 10, 210, 40});
    text->m_caption = "Moving";
    ObjectRecord* frame = Add(TypeFrame, {10, 50, 110, 90});
    ObjectRecord* bar = Add(TypeProgressBar, {10, 100, 210, 120});
    ObjectRecord* emptyBuffer = AddBuffer("");
    ObjectRecord* pictureBuffer = AddBuffer(HalfMagenta());
    // Before the window opens both colour questions answer 0; after Open the scrolling text
    // reports the system colours.
    EXPECT_EQ(Ask(text, 32), "0");
    EXPECT_EQ(Ask(frame, 31), "0");
    Open();
    auto* scrolling = dynamic_cast<CScrollingText*>(text->m_pWindow.get());
    ASSERT_NE(scrolling, nullptr);

    EXPECT_EQ(Ask(text, 32), std::to_string(GetSysColor(COLOR_BTNFACE)));
    EXPECT_EQ(Ask(text, 33), std::to_string(GetSysColor(COLOR_BTNTEXT)));
    Ask(text, 41, {"-1"});  // transparent: the stored colour stays
    EXPECT_EQ(Ask(text, 32), "-1");
    EXPECT_EQ(scrolling->m_backColour, GetSysColor(COLOR_BTNFACE));
    // Setting a real colour ends the transparent state, so the getter reports the colour again.
    Ask(text, 41, {"65280"});
    EXPECT_EQ(Ask(text, 32), "65280");
    Ask(text, 42, {"255"});
    EXPECT_EQ(Ask(text, 33), "255");
    // Only lower bounds are checked here, so the test does not depend on exact measurements.
    EXPECT_GT(std::stoi(Ask(text, 35)), 20);
    EXPECT_GT(std::stoi(Ask(text, 34)), 5);
    // The parameters are x and then y, and a negative offset is stored as given.
    Ask(text, 39, {"12", "-4"});
    EXPECT_EQ(scrolling->m_x, 12);
    EXPECT_EQ(scrolling->m_y, -4);

    EXPECT_EQ(Ask(text, 37, {std::to_string(pictureBuffer->m_id)}), "1");
    EXPECT_FALSE(scrolling->m_picture.IsEmpty());
    EXPECT_EQ(Ask(text, 37, {std::to_string(emptyBuffer->m_id)}), "0");  // keeps the picture
    EXPECT_FALSE(scrolling->m_picture.IsEmpty());
    // Loading a picture and showing it are separate: action 37 fills it, action 31 switches it on.
    Ask(text, 31, {"1"});
    EXPECT_TRUE(scrolling->m_showPicture);

    Ask(frame, 32, {"12345"});
    EXPECT_EQ(Ask(frame, 31), "12345");

    auto* progress = dynamic_cast<CBitmapProgress*>(bar->m_pWindow.get());
    ASSERT_NE(progress, nullptr);
    Ask(bar, 40, {"255"});
    EXPECT_EQ(progress->m_backColour, 255u);
    // A negative colour is not stored as it is; the bar goes back to the window colour.
    Ask(bar, 40, {"-5"});
    EXPECT_EQ(progress->m_backColour, GetSysColor(COLOR_WINDOW));
}

// A missing source keeps the tile; a source that does not decode leaves the bar without one.
TEST_F(LiveControls, ProgressBarTilePicturesAndTheirFailures)
{
    // The numbers have a gap: LoadFile restarts the count at 36, which puts LoadImage at 39 and
    // SetBack at 40.
    enum { GetBack = 32, LoadFile = 36, LoadBuffer, LoadEmbeddedItem, LoadImage, SetBack };
    ObjectRecord* bar = Add(TypeProgressBar, {10, 100, 210, 120});
    ObjectRecord* image = AddImage(HalfMagenta());
    ObjectRecord* empty = AddImage("");
    CMemoryFile png;
    // The BMP is decoded and saved again as PNG, so the buffer tests a format other than BMP. The
    // 6 pixel tile is blue throughout, and its repeats cover both probed columns.
    ASSERT_TRUE(Picture(BmpFile(6, 4, [](int, int) { return Blue; }))->SavePngToStream(&png));
    ObjectRecord* pngBuffer = AddBuffer(std::string(ContentsOf(png)));
    for (const char* name : {"image/tile.bmp", "image/raw.png"}) {
        EmbeddedItem item;
        item.name = name;
        item.file = std::make_unique<CMemoryFile>();
        const std::string bytes = item.name == "image/tile.bmp" ? BmpFile(7, 3, [](int, int) { return Green; })
                                                                : std::string(ContentsOf(png));
        item.file->Write(bytes.data(), bytes.size());
        item.size = static_cast<int64_t>(bytes.size());
        // The item owns its file through a unique_ptr, so it has to be moved into the list; each
        // round of the loop starts with a new item.
        engine.EmbeddedFiles.push_back(std::move(item));
    }
    testing_support::TempFolder folder;
    ASSERT_TRUE(Picture(HalfMagenta())->SavePngToFile(folder.File("tile.png")));
    EXPECT_EQ(Ask(bar, GetBack), "-1");
    EXPECT_EQ(Ask(bar, LoadImage, {std::to_string(image->m_id)}), "0");
    Open();
    auto* progress = dynamic_cast<CBitmapProgress*>(bar->m_pWindow.get());
    ASSERT_NE(progress, nullptr);

    EXPECT_EQ(Ask(bar, GetBack), std::to_string(GetSysColor(COLOR_WINDOW)));
    Ask(bar, SetBack, {"255"});
    EXPECT_EQ(Ask(bar, GetBack), "255");
    // At 100 of 100 the fill covers the whole bar, so both probed columns lie in the tiled part.
    SendMessageA(progress->GetHwnd(), PBM_SETRANGE32, 0, 100);
    SendMessageA(progress->GetHwnd(), PBM_SETPOS, 100, 0);
    struct Load {
        int action;
        std::string parameter;
        const char* answer;
        // Zero can serve as the mark for no tile because none of the tiles used is black.
        COLORREF left, right;  // the full bar at x 0 and 12; no tile without left
    };
    // The rows build on each other: the second expects the tile loaded by the first, and each
    // expected loss of the tile follows a row that loaded one, except that the wrong object type
    // in row two loses nothing. The item stored as image/tile.bmp is found under Image/Tile.bmp,
    // so case does not matter in names.
    const Load loads[] = {
        {LoadImage, std::to_string(image->m_id), "1", Magenta, Blue},
        {LoadImage, std::to_string(bar->m_id), "0", Magenta, Blue},  // not an Image object: kept
        {LoadImage, std::to_string(empty->m_id), "0", 0, 0},
        {LoadBuffer, std::to_string(pngBuffer->m_id), "1", Blue, Blue},
        {LoadEmbeddedItem, "Image/Tile.bmp", "1", Green, Green},
        {LoadEmbeddedItem, "image/raw.png", "0", 0, 0},  // embedded pictures are read as BMP only
        {LoadFile, folder.File("tile.png"), "1", Magenta, Blue},
        {LoadFile, folder.File("none.bmp"), "0", 0, 0},
    };
    for (const Load& load : loads) {
        SCOPED_TRACE(load.action);
        SCOPED_TRACE(load.parameter);
        EXPECT_EQ(Ask(bar, load.action, {load.parameter}), load.answer);
        // This stops the test on a mismatch, so the pixel checks never run on a bar in the wrong
        // state.
        ASSERT_EQ(progress->HasBitmap(), load.left != 0);
        if (!load.left) continue;
        Painting painted(progress->GetHwnd());
        EXPECT_EQ(painted.At(0, 5), load.left);
        EXPECT_EQ(painted.At(12, 5), load.right);
    }
    // The earlier load from this buffer must have put its position back.
    EXPECT_EQ(pngBuffer->m_pMemFile->GetPosition(), 3);
}

// The toolbar's colour and enabling actions, and its tips, which leave the relay list with a
// ToolTip object's when the dialog's window goes.
TEST_F(LiveControls, ToolbarActionsAndItsTipsInTheRelayList)
{
    enum { ActivateTips = 31, AddButton, AddSeparator, EnableAll, EnableOne, GetBack, GetTip,
           RemoveAll, SetBack };
    ObjectRecord* bar = Add(TypeToolbar, {10, 10, 210, 34});
    // Gives the relay list a second tooltip window besides the toolbar's own.
    Add(TypeToolTip, {0, 0, 0, 0}, 0);
    EmbeddedItem item;
    item.name = "image/icon.bmp";
    item.file = std::make_unique<CMemoryFile>();
    const std::string bmp = BmpFile(16, 16, [](int, int) { return Blue; });
    item.file->Write(bmp.data(), bmp.size());
    item.size = static_cast<int64_t>(bmp.size());
    engine.EmbeddedFiles.push_back(std::move(item));
    // Without a window the colour is an empty text and a button cannot be added, although the
    // embedded picture exists.
    EXPECT_EQ(Ask(bar, GetBack), "");
    EXPECT_EQ(Ask(bar, AddButton, {"image/icon.bmp", "0"}), "0");
    Open();
    auto* toolbar = dynamic_cast<CImageToolBar*>(bar->m_pWindow.get());
    ASSERT_NE(toolbar, nullptr);
    HWND tips = toolbar->ToolTipWindow();
    ASSERT_NE(tips, nullptr);
    // The toolbar was added before the ToolTip object and comes first in the list.
    EXPECT_EQ(engine.FindToolTipIndex(tips), 0);
    EXPECT_EQ(engine.ToolTipWindows.size(), 2u);

    EXPECT_EQ(Ask(bar, GetBack), std::to_string(GetSysColor(COLOR_BTNFACE)));
    Ask(bar, SetBack, {"65280"});
    EXPECT_EQ(Ask(bar, GetBack), "65280");
    EXPECT_EQ(Ask(bar, AddButton, {"image/icon.bmp", "0"}), "1");
    // A separator whose picture is not found adds nothing, so the next button gets index 1 and the
    // id FirstButtonId + 1.
    EXPECT_EQ(Ask(bar, AddSeparator, {"image/none.bmp"}), "0");
    EXPECT_EQ(Ask(bar, AddButton, {"image/icon.bmp", "0"}), "1");
    EXPECT_EQ(Ask(bar, GetTip, {"1"}), "Tool Tip");
    HWND second = GetDlgItem(toolbar->GetHwnd(), CImageToolBar::FirstButtonId + 1);
    // Only exactly 1 enables.
    for (const char* flag : {"0", "1", "2", "1", "-1"}) {
        Ask(bar, EnableAll, {flag});
        EXPECT_EQ(IsWindowEnabled(second) != 0, std::string(flag) == "1") << flag;
    }
    // The loop ended with all buttons disabled, so one enabled button beside a disabled first one
    // shows that only the given index changed.
    Ask(bar, EnableOne, {"1", "1"});
    EXPECT_TRUE(IsWindowEnabled(second));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(toolbar->GetHwnd(), CImageToolBar::FirstButtonId)));
    Ask(bar, ActivateTips, {"1"});
    Ask(bar, RemoveAll);
    EXPECT_EQ(toolbar->ButtonCount(), 0);
    // With the buttons gone, index 0 is out of range and gives an empty text.
    EXPECT_EQ(Ask(bar, GetTip, {"0"}), "");

    // The tooltip controls, owned by the dialog, go before the dialog's own WM_DESTROY.
    DestroyWindow(main->GetHwnd());
    // The window no longer exists; its old handle value serves only as the key for the search.
    EXPECT_EQ(engine.FindToolTipIndex(tips), -1);
    EXPECT_TRUE(engine.ToolTipWindows.empty());
}
