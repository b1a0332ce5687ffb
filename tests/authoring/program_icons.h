// Icon files of the one form a program's icon can take (one 32 x 32 image of 256 colours), made
// in the test: a square of one colour.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

inline std::string MakeProgramIcon(COLORREF color)
{
    std::string icon;
    const auto put = [&icon](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) icon.push_back(static_cast<char>(value >> (8 * i)));
    };
    put(0, 2), put(1, 2), put(1, 2);                                   // directory
    put(32, 1), put(32, 1), put(0, 1), put(0, 1), put(1, 2), put(8, 2);   // its one entry
    put(2216, 4), put(22, 4);
    put(40, 4), put(32, 4), put(64, 4), put(1, 2), put(8, 2);            // bitmap header
    put(0, 4), put(1024 + 128, 4), put(0, 4), put(0, 4), put(0, 4), put(0, 4);
    put(GetBValue(color) | GetGValue(color) << 8 | GetRValue(color) << 16, 4);   // palette
    icon.append(255 * 4, '\0');
    icon.append(1024, '\0');   // every pixel colour 0
    icon.append(128, '\0');    // none transparent
    return icon;
}
