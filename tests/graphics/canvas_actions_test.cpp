// The Canvas object drawing into Image objects and into its dialog: settings, shapes, text,
// pictures, pixels, and what happens without settings or target.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>

#include "tests/graphics/live_program.h"

using graphics::LiveProgram;
using graphics::PixelOf;
using graphics::Snapshot;

namespace {

// Runs canvas calls as script lines and inspects the pixels of the target image, or of the open
// dialog, afterwards. A canvas draws only once a target has been chosen; from then on its settings
// live in a list of six numbers on the object's record, which some tests read directly. Choosing a
// target starts that list afresh, and Release empties it. Most tests therefore begin with a helper
// that creates a white image and makes it the target, then change settings and draw in the same
// order a program would.
constexpr COLORREF White = RGB(255, 255, 255), Black = 0, Red = RGB(255, 0, 0), Blue = RGB(0, 0, 255);

// Gives a colour as the decimal number a script line takes. Red is in the lowest byte, so red is
// 255 and blue is 16711680.
std::string Colour(COLORREF colour)
{
    return std::to_string(colour);
}

class CanvasActions : public LiveProgram {
protected:
    void SetUp() override
    {
        LiveProgram::SetUp();
        picture = Add(TypeImage, "Pic");
        canvas = Add(TypeCanvas, "Can");
        Add(TypeNumberVar, "N");
    }
    // The picture made at that size (white) and chosen as the target.
    void Target(int width = 120, int height = 100)
    {
        // The & joins the two answers as text, so "11" means that Create and SetTarget each
        // answered "1". Create comes first because an image without a picture is refused as a
        // target.
        ASSERT_EQ(Evaluate("#Pic.Create<" + std::to_string(width) + ", " + std::to_string(height) +
                           "> & #Can.SetTarget<" + Id(picture) + ">"),
                  "11");
    }
    COLORREF At(int x, int y) const { return PixelOf(picture->m_pImage.get(), x, y); }
    // The right and bottom edges are not counted: {0, 0, 50, 40} covers 50 * 40 pixels.
    int Count(RECT rect, COLORREF colour) const { return Snapshot(picture->m_pImage.get()).Count(rect, colour); }
    Snapshot Shot() const { return Snapshot(picture->m_pImage.get()); }

    ObjectRecord* picture = nullptr;
    ObjectRecord* canvas = nullptr;
};

}  // namespace

TEST_F(CanvasActions, WithoutSettingsNothingIsDrawnButEveryParameterRuns)
{
    ASSERT_EQ(Evaluate("#Pic.Create<50, 40>"), "1");
    // Every line hides one AddOne in a parameter, so the counter shows whether parameters were
    // evaluated although the canvas itself has nothing to draw on.
    const char* calls[] = {
        "Clear<#N.AddOne<>>", "FillRect<#N.AddOne<>, 0, 50, 40>", "DrawText<x, 0, 0, #N.AddOne<>, 9, LEFT, TOP, 0>",
        "DrawLine<0, 0, 40, #N.AddOne<>>", "Blur<0, 0, 50, #N.AddOne<>, -1>", "SetColor<#N.AddOne<>>",
        "DrawImageFile<#N.AddOne<>, 0, 0, 9, 9>",
    };
    for (const char* call : calls) Run({std::string("#Can.") + call});
    // Seven lines, one increment from each.
    EXPECT_EQ(Evaluate("#N.Get<>"), "7");
    EXPECT_EQ(Evaluate("#Can.GetPixel<1, 1> & \",\" & #Can.GetTextWidth<abc> & \",\" & #Can.GetTransparentColor<>"),
              "-1,0,-1");
    // The image has the picture but was never chosen as target, so it must still be white all
    // over.
    EXPECT_EQ(Count({0, 0, 50, 40}, White), 50 * 40);

    // After Release the same.
    ASSERT_EQ(Evaluate("#Can.SetTarget<" + Id(picture) + ">"), "1");
    Run({"#Can.Release<>", "#Can.SetColor<255>", "#Can.FillRect<0, 0, 50, 40>"});
    EXPECT_EQ(Count({0, 0, 50, 40}, White), 50 * 40);
    // Release leaves no settings at all, and SetColor afterwards does not bring them back.
    EXPECT_TRUE(canvas->m_numbers.empty());
}

