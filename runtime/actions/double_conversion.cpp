#include "runtime/actions/double_conversion.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// The digits of a number's magnitude, with its point and exponent, without sign or padding.
struct Digits {
    static constexpr size_t Size = 512;  // "%.99f" of the largest double takes 409 characters
    char text[Size];
    size_t length = 0;

    bool Write(double magnitude, std::chars_format style, int precision)
    {
        auto written = std::to_chars(text, text + Size, magnitude, style, precision);
        length = static_cast<size_t>(written.ptr - text);
        return written.ec == std::errc() && length < Size;
    }
    void Insert(size_t at, char c)
    {
        for (size_t i = length; i > at; --i) text[i] = text[i - 1];
        text[at] = c;
        ++length;
    }
    size_t Find(char c) const
    {
        for (size_t i = 0; i < length; ++i)
            if (text[i] == c) return i;
        return length;
    }
    // The exponent of a text in scientific style.
    int Exponent() const
    {
        size_t i = Find('e') + 1;
        bool negative = i < length && text[i] == '-';
        int exponent = 0;
        for (i += 1; i < length; ++i) exponent = exponent * 10 + (text[i] - '0');
        return negative ? -exponent : exponent;
    }
    // Trailing zeros of the decimals that end at end, and then a bare point, taken out.
    void DropTrailingZeros(size_t end)
    {
        if (Find('.') >= end) return;
        size_t kept = end;
        while (text[kept - 1] == '0') --kept;
        if (text[kept - 1] == '.') --kept;
        for (size_t i = end; i < length; ++i) text[kept + (i - end)] = text[i];
        length -= end - kept;
    }
};

bool WriteFixed(Digits& digits, double magnitude, int precision, bool alternate)
{
    if (!digits.Write(magnitude, std::chars_format::fixed, precision)) return false;
    if (alternate && precision == 0) digits.text[digits.length++] = '.';
    return true;
}

bool WriteScientific(Digits& digits, double magnitude, int precision, bool alternate)
{
    if (!digits.Write(magnitude, std::chars_format::scientific, precision)) return false;
    if (alternate && precision == 0) digits.Insert(1, '.');
    return true;
}

// Style e when the exponent X that it gives with p significant digits is below -4 or not
// below p, else style f with p - 1 - X decimals: p digits either way. Without the alternate
// form, trailing zeros go.
bool WriteGeneral(Digits& digits, double magnitude, int precision, bool alternate)
{
    const int p = precision == 0 ? 1 : precision;
    if (!WriteScientific(digits, magnitude, p - 1, alternate)) return false;
    const int exponent = digits.Exponent();
    if (exponent >= -4 && exponent < p) {
        if (!WriteFixed(digits, magnitude, p - 1 - exponent, alternate)) return false;
        if (!alternate) digits.DropTrailingZeros(digits.length);
    } else if (!alternate) {
        digits.DropTrailingZeros(digits.Find('e'));
    }
    return true;
}

bool WriteDigits(Digits& digits, const DoubleConversion& conversion, double magnitude)
{
    const int precision = conversion.precision < 0 ? 6 : conversion.precision;
    switch (conversion.letter) {
    case 'f':
    case 'F':
        return WriteFixed(digits, magnitude, precision, conversion.alternate);
    case 'e':
    case 'E':
        return WriteScientific(digits, magnitude, precision, conversion.alternate);
    default:
        return WriteGeneral(digits, magnitude, precision, conversion.alternate);
    }
}

bool* Flag(DoubleConversion& conversion, char c)
{
    switch (c) {
    case '-': return &conversion.leftAlign;
    case '+': return &conversion.plusSign;
    case ' ': return &conversion.spaceSign;
    case '#': return &conversion.alternate;
    case '0': return &conversion.zeroPad;
    default: return nullptr;
    }
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

size_t ReadDoubleConversion(std::string_view format, size_t at, DoubleConversion& conversion)
{
    conversion = DoubleConversion();
    size_t i = at + 1;
    // The digits at i: their value, or -1 when there are more than most.
    auto number = [&](size_t most) {
        int value = 0;
        size_t start = i;
        for (; i < format.size() && IsDigit(format[i]); ++i) value = value * 10 + (format[i] - '0');
        return i - start <= most ? value : -1;
    };
    for (int flags = 0; i < format.size(); ++i, ++flags) {
        bool* flag = Flag(conversion, format[i]);
        if (!flag) break;
        if (flags == 5) return 0;
        *flag = true;
    }
    if ((conversion.width = number(3)) < 0) return 0;
    if (i < format.size() && format[i] == '.') {
        ++i;
        if ((conversion.precision = number(2)) < 0) return 0;
    }
    if (i < format.size() && format[i] == 'l') ++i;
    if (i >= format.size() || std::string_view("fFeEgG").find(format[i]) == std::string_view::npos)
        return 0;
    conversion.letter = format[i];
    const size_t length = i + 1 - at;
    format.copy(conversion.text, length, at);  // at most 14 characters
    return length;
}

void AppendDoubleConversion(std::string& out, const DoubleConversion& conversion, double number)
{
    Digits digits;
    if (!std::isfinite(number) || !WriteDigits(digits, conversion, std::fabs(number))) {
        PrintDoubleConversion(out, conversion, number);  // infinities and NaN spelled by it
        return;
    }
    if (conversion.letter == 'E' || conversion.letter == 'G') {
        size_t e = digits.Find('e');
        if (e < digits.length) digits.text[e] = 'E';
    }
    const char sign = std::signbit(number) ? '-'
                      : conversion.plusSign  ? '+'
                      : conversion.spaceSign ? ' '
                                             : '\0';
    const size_t body = digits.length + (sign ? 1 : 0);
    const size_t width = static_cast<size_t>(conversion.width);
    const size_t fill = width > body ? width - body : 0;
    if (!conversion.leftAlign && !conversion.zeroPad) out.append(fill, ' ');
    if (sign) out += sign;
    if (!conversion.leftAlign && conversion.zeroPad) out.append(fill, '0');
    out.append(digits.text, digits.length);
    if (conversion.leftAlign) out.append(fill, ' ');
}

void PrintDoubleConversion(std::string& out, const DoubleConversion& conversion, double number)
{
    // Widths below 1000, precisions below 100 and doubles below 1e309 keep this within 1,100
    // characters; it is measured all the same.
    const int needed = std::snprintf(nullptr, 0, conversion.text, number);
    if (needed <= 0) return;
    const size_t start = out.size();
    out.resize(start + static_cast<size_t>(needed) + 1);
    std::snprintf(&out[start], static_cast<size_t>(needed) + 1, conversion.text, number);
    out.resize(start + static_cast<size_t>(needed));
}
