// The text forms of numbers that every action reads and writes.
#include "runtime/engine/text_number.h"
#include "runtime/engine/text_scan.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>

// Pins down how numbers become text and text becomes numbers, along with helpers for random
// numbers, box fitting and wide copies. Most tests walk a table of inputs and exact results, edge
// values included. Hexadecimal and binary texts are also written and read back. NumberAsRead is
// held bit for bit against the longer path of writing a number with NumberToText and parsing it
// with TextToNumber, first on chosen values and then on many random ones.
TEST(TextNumber, WritesNumbersAsText)
{
    struct Case { std::string got; std::string expected; };
    // Fractions are rounded to six decimals and lose their trailing zeros: 0.1234567 gives
    // 0.123457, and 0.0000004 gives 0. The sign survives that rounding, hence "-0".
    const Case cases[] = {
        {IntToText(0), "0"},
        {IntToText(-17), "-17"},
        {IntToText(INT_MIN), "-2147483648"},
        {NumberToText(100), "100"},
        {NumberToText(2.5), "2.5"},
        {NumberToText(0.5), "0.5"},
        {NumberToText(0.1234567), "0.123457"},
        {NumberToText(0.0000004), "0"},
        {NumberToText(-0.0000004), "-0"},
        {NumberToText(-0.0), "-0"},
        {NumberToText(-12.25), "-12.25"},
        {Int64ToText(5000000000LL), "5000000000"},
        {Int64ToText(-1), "-1"},
        {Int64ToText(INT64_MIN), "-9223372036854775808"},
        {IntToHexText(255), "FF"},
        {IntToHexText(0), "0"},
        {IntToHexText(-1), "FFFFFFFF"},
        {IntToHexText(0xabc), "ABC"},
        {IntToBinaryText(0), "0"},
        {IntToBinaryText(5), "101"},
        {IntToBinaryText(static_cast<uint32_t>(-1)), std::string(32, '1')},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);

    std::string huge = NumberToText(1e30);  // never cut at a fixed length
    EXPECT_EQ(huge.size(), 31u) << huge;
    // Digits only: neither an exponent nor a decimal point may appear.
    EXPECT_EQ(huge.find_first_not_of("0123456789"), std::string::npos) << huge;
    // Only the leading 15 digits are compared, because a double holds no more than about that many
    // decimal digits exactly; 1e30 itself is not stored exactly.
    EXPECT_EQ(huge.substr(0, 15), "100000000000000") << huge;
}

TEST(TextNumber, ReadsHexAndBinaryText)
{
    struct Case { const char* text; int hex; int binary; };
    // The binary reader counts only the character 1 and takes others as 0, so "1x1" gives 4 + 0 +
    // 1 = 5. The hexadecimal reader gives x the weight 120 - 48 = 72, so the same text gives 256 +
    // 72 * 16 + 1 = 1409.
    const Case cases[] = {
        {"", 0, 0},
        {"FF", 255, 0},
        {"ff", 255, 0},                       // lower-case digits read as hexadecimal
        {"aB", 171, 0},
        {"1010", 0x1010, 10},
        {"FFFFFFFF", -1, 0},
        {"100000000", 0, 256},                // the ninth hex digit from the end weighs nothing
        {"123456789", 0x23456789, 256},
        {"G", 'G' - 48, 0},                   // no validation: other characters count as code - 48
        {"1x1", 0x100 + ('x' - 48) * 16 + 1, 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HexTextToInt(c.text), c.hex) << c.text;
        EXPECT_EQ(BinaryTextToInt(c.text), c.binary) << c.text;
    }
    EXPECT_EQ(BinaryTextToInt(std::string(32, '1')), -1);
    EXPECT_EQ(BinaryTextToInt("1" + std::string(32, '0')), 0);  // only the last 32 count
    // Negative values travel as their 32-bit pattern: -1 is written FFFFFFFF and read back as -1.
    for (int value : {0, 1, 255, 0x7fffffff, -1, INT_MIN, 123456}) {
        EXPECT_EQ(HexTextToInt(IntToHexText(value)), value);
        EXPECT_EQ(BinaryTextToInt(IntToBinaryText(static_cast<uint32_t>(value))), value);
    }
}