TEST_F(CanvasActions, OnlyTheDialogAndImagesWithAPictureAreTargets)
{
    ObjectRecord* other = Add(TypeImage, "Empty");
    // The id -1 stands for the dialog, which is a target only while its window is open.
    EXPECT_EQ(Evaluate("#Can.SetTarget<-1>"), "0") << "the dialog is not open";
    EXPECT_EQ(Evaluate("#Can.SetTarget<" + Id(picture) + ">"), "0") << "no picture yet";
    ASSERT_EQ(Evaluate("#Pic.Create<10, 10>"), "1");
    ASSERT_EQ(Evaluate("#Can.SetTarget<" + Id(picture) + ">"), "1");
    Run({"#Can.SetTransparentColor<7>", "#Can.SetColor<255>"});
    // None of these ids may be accepted: a plain 3, although that is the number stored for the
    // dialog as target, an image without a picture, a number variable and an unknown id.
    for (const std::string& id : {std::string("3"), Id(other), std::to_string(engine.FindObjectIdByName(main->m_id, "N")), std::string("99")})
        EXPECT_EQ(Evaluate("#Can.SetTarget<" + id + ">"), "0") << id;
    EXPECT_EQ(Evaluate("#Can.GetTransparentColor<>"), "7") << "a refused target keeps the settings";

    Open();
    EXPECT_EQ(Evaluate("#Can.SetTarget<-1>"), "1");
    // The slots are target, pen width, colour, font, transparent colour and stretch. An accepted
    // target resets them, so the earlier transparent colour 7 and colour 255 are gone.
    EXPECT_EQ(canvas->m_numbers, (std::vector<double>{3, 1, 0, -1, -1, 0}));
}

TEST_F(CanvasActions, SettersChangeTheirSlotOnly)
{
    ObjectRecord* font = Add(TypeFont, "Font");
    Target();
    // The lines run in turn on one canvas, so each starts from the state the one before left.
    // SetStretch<-1> switches over, 0 to 1 and back to 0, and any other value but 0 is stored as
    // 1.
    struct Case { const char* line; int slot; double value; };
    const Case cases[] = {
        {"#Can.SetStretch<-1>", 5, 1}, {"#Can.SetStretch<-1>", 5, 0}, {"#Can.SetStretch<5>", 5, 1},
        {"#Can.SetStretch<0>", 5, 0}, {"#Can.SetPenWidth<4>", 1, 4}, {"#Can.SetColor<255>", 2, 255},
        {"#Can.SetTransparentColor<-7>", 4, -7}, {"#Can.SetFont<9>", 3, -1},
        {"#Can.SetFont<#Font.GetId<>>", 3, -1},  // a Font without a font
    };
    for (const Case& c : cases) {
        Run({c.line});
        EXPECT_EQ(canvas->m_numbers[c.slot], c.value) << c.line;
    }
    // The font object is accepted only now that Create has given it a font; the same id was
    // refused in the table above.
    Run({"#Font.Create<Tahoma, 20>", "#Can.SetFont<" + Id(font) + ">"});
    EXPECT_EQ(canvas->m_numbers[3], font->m_id);
    Run({"#Can.SetFont<" + Id(picture) + ">"});
    EXPECT_EQ(canvas->m_numbers[3], font->m_id) << "not a Font: the font stays";
    // Minus one takes the font away, unlike an id that is no font, which leaves the old one in
    // place.
    Run({"#Can.SetFont<-1>"});
    EXPECT_EQ(canvas->m_numbers[3], -1);
    // Choosing the same image again is enough to put the settings back to their starting values.
    Run({"#Can.SetTarget<" + Id(picture) + ">"});
    EXPECT_EQ(canvas->m_numbers, (std::vector<double>{double(picture->m_id), 1, 0, -1, -1, 0}));
}

TEST_F(CanvasActions, ClearFillsWithTheColourTheBackColourOrTheButtonFace)
{
    Target(20, 10);
    Run({"#Can.Clear<-1>"});
    // The image has no back colour yet, so -1 falls through to the system's button face. Once a
    // back colour is set, -1 means that one.
    EXPECT_EQ(At(19, 9), GetSysColor(COLOR_BTNFACE));
    Run({"#Pic.SetBackColor<" + Colour(Blue) + ">", "#Can.Clear<-1>"});
    EXPECT_EQ(At(0, 0), Blue);
    Run({"#Can.Clear<" + Colour(Red) + ">"});
    EXPECT_EQ(Count({0, 0, 20, 10}, Red), 200);
    // Clearing with a given colour paints the picture but does not change the image's stored back
    // colour.
    EXPECT_EQ(Evaluate("#Pic.GetBackColor<>"), Colour(Blue));
}

