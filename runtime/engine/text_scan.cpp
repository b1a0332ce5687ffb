#include "runtime/engine/text_scan.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <charconv>
#include <cstdlib>
#include <string>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Length of the number at the start of text (after its blanks), 0 when none.
size_t NumberLength(std::string_view text)
{
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j])) ++j;
            i = j;
        }
    }
    return i;
}

}  // namespace

int64_t TextToInt64(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Accumulated as a negative number, whose range reaches the lowest value.
    int64_t value = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        int digit = text[i] - '0';
        value = value < (INT64_MIN + digit) / 10 ? INT64_MIN : value * 10 - digit;
    }
    if (negative) return value;
    return value == INT64_MIN ? INT64_MAX : -value;
}

int TextToInt(std::string_view text)
{
    return static_cast<int>(std::clamp<int64_t>(TextToInt64(text), INT_MIN, INT_MAX));
}

double TextToNumber(std::string_view text)
{
    size_t start = 0;
    while (start < text.size() && IsBlank(text[start])) ++start;
    text.remove_prefix(start);
    size_t length = NumberLength(text);
    if (length == 0) return 0.0;
    // from_chars rounds as strtod does; it gets only the bytes known to form the number, and
    // takes no "+".
    bool plus = text[0] == '+';
    double value = 0.0;
    if (std::from_chars(text.data() + plus, text.data() + length, value).ec == std::errc())
        return value;
    // Beyond the double range: strtod's infinity or zero.
    return std::strtod(std::string(text.substr(0, length)).c_str(), nullptr);
}
