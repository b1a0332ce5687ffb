// Fitting the runtime image to one project before its data is appended: its icon becomes the
// project's and its version block names the project's author and application. Both are patched
// in place, byte for byte, so the image keeps its size and layout (resource tables are not
// rebuilt; a packed image keeps working as long as these bytes lie in it unpacked).
#pragma once
#include <cstddef>
#include <string>

// Where the icon and the version placeholders are looked for in each runtime image: past its
// code, in its resources (a packed image keeps them unpacked at its end).
constexpr size_t PlainImageSearchStart = 900000;
constexpr size_t PackedImageSearchStart = 300000;

// The icon every runtime image carries, and the only form of icon a project can replace it
// with: an icon file of one 32 x 32 image of 256 colours, 2238 bytes, its image data after the
// 22-byte directory.
constexpr size_t ProgramIconFileSize = 2238;
constexpr size_t ProgramIconImageOffset = 22;

// The image data of an icon file of that form; "" when the bytes are not such an icon.
std::string ProgramIconImage(const std::string& iconFile);

// Overwrites the first copy of oldImage that starts at or after start with newImage (the same
// length). False, with nothing changed, when there is none or the lengths differ.
bool ReplaceIconImage(std::string& program, const std::string& oldImage,
                      const std::string& newImage, size_t start);

// The three texts of the version block, in UTF-16.
struct VersionTexts {
    std::wstring company;       // the author
    std::wstring description;   // the application name
    std::wstring copyright;     // "Copyright", the copyright sign, the year and the author
};
// Author and application name are texts of the code page.
VersionTexts MakeVersionTexts(const std::string& author, const std::string& appName, int year);

// Writes each text, cut to its placeholder's length, over the first copy of its placeholder at
// or after start, zero-filling the rest. Answers how many of the three placeholders were found
// (and filled).
int PatchVersionPlaceholders(std::string& program, const VersionTexts& texts, size_t start);
