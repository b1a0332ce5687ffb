// The icon and the version texts written into a runtime image, here a made-up one.
#include "authoring/project/runtime_image_patch.h"

#include <gtest/gtest.h>

#include <cstring>

#include "runtime/exe/version_placeholders.h"
#include "tests/authoring/program_icons.h"

namespace {

// The bytes as they lie in a Windows image: two for each unit, the low one first, without a
// terminator.
std::string Utf16(const std::wstring& text)
{
    std::string bytes;
    for (wchar_t c : text) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>((c >> 8) & 0xFF));
    }
    return bytes;
}

std::string Utf16(const char* ascii)
{
    return Utf16(std::wstring(ascii, ascii + strlen(ascii)));
}

TEST(ProgramIcon, IsTakenOnlyInItsOneForm)
{
    const std::string icon = MakeProgramIcon(RGB(255, 0, 0));
    ASSERT_EQ(icon.size(), ProgramIconFileSize);
    // The image follows 22 bytes of header: 6 for the icon directory and 16 for its single entry.
    EXPECT_EQ(ProgramIconImage(icon), icon.substr(22));
    // One byte less or one more is refused, since the size must fit exactly.
    EXPECT_EQ(ProgramIconImage(icon.substr(1)), "");
    EXPECT_EQ(ProgramIconImage(icon + '\0'), "");
    std::string fourBits = icon;
    // Offset 14 of the bitmap header, after three fields of 4 bytes and one of 2.
    fourBits[22 + 14] = 4;   // the bitmap's bits per pixel
    EXPECT_EQ(ProgramIconImage(fourBits), "");
    std::string cursor = icon;
    cursor[2] = 2;   // a cursor file
    EXPECT_EQ(ProgramIconImage(cursor), "");
}

TEST(ProgramIcon, ReplacesTheWholeDefaultImageAfterTheStart)
{
    const std::string oldImage = ProgramIconImage(MakeProgramIcon(RGB(0, 0, 255)));
    const std::string newImage = ProgramIconImage(MakeProgramIcon(RGB(255, 0, 0)));
    // Another icon of the same form begins with the same bytes: only the whole image counts.
    const std::string decoy = ProgramIconImage(MakeProgramIcon(RGB(0, 255, 0)));
    const std::string program = std::string(100, 'x') + oldImage + decoy + std::string(50, 'y') +
                                oldImage + "tail";

    std::string patched = program;
    // The start lies one byte behind the beginning of the first copy, at 100, so that copy no
    // longer counts. The decoy is passed over and the second copy replaced.
    ASSERT_TRUE(ReplaceIconImage(patched, oldImage, newImage, 101));
    EXPECT_EQ(patched,
              std::string(100, 'x') + oldImage + decoy + std::string(50, 'y') + newImage + "tail");

    patched = program;
    ASSERT_TRUE(ReplaceIconImage(patched, oldImage, newImage, 0));
    EXPECT_EQ(patched.substr(100, newImage.size()), newImage);

    patched = program;
    // Ten bytes from the end no whole image fits. The next call fails because the new image is one
    // byte shorter, and a replacement in place must not move what follows. Neither failure may
    // touch the program.
    EXPECT_FALSE(ReplaceIconImage(patched, oldImage, newImage, program.size() - 10));
    EXPECT_FALSE(ReplaceIconImage(patched, oldImage, newImage.substr(1), 0));
    EXPECT_EQ(patched, program);
}

class VersionPlaceholders : public ::testing::Test {
protected:
    std::string company = Utf16(ZTX_PLACEHOLDER_COMPANY);
    std::string description = Utf16(ZTX_PLACEHOLDER_DESCRIPTION);
    std::string copyright = Utf16(ZTX_PLACEHOLDER_COPYRIGHT);
    // Members are initialised in the order declared, so this must come after the three texts it
    // joins. The two zero bytes behind each are the terminator of a UTF-16 string.
    std::string program = "head" + company + std::string(2, '\0') + "mid" + description +
                          std::string(2, '\0') + copyright + std::string(2, '\0') + "end";

    // Looks the position up in the untouched program, since the placeholder is gone from the
    // patched one. This works only while patching keeps the size.
    std::string FieldAt(const std::string& placeholder, const std::string& patched) const
    {
        return patched.substr(program.find(placeholder), placeholder.size());
    }
    // The text as it fills a field of so many UTF-16 units: "Ann" in 32 units is 6 bytes of text
    // and 58 zeros, so nothing of the placeholder may remain.
    static std::string Field(const std::wstring& text, size_t units)
    {
        std::string bytes = Utf16(text);
        bytes.resize(units * 2, '\0');
        return bytes;
    }
};

TEST_F(VersionPlaceholders, TakeTheAuthorTheNameAndTheCopyright)
{
    std::string patched = program;
    const VersionTexts texts = MakeVersionTexts("Ann", "My App", 2026);
    EXPECT_EQ(texts.copyright, L"Copyright \u00A9 2026 Ann");
    // The result counts the placeholders replaced.
    EXPECT_EQ(PatchVersionPlaceholders(patched, texts, 0), 3);
    ASSERT_EQ(patched.size(), program.size());
    EXPECT_EQ(FieldAt(company, patched), Field(L"Ann", 32));
    EXPECT_EQ(FieldAt(description, patched), Field(L"My App", 32));
    EXPECT_EQ(FieldAt(copyright, patched), Field(L"Copyright \u00A9 2026 Ann", 50));
    EXPECT_EQ(patched.substr(0, 4), "head");
    EXPECT_EQ(patched.substr(patched.size() - 3), "end");
}

TEST_F(VersionPlaceholders, CutTextsToTheirFields)
{
    const std::string author(40, 'a');
    std::string patched = program;
    EXPECT_EQ(PatchVersionPlaceholders(patched, MakeVersionTexts(author, "x", 2026), 0), 3);
    EXPECT_EQ(FieldAt(company, patched), Utf16(std::wstring(32, L'a')));
    EXPECT_EQ(FieldAt(copyright, patched),
              Utf16(L"Copyright \u00A9 2026 " + std::wstring(33, L'a')));
    EXPECT_EQ(patched.size(), program.size());
}

TEST_F(VersionPlaceholders, ConvertTheCodePage)
{
    std::string patched = program;
    // Byte 80 is the euro sign in the Windows code page; merely widening it would give U+0080. The
    // empty name must still clear its whole field.
    PatchVersionPlaceholders(patched, MakeVersionTexts("Jos\xE9 \x80", "", 2026), 0);
    EXPECT_EQ(FieldAt(company, patched), Field(L"Jos\u00E9 \u20AC", 32));
    EXPECT_EQ(FieldAt(description, patched), Field(L"", 32));
}

TEST_F(VersionPlaceholders, CountOnlyThoseFoundAfterTheStart)
{
    std::string patched = program;
    // Starting at the description leaves the company before it uncounted and unchanged.
    EXPECT_EQ(PatchVersionPlaceholders(patched, MakeVersionTexts("a", "b", 2026),
                                       program.find(description)),
              2);
    EXPECT_EQ(FieldAt(company, patched), company);

    std::string without = program;
    // One changed byte is enough for a placeholder not to be found, and the other two are still
    // replaced.
    without[without.find(copyright)] = 'X';
    EXPECT_EQ(PatchVersionPlaceholders(without, MakeVersionTexts("a", "b", 2026), 0), 2);
}

}  // namespace
