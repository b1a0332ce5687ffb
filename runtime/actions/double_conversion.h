// printf's conversions of a double (f, F, e, E, g and G, with their flags, width and
// precision), as the Application object's Format writes them. The C runtime's formatter takes
// a lock for every block of digits it allocates and frees; a finite number is written here
// from the standard library's exact digits instead, the same text, and only infinities and NaN
// go to the C runtime, for its spelling of them.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

struct DoubleConversion {
    char text[16] = {};     // the conversion as written, "%" to its letter
    bool leftAlign = false;  // -
    bool plusSign = false;   // +
    bool spaceSign = false;  // a blank
    bool alternate = false;  // #: a point always, and %g keeps its trailing zeros
    bool zeroPad = false;    // 0
    int width = 0;
    int precision = -1;      // -1: none written (6)
    char letter = 'f';
};

// Length of the conversion at format[at] (a "%") when it is one that formats a double: at most
// five flags, a width of at most three digits, a precision of at most two, an optional l, then
// f, F, e, E, g or G; it is read into conversion. 0 for anything else (%s, %n, %d, %*, %L...),
// which must never reach printf with a double behind it.
size_t ReadDoubleConversion(std::string_view format, size_t at, DoubleConversion& conversion);
// Appends the number as the conversion writes it.
void AppendDoubleConversion(std::string& out, const DoubleConversion& conversion, double number);
// The same through the C runtime's snprintf.
void PrintDoubleConversion(std::string& out, const DoubleConversion& conversion, double number);
