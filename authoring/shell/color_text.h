// Colours as the registry and the dialogs exchange them: the text "r, g, b", or "-1" for no
// colour.
#pragma once
#include <windows.h>

#include <string>

constexpr COLORREF NoColor = static_cast<COLORREF>(-1);

// "r,g,b" with or without blanks; each number read like atoi and cut to 8 bits. "-1" and every
// text without two commas give NoColor.
COLORREF ParseColorText(const std::string& text);
// "r, g, b", or "-1" for NoColor.
std::string FormatColorTriple(COLORREF color);