TEST(TextNumber, ReadsIntegersAsTheCLibraryDoesStoppingAtTheEndsOfTheRange)
{
    struct Case { const char* text; int value; int64_t wide; };
    // Each text is read at both widths, and each width stops at its own limit: 5000000000 becomes
    // 2147483647 as an int but is kept whole in 64 bits.
    const Case cases[] = {
        {"  -17x", -17, -17},
        {"+5", 5, 5},
        {"abc", 0, 0},
        {"", 0, 0},
        {"2147483648", INT_MAX, 2147483648LL},
        {"-2147483649", INT_MIN, -2147483649LL},
        {"5000000000", INT_MAX, 5000000000LL},
        {"-9223372036854775808", INT_MIN, INT64_MIN},
        {"9223372036854775808", INT_MAX, INT64_MAX},
        {"-99999999999999999999", INT_MIN, INT64_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextToInt(c.text), c.value) << c.text;
        EXPECT_EQ(TextToInt64(c.text), c.wide) << c.text;
    }
}

TEST(TextNumber, TellsDigitsOnly)
{
    // Empty text passes because it holds no character that is not a digit; a caller that needs a
    // number must check for emptiness itself.
    EXPECT_TRUE(IsAllDigits(""));
    EXPECT_TRUE(IsAllDigits("0123"));
    EXPECT_FALSE(IsAllDigits("-1"));
    EXPECT_FALSE(IsAllDigits("12a"));
    EXPECT_FALSE(IsAllDigits(" 1"));
}

TEST(TextNumber, RandomBelowStaysInRange)
{
    std::srand(12345);
    struct Case { int n; int low; int high; };
    // Results run from 0 towards n without reaching it: 10 gives 0 to 9, and -10 gives -9 to 0.
    // Zero gives just 0.
    const Case cases[] = {
        {1, 0, 0}, {0, 0, 0}, {10, 0, 9}, {-10, -9, 0},
        {INT_MAX, 0, INT_MAX - 1},           // n * 32767 no longer fits in 32 bits
        {INT_MIN, INT_MIN + 1, 0},
    };
    for (const auto& c : cases) {
        int seenHigh = c.low;
        for (int i = 0; i < 20000; ++i) {
            int r = RandomBelow(c.n);
            ASSERT_GE(r, c.low) << c.n;
            ASSERT_LE(r, c.high) << c.n;
            if (r > seenHigh) seenHigh = r;
        }
        if (c.n == INT_MAX) {
            // The range checks alone would accept values that stay near zero. A single 15-bit
            // random value ends at 32767, so passing half of INT_MAX shows that the result is
            // scaled up.
            EXPECT_GT(seenHigh, INT_MAX / 2);  // spread over the range
        }
    }
}

TEST(TextNumber, FitsSizeToBox)
{
    struct Case { int boxW, boxH, w, h, expectW, expectH; };
    // The shape is kept and the larger fit chosen, enlarging small sizes too. For 1920 by 1080 in
    // 640 by 480, full width needs a height of 640 * 1080 / 1920 = 360, which fits.
    const Case cases[] = {
        {100, 100, 200, 100, 100, 50},
        {100, 100, 100, 200, 50, 100},
        {100, 100, 10, 10, 100, 100},
        {100, 50, 30, 0, 50, 50},           // no height: ratio 1
        {100, 80, 0, 50, 0, 80},            // no width: nothing wide, full height
        {100, 80, 0, 0, 80, 80},
        {100, 100, 1, 1000000000, 0, 100},  // a ratio that would overflow the division
        {640, 480, 1920, 1080, 640, 360},
    };
    for (const auto& c : cases) {
        FittedSize s = FitSizeToBox(c.boxW, c.boxH, c.w, c.h);
        EXPECT_EQ(s.width, c.expectW) << c.boxW << "x" << c.boxH << " " << c.w << "x" << c.h;
        EXPECT_EQ(s.height, c.expectH) << c.boxW << "x" << c.boxH << " " << c.w << "x" << c.h;
    }
}