TEST_F(CanvasActions, ShapesUseThePenAndTheFillColour)
{
    Target();
    // The colour set here serves the outline, the line and FillRect, which takes no colour of its
    // own. The rectangle's inside and SetPixel bring theirs as the last parameter.
    Run({"#Can.SetColor<" + Colour(Blue) + ">", "#Can.SetPenWidth<1>",
         "#Can.DrawRectangle<10, 10, 30, 20, " + Colour(Red) + ">",
         "#Can.DrawLine<50, 5, 90, 5>", "#Can.SetPixel<100, 90, " + Colour(Red) + ">",
         "#Can.FillRect<60, 60, 10, 10>"});
    EXPECT_EQ(At(10, 15), Blue);   // the outline
    EXPECT_EQ(At(20, 15), Red);    // the inside
    EXPECT_EQ(At(50, 5), Blue);
    EXPECT_EQ(At(90, 5), White);   // the end point is not drawn
    EXPECT_EQ(At(100, 90), Red);
    // Width and height are 10, so pixels 60 to 69 are filled each way, 100 in all.
    EXPECT_EQ(Count({60, 60, 70, 70}, Blue), 100);
    // Width 1 and width 5 are both tried because a dot must appear even at the smallest pen; at
    // width 5 it also covers the neighbouring pixel.
    Run({"#Can.DrawDot<80, 80>", "#Can.SetPenWidth<5>", "#Can.DrawDot<100, 20>"});
    EXPECT_EQ(At(80, 80), Blue) << "dot of width 1";
    EXPECT_EQ(At(100, 20), Blue) << "dot of width 5";
    EXPECT_EQ(At(101, 21), Blue) << "dot of width 5";
    EXPECT_EQ(Evaluate("#Can.GetPixel<20, 15>"), Colour(Red));
    // The image is 120 wide, so 119 is its last column; -1 is no colour and marks a point outside.
    EXPECT_EQ(Evaluate("#Can.GetPixel<120, 0>"), "-1");
    EXPECT_EQ(Evaluate("#Can.GetPixel<-1, 5>"), "-1");

    // The flood fills the white area joined to the point, not the rectangle's inside.
    Run({"#Can.FloodFill<5, 5, " + Colour(RGB(0, 255, 0)) + ">"});
    // The far corner is reached because the short blue line near the top does not divide the white
    // area. The red inside is shut off by the rectangle's outline.
    EXPECT_EQ(At(119, 99), RGB(0, 255, 0));
    EXPECT_EQ(At(20, 15), Red);
}

TEST_F(CanvasActions, InvertedFramesLeaveTheirInsides)
{
    Target();
    // Four numbers make one frame: left, top, width and height. The first covers 10 to 29 both
    // ways, the second 50 to 79.
    Run({"#Can.InvertFrames<10, 10, 20, 20, 50, 50, 30, 30>"});
    EXPECT_EQ(At(10, 10), Black);
    EXPECT_EQ(At(29, 20), Black);
    EXPECT_EQ(At(20, 20), White);
    EXPECT_EQ(At(79, 79), Black);
    EXPECT_EQ(At(60, 60), White);
    // A one-pixel outline of a square with side n has 4 * (n - 1) pixels, as the corners are
    // shared: 76 and 116 here. A corner inverted twice would be white again and missing from the
    // count.
    EXPECT_EQ(Count({0, 0, 120, 100}, Black), 4 * 19 + 4 * 29);
    Run({"#Can.InvertFrames<10, 10, 20, 20, 50, 50, 30, 30>"});
    EXPECT_EQ(Count({0, 0, 120, 100}, White), 120 * 100) << "drawn twice, it is gone";
}

