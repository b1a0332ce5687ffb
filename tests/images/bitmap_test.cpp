// State, copies and drawing of the bitmap class.
#include "runtime/services/image_bitmap.h"
#include "tests/images/image_test_util.h"

#include <gtest/gtest.h>

using namespace image_test;

namespace {
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kMagenta = RGB(255, 0, 255);
}  // namespace

TEST(ImageBitmap, FreshAndResetBitmapsAreEmptyAndBlackKeyed)
{
    CImageBitmap bitmap;
    EXPECT_TRUE(bitmap.IsEmpty());
    EXPECT_EQ(bitmap.GetSize().cx, 0);
    EXPECT_EQ(bitmap.GetSize().cy, 0);
    EXPECT_EQ(bitmap.GetTransparentColour(), 0u);
    Canvas canvas(8, 8, kWhite);
    bitmap.Draw(canvas.Dc(), 0, 0, -1, -1, false);
    bitmap.DrawTransparent(canvas.Dc(), 0, 0, 8, 8, true);
    EXPECT_EQ(canvas.At(0, 0), kWhite);
    EXPECT_EQ(bitmap.CreateRegion(kRed), nullptr);
    CMemoryFile out;
    EXPECT_FALSE(bitmap.SaveBmpToStream(&out));
    EXPECT_FALSE(bitmap.SavePngToStream(&out));
    EXPECT_FALSE(bitmap.SaveJpegToStream(&out, 80));

    Fill(bitmap, 3, 2, FromLetters("abc/def"));
    bitmap.SetTransparentColour(kRed);
    EXPECT_EQ(bitmap.GetSize().cx, 3);
    bitmap.Reset();
    EXPECT_TRUE(bitmap.IsEmpty());
    EXPECT_EQ(bitmap.GetSize().cy, 0);
    EXPECT_EQ(bitmap.GetTransparentColour(), 0u);
}

TEST(ImageBitmap, CreatesPlainAndCompatibleBitmaps)
{
    CImageBitmap bitmap;
    const unsigned char bits[2] = {0xA0, 0};  // one word-aligned row of a 1-bit picture
    ASSERT_TRUE(bitmap.CreateBitmap(3, 1, 1, 1, bits));
    EXPECT_EQ(bitmap.GetSize().cx, 3);
    EXPECT_EQ(ToLetters(Read(bitmap), 3), "???");  // black and white, not letters
    EXPECT_EQ(Read(bitmap)[0], kWhite);
    EXPECT_EQ(Read(bitmap)[1], RGB(0, 0, 0));
    EXPECT_FALSE(bitmap.CreateCompatible(nullptr, 4, 4));
    EXPECT_TRUE(bitmap.IsEmpty());
}

TEST(ImageBitmap, CopiesKeepPixelsAndAssignKeepsTheKey)
{
    CImageBitmap source;
    Fill(source, 3, 2, FromLetters("abc/def"));
    source.SetTransparentColour(Letter('b'));

    CImageBitmap copy;
    copy.SetTransparentColour(kRed);
    ASSERT_TRUE(copy.CopyFrom(source.GetHandle()));
    EXPECT_EQ(ToLetters(Read(copy), 3), "abc/def");
    EXPECT_EQ(copy.GetTransparentColour(), 0u);  // a new bitmap starts black-keyed
    ASSERT_TRUE(copy.CopyFrom(copy.GetHandle()));  // a copy of itself
    EXPECT_EQ(ToLetters(Read(copy), 3), "abc/def");
    EXPECT_FALSE(copy.CopyFrom(nullptr));
    EXPECT_TRUE(copy.IsEmpty());

    CImageBitmap assigned;
    assigned.Assign(source);
    EXPECT_EQ(ToLetters(Read(assigned), 3), "abc/def");
    EXPECT_EQ(assigned.GetTransparentColour(), Letter('b'));

    HBITMAP target = CreateBitmap(1, 1, 1, 1, nullptr);
    ASSERT_TRUE(source.CopyTo(&target));
    CImageBitmap viaHandle;
    ASSERT_TRUE(viaHandle.CopyFrom(target));
    EXPECT_EQ(ToLetters(Read(viaHandle), 3), "abc/def");
    DeleteObject(target);
    std::vector<CImageBitmap> frames;  // bitmaps move into containers with their handles
    frames.push_back(std::move(assigned));
    EXPECT_TRUE(assigned.IsEmpty());
    EXPECT_EQ(ToLetters(Read(frames[0]), 3), "abc/def");
    EXPECT_EQ(frames[0].GetTransparentColour(), Letter('b'));

    CImageBitmap empty;
    HBITMAP untouched = nullptr;
    EXPECT_FALSE(empty.CopyTo(&untouched));
    EXPECT_FALSE(source.CopyTo(nullptr));
}

