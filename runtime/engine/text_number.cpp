#include "runtime/engine/text_number.h"

#include <charconv>
#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>

#include "runtime/engine/text_scan.h"

namespace {

template <typename... Args>
std::string Format(const char* format, Args... args)
{
    int length = std::snprintf(nullptr, 0, format, args...);
    if (length <= 0) return std::string();
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, args...);
    text.resize(static_cast<size_t>(length));
    return text;
}

// Clamps instead of overflowing: a double outside the int range converts with undefined result.
int TruncateToInt(double value)
{
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

uint32_t HexDigitValue(unsigned char c)
{
    if (c >= 'a' && c <= 'f') return c - 'a' + 10u;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10u;
    return static_cast<uint32_t>(c) - 48u;  // digits, and whatever else stands there
}

}  // namespace

std::string IntToText(int value)
{
    char digits[16];
    return std::string(digits, std::to_chars(digits, std::end(digits), value).ptr);
}

void AppendNumberText(std::string& out, double value)
{
    // Every number the interpreter shows passes here: to_chars writes exactly what "%f"
    // writes, without printf's cost; whole numbers, the most common, need no decimals at all.
    // Infinities and NaN keep printf's spelling.
    char digits[400];  // "%f" of the largest double takes 316 characters
    if (IsSmallWhole(value)) {
        if (value == 0) {
            out.append(std::signbit(value) ? "-0" : "0");
            return;
        }
        auto whole = static_cast<long long>(value);
        out.append(digits, std::to_chars(digits, std::end(digits), whole).ptr);
        return;
    }
    if (!std::isfinite(value)) {
        out += Format("%f", value);
        return;
    }
    size_t start = out.size();
    auto written = std::to_chars(digits, std::end(digits), value, std::chars_format::fixed, 6);
    if (written.ec == std::errc())
        out.append(digits, written.ptr);
    else
        out += Format("%f", value);
    size_t end = out.find_last_not_of('0');
    if (end == std::string::npos || end < start) return;
    out.erase(end + 1);
    if (out.back() == '.') out.pop_back();
}

std::string NumberToText(double value)
{
    std::string text;
    AppendNumberText(text, value);
    return text;
}

double NumberAsReadWithDecimals(double value)
{
    if (IsSmallWhole(value)) return value;
    if (std::isfinite(value) && value == std::trunc(value)) return value;
    // Below a thousand million the six-decimal text is n millionths, n = value * 10^6 rounded
    // to the nearest whole number; the product is off by at most 1/16, so when it lies clearly
    // nearer one whole number than the next, that number is n. Both n and 10^6 are exact, and a
    // division rounds correctly, which is what reading the decimal text does.
    // Only where doubles are computed as doubles: x87 arithmetic would round twice.
#if FLT_EVAL_METHOD == 0
    if (std::fabs(value) < 1e9) {
        // Adding and taking away 1.5 * 2^52 rounds to a whole number (ties to even) below 2^51.
        constexpr double Rounder = 6755399441055744.0;
        double scaled = value * 1e6;
        double n = (scaled + Rounder) - Rounder;
        if (n == 0) n = std::copysign(0.0, value);  // "-0" for a negative value, read as -0
        if (std::fabs(scaled - n) < 0.375) return n / 1e6;
    }
#endif
    std::string text;
    AppendNumberText(text, value);
    return TextToNumber(text);  // near a half, beyond, infinities and NaN (which read as 0)
}

std::string Int64ToText(int64_t value)
{
    return Format("%" PRId64, value);
}

std::string IntToHexText(int value)
{
    return Format("%X", static_cast<unsigned>(value));
}

int HexTextToInt(const std::string& text)
{
    uint32_t sum = 0;
    uint32_t weight = 1;
    for (size_t i = text.size(); i-- > 0;) {
        sum += HexDigitValue(static_cast<unsigned char>(text[i])) * weight;
        weight <<= 4;  // reaches 0 after eight digits
    }
    return static_cast<int>(sum);
}

std::string IntToBinaryText(uint32_t value)
{
    if (value == 0) return "0";
    std::string digits;
    for (; value != 0; value >>= 1)
        digits.insert(digits.begin(), (value & 1) ? '1' : '0');
    return digits;
}

int BinaryTextToInt(const std::string& text)
{
    uint32_t sum = 0;
    uint32_t weight = 1;
    for (size_t i = text.size(); i-- > 0 && weight != 0; weight <<= 1)
        if (text[i] == '1') sum += weight;
    return static_cast<int>(sum);
}

bool IsAllDigits(const std::string& text)
{
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

int RandomBelow(int n)
{
    static_assert(RAND_MAX == 32767, "the result range assumes rand() gives 0..32767");
    int64_t product = static_cast<int64_t>(n) * std::rand();
    return static_cast<int>(product / 32768);
}

FittedSize FitSizeToBox(int boxWidth, int boxHeight, int width, int height)
{
    double ratio = height <= 0 ? 1.0 : static_cast<double>(width) / height;
    if (ratio <= 0) return {0, boxHeight};
    double fittedHeight = boxWidth / ratio;
    if (fittedHeight <= boxHeight) return {boxWidth, TruncateToInt(fittedHeight)};
    return {TruncateToInt(boxHeight * ratio), boxHeight};
}

size_t CopyText(wchar_t* destination, size_t capacity, const std::string& source)
{
    if (destination == nullptr || capacity == 0) return 0;
    size_t count = source.size() < capacity - 1 ? source.size() : capacity - 1;
    for (size_t i = 0; i < count; ++i)
        destination[i] = static_cast<wchar_t>(static_cast<unsigned char>(source[i]));
    destination[count] = L'\0';
    return count;
}
