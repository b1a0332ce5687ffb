// The help viewer and the sample program as their users meet them: started as programs of
// their own, driven with real keys and clicks from outside.
#include <windows.h>

#include <gtest/gtest.h>

#include "help/help_resource_ids.h"
#include "tests/help/help_fixture.h"
#include "tests/support/test_support.h"
#include "tools/tree_probe.h"
#include "tools/winprobe.h"

using testing_support::ProgramPath;
using testing_support::TempFolder;

namespace {

constexpr DWORD Patience = 15000;
constexpr char DialogClass[] = "#32770";

// The viewer's window once its tree has its entries.
HWND WaitForViewer(const probe::Process& run)
{
    HWND viewer = probe::WaitForWindow(DialogClass, "Zentrix HELP", Patience, run.Id());
    if (viewer && !probe::WaitUntil([&] {
            return probe::Send(probe::FindChild(viewer, IDC_HELP_TREE), TVM_GETCOUNT) > 0;
        }, Patience))
        return nullptr;
    return viewer;
}

std::string Selected(HWND viewer)
{
    return probe::SelectedTreeText(probe::FindChild(viewer, IDC_HELP_TREE));
}

// A copy of the viewer in a folder of its own, beside the fixture's help folders.
class HelpProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CopyFileA(ProgramPath("Help\\Help.exe").c_str(), Viewer().c_str(), FALSE));
        ASSERT_TRUE(helptest::WriteHelpFolders(folder_.Path()));
    }
    std::string Viewer() const { return folder_.File("Help.exe"); }

    TempFolder folder_;
    helptest::StoredLanguage english_{""};
};

// Types into the search box, as a user does before searching.
void TypeSearch(HWND viewer, const std::string& text)
{
    HWND box = probe::FindChild(viewer, IDC_HELP_SEARCH);
    ASSERT_TRUE(probe::ClickAt(box, POINT{10, 5}));
    ASSERT_TRUE(probe::WaitUntil([&] {
        GUITHREADINFO focus{};
        focus.cbSize = sizeof focus;
        return GetGUIThreadInfo(GetWindowThreadProcessId(box, nullptr), &focus) && focus.hwndFocus == box;
    }, Patience));
    probe::PressKey('A', {VK_CONTROL});
    probe::TypeText(text);
    ASSERT_TRUE(probe::WaitUntil([&] { return probe::TextOf(box) == text; }, Patience)) << probe::TextOf(box);
}

}  // namespace

TEST_F(HelpProgram, TheTopicOfTheCommandLineIsSelected)
{
    probe::Process run;
    ASSERT_TRUE(run.Start(Viewer(), "/ref_ctrl.htm#Edit"));
    HWND viewer = WaitForViewer(run);
    ASSERT_TRUE(viewer);
    EXPECT_EQ(Selected(viewer), "Edit box");
    EXPECT_EQ(probe::TextOf(probe::FindChild(viewer, IDC_HELP_SEARCH_LABEL)), "Search");
    probe::Send(viewer, WM_CLOSE);
    EXPECT_EQ(run.Wait(Patience), 0u);
}

TEST_F(HelpProgram, TheShippedPagesHaveAnEntryForEachTopicTheAuthoringProgramPasses)
{
    struct Case { const char* topic; const char* entry; };
    const Case cases[] = {
        {"/ref_ctrl.htm#SetText", "Function SetText"},
        {"/ref_PushButton.htm", "PushButton"},
        {"/ref_Dialog.htm#Start", "Event Start"},
        {"/ref_function.htm", "Dialog functions"},
        {"", "Welcome"},
    };
    for (const Case& c : cases) {
        probe::Process run;
        ASSERT_TRUE(run.Start(ProgramPath("Help\\Help.exe"), c.topic));
        HWND viewer = WaitForViewer(run);
        ASSERT_TRUE(viewer) << c.topic;
        EXPECT_EQ(Selected(viewer), c.entry) << c.topic;
    }
}

