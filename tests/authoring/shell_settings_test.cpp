// The settings in the registry: defaults and clamps on reading, and what is written back.
#include "authoring/shell/shell_settings.h"

#include <gtest/gtest.h>

#include "authoring/shell/color_text.h"
#include "runtime/engine/registry_utils.h"

namespace {

// The program's own keys, emptied before and after each test.
class ShellSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }
    // Removes the keys with all that is under them. They are the real keys of the current user, so
    // running these tests also discards settings the program has saved there. A key that does not
    // exist only makes the call return an error, which is ignored. Clearing beforehand matters
    // too, since a run that was broken off may have left values behind.
    static void Clear()
    {
        RegDeleteTreeA(HKEY_CURRENT_USER, SettingsKey);
        RegDeleteTreeA(HKEY_CURRENT_USER, RecentFileKey);
    }
    static void Set(const char* name, const char* text)
    {
        // A fatal failure here returns from Set alone, and the calling test goes on, though it is
        // marked as failed.
        ASSERT_TRUE(RegWriteValue(HKEY_CURRENT_USER, SettingsKey, name, text));
    }
};

TEST_F(ShellSettingsTest, AnEmptyRegistryGivesTheDefaults)
{
    const ShellSettings s = ReadShellSettings(1024, 768);
    EXPECT_EQ(s.placement.x, 0);
    EXPECT_EQ(s.placement.y, 0);
    EXPECT_EQ(s.placement.width, 640);
    EXPECT_EQ(s.placement.height, 480);
    EXPECT_FALSE(s.placement.maximized);
    EXPECT_EQ(s.projectBarWidth, 220);
    EXPECT_EQ(s.propertyBarWidth, 220);
    EXPECT_EQ(s.cellWidth, 1);
    EXPECT_EQ(s.cellHeight, 1);
    // A colour without a value means that nothing is stored for it, which differs from a stored
    // NoColor.
    for (const auto& color : s.editorColors) EXPECT_FALSE(color.has_value());
    for (const auto& color : s.menuColors) EXPECT_FALSE(color.has_value());
}

// A value out of range is replaced by a fixed one, not moved to the nearest bound: a width of 5000
// on a screen of 1024 gives 640, not 1024. For a position that value is 50, although a missing one
// reads as 0. A position near the far edge is refused too: 1014 is kept and 1020 is not. Widths
// and heights may equal the screen's.
TEST_F(ShellSettingsTest, ClampsThePlacementToTheScreen)
{
    const struct {
        const char* name;
        const char* text;
        int MainWindowPlacement::*field;
        int expected;
    } cases[] = {
        {"AppPos_x", "1020", &MainWindowPlacement::x, 50},
        {"AppPos_x", "1014", &MainWindowPlacement::x, 1014},
        {"AppPos_x", "-5", &MainWindowPlacement::x, 50},
        {"AppPos_y", "759", &MainWindowPlacement::y, 50},
        {"AppPos_w", "5000", &MainWindowPlacement::width, 640},
        {"AppPos_w", "299", &MainWindowPlacement::width, 640},
        {"AppPos_w", "1024", &MainWindowPlacement::width, 1024},
        {"AppPos_h", "199", &MainWindowPlacement::height, 480},
        {"AppPos_h", "768", &MainWindowPlacement::height, 768},
    };
    // Values of earlier cases stay in the registry, which does no harm because each case checks
    // only the field it has just written.
    for (const auto& c : cases) {
        Set(c.name, c.text);
        EXPECT_EQ(ReadShellSettings(1024, 768).placement.*c.field, c.expected)
            << c.name << "=" << c.text;
    }
}

