// The text forms in which the runtime writes and reads numbers, and a few small numeric
// routines. Every value crossing an action is text, so these forms are what projects see.
#pragma once
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

// Decimal, as "%d": 0 gives "0", -17 gives "-17".
std::string IntToText(int value);
// Fixed notation with six decimals, then trailing zeros and a bare point removed:
// 2.5 gives "2.5", 100 gives "100", -0.0000004 gives "-0". Never cut at a fixed length.
std::string NumberToText(double value);
// The same text appended to out, which keeps its storage.
void AppendNumberText(std::string& out, double value);
// The number that NumberToText(value) reads back as (TextToNumber of it), bit for bit, without
// writing the text where it can: what a number becomes when it passes through its text.
// Cold: most numbers are whole, and callers then keep no registers across the call.
[[gnu::cold]] double NumberAsReadWithDecimals(double value);
// Whether the value is whole and below 10^15 in size: written with all its digits.
inline bool IsSmallWhole(double value)
{
#if FLT_EVAL_METHOD == 0
    // Adding and taking away 1.5 * 2^52 rounds to a whole number below 2^51: two additions,
    // where the round trip through an integer costs two slow conversions. Only where doubles
    // are computed as doubles: x87 arithmetic would keep the sum's low bits.
    constexpr double Rounder = 6755399441055744.0;
    return std::fabs(value) < 1e15 && (value + Rounder) - Rounder == value;
#else
    return std::fabs(value) < 1e15 && static_cast<double>(static_cast<long long>(value)) == value;
#endif
}
inline double NumberAsRead(double value)
{
    // Whole numbers are written with all their digits and read back as themselves (-0 too).
    // Inline: the interpreter reads every kept number through here, most often a whole one.
    if (IsSmallWhole(value)) return value;
    return NumberAsReadWithDecimals(value);
}
// The whole value in decimal; used for file lengths and positions.
std::string Int64ToText(int64_t value);

// Upper-case hexadecimal of the 32-bit pattern, no prefix, no leading zeros (-1 gives 8 F's).
std::string IntToHexText(int value);
// Reads from the last character back: the character j places from the end weighs 16^j in
// wrapping 32-bit arithmetic, so characters more than eight places from the end add nothing.
// 0-9, A-F and a-f are digits; any other character counts as its code minus 48 (no
// validation: projects rely on garbage-in giving a number, not an error).
int HexTextToInt(const std::string& text);
// Binary digits from the highest 1 down; "0" for 0.
std::string IntToBinaryText(uint32_t value);
// "1" adds its weight (1, 2, 4, ... from the end), anything else counts as 0; only the last
// 32 characters count.
int BinaryTextToInt(const std::string& text);
// Every character is 0-9; true for an empty text.
bool IsAllDigits(const std::string& text);

// n * rand() / 32768 truncated toward zero: 0..n-1 for n > 0, n+1..0 for n <= 0. The
// product is taken in 64 bits so that any int n stays in range.
int RandomBelow(int n);

struct FittedSize {
    int width;
    int height;
};
// The largest size with the aspect ratio width:height that fits the box. A height <= 0 is
// taken as ratio 1; a width <= 0 with a positive height (ratio 0) gives (0, box height), the
// limit of the rule as the ratio shrinks to nothing.
FittedSize FitSizeToBox(int boxWidth, int boxHeight, int width, int height);

// Widens the byte text one character per byte into destination and ends it with a zero,
// writing at most capacity characters including the zero (the text is cut to fit). Meant for
// 7-bit member names handed to COM interfaces. Returns the characters written before the zero.
size_t CopyText(wchar_t* destination, size_t capacity, const std::string& source);
template <size_t N>
size_t CopyText(wchar_t (&destination)[N], const std::string& source)
{
    return CopyText(destination, N, source);
}
