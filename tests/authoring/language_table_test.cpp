// The language file and the catalogue chosen by the language setting, and the lookups.
#include "authoring/shell/language_table.h"

#include <gtest/gtest.h>

#include <windows.h>

#include "runtime/engine/registry_utils.h"
#include "tests/support/test_support.h"

using testing_support::SourcePath;
using testing_support::TempFolder;
using testing_support::WriteFileBytes;

namespace {

// Each test starts with a new folder whose Data subfolder holds only english.int. A test adds the
// files it needs and then calls LoadLanguageFiles itself, because the constructor loads nothing
// into the table.
class LanguageFiles : public ::testing::Test {
protected:
    LanguageFiles()
    {
        CreateDirectoryA(folder.File("Data").c_str(), nullptr);
        // The trailing backslash matters: the tests build their expected paths by plain
        // concatenation, as in app + "Data\\french.int".
        app = folder.Path() + "\\";
        WriteFileBytes(app + "Data\\english.int", "[MSG]\r\nHELLO=Hello\r\n");
    }

    TempFolder folder;
    std::string app;
    CLanguageTable table;
};

TEST_F(LanguageFiles, UseTheChosenLanguageForBothFiles)
{
    WriteFileBytes(app + "Data\\french.int", "[MSG]\r\nHELLO=Bonjour\r\n");
    table.LoadLanguageFiles(app, "french");
    EXPECT_EQ(table.InterfaceFilePath(), app + "Data\\french.int");
    // No french.lan was written, so this checks only which path is chosen; the catalogue's name
    // follows the .int file that was found.
    EXPECT_EQ(table.CataloguePath(), app + "Data\\french.lan");
    EXPECT_EQ(table.Lookup("MSG", "HELLO"), "Bonjour");
}

TEST_F(LanguageFiles, FallBackToEnglishTogetherWhenTheLanguageFileIsMissing)
{
    WriteFileBytes(app + "Data\\french.lan", "catalogue");   // not used without its .int
    // An unknown language and an empty one end the same way. For "french" the catalogue exists but
    // the .int does not, and both paths must still be the English ones, so the two files never
    // come from different languages.
    for (const char* language : {"french", ""}) {
        table.LoadLanguageFiles(app, language);
        EXPECT_EQ(table.InterfaceFilePath(), app + "Data\\english.int") << language;
        EXPECT_EQ(table.CataloguePath(), app + "Data\\english.lan") << language;
        EXPECT_EQ(table.Lookup("MSG", "HELLO"), "Hello") << language;
    }
}

TEST_F(LanguageFiles, TakeTheLanguageFromTheRegistry)
{
    WriteFileBytes(app + "Data\\french.int", "[MSG]\r\nHELLO=Bonjour\r\n");
    // The value belongs to the user running the tests, so it is kept here and put back straight
    // after the load. An empty result is treated as no value, and the restore then deletes it.
    const std::string before =
        RegReadString(HKEY_CURRENT_USER, LanguageSettingsKey, LanguageValueName);
    ASSERT_TRUE(RegWriteValue(HKEY_CURRENT_USER, LanguageSettingsKey, LanguageValueName, "french"));
    table.LoadLanguageFiles(app);
    if (before.empty())
        RegDeleteNamedValue(HKEY_CURRENT_USER, LanguageSettingsKey, LanguageValueName);
    else
        RegWriteValue(HKEY_CURRENT_USER, LanguageSettingsKey, LanguageValueName, before);
    EXPECT_EQ(table.Lookup("MSG", "HELLO"), "Bonjour");
}

TEST_F(LanguageFiles, LookupTakesTheFirstExactMatch)
{
    // Two sections differ only in case and A stands twice in [MSG], so a lookup that ignored case
    // would find "lower" for MSG, and one that kept the last entry would find "second".
    WriteFileBytes(app + "Data\\test.int",
                   "[msg]\r\nA=lower\r\n[MSG]\r\nA=first\r\nA=second\r\n[OTHER]\r\nB=b\r\n");
    table.LoadLanguageFiles(app, "test");
    EXPECT_EQ(table.Lookup("MSG", "A"), "first");
    EXPECT_EQ(table.Lookup("msg", "A"), "lower");
    // B exists only under [OTHER]; the search must not run on into a later section.
    EXPECT_EQ(table.Lookup("MSG", "B"), "");
    EXPECT_EQ(table.Lookup("Msg", "A"), "");
}

TEST(LanguageTexts, NumberedPlacesTakeTheArgumentsOnce)
{
    // The second argument itself contains "%2", which must stay as it is once inserted. A number
    // without an argument, %3, becomes empty, while %0 and a % with no digit after it stay. In
    // "%%1" the first % is kept and %1 is filled, giving "%a.ztx".
    const struct {
        const char* text;
        const char* filled;
    } cases[] = {
        {"Save %1?", "Save a.ztx?"},
        {"%2 before %1, %1 again", "C:\\%2 before a.ztx, a.ztx again"},
        {"none: [%3] 100% %", "none: [] 100% %"},
        {"%%1 %0", "%a.ztx %0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FillLanguageText(c.text, {"a.ztx", "C:\\%2"}), c.filled) << c.text;
}

TEST_F(LanguageFiles, WithoutAnyFileEveryTextIsEmpty)
{
    // This removes the file the fixture wrote, so the English fallback finds nothing either.
    DeleteFileA((app + "Data\\english.int").c_str());
    table.LoadLanguageFiles(app, "english");
    EXPECT_EQ(table.Entries().Count(), 0u);
    EXPECT_EQ(table.Lookup("MSG", "HELLO"), "");
}

// The English file beside the program holds a text for every key the program asks for.
TEST(EnglishLanguageFile, HasEveryTextTheProgramUses)
{
    CLanguageTable english;
    english.LoadLanguageFiles(SourcePath(""), "english");   // the data folder of the sources
    // The list is kept by hand: a key newly used by the program is checked only once it is added
    // here.
    const struct {
        const char* section;
        const char* key;
    } used[] = {
        {"GENERAL", "VERSION"}, {"MSG", "EXE_GENERATE"}, {"MSG", "EXE_GENERATE2"},
        {"MSG", "EXE_GENERATE3"}, {"MSG", "EXE_GENERATE4"}, {"MSG", "EXE_GENERATE5"},
        {"MSG", "EXE_OPENED"}, {"MSG", "ICON_NOTFOUND"}, {"MSG", "EXE_SAVE_FAILED"},
        {"MSG", "EXE_FOLDER_FAILED"}, {"MSG", "EXE_CATALOGUE_FAILED"},
        {"MSG", "EXE_RUNTIME_MISSING"}, {"MSG", "EXE_WRITE_FAILED"},
        {"MSG", "EXE_RESOURCE_FAILED"}, {"MSG", "EXE_ICON_FAILED"}, {"MSG", "EXE_VERSION_FAILED"},
        {"MSG", "SETUP_IMAGE"}, {"MSG", "SETUP_GENERATE"}, {"MSG", "SETUP_FAILED"},
        {"MSG", "SETUP_SHORTCUT_NAME"}, {"MSG", "SETUP_SHORTCUT_PATH"},
        {"MSG", "SETUP_IMAGE_UNREADABLE"}, {"MSG", "FILE_PATH_TOO_LONG"},
        {"RESOURCE_NAME", "Dialog"}, {"RESOURCE_NAME", "Image"}, {"RESOURCE_NAME", "Anim"},
        {"RESOURCE_NAME", "Sound"}, {"RESOURCE_NAME", "Music"}, {"RESOURCE_NAME", "Binary"},
        {"RESOURCE_NAME", "Extension"}, {"RESOURCE_NAME", "DLL"},
        {"RESOURCE_NAME", "Application"}, {"SETUP", "TEXT1"}, {"SETUP", "TEXT10"},
        {"SETUP", "BUTTON1"}, {"SETUP", "BUTTON2"},
    };
    // Lookup gives "" for a missing key, so this fails for an absent text as well as for a blank
    // one.
    for (const auto& u : used)
        EXPECT_NE(english.Lookup(u.section, u.key), "") << u.section << " " << u.key;
}

}  // namespace
