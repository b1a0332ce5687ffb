/*
 * Converts a COLORREF to and from its text forms and brightens it. ParseColorText reads back what
 * FormatColorTriple writes, NoColor included.
 */
#include "authoring/shell/color_text.h"

#include <cstdio>
#include <algorithm>
#include <cstdlib>

COLORREF ParseColorText(const std::string& text)
{
    if (text == "-1") return NoColor;
    const size_t first = text.find(',');
    if (first == std::string::npos) return NoColor;
    const size_t second = text.find(',', first + 1);
    if (second == std::string::npos) return NoColor;
    // Keeps the low eight bits instead of limiting the number: "300" becomes 44 and "-1" becomes
    // 255, while a part without a leading number gives 0.
    const auto channel = [](const std::string& part) {
        return static_cast<unsigned>(std::atoi(part.c_str())) & 0xFFu;
    };
    const unsigned red = channel(text.substr(0, first));
    const unsigned green = channel(text.substr(first + 1, second - first - 1));
    // Takes the rest of the text, but atoi stops at a third comma, so "1,2,3,4" gives blue 3.
    const unsigned blue = channel(text.substr(second + 1));
    return RGB(red, green, blue);
}

std::string FormatColorTriple(COLORREF color)
{
    if (color == NoColor) return "-1";
    char text[32];
    std::snprintf(text, sizeof text, "%u, %u, %u", static_cast<unsigned>(GetRValue(color)),
                  static_cast<unsigned>(GetGValue(color)), static_cast<unsigned>(GetBValue(color)));
    return text;
}

std::string FormatColorHex(COLORREF color)
{
    char text[16];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", static_cast<unsigned>(GetRValue(color)),
                  static_cast<unsigned>(GetGValue(color)), static_cast<unsigned>(GetBValue(color)));
    return text;
}

COLORREF LightenColor(COLORREF color, int amount)
{
    // With an amount of 40, a channel of 230 becomes 255 instead of 270, which would not fit into
    // its byte.
    const auto raise = [amount](int channel) { return std::min(channel + amount, 255); };
    return RGB(raise(GetRValue(color)), raise(GetGValue(color)), raise(GetBValue(color)));
}
