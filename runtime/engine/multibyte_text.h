// Texts compared, searched and case-mapped by the rules of the ANSI code page: on a double-byte
// code page a lead byte and its trail byte form one character, which is compared as one unit
// and never matched by a single byte or by a search that would start inside it. On a
// single-byte code page all of this is plain byte work.
#pragma once
#include <array>
#include <string>
#include <string_view>

// Which bytes lead a double-byte character.
struct LeadBytes {
    std::array<bool, 256> lead{};
    bool any = false;  // none on a single-byte code page
};
// The program's ANSI code page's, read once: it does not change while the program runs.
const LeadBytes& CodePageLeadBytes();

// Below 0, 0 or above 0 as left sorts before, equal to or after right (case-sensitive).
int CompareText(std::string_view left, std::string_view right);
// Byte offset of the first (last) character equal to the byte c, or -1. The searches take the
// lead bytes of the code page the text is in, the program's unless another is given.
int FindCharacter(std::string_view text, char c, const LeadBytes& leads = CodePageLeadBytes());
int FindLastCharacter(std::string_view text, char c,
                      const LeadBytes& leads = CodePageLeadBytes());
// Byte offset of the first occurrence of what at or after from that starts on a character, or
// -1; an empty what is never found.
int FindText(std::string_view text, std::string_view what, size_t from = 0,
             const LeadBytes& leads = CodePageLeadBytes());
// Replaces every occurrence of what, each searched for as FindText searches, from right after
// the text last put in, so that with is never searched itself; the number replaced. An empty
// what replaces nothing.
int ReplaceText(std::string& text, std::string_view what, std::string_view with,
                const LeadBytes& leads = CodePageLeadBytes());
// Case mapping in place, letters of the code page and double-byte characters as a whole.
void ToLowerText(std::string& text);
void ToUpperText(std::string& text);
