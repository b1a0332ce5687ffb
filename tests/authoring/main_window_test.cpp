// The authoring program's main window, driven from outside as its users drive it: started on a
// project, with real keys for its menus, accelerators and dialogs.
#include <gtest/gtest.h>

#include <windows.h>

#include "authoring/project/instruction_catalogue.h"
#include "authoring/project/project_script.h"
#include "runtime/engine/folder_utils.h"
#include "runtime/engine/object_type.h"
#include "runtime/engine/registry_utils.h"
#include "tests/authoring/program_icons.h"
#include "tests/authoring/project_on_disk.h"
#include "tests/authoring/ztx_program.h"
#include "tests/support/test_support.h"
#include "tools/winprobe.h"

using testing_support::ProgramPath;
using testing_support::TempFolder;

namespace {

using ztxtest::Patience;
using ztxtest::Quoted;
using ztxtest::Ztx;

constexpr char LanguageKey[] = "Software\\Korvath\\ZTX\\1.1\\Default\\Settings";

// A project whose MAIN dialog shows the caption "Hello from ztx".
class MainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        DialogRecord* main = project.AddDialog("MAIN", "Hello from ztx");
        project.AddObject(main, 46, "m_Button");
        project.AddFile("demo.ico", MakeProgramIcon(RGB(0, 128, 255)));
        project.Save();
    }

    TempFolder temp;
    ProjectOnDisk project{temp.Path(), "demo"};
};

TEST_F(MainWindow, OpensTheProjectNamedOnTheCommandLine)
{
    Ztx ztx(Quoted(project.path));
    ASSERT_NE(ztx.Frame(), nullptr);
    EXPECT_TRUE(probe::WaitUntil([&] { return ztx.Title().rfind("demo", 0) == 0; }, Patience))
        << ztx.Title();
    EXPECT_NE(ztx.Title().find(" - Zentrix"), std::string::npos) << ztx.Title();
}

TEST_F(MainWindow, F7BuildsTheProgramAndItRuns)
{
    Ztx ztx(Quoted(project.path));
    ASSERT_NE(ztx.Frame(), nullptr);
    probe::PressKey(VK_F7);
    const std::string program = project.ReleasePath(".exe");
    // The build is over when the program is there and the working dialog has gone.
    ASSERT_TRUE(probe::WaitUntil(
        [&] { return FileExists(program) && !probe::FindTopWindow("#32770", "", ztx.Process().Id()); },
        60000));
    probe::Process built;
    ASSERT_TRUE(built.Start(program));
    HWND shown = probe::WaitForWindow("", "Hello from ztx", Patience, built.Id());
    ASSERT_NE(shown, nullptr);
    PostMessageA(shown, WM_CLOSE, 0, 0);
    built.Wait(10000);
}

TEST_F(MainWindow, NewWithTheDefaultTemplateMakesAProjectFolder)
{
    Ztx ztx("");
    ASSERT_NE(ztx.Frame(), nullptr);
    probe::PressKey('N', {VK_CONTROL});
    HWND templates = ztx.WaitForDialog("New Project");
    ASSERT_NE(templates, nullptr);
    probe::BringToFront(templates);
    probe::PressKey(VK_RETURN);   // "Default" is chosen
    HWND save = probe::WaitForWindow("#32770", "Save As", Patience, ztx.Process().Id());
    ASSERT_NE(save, nullptr);
    probe::BringToFront(save);
    probe::TypeText(temp.File("Game.ztx"));
    probe::PressKey(VK_RETURN);

    const std::string folder = temp.File("Game");
    ASSERT_TRUE(probe::WaitUntil([&] { return FileExists(folder + "\\Game.bmp"); }, Patience));
    EXPECT_TRUE(FileExists(folder + "\\Game.ztx"));
    EXPECT_TRUE(FileExists(folder + "\\Game.ico"));
    EXPECT_TRUE(probe::WaitUntil([&] { return ztx.Title().rfind("Game", 0) == 0; }, Patience))
        << ztx.Title();
    // The project reads back: MAIN and the About box with its three controls.
    RuntimeEngine reread;
    ParseCatalogue(reread, testing_support::SourcePath("data/english.lan"));
    ASSERT_TRUE(LoadProjectScript(reread, folder + "\\Game.ztx"));
    ASSERT_EQ(reread.DialogCount(), 2);
    EXPECT_EQ(reread.DialogAt(0)->DialogObject()->m_name, "MAIN");
    EXPECT_EQ(reread.DialogAt(1)->DialogObject()->m_name, "ABOUT");
    EXPECT_EQ(reread.DialogAt(1)->ObjectCount(), BuiltInObjectCount + 3);
    EXPECT_EQ(reread.DialogAt(1)->DialogObject()->m_events[16].lines.size(), 3u);
}

