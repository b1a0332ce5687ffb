// Parts of the project tree and its viewers that need no window: the hex view's lines, the
// image viewer's zoom steps, the names a resource file may take and the help topics.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "authoring/shell/hex_view.h"
#include "authoring/shell/image_viewer.h"
#include "authoring/shell/project_tree_model.h"

namespace {

// Builds the string byte by byte because a literal converted to std::string would end at its first
// zero byte.
std::string Bytes(std::initializer_list<int> values)
{
    std::string bytes;
    for (int v : values) bytes.push_back(static_cast<char>(v));
    return bytes;
}

// A line holds the offset in at least six lowercase digits, the bytes in uppercase as two groups
// of eight, and their text. Short lines are padded so that the text starts in the same column.
// Bytes outside 0x20 to 0x7E appear as dots: 00 1F 20 7E 7F 80 FF reads ".. ~...".
TEST(HexView, DumpLines)
{
    const std::string sixteen = "ABCDEFGHIJKLMNOP";
    const struct {
        uint64_t offset;
        std::string bytes;
        const char* line;
    } cases[] = {
        {0, sixteen,
         "000000   41 42 43 44 45 46 47 48  49 4A 4B 4C 4D 4E 4F 50    ABCDEFGHIJKLMNOP"},
        {0x10, Bytes({0, 0x1F, 0x20, 0x7E, 0x7F, 0x80, 0xFF}),
         "000010   00 1F 20 7E 7F 80 FF                                .. ~..."},
        {0xFFFFF0, "z",
         "fffff0   7A                                                  z"},
        // Past 16 MiB the offset keeps to hexadecimal and only grows wider.
        {0x1000000, "z",
         "1000000   7A                                                  z"},
        {0x123456789A0ULL, "",
         "123456789a0                                                       "},
    };
    for (const auto& c : cases) {
        const auto* data = reinterpret_cast<const unsigned char*>(c.bytes.data());
        EXPECT_EQ(HexDumpLine(c.offset, data, c.bytes.size()), c.line) << c.offset;
    }
}

TEST(HexView, TakesAtMostSixteenBytesALine)
{
    const std::string twenty(20, 'x');
    const std::string line =
        HexDumpLine(0, reinterpret_cast<const unsigned char*>(twenty.data()), twenty.size());
    // The last 19 characters are three spaces of the gap and the 16 characters of text; a
    // seventeenth x would push the spaces out.
    EXPECT_EQ(line.substr(line.size() - 19), "   " + std::string(16, 'x'));
}

TEST(HexView, ByteAndOffsetDigits)
{
    EXPECT_EQ(ByteToHex(0), "00");
    EXPECT_EQ(ByteToHex(0xAB), "AB");
    // Only the low byte counts.
    EXPECT_EQ(ByteToHex(0x1FF), "FF");
    EXPECT_EQ(OffsetToHex(0), "000000");
    EXPECT_EQ(OffsetToHex(0xABCDEF), "abcdef");
    EXPECT_EQ(OffsetToHex(0x10000000), "10000000");
}

// A step multiplies or divides by 1.5. The limit is checked on the zoom before the step, not on
// the result: 31 still grows to 46.5, while 32 stays. A zoom already outside the range is not
// pulled back to it, so 40 stays 40 going in and 0.1 stays 0.1 going out.
TEST(ImageViewer, ZoomSteps)
{
    // Each row: a zoom, one step in and one step out from it.
    const struct {
        double zoom, in, out;
    } cases[] = {
        {1.0, 1.5, 2.0 / 3.0},
        {1.5, 2.25, 1.0},
        {0.2, 0.3, 0.2 * 2 / 3},
        {0.125, 0.1875, 0.125},     // the smallest: no further out
        {0.1, 0.15, 0.1},
        {31.0, 46.5, 31.0 * 2 / 3},
        {32.0, 32.0, 32.0 * 2 / 3}, // the largest: no further in
        {40.0, 40.0, 40.0 * 2 / 3},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(ZoomedIn(c.zoom), c.in, 1e-9) << c.zoom;
        EXPECT_NEAR(ZoomedOut(c.zoom), c.out, 1e-9) << c.zoom;
    }
}

// From 1.0 the ninth step in reaches about 38.4 and the rest change nothing. Going out, fifteen
// steps lead to about 0.088, the first value not above 0.125. The outer bounds are one step past
// each limit: 32 * 1.5 = 48, and 0.125 / 1.5 is about 0.083.
TEST(ImageViewer, ZoomStaysWithinItsRangeWhateverTheClicks)
{
    double zoom = 1.0;
    for (int i = 0; i < 40; ++i) zoom = ZoomedIn(zoom);
    EXPECT_GE(zoom, 32.0);
    EXPECT_LT(zoom, 48.0);
    for (int i = 0; i < 80; ++i) zoom = ZoomedOut(zoom);
    EXPECT_LE(zoom, 0.125);
    EXPECT_GT(zoom, 0.08);
}

// Refused are path separators, colons, wildcards, control characters, names of only dots or a
// space, and device names in either case, even with an extension. A device name counts only as the
// whole part before the extension, so "console.bmp" passes, and so does "com0.wav". Leading dots
// are fine when a name follows.
TEST(ProjectTreeModel, ResourceFileNames)
{
    const struct {
        const char* name;
        bool accepted;
    } cases[] = {
        {"pic.bmp", true},       {"my picture 2.png", true}, {"a", true},
        {"", false},             {"..", false},              {".", false},
        {"...", false},          {" ", false},               {"..\\x.bmp", false},
        {"../x.bmp", false},     {"sub\\x.bmp", false},      {"C:x.bmp", false},
        {"C:\\x.bmp", false},    {"a?.bmp", false},          {"a*.bmp", false},
        {"a|b", false},          {"a\"b", false},            {"a<b>", false},
        {"tab\there", false},    {"nul", false},             {"NUL.txt", false},
        {"con.bmp", false},      {"com1.wav", false},        {"LPT9", false},
        {"com0.wav", true},      {"console.bmp", true},      {"..pic.bmp", true},
    };
    for (const auto& c : cases) EXPECT_EQ(IsResourceFileName(c.name), c.accepted) << c.name;
}

// The optional second argument becomes the fragment after "#"; without it the topic is the page
// alone.
TEST(ProjectTreeModel, HelpTopics)
{
    EXPECT_EQ(TypeHelpTopic("Button"), "/ref_Button.htm");
    EXPECT_EQ(TypeHelpTopic("Button", "OnClick"), "/ref_Button.htm#OnClick");
}

}  // namespace
