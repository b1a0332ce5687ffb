#include "runtime/engine/text_number.h"

#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>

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

std::string NumberToText(double value)
{
    // Every number the interpreter computes passes here: to_chars writes exactly what "%f"
    // writes, without printf's cost; whole numbers, the most common, need no decimals at all.
    // Infinities and NaN keep printf's spelling.
    if (value == std::trunc(value) && std::fabs(value) < 1e15) {
        if (value == 0) return std::signbit(value) ? "-0" : "0";
        char digits[24];
        auto whole = static_cast<long long>(value);
        return std::string(digits, std::to_chars(digits, std::end(digits), whole).ptr);
    }
    std::string text;
    char fixed[400];  // "%f" of the largest double takes 316 characters
    auto written = std::to_chars(fixed, std::end(fixed), value, std::chars_format::fixed, 6);
    if (std::isfinite(value) && written.ec == std::errc())
        text.assign(fixed, written.ptr);
    else
        text = Format("%f", value);
    if (text.find('.') == std::string::npos) return text;  // infinities and NaN have no decimals
    size_t end = text.find_last_not_of('0');
    text.erase(end + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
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