// A text of two lines in a 100-pixel box, centred across and at the bottom: every text pixel in
// the lowest two line heights, both lines present, the box's background untouched.
TEST_F(CanvasActions, TextAlignsInItsBox)
{
    Target(200, 130);
    // The line height depends on the font of the machine, so it is measured and later limits are
    // worked out from it. More than 8 makes sure the limits mean something.
    const int line = std::stoi(Evaluate("#Can.GetTextHeight<Ab>"));
    ASSERT_GT(line, 8);
    EXPECT_EQ(Evaluate("#Can.GetTextHeight<\"Ab\" & #Application.NewLine<> & \"Cd\">"), std::to_string(2 * line));
    EXPECT_GT(std::stoi(Evaluate("#Can.GetTextWidth<WWWW>")), std::stoi(Evaluate("#Can.GetTextWidth<ii>")));

    Run({"#Can.DrawText<\"Ab\" & #Application.NewLine<> & \"Cd\", 20, 10, 160, 100, CENTER, BOTTOM, -1>"});
    // Starts inside out, so that the first pixel found sets all four sides. If no text were drawn,
    // it would stay that way and the checks below would fail.
    RECT inked{1000, 1000, -1, -1};
    Snapshot drawn = Shot();
    for (int y = 0; y < 130; ++y)
        for (int x = 0; x < 200; ++x)
            if (drawn.At(x, y) != White) {
                inked = {std::min<LONG>(inked.left, x), std::min<LONG>(inked.top, y),
                         std::max<LONG>(inked.right, x), std::max<LONG>(inked.bottom, y)};
            }
    // The box reaches from 10 to 110. At the bottom, two lines take the rows from 110 - 2 * line
    // on; the next checks want ink in both halves of that strip.
    EXPECT_GE(inked.top, 110 - 2 * line);
    EXPECT_LT(inked.bottom, 110);
    EXPECT_LT(inked.top, 110 - line) << "the first line";
    EXPECT_GE(inked.bottom, 110 - line) << "the second line";
    // The middle of the box is 20 + 160 / 2 = 100. A few pixels are allowed because letters do not
    // fill their cells evenly.
    EXPECT_LT(std::abs((inked.left + inked.right) / 2 - 100), 4) << "centred across";

    // An opaque background fills the text's own box; top alignment starts at the top.
    Run({"#Can.Clear<" + Colour(White) + ">", "#Can.DrawText<Ab, 20, 10, 160, 100, RIGHT, TOP, " + Colour(Red) + ">"});
    // The box ends at 180, so right-aligned text has its background at 178. At 100, inside the box
    // but left of the text, nothing is filled, nor below the first line.
    EXPECT_EQ(At(178, 11), Red);
    EXPECT_EQ(At(100, 11), White);
    EXPECT_EQ(At(178, 10 + line + 1), White);
}

TEST_F(CanvasActions, TextAtAPointTakesTheCanvasFontAndColour)
{
    Add(TypeFont, "Big");
    Target(200, 100);
    // Measured before the font is changed, as the height answered depends on the canvas's current
    // font.
    const int small = std::stoi(Evaluate("#Can.GetTextHeight<Ab>"));
    Run({"#Big.Create<Tahoma, 30>", "#Can.SetFont<#Big.GetId<>>", "#Can.SetColor<" + Colour(Blue) + ">"});
    const int big = std::stoi(Evaluate("#Can.GetTextHeight<Ab>"));
    EXPECT_GT(big, small + 10);
    Run({"#Can.DrawTextAt<\"H&\", 5, 5, -1>"});
    // Counting pixels and not comparing shapes keeps the test independent of how the letters are
    // rendered. The count below the text line must be zero.
    EXPECT_GT(Count({5, 5, 100, 5 + big}, Blue), 30);
    EXPECT_EQ(Count({0, 6 + big, 200, 100}, Blue), 0);
}

// A bad style name draws the bump edge: "sunken" in lower case is not "SUNKEN".
TEST_F(CanvasActions, UnknownEdgeStylesDrawTheBump)
{
    Target(120, 40);
    // The grey ground lets both the light and the dark parts of an edge stand out. The three
    // squares have the same size and lie 40 pixels apart, so they can be compared by offset.
    Run({"#Can.Clear<" + Colour(RGB(128, 128, 128)) + ">", "#Can.DrawEdge<0, 0, 30, 30, sunken>",
         "#Can.DrawEdge<40, 0, 30, 30, BUMP>", "#Can.DrawEdge<80, 0, 30, 30, SUNKEN>"});
    bool sameAsBump = true, sameAsSunken = true;
    Snapshot drawn = Shot();
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            sameAsBump = sameAsBump && drawn.At(x, y) == drawn.At(x + 40, y);
            sameAsSunken = sameAsSunken && drawn.At(x, y) == drawn.At(x + 80, y);
        }
    EXPECT_TRUE(sameAsBump);
    // This check gives the one before its value: BUMP and SUNKEN do look different, so matching
    // the first is no accident.
    EXPECT_FALSE(sameAsSunken);
}

