// Turns, mirrors, gradients, colour masks and regions, checked pixel by pixel.
#include "runtime/services/image_bitmap.h"
#include "tests/images/image_test_util.h"

#include <gtest/gtest.h>

using namespace image_test;

namespace {

// Checks in-place edits of a bitmap by filling it with known pixels, editing it and reading every
// pixel or chosen ones back. Turns and mirrors run from a table of letter pictures, one letter per
// pixel and a slash between rows, with Apply turning each table entry into the bitmap call. The
// other tests cover the transparent colour, rectangles reaching outside the picture, gradients,
// masks and regions. Several edits build on the result of the one before in the same test, so
// their order matters.
enum class Edit { HalfTurn, Anticlockwise, Clockwise, FlipVertical, FlipHorizontal,
                  FlipHorizontalRight3, SwapCorners };

// Rotate takes a code, not an angle: 0 is clockwise, 1 a half turn, 2 anticlockwise.
void Apply(CImageBitmap& bitmap, Edit edit)
{
    // Columns 1 to 3 of a 4 × 2 picture, right and bottom being exclusive. Use it only with
    // pictures of that size.
    RECT right3 = {1, 0, 4, 2};
    switch (edit) {
    case Edit::HalfTurn: EXPECT_TRUE(bitmap.Rotate(1)); break;
    case Edit::Anticlockwise: EXPECT_TRUE(bitmap.Rotate(2)); break;
    case Edit::Clockwise: EXPECT_TRUE(bitmap.Rotate(0)); break;
    case Edit::FlipVertical: EXPECT_TRUE(bitmap.FlipVertical()); break;
    case Edit::FlipHorizontal: EXPECT_TRUE(bitmap.FlipHorizontal()); break;
    case Edit::FlipHorizontalRight3: EXPECT_TRUE(bitmap.FlipHorizontal(&right3)); break;
    // Exchanges (0, 0) with (2, 1), which in abcd/efgh are a and g.
    case Edit::SwapCorners: EXPECT_TRUE(bitmap.SwapPixels(0, 0, 2, 1)); break;
    }
}

}  // namespace

TEST(ImageEdit, TurnsAndMirrorsMovePixelsAsTheTableSays)
{
    struct Case {
        const char* before;
        int width, height;
        Edit edit;
        const char* after;
        int newWidth;
    };
    // The 4 × 2 picture shows what a square hides: a quarter turn swaps width and height.
    // Anticlockwise, the right column d h becomes the top row; clockwise, the left column read
    // upwards, e a, does.
    const Case cases[] = {
        {"abc/def/ghi", 3, 3, Edit::HalfTurn, "ihg/fed/cba", 3},
        {"abc/def/ghi", 3, 3, Edit::Anticlockwise, "cfi/beh/adg", 3},
        {"abc/def/ghi", 3, 3, Edit::Clockwise, "gda/heb/ifc", 3},
        {"abc/def/ghi", 3, 3, Edit::FlipVertical, "ghi/def/abc", 3},
        {"abc/def/ghi", 3, 3, Edit::FlipHorizontal, "cba/fed/ihg", 3},
        {"abcd/efgh", 4, 2, Edit::HalfTurn, "hgfe/dcba", 4},
        {"abcd/efgh", 4, 2, Edit::Anticlockwise, "dh/cg/bf/ae", 2},
        {"abcd/efgh", 4, 2, Edit::Clockwise, "ea/fb/gc/hd", 2},
        {"abcd/efgh", 4, 2, Edit::FlipVertical, "efgh/abcd", 4},
        {"abcd/efgh", 4, 2, Edit::FlipHorizontal, "dcba/hgfe", 4},
        {"abcd/efgh", 4, 2, Edit::FlipHorizontalRight3, "adcb/ehgf", 4},
        {"abcd/efgh", 4, 2, Edit::SwapCorners, "gbcd/efah", 4},
    };
    for (const Case& c : cases) {
        CImageBitmap bitmap;
        Fill(bitmap, c.width, c.height, FromLetters(c.before));
        Apply(bitmap, c.edit);
        const int area = c.width * c.height;
        EXPECT_EQ(bitmap.GetSize().cx, c.newWidth) << c.before << " edit " << static_cast<int>(c.edit);
        // Turning keeps the pixel count, so the new height follows from the new width: 8 / 2 = 4.
        EXPECT_EQ(bitmap.GetSize().cy, area / c.newWidth);
        EXPECT_EQ(ToLetters(Read(bitmap), c.newWidth), c.after)
            << c.before << " edit " << static_cast<int>(c.edit);
    }
}

TEST(ImageEdit, HalfTurnKeepsTheKeyAndQuarterTurnsResetIt)
{
    CImageBitmap bitmap;
    Fill(bitmap, 3, 3, FromLetters("abc/def/ghi"));
    bitmap.SetTransparentColour(Letter('e'));
    ASSERT_TRUE(bitmap.Rotate(1));
    EXPECT_EQ(bitmap.GetTransparentColour(), Letter('e'));
    EXPECT_EQ(Read(bitmap)[4], Letter('e'));  // only the centre stays in place
    // Unlike the half turn, this leaves the key at 0, the value a fresh bitmap has.
    ASSERT_TRUE(bitmap.Rotate(2));
    EXPECT_EQ(bitmap.GetTransparentColour(), 0u);
    CImageBitmap empty;
    EXPECT_FALSE(empty.Rotate(1));
    EXPECT_FALSE(empty.Rotate(2));
}

