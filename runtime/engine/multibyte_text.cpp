#include "runtime/engine/multibyte_text.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "runtime/engine/text_search.h"

namespace {

// Length of the character that starts at i: 2 for a lead byte with its trail, else 1.
size_t CharacterLength(const LeadBytes& table, std::string_view text, size_t i)
{
    return table.lead[static_cast<unsigned char>(text[i])] && i + 1 < text.size() ? 2 : 1;
}

unsigned CharacterCode(std::string_view text, size_t i, size_t length)
{
    unsigned code = static_cast<unsigned char>(text[i]);
    return length == 2 ? code << 8 | static_cast<unsigned char>(text[i + 1]) : code;
}

// An offset as the actions answer it: -1 for none.
int Offset(size_t found)
{
    return found == std::string_view::npos ? -1 : static_cast<int>(found);
}

}  // namespace

const LeadBytes& CodePageLeadBytes()
{
    static const LeadBytes table = [] {
        LeadBytes t;
        for (int b = 0x80; b < 256; ++b) {
            t.lead[b] = IsDBCSLeadByteEx(CP_ACP, static_cast<BYTE>(b)) != FALSE;
            t.any = t.any || t.lead[b];
        }
        return t;
    }();
    return table;
}

int CompareText(std::string_view left, std::string_view right)
{
    const LeadBytes& table = CodePageLeadBytes();
    if (!table.any) {
        int order = std::memcmp(left.data(), right.data(), std::min(left.size(), right.size()));
        if (order != 0) return order;
        return left.size() < right.size() ? -1 : left.size() > right.size() ? 1 : 0;
    }
    size_t i = 0, j = 0;
    while (i < left.size() && j < right.size()) {
        size_t a = CharacterLength(table, left, i);
        size_t b = CharacterLength(table, right, j);
        unsigned x = CharacterCode(left, i, a);
        unsigned y = CharacterCode(right, j, b);
        if (x != y) return x < y ? -1 : 1;
        i += a;
        j += b;
    }
    return i < left.size() ? 1 : j < right.size() ? -1 : 0;
}

int FindCharacter(std::string_view text, char c, const LeadBytes& table)
{
    if (!table.any) return Offset(FindByte(text, c));
    for (size_t i = 0; i < text.size();) {
        size_t length = CharacterLength(table, text, i);
        if (length == 1 && text[i] == c) return static_cast<int>(i);
        i += length;
    }
    return -1;
}

int FindLastCharacter(std::string_view text, char c, const LeadBytes& table)
{
    if (!table.any) return Offset(FindLastByte(text, c));
    int found = -1;
    for (size_t i = 0; i < text.size();) {
        size_t length = CharacterLength(table, text, i);
        if (length == 1 && text[i] == c) found = static_cast<int>(i);
        i += length;
    }
    return found;
}

int FindText(std::string_view text, std::string_view what, size_t from, const LeadBytes& table)
{
    if (what.empty() || from > text.size()) return -1;
    if (!table.any) return Offset(FindBytes(text, what, from));
    // Each occurrence is checked against the character starts, walked from the beginning so
    // that from itself cannot split a character; one inside a character is passed over.
    size_t start = 0;
    for (size_t found = FindBytes(text, what, from); found != std::string_view::npos;
         found = FindBytes(text, what, start)) {
        while (start < found) start += CharacterLength(table, text, start);
        if (start == found) return Offset(found);
    }
    return -1;
}

int ReplaceText(std::string& text, std::string_view what, std::string_view with,
                const LeadBytes& table)
{
    if (what.empty()) return 0;
    int count = 0;
    if (table.any) {
        // What follows a replacement may start a character otherwise: searched in the text
        // as it has become.
        for (size_t position = 0; position < text.size(); ++count) {
            int found = FindText(text, what, position, table);
            if (found < 0) break;
            text.replace(static_cast<size_t>(found), what.size(), with);
            position = static_cast<size_t>(found) + with.size();
        }
        return count;
    }
    // Every byte stands alone: the rest after a replacement is the rest of the text as it was,
    // so the text is searched once and built once, not moved along at each replacement.
    size_t found = FindBytes(text, what);
    if (found == std::string_view::npos) return 0;
    std::string replaced;
    size_t kept = 0;
    do {
        replaced.append(text, kept, found - kept).append(with);
        kept = found + what.size();
        ++count;
    } while ((found = FindBytes(text, what, kept)) != std::string_view::npos);
    replaced.append(text, kept);
    text.swap(replaced);
    return count;
}

void ToLowerText(std::string& text)
{
    if (!text.empty()) CharLowerBuffA(text.data(), static_cast<DWORD>(text.size()));
}

void ToUpperText(std::string& text)
{
    if (!text.empty()) CharUpperBuffA(text.data(), static_cast<DWORD>(text.size()));
}
