// Fonts made from face, size and style, and the font dialog's cancel path.
#include "runtime/engine/font_utils.h"

#include "tests/engine/dialog_canceller.h"

#include <gtest/gtest.h>

namespace {

// GetObjectA copies back the attributes the font was created with, not those of the face that
// would really be drawn. If the handle is bad, the zeroed structure comes back and the caller's
// checks fail.
LOGFONTA Describe(HFONT font)
{
    LOGFONTA description = {};
    GetObjectA(font, sizeof(description), &description);
    return description;
}

int ScreenPixelsPerInch()
{
    HDC screen = GetDC(nullptr);
    int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

}  // namespace

TEST(FontUtils, CreatesFontsFromFaceSizeAndStyle)
{
    // The four flags are, in order, italic, strikeout, underline and whether the size is in
    // points; the checks here and on the next font pin that order.
    CFontHandle points = CreateFontEx("Tahoma", 12, 700, true, false, true, true);
    ASSERT_TRUE(points);
    LOGFONTA d = Describe(points.Get());
    // At 96 pixels per inch, 12 points become -16. The minus sign asks for a character height
    // instead of a cell height.
    EXPECT_EQ(d.lfHeight, -MulDiv(12, ScreenPixelsPerInch(), 72));
    EXPECT_EQ(d.lfWeight, 700);
    EXPECT_TRUE(d.lfItalic);
    EXPECT_TRUE(d.lfUnderline);
    EXPECT_FALSE(d.lfStrikeOut);
    EXPECT_STREQ(d.lfFaceName, "Tahoma");

    CFontHandle pixels = CreateFontEx("Tahoma", 20, 400, false, true, false, false);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(Describe(pixels.Get()).lfHeight, 20);  // used as the height itself
    EXPECT_TRUE(Describe(pixels.Get()).lfStrikeOut);

    // The face name field holds LF_FACESIZE characters with its terminator, so 60 letters are cut
    // to 31.
    CFontHandle longName = CreateFontEx(std::string(60, 'F'), 10, 400, false, false, false, true);
    ASSERT_TRUE(longName);
    EXPECT_EQ(std::string(Describe(longName.Get()).lfFaceName), std::string(LF_FACESIZE - 1, 'F'));
}

TEST(FontUtils, CreatesFontsForADeviceContext)
{
    HDC dc = CreateCompatibleDC(nullptr);
    CFontHandle font = CreateFontForDC(dc, "Tahoma", 10);
    ASSERT_TRUE(font);
    LOGFONTA d = Describe(font.Get());
    EXPECT_EQ(d.lfHeight, -MulDiv(10, GetDeviceCaps(dc, LOGPIXELSY), 72));
    EXPECT_EQ(d.lfWeight, 400);
    EXPECT_FALSE(d.lfItalic || d.lfUnderline || d.lfStrikeOut);
    DeleteDC(dc);
}

TEST(FontUtils, CancelledFontDialogChangesNothing)
{
    ChosenFont chosen;
    chosen.face = "unchanged";
    // It must exist before the call, which returns only once the dialog has closed.
    DialogCanceller canceller;
    EXPECT_FALSE(ChooseFontDialog(nullptr, chosen));
    EXPECT_TRUE(canceller.Cancelled());
    EXPECT_EQ(chosen.face, "unchanged");
}
