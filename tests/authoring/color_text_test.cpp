// Colour texts of the registry and the dialogs.
#include "authoring/shell/color_text.h"

#include <gtest/gtest.h>

namespace {

TEST(ColorText, ParsesThreeNumbersOrGivesNoColour)
{
    // With its second comma "1,2," gets 0 for blue; "1,2" is no colour. A number past 255 keeps
    // its low byte: 300 - 256 = 44.
    const struct {
        const char* text;
        COLORREF color;
    } cases[] = {
        {"255,0,0", RGB(255, 0, 0)}, {" 10, 20, 30", RGB(10, 20, 30)}, {"300,0,0", RGB(44, 0, 0)},
        {"1,2,", RGB(1, 2, 0)},      {"1,2", NoColor},                  {"", NoColor},
        {"-1", NoColor},             {"red", NoColor},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseColorText(c.text), c.color) << c.text;
}

TEST(ColorText, FormatsAsATripleThatParsesBack)
{
    EXPECT_EQ(FormatColorTriple(RGB(1, 2, 3)), "1, 2, 3");
    EXPECT_EQ(ParseColorText(FormatColorTriple(RGB(1, 2, 3))), RGB(1, 2, 3));
    EXPECT_EQ(FormatColorTriple(NoColor), "-1");
}

TEST(ColorText, WritesHtmlColoursInLowerCaseAndLightensUpTo255)
{
    // A COLORREF has red in its lowest byte, here 0x00ff000a; the text puts red first.
    EXPECT_EQ(FormatColorHex(RGB(10, 0, 255)), "#0a00ff");
    EXPECT_EQ(FormatColorHex(RGB(210, 200, 170)), "#d2c8aa");
    // Each channel stops at 255 by itself: 250 + 18 = 268 becomes 255.
    EXPECT_EQ(LightenColor(RGB(10, 250, 100), 18), RGB(28, 255, 118));
}

}  // namespace