TEST_F(MainWindow, AModifiedProjectAsksOnExitAndCancelKeepsItOpen)
{
    Ztx ztx(Quoted(project.path));
    ASSERT_NE(ztx.Frame(), nullptr);
    // Settings > Application, OK: the project is modified.
    probe::PressKey('S', {VK_MENU});
    probe::PressKey('A');
    HWND settings = ztx.WaitForDialog("Application Settings");
    ASSERT_NE(settings, nullptr);
    probe::BringToFront(settings);
    probe::PressKey(VK_RETURN);
    ASSERT_TRUE(probe::WaitUntil([&] { return !IsWindow(settings); }, Patience));

    ASSERT_TRUE(ztx.Activate());
    probe::PressKey(VK_F4, {VK_MENU});
    HWND question = ztx.WaitForDialog("Zentrix");
    ASSERT_NE(question, nullptr);
    probe::BringToFront(question);
    probe::PressKey(VK_ESCAPE);
    ASSERT_TRUE(probe::WaitUntil([&] { return !IsWindow(question); }, Patience));
    EXPECT_EQ(ztx.Process().Wait(500), static_cast<DWORD>(STILL_ACTIVE));
    EXPECT_TRUE(IsWindowVisible(ztx.Frame()));
}

TEST_F(MainWindow, TheFrenchLanguageFileRetextsTheMenus)
{
    ASSERT_TRUE(RegWriteValue(HKEY_CURRENT_USER, LanguageKey, "Pref_Language", "french"));
    struct Restore {
        ~Restore() { RegDeleteNamedValue(HKEY_CURRENT_USER, LanguageKey, "Pref_Language"); }
    } restore;
    Ztx ztx(Quoted(project.path));
    ASSERT_NE(ztx.Frame(), nullptr);
    // "&Aide", then "À &propos de Zentrix...": the menus answer the French letters.
    probe::PressKey('A', {VK_MENU});
    probe::PressKey('P');
    HWND about = ztx.WaitForDialog("Zentrix VELL 1.10");
    ASSERT_NE(about, nullptr);
    probe::BringToFront(about);
    probe::PressKey(VK_RETURN);
    ASSERT_TRUE(probe::WaitUntil([&] { return !IsWindow(about); }, Patience));
    // "&Paramètres", "&Application...": the dialog has its French title.
    ASSERT_TRUE(ztx.Activate());
    probe::PressKey('P', {VK_MENU});
    probe::PressKey('A');
    HWND settings = ztx.WaitForDialog("Param\xE8tres de l'application");
    EXPECT_NE(settings, nullptr);
    if (settings) PostMessageA(settings, WM_CLOSE, 0, 0);
}

}  // namespace

TEST_F(MainWindow, F1WithNothingOpenShowsTheHelpStartPage)
{
    Ztx ztx(Quoted(project.path));
    ASSERT_NE(ztx.Frame(), nullptr);
    probe::PressKey(VK_F1);
    EXPECT_EQ(ztxtest::TakeHelpViewerEntry(), "Welcome");
}
