// The Format action's conversions of a double write what the C runtime's snprintf writes, for
// every flag, width and precision, on numbers of every size and at every rounding edge.
#include "runtime/actions/double_conversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// Compares AppendDoubleConversion with PrintDoubleConversion, whose text serves as the expected
// one. Read turns a format into a DoubleConversion and demands that the whole format was consumed;
// ExpectAsPrintf then gives the same conversion and number to both writers. The first test crosses
// the formats with fixed and random numbers, and the second checks which formats the reader
// accepts and what it stores.
DoubleConversion Read(const std::string& format)
{
    DoubleConversion conversion;
    EXPECT_EQ(ReadDoubleConversion(format, 0, conversion), format.size()) << format;
    return conversion;
}

// The text of both ways, with what stood in out before kept.
void ExpectAsPrintf(const DoubleConversion& conversion, double number)
{
    std::string written = "x", printed = "x";
    AppendDoubleConversion(written, conversion, number);
    PrintDoubleConversion(printed, conversion, number);
    // Comparing texts also covers -0.0 and NaN, which comparing numbers would not: -0.0 equals
    // 0.0, and NaN differs from itself.
    ASSERT_EQ(written, printed) << conversion.text << " of " << number;
}

}  // namespace

TEST(DoubleConversion, WritesWhatPrintfWrites)
{
    const char* const formats[] = {
        "%f", "%.0f", "%.1f", "%.2f", "%.10f", "%.17f", "%.25f", "%.99f", "%#f", "%#.0f", "%#.1f",
        "%8.3f", "%-8.3f", "%08.3f", "%+f", "% f", "%+ f", "%+08.2f", "%-+10.1f", "% 012.4f",
        "%-010.1f", "%F", "%lf", "%#lF", "%999.2f", "%-+ #0f", "%--5.1f", "%1f", "%.f",
        "%e", "%.0e", "%#.0e", "%.1e", "%.3e", "%.17e", "%.99e", "%12.4e", "%-12.2E", "%+E",
        "%020.10e", "% e", "%#e", "%E", "%le",
        "%g", "%.0g", "%.1g", "%.2g", "%.5g", "%.10g", "%.17g", "%.99g", "%#g", "%#.0g",
        "%#.1g", "%#.3g", "%#.10g", "%G", "%+g", "% g", "%010g", "%-10g", "%#10.4G", "%5.0g",
        "%+#012.3g", "%lg", "%.g",
    };
    // Many values sit on an edge: 2.5 is an exact tie for "%.0f", 0.125 for "%.2f", and 9.5
    // without decimals grows a digit to 10.
    std::vector<double> numbers = {
        0.0, -0.0, 1, -1, 0.5, -0.5, 1.5, 2.5, -2.5, 0.125, 0.375, 0.05, 0.95, 9.5, 0.1, 0.2,
        0.3, 1.0 / 3, -2.0 / 3, 3.141592653589793, -123.456, 1e-5, -1.23456789e-5, 0.0001,
        0.00012345, 0.000099999, 9.9999995, 99999.95, 999999.5, 999.9996, 1e6, 1234567,
        -7654321.5, 2147483648.0, 1e15, 1e15 + 0.5, 1e16, 1e17, 123456789012345678.0, 1e21,
        1e22, 1e100, -1e-100, 1.7976931348623157e308, -1.7976931348623157e308, 4.9e-324,
        2.2250738585072014e-308, 5e-7, 4.9999999e-7, 0.0000005, 0.00000049999999,
        std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(),
    };
    // Plain doubles of every size, decimals of few digits, and halves at many places.
    std::mt19937_64 random(5);
    for (int i = 0; i < 300; ++i) {
        // Random bits reach every exponent, which random decimals would not. Patterns that form
        // infinity or NaN are skipped, as the list above already holds those.
        uint64_t bits = random();
        double any;
        std::memcpy(&any, &bits, sizeof any);
        if (std::isfinite(any)) numbers.push_back(any);
        numbers.push_back(static_cast<double>(static_cast<int64_t>(random() % 2000001) - 1000000) /
                          std::pow(10.0, static_cast<double>(random() % 9)));
        // The added half puts a 5 just behind the last kept place: 12345.5 / 100 is 123.455, close
        // to a tie for "%.2f".
        numbers.push_back((static_cast<double>(random() % 100000) + 0.5) /
                          std::pow(10.0, static_cast<double>(random() % 7)));
    }
    for (const char* format : formats) {
        const DoubleConversion conversion = Read(format);
        for (double number : numbers) ExpectAsPrintf(conversion, number);
    }
}

TEST(DoubleConversion, ReadsOnlyConversionsOfADouble)
{
    struct Case {
        const char* format;
        size_t at;
        size_t length;  // 0: no conversion of a double
    };
    // The limits are tested from both sides: five flags pass and six do not, width 999 passes and
    // 1000 does not, precision 99 passes and 100 does not. "ab%8.2lf|" read from index 2 gives 6,
    // stopping before the bar.
    const Case cases[] = {
        {"%f", 0, 2},          {"ab%8.2lf|", 2, 6},  {"%-+ #0g", 0, 7},   {"%-+ #00g", 0, 0},
        {"%999e", 0, 5},       {"%1000e", 0, 0},    {"%.99g", 0, 5},     {"%.100g", 0, 0},
        {"%d", 0, 0},          {"%s", 0, 0},        {"%*f", 0, 0},       {"%Lf", 0, 0},
        {"%n", 0, 0},          {"%", 0, 0},         {"%5", 0, 0},        {"%.", 0, 0},
        {"%llf", 0, 0},        {"%%", 0, 0},
    };
    for (const Case& c : cases) {
        DoubleConversion conversion;
        EXPECT_EQ(ReadDoubleConversion(c.format, c.at, conversion), c.length) << c.format;
    }
    // The 0 before 12 counts as a flag, not as part of the width, and the l is accepted without
    // changing the letter.
    const DoubleConversion conversion = Read("%-+ #012.3lG");
    EXPECT_TRUE(conversion.leftAlign && conversion.plusSign && conversion.spaceSign &&
                conversion.alternate && conversion.zeroPad);
    EXPECT_EQ(conversion.width, 12);
    EXPECT_EQ(conversion.precision, 3);
    EXPECT_EQ(conversion.letter, 'G');
    EXPECT_STREQ(conversion.text, "%-+ #012.3lG");
}