TEST_F(ShellSettingsTest, ReadsColoursStepsAndBars)
{
    Set("EE_Func_Color", "-1");
    Set("EE_Text_Color", "1,2");
    Set("EE_Bk_Color", "10, 20, 30");
    Set("MenuColor_Back", "300,0,0");
    Set("DE_CellWidth", "-3");
    Set("DE_CellHeight", "8");
    Set("ProjectBar_cx", "99");
    Set("PropertyBar_cx", "100");
    const ShellSettings s = ReadShellSettings(1024, 768);
    // Both "-1" and a text with fewer than three numbers read as NoColor, while a colour never
    // written stays without a value.
    EXPECT_EQ(s.editorColors[5], NoColor);
    EXPECT_EQ(s.editorColors[4], NoColor);
    EXPECT_EQ(s.editorColors[0], RGB(10, 20, 30));
    EXPECT_FALSE(s.editorColors[1].has_value());
    // Each part keeps only its low byte: 300 - 256 = 44.
    EXPECT_EQ(s.menuColors[0], RGB(44, 0, 0));
    EXPECT_EQ(s.cellWidth, 1);
    EXPECT_EQ(s.cellHeight, 8);
    // 99 is just too narrow and falls back to the default of 220, while the 100 of the other bar
    // is the least width accepted here.
    EXPECT_EQ(s.projectBarWidth, 220);
    EXPECT_EQ(s.propertyBarWidth, 100);
}

TEST_F(ShellSettingsTest, WhatIsWrittenReadsBackExceptTheMenuColours)
{
    ShellSettings s;
    s.placement = {12, 34, 800, 600, true};
    s.dialogRects[1] = {1, 2, 3, 4};
    s.projectBarWidth = 150;
    s.propertyBarWidth = 260;
    s.editorColors[6] = RGB(1, 2, 3);
    s.cellWidth = 4;
    s.cellHeight = 5;
    // Set only to show that it is not written: reading back must find no value for it.
    s.menuColors[0] = RGB(9, 9, 9);
    s.externalPrograms[4] = "C:\\hex.exe";
    WriteShellSettings(s);
    // Looks at the stored text itself, since a reader and writer sharing the same mistake would
    // still agree with each other.
    EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, SettingsKey, "EE_Special_Color"), "1, 2, 3");
    EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, SettingsKey, "AppPos_max"), "1");

    const ShellSettings r = ReadShellSettings(1024, 768);
    EXPECT_EQ(r.placement.x, 12);
    EXPECT_EQ(r.placement.width, 800);
    EXPECT_TRUE(r.placement.maximized);
    EXPECT_EQ(r.dialogRects[1].bottom, 4);
    EXPECT_EQ(r.projectBarWidth, 150);
    EXPECT_EQ(r.propertyBarWidth, 260);
    EXPECT_EQ(r.editorColors[6], RGB(1, 2, 3));
    EXPECT_EQ(r.cellWidth, 4);
    EXPECT_EQ(r.cellHeight, 5);
    EXPECT_FALSE(r.menuColors[0].has_value());
    EXPECT_EQ(r.externalPrograms[4], "C:\\hex.exe");
}

TEST_F(ShellSettingsTest, RecentFilesAreFiveAndWrittenOnlyWhole)
{
    WriteRecentFiles({"a", "b", "c", "d", "e"});
    // The values are numbered from 1, so File3 is the entry at index 2. Its gap reads as an empty
    // text and the later entries keep their places.
    RegDeleteNamedValue(HKEY_CURRENT_USER, RecentFileKey, "File3");
    EXPECT_EQ(ReadRecentFiles(), (std::vector<std::string>{"a", "b", "", "d", "e"}));
    // A list that does not have all five entries is not written at all, so the first entry is
    // still "a".
    WriteRecentFiles({"x", "y"});
    EXPECT_EQ(ReadRecentFiles()[0], "a");
}

TEST(FileAssociation, IsWrittenOnlyWhenItDiffers)
{
    const std::string program = "C:\\Program Files\\ZTX\\ztx test.exe";
    // The result is not checked, because it depends on what the machine had registered before.
    // Only the second call has a known answer: the command is already the same, so it returns
    // false.
    UpdateFileAssociation(program);
    EXPECT_EQ(RegReadString(HKEY_CLASSES_ROOT, AssociationKey, ""),
              "\"C:\\Program Files\\ZTX\\ztx test.exe\" \"%1\"");
    EXPECT_FALSE(UpdateFileAssociation(program));
    RegDeleteTreeA(HKEY_CLASSES_ROOT, ".ztx");
}

}  // namespace
