// Colours as the registry and the dialogs exchange them (the text "r, g, b", or "-1" for no
// colour), and as HTML writes them.
#pragma once
#include <windows.h>

#include <string>

constexpr COLORREF NoColor = static_cast<COLORREF>(-1);

// "r,g,b" with or without blanks; each number read like atoi and cut to 8 bits. "-1" and every
// text without two commas give NoColor.
COLORREF ParseColorText(const std::string& text);
// "r, g, b", or "-1" for NoColor.
std::string FormatColorTriple(COLORREF color);
// The HTML form "#rrggbb", two lower-case hexadecimal digits per channel (NoColor gives
// "#ffffff": callers that care test for it first).
std::string FormatColorHex(COLORREF color);
// Each channel raised by the amount, at most 255.
COLORREF LightenColor(COLORREF color, int amount);