TEST(TextNumber, CopiesTextIntoWideBuffer)
{
    wchar_t name[8];
    // The result counts the characters copied without the ending zero, so a buffer of 3 holds at
    // most 2. The byte E9 must become 00E9; sign extension would make it FFE9.
    EXPECT_EQ(CopyText(name, "Play\xE9"), 5u);
    EXPECT_EQ(std::wstring(name), std::wstring(L"Play\u00E9"));  // bytes widen, never sign-extend
    wchar_t small[3];
    EXPECT_EQ(CopyText(small, "abcd"), 2u);  // cut to fit, still ended
    EXPECT_EQ(std::wstring(small), L"ab");
}

namespace {

// The number the text of value reads back as, the slow way.
double ThroughText(double value)
{
    return TextToNumber(NumberToText(value));
}

// Comparing with == would take 0.0 and -0.0 as equal and a NaN as different from itself; the table
// holds all three.
bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

TEST(TextNumber, NumberAsReadIsWhatItsTextReadsBackAs)
{
    // Gathers signed zeros, values near a rounding step at the sixth decimal, whole numbers around
    // 1e15 and 1e16, the smallest subnormal, and a NaN. The products 1e308 * 10 overflow to the
    // infinities.
    const double table[] = {
        0.0, -0.0, 0.1 + 0.2, 0.3, 1e15, 1e15 + 0.5, 1e16, 1e16 + 2, 1e9 - 0.5, 1e9 + 0.25,
        0.0000001, -0.0000001, 0.0000004, -0.0000004, 0.0000005, -0.0000005, 0.0000015,
        0.0078125, 1.0 / 3, 2.0 / 3, -2.0 / 3, 2.9999999, 2.0000005, 1.0000004999, 123.4567895,
        0.1234565, 999999.9999995, 1e300, -1e300, 4.9e-324, 1e308 * 10, -1e308 * 10,
        std::nan(""), 2147483647.5, -2147483648.25,
    };
    for (double value : table)
        EXPECT_TRUE(SameBits(NumberAsRead(value), ThroughText(value)))
            << NumberToText(value) << " reads back as " << ThroughText(value) << ", not "
            << NumberAsRead(value);

    // Decimals of every length, halves at the sixth decimal among them, and plain doubles of
    // every size.
    std::mt19937_64 random(35);
    for (int i = 0; i < 200000; ++i) {
        double value;
        switch (i % 4) {
        // Steps of 0.0000001 from -100 to 100, one decimal more than the text keeps.
        case 0: value = static_cast<double>(random() % 2000000001) / 1e7 - 100; break;
        // The added half puts a 5 at the seventh decimal, as in -9.9999995, where rounding could
        // go either way.
        case 1: value = (static_cast<double>(random() % 20000001) + 0.5) / 1e6 - 10; break;
        case 2:
            // Dropping 11 of 64 bits leaves 53, the precision of a double, so the conversion is
            // exact; the power of two then spreads the sizes.
            value = std::ldexp(static_cast<double>(random() >> 11),
                               -static_cast<int>(random() % 80));
            break;
        default: value = std::uniform_real_distribution<double>(-2e9, 2e9)(random);
        }
        // An assertion ends the loop at the first mismatch instead of reporting up to 200000 of
        // them.
        ASSERT_TRUE(SameBits(NumberAsRead(value), ThroughText(value)))
            << NumberToText(value) << " (" << value << ")";
    }
}

TEST(TextNumber, AppendsNumberTextAfterWhatIsThere)
{
    std::string text = "x=";
    // Nothing is put between the pieces: 2.5, -0 and 100 run together after "x=".
    AppendNumberText(text, 2.5);
    AppendNumberText(text, -0.0000004);
    AppendNumberText(text, 100);
    EXPECT_EQ(text, "x=2.5-0100");
}