TEST_F(HelpProgram, SearchingFindsTheNextPageWithTheTextAndWrapsAround)
{
    probe::Process run;
    ASSERT_TRUE(run.Start(Viewer(), "/ref_act.htm"));
    HWND viewer = WaitForViewer(run);
    ASSERT_TRUE(viewer);
    ASSERT_EQ(Selected(viewer), "Actions") << "the last entry";
    HWND box = probe::FindChild(viewer, IDC_HELP_SEARCH);
    TypeSearch(viewer, "BUTTON");
    probe::PressKey(VK_RETURN);
    EXPECT_TRUE(probe::WaitUntil([&] { return Selected(viewer) == "Button"; }, Patience)) << Selected(viewer);
    // Again: the other pages do not hold it, so the search comes round to where it began and
    // stops there. The key typed after Enter shows once Enter has been handled.
    ASSERT_TRUE(probe::ClickAt(box, POINT{10, 5}));
    probe::PressKey(VK_END);
    probe::PressKey(VK_RETURN);
    probe::TypeText("S");
    ASSERT_TRUE(probe::WaitUntil([&] { return probe::TextOf(box) == "BUTTONS"; }, Patience))
        << "Enter adds no line: " << probe::TextOf(box);
    EXPECT_EQ(Selected(viewer), "Button");
    // Esc in the search box does not close the viewer; GO searches as Enter does.
    probe::PressKey(VK_ESCAPE);
    TypeSearch(viewer, "objects do");
    ASSERT_TRUE(probe::ClickAt(probe::FindChild(viewer, IDC_HELP_GO), POINT{5, 5}));
    EXPECT_TRUE(probe::WaitUntil([&] { return Selected(viewer) == "Actions"; }, Patience)) << Selected(viewer);
    EXPECT_EQ(run.Wait(0), static_cast<DWORD>(STILL_ACTIVE));
}

TEST_F(HelpProgram, FrenchIsShownWhenFrenchIsChosen)
{
    helptest::StoredLanguage french("french");
    probe::Process run;
    ASSERT_TRUE(run.Start(Viewer()));
    HWND viewer = WaitForViewer(run);
    ASSERT_TRUE(viewer);
    EXPECT_EQ(probe::TextOf(probe::FindChild(viewer, IDC_HELP_SEARCH_LABEL)), "Rechercher");
    EXPECT_EQ(Selected(viewer), "Bouton");
}

TEST_F(HelpProgram, StartedByItsBareNameItStillFindsItsPages)
{
    // No folder and no quotes on the command line, started from another folder.
    TempFolder elsewhere;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    char commandLine[] = "Help";
    ASSERT_TRUE(CreateProcessA(Viewer().c_str(), commandLine, nullptr, nullptr, FALSE, 0, nullptr,
                               elsewhere.Path().c_str(), &startup, &info));
    CloseHandle(info.hThread);
    HWND viewer = nullptr;
    probe::WaitUntil([&] {
        viewer = probe::FindTopWindow(DialogClass, "Zentrix HELP", info.dwProcessId);
        return viewer && probe::Send(probe::FindChild(viewer, IDC_HELP_TREE), TVM_GETCOUNT) > 0;
    }, Patience);
    EXPECT_EQ(viewer ? Selected(viewer) : "", "Button");
    TerminateProcess(info.hProcess, 0);
    WaitForSingleObject(info.hProcess, Patience);
    CloseHandle(info.hProcess);
}

TEST(SampleProgram, ShowsItsTextAndEndsWithCodeZero)
{
    for (UINT key : {VK_ESCAPE, VK_RETURN}) {
        probe::Process run;
        ASSERT_TRUE(run.Start(ProgramPath("Sample.exe")));
        HWND dialog = probe::WaitForWindow(DialogClass, "Sample", Patience, run.Id());
        ASSERT_TRUE(dialog);
        EXPECT_TRUE(probe::FindChildByClass(dialog, "Static", "Simple Example"));
        ASSERT_TRUE(probe::BringToFront(dialog));
        probe::PressKey(key);
        EXPECT_EQ(run.Wait(Patience), 0u) << key;
    }
}