TEST(ImageEdit, MirrorPairsOutsideThePictureStay)
{
    CImageBitmap bitmap;
    Fill(bitmap, 4, 2, FromLetters("abcd/efgh"));
    RECT wide = {2, 0, 6, 2};  // pairs (2, 5) and (3, 4): both reach outside
    // Pairs are skipped, not clipped: cutting the rectangle to columns 2 and 3 would have swapped
    // c with d. The call still succeeds.
    EXPECT_TRUE(bitmap.FlipHorizontal(&wide));
    EXPECT_EQ(ToLetters(Read(bitmap), 4), "abcd/efgh");
    RECT tall = {0, -1, 4, 2};  // rows -1 and 1 pair up: -1 is outside; row 0 is the middle
    EXPECT_TRUE(bitmap.FlipVertical(&tall));
    EXPECT_EQ(ToLetters(Read(bitmap), 4), "abcd/efgh");
}

TEST(ImageEdit, GradientsFillOneChannelLineByLine)
{
    CImageBitmap bitmap;
    // With 250 rows the step i × 250 / 250 is exactly one per row, so row i gets i + 5, from 5 to
    // 254.
    Fill(bitmap, 4, 250, Pixels(1000, RGB(9, 9, 9)));
    RECT rows = {0, 0, 4, 250};
    // The first argument picks the channel (0 red, 1 green, 2 blue) and the second the direction.
    // The other channels become 0, so the initial 9s must vanish.
    ASSERT_TRUE(bitmap.FillGradient(1, 0, &rows));
    Pixels p = Read(bitmap);
    for (int i : {0, 1, 100, 249}) EXPECT_EQ(p[i * 4 + 3], RGB(0, i + 5, 0)) << i;

    // A null rectangle means the whole bitmap.
    ASSERT_TRUE(bitmap.FillGradient(0, 2, nullptr));  // falling rows: 255 at the top
    p = Read(bitmap);
    EXPECT_EQ(p[0], RGB(255, 0, 0));
    EXPECT_EQ(p[249 * 4], RGB(255 - 249, 0, 0));

    RECT columns = {0, 10, 4, 12};
    ASSERT_TRUE(bitmap.FillGradient(2, 1, &columns));  // rising columns: i × 250 / 4 + 5
    p = Read(bitmap);
    EXPECT_EQ(p[10 * 4 + 0], RGB(0, 0, 5));
    // Column 3 of 4: 3 × 250 / 4 is 187 in whole numbers, plus 5 gives 192.
    EXPECT_EQ(p[11 * 4 + 3], RGB(0, 0, 192));
    EXPECT_EQ(p[12 * 4 + 3], RGB(255 - 12, 0, 0));  // outside the rectangle: unchanged
    ASSERT_TRUE(bitmap.FillGradient(2, 3, &columns));  // falling columns
    // Column 1 falls by 250 / 4, cut to 62, from 255.
    EXPECT_EQ(Read(bitmap)[10 * 4 + 1], RGB(0, 0, 255 - 62));

    Pixels before = Read(bitmap);
    // Having nothing to draw still counts as success; only the bitmap without a picture below
    // fails.
    EXPECT_TRUE(bitmap.FillGradient(1, 7, nullptr));  // unknown mode: nothing drawn
    RECT flat = {0, 5, 4, 5};
    EXPECT_TRUE(bitmap.FillGradient(1, 0, &flat));     // no height: nothing drawn
    EXPECT_EQ(Read(bitmap), before);
    CImageBitmap empty;
    EXPECT_FALSE(empty.FillGradient(0, 0, nullptr));
}

TEST(ImageEdit, MaskOfColourIsWhiteOnlyWhereTheColourWas)
{
    CImageBitmap bitmap;
    Fill(bitmap, 3, 2, FromLetters("aba/cab"));
    ASSERT_TRUE(bitmap.MakeMaskOfColour(Letter('a')));
    const COLORREF W = RGB(255, 255, 255), B = RGB(0, 0, 0);
    EXPECT_EQ(Read(bitmap), (Pixels{W, B, W, B, W, B}));
    // The mask has replaced the letters, so this call searches a black and white picture and finds
    // no match.
    ASSERT_TRUE(bitmap.MakeMaskOfColour(RGB(1, 2, 3)));
    EXPECT_EQ(Read(bitmap), Pixels(6, B));
}

TEST(ImageEdit, RegionHoldsEveryPixelNotOfTheColour)
{
    const char* rows = "aab/bab/aaa/bba";  // b is transparent
    CImageBitmap bitmap;
    Fill(bitmap, 3, 4, FromLetters(rows));
    HRGN region = bitmap.CreateRegion(Letter('b'));
    ASSERT_NE(region, nullptr);
    Pixels pixels = FromLetters(rows);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(PtInRegion(region, x, y) != 0, pixels[y * 3 + x] == Letter('a')) << x << "," << y;
    RECT box;
    // The kept pixels do not form one rectangle. The box still spans the full 3 × 4 because row 2
    // is all a and row 3 ends with one.
    EXPECT_EQ(GetRgnBox(region, &box), COMPLEXREGION);
    EXPECT_EQ(box.right, 3);
    EXPECT_EQ(box.bottom, 4);
    DeleteObject(region);

    // With a as the transparent colour the region holds the five b pixels. The point (0, 0) is an
    // a, so it lies outside.
    HRGN none = bitmap.CreateRegion(Letter('a'));
    ASSERT_NE(none, nullptr);
    EXPECT_FALSE(PtInRegion(none, 0, 0));
    DeleteObject(none);
    // The colour does not occur, so every pixel belongs to the region, which must be one plain
    // rectangle.
    HRGN all = bitmap.CreateRegion(RGB(1, 2, 3));
    EXPECT_EQ(GetRgnBox(all, &box), SIMPLEREGION);
    DeleteObject(all);
}
