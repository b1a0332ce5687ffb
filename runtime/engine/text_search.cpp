#include "runtime/engine/text_search.h"

#include <cstdint>
#include <cstring>

namespace {

// Eight bytes at a time, the first byte of the text in the lowest bits (x86 is little-endian).
using Word = uint64_t;
constexpr Word Ones = ~Word(0) / 255;  // 0x01 in every byte
constexpr Word Highs = Ones * 0x80;
constexpr Word Lows = ~Highs;
constexpr size_t WordBytes = sizeof(Word);

Word Load(const char* at)
{
    Word word;
    std::memcpy(&word, at, sizeof word);  // one unaligned load, not a call
    return word;
}

Word Broadcast(char c)
{
    return Ones * static_cast<unsigned char>(c);
}

// 0x80 in each byte of word equal to that byte of pattern, 0 in the others. Exact for every
// byte: the low seven bits are added without a carry into the next byte.
Word EqualBytes(Word word, Word pattern)
{
    const Word v = word ^ pattern;
    return ~(((v & Lows) + Lows) | v) & Highs;
}

size_t FirstMarked(Word marks)
{
    return static_cast<size_t>(__builtin_ctzll(marks)) / 8;
}

size_t LastMarked(Word marks)
{
    return static_cast<size_t>(63 - __builtin_clzll(marks)) / 8;
}

bool SameBytes(const char* a, const char* b, size_t length)
{
    for (; length >= WordBytes; length -= WordBytes, a += WordBytes, b += WordBytes)
        if (Load(a) != Load(b)) return false;
    for (; length > 0; --length)
        if (*a++ != *b++) return false;
    return true;
}

}  // namespace

size_t FindByte(std::string_view text, char c, size_t from)
{
    if (from >= text.size()) return std::string_view::npos;
    const char* const base = text.data();
    const char* const end = base + text.size();
    const Word pattern = Broadcast(c);
    const char* at = base + from;
    for (; static_cast<size_t>(end - at) >= WordBytes; at += WordBytes)
        if (Word marks = EqualBytes(Load(at), pattern))
            return static_cast<size_t>(at - base) + FirstMarked(marks);
    for (; at < end; ++at)
        if (*at == c) return static_cast<size_t>(at - base);
    return std::string_view::npos;
}

size_t FindLastByte(std::string_view text, char c)
{
    const char* const base = text.data();
    const Word pattern = Broadcast(c);
    const char* at = base + text.size();
    while (static_cast<size_t>(at - base) >= WordBytes) {
        at -= WordBytes;
        if (Word marks = EqualBytes(Load(at), pattern))
            return static_cast<size_t>(at - base) + LastMarked(marks);
    }
    while (at > base)
        if (*--at == c) return static_cast<size_t>(at - base);
    return std::string_view::npos;
}

size_t FindBytes(std::string_view text, std::string_view what, size_t from)
{
    const size_t length = what.size();
    if (from > text.size()) return std::string_view::npos;
    if (length == 0) return from;
    if (length > text.size() - from) return std::string_view::npos;
    if (length == 1) return FindByte(text, what[0], from);
    // A candidate must hold the first and the last byte of what: eight candidates are told
    // apart at once, and only those whose both ends match are compared in between.
    const char* const base = text.data();
    const char* const lastStart = base + (text.size() - length);
    const char* const middle = what.data() + 1;
    const size_t middleLength = length - 2;
    const char first = what.front();
    const char last = what.back();
    const Word firstPattern = Broadcast(first);
    const Word lastPattern = Broadcast(last);
    const char* at = base + from;
    for (; lastStart - at >= static_cast<ptrdiff_t>(WordBytes - 1); at += WordBytes) {
        Word marks = EqualBytes(Load(at), firstPattern) &
                     EqualBytes(Load(at + length - 1), lastPattern);
        for (; marks != 0; marks &= marks - 1) {
            const char* candidate = at + FirstMarked(marks);
            if (SameBytes(candidate + 1, middle, middleLength))
                return static_cast<size_t>(candidate - base);
        }
    }
    for (; at <= lastStart; ++at)
        if (at[0] == first && at[length - 1] == last && SameBytes(at + 1, middle, middleLength))
            return static_cast<size_t>(at - base);
    return std::string_view::npos;
}
