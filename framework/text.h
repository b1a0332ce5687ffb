// Helpers for texts held as std::string (bytes in the Windows code page): formatting,
// comparing and searching without regard to case, and replacing.
#pragma once
#include <cstdarg>
#include <cstdio>
#include <string>

// printf into a new string; the text may be of any length.
std::string FormatText(const char* format, ...)
    __attribute__((format(__MINGW_PRINTF_FORMAT, 1, 2)));
std::string FormatTextV(const char* format, va_list args);

// Case-insensitive byte order in the code page (letters compared in lower case, the trail byte
// of a double-byte character as it stands): below, equal to or above zero, as strcmp.
int CompareNoCase(const std::string& a, const std::string& b);
inline bool EqualNoCase(const std::string& a, const std::string& b)
{
    return CompareNoCase(a, b) == 0;
}

// The texts with their letters in upper or lower case, as the code page defines case.
std::string ToUpperText(std::string text);
std::string ToLowerText(std::string text);

// Position of the first occurrence of needle at or after start, ignoring case; npos when none.
// An empty needle is found at start (when start is within the text).
size_t FindNoCase(const std::string& text, const std::string& needle, size_t start = 0);

// Replaces every occurrence of from (left to right, not overlapping) by to; returns how many
// were replaced. An empty from replaces nothing.
size_t ReplaceAll(std::string& text, const std::string& from, const std::string& to);

// Between the code page and UTF-16 (the texts of COM and of wide system calls). A length of -1
// reads up to the terminating zero.
std::wstring WideFromText(const std::string& text);
std::string TextFromWide(const wchar_t* text, int length = -1);

// The text as HTML shows it literally: &, <, > and the double quote as their entities.
std::string EscapeHtml(const std::string& text);
