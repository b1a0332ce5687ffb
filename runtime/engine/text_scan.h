// Numbers read from texts the way the C library's atoi and atof read them, but from a bounded
// view: parameters are evaluated in place, where the bytes after an operand are operators and
// further operands that a terminated-string reader would run into.
#pragma once
#include <cstdint>
#include <string_view>

// Leading blanks, an optional sign, decimal digits up to the first other character; 0 when
// there are none. Values beyond the int range stop at its ends.
int TextToInt(std::string_view text);
// The same in 64 bits, stopping at the ends of that range: item handles and other values that
// fill a pointer.
int64_t TextToInt64(std::string_view text);
// Leading blanks, an optional sign, digits with at most one decimal point, an optional
// exponent; 0 when the text does not begin like a number. No hexadecimal, no inf or nan.
double TextToNumber(std::string_view text);
