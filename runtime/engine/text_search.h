// Bytes searched in a text a machine word at a time. The C runtime's memchr and memcmp, which
// the standard library's find calls once per candidate position, go a byte at a time on this
// platform; these give the same offsets as std::string_view's find and rfind.
#pragma once
#include <cstddef>
#include <string_view>

// Offset of the first byte c at or after from, or npos.
size_t FindByte(std::string_view text, char c, size_t from = 0);
// Offset of the last byte c, or npos.
size_t FindLastByte(std::string_view text, char c);
// Offset of the first occurrence of what that starts at or after from, or npos. An empty what
// is found at from itself while from is within the text, as find finds it.
size_t FindBytes(std::string_view text, std::string_view what, size_t from = 0);
