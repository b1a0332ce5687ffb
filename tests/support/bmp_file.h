// Small BMP files for tests that embed or load pictures.
#pragma once
#include <windows.h>

#include <string>

namespace testing_support {

// A 24-bit BMP file of the size, each pixel's colour (COLORREF) from pixel(x, y), y from the top.
template <typename Pixel>
std::string BmpFile(int width, int height, Pixel pixel)
{
    int rowBytes = (width * 3 + 3) & ~3;
    std::string bits;
    for (int y = height - 1; y >= 0; --y) {
        std::string row(static_cast<size_t>(rowBytes), '\0');
        for (int x = 0; x < width; ++x) {
            COLORREF colour = pixel(x, y);
            row[x * 3] = static_cast<char>(GetBValue(colour));
            row[x * 3 + 1] = static_cast<char>(GetGValue(colour));
            row[x * 3 + 2] = static_cast<char>(GetRValue(colour));
        }
        bits += row;
    }
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    info.biSize = sizeof(info);
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biSizeImage = static_cast<DWORD>(bits.size());
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = static_cast<DWORD>(file.bfOffBits + bits.size());
    return std::string(reinterpret_cast<const char*>(&file), sizeof(file)) +
           std::string(reinterpret_cast<const char*>(&info), sizeof(info)) + bits;
}

}  // namespace testing_support
