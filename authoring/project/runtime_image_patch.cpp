/*
 * Overwrites the icon and the version texts inside a program image held in a string, moving no
 * other byte. ProgramIconImage cuts the bitmap out of an icon file and ReplaceIconImage lays one
 * such bitmap over another; MakeVersionTexts prepares the wide texts that PatchVersionPlaceholders
 * writes over the placeholders. Each replacement is exactly as long as what it covers, so offsets
 * elsewhere in the image stay valid.
 */
#include "authoring/project/runtime_image_patch.h"

#include <windows.h>

#include <cstdint>
#include <cstring>

#include "runtime/exe/version_placeholders.h"

namespace {

// Little-endian: bytes 28 00 give 40. The casts keep a byte of 0x80 or more from being
// sign-extended into the upper bits. The caller makes sure that at + 1 is inside the string.
uint16_t Word(const std::string& bytes, size_t at)
{
    return static_cast<uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                 static_cast<unsigned char>(bytes[at + 1]) << 8);
}

uint32_t Dword(const std::string& bytes, size_t at)
{
    // The high word is widened before the shift, so its top bit cannot land in the sign of an int.
    return Word(bytes, at) | static_cast<uint32_t>(Word(bytes, at + 2)) << 16;
}

// The text as UTF-16 little-endian bytes, at most maxUnits units.
std::string Utf16Bytes(const std::wstring& text, size_t maxUnits)
{
    std::string bytes;
    for (size_t i = 0; i < text.size() && i < maxUnits; ++i) {
        const auto unit = static_cast<uint16_t>(text[i]);
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

std::wstring FromCodePage(const std::string& text)
{
    // MultiByteToWideChar treats a length of 0 as an error, so empty text is answered here. The
    // first call below only counts the units; as the length is explicit, no terminator is counted.
    if (text.empty()) return {};
    const int length = static_cast<int>(text.size());
    const int units = MultiByteToWideChar(CP_ACP, 0, text.data(), length, nullptr, 0);
    std::wstring wide(static_cast<size_t>(units > 0 ? units : 0), L'\0');
    if (units > 0) MultiByteToWideChar(CP_ACP, 0, text.data(), length, wide.data(), units);
    return wide;
}

std::wstring Ascii(const char* text)
{
    return std::wstring(text, text + std::strlen(text));
}

}  // namespace

std::string ProgramIconImage(const std::string& iconFile)
{
    // Tested first, since it puts every fixed offset read below inside the string. The image part
    // is 2238 - 22 = 2216 bytes: a header of 40, 256 colours of 4, 1024 pixels and a mask of 128.
    if (iconFile.size() != ProgramIconFileSize) return {};
    const bool isIcon = Word(iconFile, 0) == 0 && Word(iconFile, 2) == 1 && Word(iconFile, 4) == 1;
    // Directory entry: width, height, colours, reserved, planes, bit count, size, offset.
    const bool entryFits = static_cast<unsigned char>(iconFile[6]) == 32 &&
                           static_cast<unsigned char>(iconFile[7]) == 32 &&
                           Dword(iconFile, 14) == ProgramIconFileSize - ProgramIconImageOffset &&
                           Dword(iconFile, 18) == ProgramIconImageOffset;
    // The image's own header: a 32 x 32 bitmap (twice as high for the mask) of 8 bits a pixel.
    const size_t header = ProgramIconImageOffset;
    const bool imageFits = Dword(iconFile, header) == 40 && Dword(iconFile, header + 4) == 32 &&
                           Dword(iconFile, header + 8) == 64 && Word(iconFile, header + 14) == 8;
    if (!isIcon || !entryFits || !imageFits) return {};
    return iconFile.substr(ProgramIconImageOffset);
}

bool ReplaceIconImage(std::string& program, const std::string& oldImage,
                      const std::string& newImage, size_t start)
{
    // An empty pattern would match at once, and a different length would shift everything behind
    // the icon.
    if (oldImage.empty() || oldImage.size() != newImage.size()) return false;
    // The whole image is compared: every 32 x 32 icon of 256 colours begins the same way.
    const size_t at = program.find(oldImage, start);
    if (at == std::string::npos) return false;
    program.replace(at, newImage.size(), newImage);
    return true;
}

VersionTexts MakeVersionTexts(const std::string& author, const std::string& appName, int year)
{
    const std::wstring wideAuthor = FromCodePage(author);
    return {wideAuthor, FromCodePage(appName),
            L"Copyright \u00A9 " + std::to_wstring(year) + L" " + wideAuthor};
}

int PatchVersionPlaceholders(std::string& program, const VersionTexts& texts, size_t start)
{
    const struct {
        const char* placeholder;
        const std::wstring& text;
    } fields[] = {
        {ZTX_PLACEHOLDER_COMPANY, texts.company},
        {ZTX_PLACEHOLDER_DESCRIPTION, texts.description},
        {ZTX_PLACEHOLDER_COPYRIGHT, texts.copyright},
    };
    int found = 0;
    for (const auto& field : fields) {
        const std::wstring placeholder = Ascii(field.placeholder);
        const std::string pattern = Utf16Bytes(placeholder, placeholder.size());
        const size_t at = program.find(pattern, start);
        // A missing placeholder does not stop the others, so the answer can be anything from 0 to
        // 3.
        if (at == std::string::npos) continue;
        std::string value = Utf16Bytes(field.text, placeholder.size());
        // Zeros wipe the rest of the placeholder: a text of 4 units over a placeholder of 10 gives
        // 8 bytes of text and 12 zero bytes.
        value.resize(pattern.size(), '\0');
        program.replace(at, value.size(), value);
        ++found;
    }
    return found;
}
