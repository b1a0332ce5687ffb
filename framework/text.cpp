/*
 * Formats, compares, searches, replaces and converts texts held in the Windows code page. The
 * printf helper and the two UTF-16 conversions work in two passes: one call learns the length, a
 * second fills a string of that size. Case rules come from the system: comparison uses a table of
 * lowered bytes built at first use, while searching lowers copies of both texts.
 */
#include "framework/text.h"

#include <windows.h>

#include <array>
#include <cstdio>

std::string FormatText(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = FormatTextV(format, args);
    va_end(args);
    return text;
}

std::string FormatTextV(const char* format, va_list args)
{
    // The measuring call uses up the list it is given, so it gets a copy and args stays fresh for
    // the second call.
    va_list measure;
    va_copy(measure, args);
    int length = vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length <= 0) return std::string();
    // One byte more for the zero vsnprintf writes, cut off again below: a result of "120" measures
    // 3, gets 4 bytes and ends with size 3.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<size_t>(length));
    return text;
}

namespace {

// Lower case of every single byte in the code page (accented letters included).
const std::array<unsigned char, 256>& LowerBytes()
{
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> lower{};
        for (int i = 0; i < 256; ++i) {
            char c = static_cast<char>(i);
            CharLowerBuffA(&c, 1);
            lower[i] = static_cast<unsigned char>(c);
        }
        return lower;
    }();
    return table;
}

}  // namespace

int CompareNoCase(const std::string& a, const std::string& b)
{
    const auto& lower = LowerBytes();
    size_t i = 0;
    for (; i < a.size() && i < b.size(); ++i) {
        auto x = static_cast<unsigned char>(a[i]);
        auto y = static_cast<unsigned char>(b[i]);
        // A trail byte can have the same value as a letter, so it must not go through the lowering
        // table.
        if (IsDBCSLeadByte(x) && x == y && i + 1 < a.size() && i + 1 < b.size()) {
            ++i;  // a double-byte character: its trail byte is compared as it stands
            x = static_cast<unsigned char>(a[i]);
            y = static_cast<unsigned char>(b[i]);
        } else {
            x = lower[x];
            y = lower[y];
        }
        if (x != y) return x < y ? -1 : 1;
    }
    // The shared part is equal, so the shorter text comes first: "ab" is below "abc".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

std::string ToUpperText(std::string text)
{
    if (!text.empty()) CharUpperBuffA(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

std::string ToLowerText(std::string text)
{
    if (!text.empty()) CharLowerBuffA(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

size_t FindNoCase(const std::string& text, const std::string& needle, size_t start)
{
    // Lowering keeps every byte in place in the single-byte code pages these programs run in,
    // so positions in the lowered copy are positions in the text.
    return ToLowerText(text).find(ToLowerText(needle), start);
}

size_t ReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    if (from.empty()) return 0;
    size_t count = 0;
    std::string result;
    size_t done = 0;
    // The search goes on behind the bytes just replaced and does not look into what was put in:
    // "aaa" with "aa" replaced by "b" gives "ba" and count 1. The text itself stays unchanged
    // until the swap.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, done)) {
        result.append(text, done, at - done);
        result += to;
        done = at + from.size();
        ++count;
    }
    if (count == 0) return 0;
    result.append(text, done, std::string::npos);
    text.swap(result);
    return count;
}

std::wstring WideFromText(const std::string& text)
{
    // The size is passed explicitly, so zero bytes inside the text are converted too and no
    // terminator is counted.
    int size = static_cast<int>(text.size());
    int length = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
    if (length <= 0) return std::wstring();
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), length);
    return wide;
}

std::string TextFromWide(const wchar_t* text, int length)
{
    if (!text || length == 0) return std::string();
    int size = WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
    if (size <= 0) return std::string();
    std::string narrow(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, text, length, narrow.data(), size, nullptr, nullptr);
    if (length < 0) narrow.resize(static_cast<size_t>(size) - 1);  // the zero came along
    return narrow;
}

std::string EscapeHtml(const std::string& text)
{
    std::string escaped;
    escaped.reserve(text.size());
    // Each source character is looked at once, so the ampersands of the entities put in are not
    // escaped again.
    for (char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        default: escaped += c; break;
        }
    }
    return escaped;
}