TEST(ImageBitmap, CapturesAWholeSurfaceOrARectangle)
{
    Canvas canvas(6, 4, kWhite);
    SetPixelV(canvas.Dc(), 2, 1, kRed);
    CImageBitmap whole;
    ASSERT_TRUE(whole.CaptureFromDC(canvas.Dc(), nullptr));
    EXPECT_EQ(whole.GetSize().cx, 6);
    EXPECT_EQ(whole.GetSize().cy, 4);
    EXPECT_EQ(Read(whole)[1 * 6 + 2], kRed);

    RECT part = {2, 1, 5, 3};
    CImageBitmap piece;
    ASSERT_TRUE(piece.CaptureFromDC(canvas.Dc(), &part));
    EXPECT_EQ(piece.GetSize().cx, 3);
    EXPECT_EQ(piece.GetSize().cy, 2);
    EXPECT_EQ(Read(piece)[0], kRed);
    EXPECT_EQ(Read(piece)[1], kWhite);
    EXPECT_FALSE(piece.CaptureFromDC(nullptr, nullptr));
    EXPECT_TRUE(piece.IsEmpty());
}

// Where a 10 × 8 red picture lands on a white canvas for each size rule.
TEST(ImageBitmap, DrawsNaturalClippedAndStretched)
{
    CImageBitmap red;
    Fill(red, 10, 8, Pixels(80, kRed));
    struct Case {
        int width, height;
        bool stretch;
        int lastX, lastY;  // last red pixel; the one after it in each direction is white
    };
    const Case cases[] = {
        {-1, -1, false, 14, 12},  // natural size at (5, 5)
        {40, 40, false, 14, 12},  // larger sizes never enlarge a plain draw
        {4, 3, false, 8, 7},      // smaller ones clip it
        {0, 0, false, 4, 4},      // nothing drawn
        {40, 30, true, 44, 34},   // stretched to the size
        {-1, 20, true, 14, 24},   // negative keeps the natural width
    };
    for (const Case& c : cases) {
        Canvas canvas(60, 60, kWhite);
        red.Draw(canvas.Dc(), 5, 5, c.width, c.height, c.stretch);
        if (c.lastX >= 5) {
            EXPECT_EQ(canvas.At(c.lastX, c.lastY), kRed) << c.width << "x" << c.height;
        }
        EXPECT_EQ(canvas.At(c.lastX + 1, c.lastY), kWhite) << c.width << "x" << c.height;
        EXPECT_EQ(canvas.At(c.lastX, c.lastY + 1), kWhite) << c.width << "x" << c.height;
        EXPECT_EQ(canvas.At(4, 5), kWhite);
    }
    Canvas canvas(60, 60, kWhite);
    red.DrawRect(canvas.Dc(), 10, 10, 30, 20, true);
    EXPECT_EQ(canvas.At(29, 19), kRed);
    EXPECT_EQ(canvas.At(30, 19), kWhite);
    EXPECT_EQ(canvas.At(9, 10), kWhite);
    EXPECT_EQ(GetStretchBltMode(canvas.Dc()), BLACKONWHITE);  // the mode of the dc is restored
}

TEST(ImageBitmap, TransparentDrawLeavesTheKeyColourOut)
{
    // r r m
    // m r r     (m is the transparent colour)
    CImageBitmap picture;
    Fill(picture, 3, 2, {kRed, kRed, kMagenta, kMagenta, kRed, kRed});
    picture.SetTransparentColour(kMagenta);

    Canvas plain(10, 10, kBlue);
    picture.DrawTransparent(plain.Dc(), 1, 1, -1, -1, false);
    EXPECT_EQ(plain.At(1, 1), kRed);
    EXPECT_EQ(plain.At(3, 1), kBlue);
    EXPECT_EQ(plain.At(1, 2), kBlue);
    EXPECT_EQ(plain.At(3, 2), kRed);
    EXPECT_EQ(plain.At(4, 2), kBlue);

    Canvas stretched(10, 10, kBlue);
    picture.DrawTransparentRect(stretched.Dc(), 0, 0, 6, 4, true);  // each pixel 2 × 2
    EXPECT_EQ(stretched.At(1, 1), kRed);
    EXPECT_EQ(stretched.At(5, 1), kBlue);
    EXPECT_EQ(stretched.At(0, 3), kBlue);
    EXPECT_EQ(stretched.At(5, 3), kRed);
    EXPECT_EQ(stretched.At(6, 0), kBlue);

    // The mask is kept from the first transparent draw until the bitmap is replaced.
    picture.SetTransparentColour(kRed);
    Canvas again(10, 10, kBlue);
    picture.DrawTransparent(again.Dc(), 0, 0, -1, -1, false);
    EXPECT_EQ(again.At(0, 0), kRed);
    EXPECT_EQ(again.At(2, 0), kBlue);
}
