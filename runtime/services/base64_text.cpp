/*
 * Converts byte blocks to base64 text and back. Both directions rest on the one alphabet string:
 * the encoder indexes it by six-bit value, and the decoder uses its inverse, a 256-entry table.
 * Each works on groups of 24 bits, three bytes against four characters, and finishes an incomplete
 * last group separately.
 */
#include "runtime/services/base64_text.h"

#include <array>

namespace {

const char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr signed char Skip = -1;     // line ends and blanks between the characters
constexpr signed char Invalid = -2;

const std::array<signed char, 256>& DecodeTable()
{
    // Built on the first call and kept; the language makes concurrent first callers wait until it
    // is complete.
    static const std::array<signed char, 256> table = [] {
        std::array<signed char, 256> t;
        t.fill(Invalid);
        for (int value = 0; value < 64; ++value)
            t[static_cast<unsigned char>(Alphabet[value])] = static_cast<signed char>(value);
        for (unsigned char c : {'\r', '\n', ' ', '\t'}) t[c] = Skip;
        return t;
    }();
    return table;
}

}  // namespace

std::string EncodeBase64(std::string_view bytes)
{
    std::string text;
    // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        unsigned group = static_cast<unsigned char>(bytes[i]) << 16 |
                         static_cast<unsigned char>(bytes[i + 1]) << 8 |
                         static_cast<unsigned char>(bytes[i + 2]);
        // Highest six bits first: "Man" is 0x4D616E, which splits into 19, 22, 5, 46 and gives
        // "TWFu".
        for (int shift = 18; shift >= 0; shift -= 6) text += Alphabet[group >> shift & 63];
    }
    size_t rest = bytes.size() - i;
    if (rest > 0) {
        unsigned group = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2) group |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        text += Alphabet[group >> 18 & 63];
        text += Alphabet[group >> 12 & 63];
        text += rest == 2 ? Alphabet[group >> 6 & 63] : '=';
        text += '=';
    }
    return text;
}

bool DecodeBase64(std::string_view text, std::string& bytes)
{
    bytes.clear();
    const auto& table = DecodeTable();
    unsigned group = 0;
    int values = 0;
    for (char c : text) {
        if (c == '=') break;
        // Without the cast a byte above 127 would be a negative index where char is signed.
        signed char value = table[static_cast<unsigned char>(c)];
        if (value == Skip) continue;
        if (value == Invalid) {
            bytes.clear();
            return false;
        }
        group = group << 6 | static_cast<unsigned>(value);
        if (++values == 4) {
            bytes += static_cast<char>(group >> 16 & 255);
            bytes += static_cast<char>(group >> 8 & 255);
            bytes += static_cast<char>(group & 255);
            group = 0;
            values = 0;
        }
    }
    // Two values give one byte, three give two; a single value holds no whole byte.
    if (values >= 2) {
        // Moves the bits to their place in a full group: two values hold 12 bits and shift by 12.
        group <<= 6 * (4 - values);
        bytes += static_cast<char>(group >> 16 & 255);
        if (values == 3) bytes += static_cast<char>(group >> 8 & 255);
    }
    return true;
}
