// The Preferences dialog on the real ztx.exe: the language it shows and writes, and when it asks
// for a restart.
#include <gtest/gtest.h>

#include <windows.h>

#include "authoring/shell/language_table.h"
#include "runtime/engine/registry_utils.h"
#include "tests/authoring/project_on_disk.h"
#include "tests/authoring/ztx_program.h"
#include "tests/support/test_support.h"
#include "tools/winprobe.h"

using testing_support::TempFolder;

namespace {

using ztxtest::Patience;
using ztxtest::Quoted;
using ztxtest::Ztx;

// Control id of the language combo box. The tests read row 0 as English and row 1 as French.
constexpr int LanguageList = 1060;

// Gives each test a freshly saved project in its own temporary folder. The language setting lives
// outside that folder, in the current user's registry, so it has to be removed separately after
// each test.
class Preferences : public ::testing::Test {
protected:
    void SetUp() override
    {
        project.AddDialog("MAIN", "Preferences test");
        project.Save();
    }
    // Runs even when an ASSERT ended the test early, so a language one test stored does not decide
    // how the next one starts.
    void TearDown() override { RegDeleteNamedValue(HKEY_CURRENT_USER, LanguageSettingsKey, LanguageValueName); }

    std::string StoredLanguage() const
    {
        return RegReadString(HKEY_CURRENT_USER, LanguageSettingsKey, LanguageValueName);
    }

    // Settings > Preferences.
    HWND Open(Ztx& ztx)
    {
        EXPECT_TRUE(ztx.Activate());
        // Alt+S opens the menu and P picks the command. Keys go to whichever window has the focus,
        // hence the activation before them.
        probe::PressKey('S', {VK_MENU});
        probe::PressKey('P');
        HWND dialog = ztx.WaitForDialog("Preferences");
        if (dialog) probe::BringToFront(dialog);
        return dialog;
    }

    // Must stay declared before project, whose initializer reads temp.Path(): members are
    // initialized in the order of declaration.
    TempFolder temp;
    ProjectOnDisk project{temp.Path(), "prefs"};
};

TEST_F(Preferences, TheStoredLanguageInAnyCaseIsShownAndOkKeepsItWithoutRestart)
{
    ASSERT_TRUE(RegWriteValue(HKEY_CURRENT_USER, LanguageSettingsKey, LanguageValueName, "English"));
    Ztx ztx(Quoted(project.path));
    ASSERT_NE(ztx.Frame(), nullptr);
    HWND dialog = Open(ztx);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(probe::Send(probe::FindChild(dialog, LanguageList), CB_GETCURSEL), 0);
    probe::PressKey(VK_RETURN);
    ASSERT_TRUE(probe::WaitUntil([&] { return !IsWindow(dialog); }, Patience));
    // The restart notice would be a message box titled "ZTX"; an unchanged language must not raise
    // one.
    EXPECT_EQ(probe::FindTopWindow("#32770", "ZTX", ztx.Process().Id()), nullptr);
    // Written in the one spelling that the language files and the help viewer both read.
    EXPECT_EQ(StoredLanguage(), "english");
}

TEST_F(Preferences, ChoosingFrenchWritesItAndAsksForARestart)
{
    Ztx ztx(Quoted(project.path));
    ASSERT_NE(ztx.Frame(), nullptr);
    HWND dialog = Open(ztx);
    ASSERT_NE(dialog, nullptr);
    HWND list = probe::FindChild(dialog, LanguageList);
    // The click drops the list down, so the first Return only closes it and the second one presses
    // OK.
    probe::ClickAt(list, POINT{10, 5});
    probe::PressKey(VK_DOWN);
    probe::PressKey(VK_RETURN);   // closes the list
    // ztx handles the keys in its own process, so the choice is awaited before the next Return.
    ASSERT_TRUE(probe::WaitUntil([&] { return probe::Send(list, CB_GETCURSEL) == 1; }, Patience));
    probe::PressKey(VK_RETURN);
    HWND box = ztx.WaitForDialog("ZTX");
    ASSERT_NE(box, nullptr);
    EXPECT_NE(probe::FindChildByClass(box, "Static", "The new language is used from the next start of ZTX."),
              nullptr);
    probe::BringToFront(box);
    probe::PressKey(VK_RETURN);
    ASSERT_TRUE(probe::WaitUntil([&] { return !IsWindow(dialog); }, Patience));
    EXPECT_EQ(StoredLanguage(), "french");
}

}  // namespace