TEST_F(CanvasActions, PicturesDrawAtTheirSizeClippedStretchedOrWithoutAColour)
{
    ObjectRecord* buffer = Add(TypeDataBuffer, "Buf");
    // 40 x 30: a black left half, a red right half.
    SetBuffer(buffer, testing_support::BmpFile(40, 30, [](int x, int) { return x < 20 ? Black : Red; }));
    Target(120, 100);
    // A size of -1 takes the picture's own, 40 x 30, so column 40 stays white.
    Run({"#Can.DrawImageFromBuffer<" + Id(buffer) + ", 0, 0, -1, -1>"});
    EXPECT_EQ(At(0, 0), Black);
    EXPECT_EQ(At(39, 29), Red);
    EXPECT_EQ(At(40, 29), White);
    EXPECT_EQ(buffer->m_pMemFile->GetPosition(), 0) << "the buffer stays where it was";

    Run({"#Can.Clear<" + Colour(White) + ">", "#Can.DrawImageFromBuffer<" + Id(buffer) + ", 10, 10, 15, 15>"});
    // Without stretching, the size only cuts. The 15 columns shown lie within the 20 black ones,
    // hence 225 black pixels and no red.
    EXPECT_EQ(Count({0, 0, 120, 100}, Black), 15 * 15) << "clipped to the size";

    Run({"#Can.Clear<" + Colour(White) + ">", "#Can.SetStretch<1>",
         "#Can.DrawImageFromBuffer<" + Id(buffer) + ", 0, 0, 80, 60>"});
    // Stretching 40 x 30 to 80 x 60 doubles it, so black now ends at column 39.
    EXPECT_EQ(At(79, 59), Red);
    EXPECT_EQ(At(39, 59), Black);
    Run({"#Can.Clear<" + Colour(White) + ">", "#Can.DrawImageFromBuffer<" + Id(buffer) + ", 0, 0, -1, -1>"});
    // With stretching on, -1 still means the picture's own size, not that of the target.
    EXPECT_EQ(At(40, 0), White) << "stretched to its own size";

    // Colour 0 counts: the black half is left out.
    Run({"#Can.Clear<" + Colour(Blue) + ">", "#Can.SetStretch<0>", "#Can.SetTransparentColor<0>",
         "#Can.DrawImageFromBuffer<" + Id(buffer) + ", 0, 0, -1, -1>"});
    EXPECT_EQ(At(5, 5), Blue);
    EXPECT_EQ(At(25, 5), Red);

    SetBuffer(buffer, "no picture");
    // Data that is no picture, a missing file and a missing embedded item draw nothing and leave
    // the blue ground whole.
    Run({"#Can.Clear<" + Colour(Blue) + ">", "#Can.DrawImageFromBuffer<" + Id(buffer) + ", 0, 0, -1, -1>",
         "#Can.DrawImageFile<\"Z:\\nowhere\\none.bmp\", 0, 0, -1, -1>", "#Can.DrawImageEmbedded<\"image/none.bmp\", 0, 0, -1, -1>"});
    EXPECT_EQ(Count({0, 0, 120, 100}, Blue), 120 * 100);
}

TEST_F(CanvasActions, PicturesComeFromFilesEmbeddedItemsAndOtherObjects)
{
    testing_support::TempFolder folder;
    std::string bmp = testing_support::BmpFile(10, 10, [](int, int y) { return y < 5 ? Red : Blue; });
    ASSERT_TRUE(testing_support::WriteFileBytes(folder.File("p.bmp"), bmp));
    Embed("image/p.bmp", bmp);
    ObjectRecord* source = Add(TypeImage, "Source");
    Target(60, 40);
    // Order matters: the file and the embedded picture are drawn before red becomes transparent
    // and keep their red half, while the object drawn last loses it.
    Run({"#Can.DrawImageFile<\"" + folder.File("p.bmp") + "\", 0, 0, -1, -1>",
         "#Can.DrawImageEmbedded<\"image/p.bmp\", 20, 0, -1, -1>",
         "#Source.LoadFile<\"" + folder.File("p.bmp") + "\">",
         "#Can.SetTransparentColor<" + Colour(Red) + ">",
         "#Can.DrawImageObject<" + Id(source) + ", 40, 0, -1, -1>"});
    EXPECT_EQ(At(0, 0), Red);
    EXPECT_EQ(At(29, 9), Blue);
    EXPECT_EQ(At(40, 0), White) << "the red half left out";
    EXPECT_EQ(At(49, 9), Blue);
    // Drawing an image object leaves a mark on it: the canvas's transparent colour is now the
    // source's own.
    EXPECT_EQ(source->m_pImage->GetTransparentColour(), Red) << "the source keeps the colour";
}

TEST_F(CanvasActions, BitmapEditsAndEffectsChangeTheRectangleOnly)
{
    Target(40, 40);
    // The red columns 0 to 9 are mirrored only in the top 20 rows, where they move to 30 to 39.
    // Row 30 is outside the rectangle and keeps its red on the left.
    Run({"#Can.SetColor<" + Colour(Red) + ">", "#Can.FillRect<0, 0, 10, 40>", "#Can.FlipHorizontal<0, 0, 40, 20>"});
    EXPECT_EQ(At(35, 5), Red);
    EXPECT_EQ(At(5, 5), White);
    EXPECT_EQ(At(5, 30), Red);
    Run({"#Can.FlipVertical<0, 0, 40, 40>"});
    // The whole image is turned upside down, so the mirrored half with red on the right is now at
    // the bottom.
    EXPECT_EQ(At(35, 35), Red);
    Run({"#Can.FillGradient<0, 20, 10, 10, 2, 0>"});
    EXPECT_EQ(At(0, 20), RGB(0, 0, 5));
    // The gradient covers columns 0 to 9 only; column 15 must be untouched.
    EXPECT_EQ(At(15, 20), White);

    Run({"#Can.Clear<" + Colour(White) + ">", "#Can.FillRect<10, 10, 20, 20>", "#Can.Blur<0, 0, 40, 40, -1>"});
    // The pixel lies on the left edge of the red square. Green and blue are 0 in three neighbours
    // and 255 in one, and 255 / 4 is cut to 63; red is 255 in all four.
    EXPECT_EQ(At(10, 20), RGB(255, 63, 63)) << "three red neighbours and one white";
    Run({"#Can.OilPaint<0, 0, 40, 40, 2, -1>", "#Can.Diffuse<0, 0, 40, 40, 3, -1>", "#Can.Wave<0, 0, 40, 40, 5, -1>"});
    // The point is deep inside the red square, where the pixels around it are red as well, so
    // mixing or moving them does not change it.
    EXPECT_EQ(At(20, 20), Red);
}

TEST_F(CanvasActions, ACopyOnTheClipboardPastesIntoAnotherImage)
{
    ObjectRecord* copy = Add(TypeImage, "Copy");
    Target(40, 40);
    // The first two calls add nothing to the text, so the "1" is the answer of CopyToClipboard
    // alone.
    EXPECT_EQ(Evaluate("#Can.SetColor<" + Colour(Red) + "> & #Can.FillRect<10, 10, 5, 5> & #Can.CopyToClipboard<10, 10, 20, 10>"), "1");
    EXPECT_EQ(Evaluate("#Copy.PasteFromClipboard<>"), "1");
    EXPECT_EQ(Evaluate("#Copy.GetWidth<> & \"x\" & #Copy.GetHeight<>"), "20x10");
    // The copy starts at 10, 10, where the red square does, so in the pasted image red covers 0 to
    // 4 and ends before 5, 5.
    EXPECT_EQ(PixelOf(copy->m_pImage.get(), 4, 4), Red);
    EXPECT_EQ(PixelOf(copy->m_pImage.get(), 5, 5), White);

    // A copy on the screen answers "0" though it drew; a repaint of the screen wipes it.
    EXPECT_EQ(Evaluate("#Can.DrawOnScreen<0, 0, -1>"), "0");
    EXPECT_EQ(Evaluate("#Can.RefreshScreen<0, 0, 40, 40>"), "");
}

// On the dialog the change shows at once, before any message is dispatched.
TEST_F(CanvasActions, DrawingOnTheDialogRepaintsItAtOnce)
{
    // The dialog has to be open before -1 is accepted as a target.
    HWND window = Open();
    ASSERT_EQ(Evaluate("#Can.SetTarget<-1>"), "1");
    Run({"#Can.SetColor<" + Colour(Red) + ">", "#Can.FillRect<10, 10, 40, 30>"});
    CClientDc dc(window);
    // The pixel is read from the window itself, and no message loop has run since the fill, so a
    // repaint merely left pending would still show the old colour.
    EXPECT_EQ(GetPixel(dc.Get(), 30, 20), Red);
    EXPECT_EQ(Evaluate("#Can.GetPixel<30, 20>"), Colour(Red));
    RECT client;
    GetClientRect(window, &client);
    // The client area's right edge is the first column outside it, so reading there answers -1 as
    // it does for an image.
    EXPECT_EQ(Evaluate("#Can.GetPixel<" + std::to_string(client.right) + ", 0>"), "-1");
}
