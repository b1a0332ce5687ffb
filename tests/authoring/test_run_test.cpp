// The test run inside the real ztx.exe, driven from outside with real keys: F5 hides the main
// window, runs the project's MAIN dialog as a built program would, and brings the editor back
// with the project as it was when MAIN closes.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "runtime/engine/folder_utils.h"
#include "tests/authoring/project_on_disk.h"
#include "tests/authoring/ztx_program.h"
#include "tests/support/test_support.h"
#include "tools/winprobe.h"

using testing_support::ReadFileBytes;
using testing_support::TempFolder;
using ztxtest::Patience;
using ztxtest::Quoted;
using ztxtest::WaitForFocus;
using ztxtest::Ztx;

namespace {

class TestRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        main = project.AddDialog("MAIN", "Waiting");
        project.engine.AppName = "Runner";
        // Runs with the Application object's answers: the command line is empty inside a test.
        project.SetEvent(main, main->DialogObject(), 16,
                         {"#MAIN.SetText<\"started \" & #Application.GetName<> & \" [\" & "
                          "#Application.GetCommandLine<> & \"]\">"});
    }

    // Starts ztx on the saved project and presses F5 in its main window.
    void StartTestRun()
    {
        project.Save();
        saved = ReadFileBytes(project.path);
        ztx = std::make_unique<Ztx>(Quoted(project.path));
        ASSERT_NE(ztx->Frame(), nullptr);
        ASSERT_TRUE(ztx->Activate());
        probe::PressKey(VK_F5);
    }

    HWND WaitForMain(const std::string& caption)
    {
        HWND shown = probe::WaitForWindow("", caption, Patience, ztx->Process().Id());
        if (!shown)
            for (HWND window : probe::TopWindowsOf(ztx->Process().Id()))
                ADD_FAILURE() << "shown instead: " << probe::ClassOf(window) << " \""
                              << probe::TextOf(window) << "\" visible " << IsWindowVisible(window);
        return shown;
    }

    TempFolder temp;
    ProjectOnDisk project{temp.Path(), "runner"};
    DialogRecord* main = nullptr;
    std::unique_ptr<Ztx> ztx;
    std::string saved;
};

TEST_F(TestRun, F5RunsMainInProcessAndClosingItReturnsToTheEditor)
{
    project.engine.DebugEnabled = 0;
    StartTestRun();
    HWND shown = WaitForMain("started Runner []");
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(IsWindowVisible(ztx->Frame()));
    EXPECT_EQ(probe::FindTopWindow("ZENTRIXDEBUG", "", ztx->Process().Id()), nullptr);
    // The run's current folder is the project's Release folder.
    EXPECT_TRUE(probe::WaitUntil([&] { return PathIsFree(temp.Path() + "\\Release") == false; }, Patience));

    ASSERT_TRUE(probe::BringToFront(shown));
    ASSERT_TRUE(WaitForFocus(shown));
    probe::PressKey(VK_F4, {VK_MENU});
    ASSERT_TRUE(probe::WaitUntil([&] { return !IsWindow(shown) && IsWindowVisible(ztx->Frame()); },
                                 Patience));
    EXPECT_EQ(ReadFileBytes(project.path), saved);

    // A second run starts from the same state: the catalogue survived the first.
    ASSERT_TRUE(ztx->Activate());
    probe::PressKey(VK_F5);
    shown = WaitForMain("started Runner []");
    ASSERT_NE(shown, nullptr);
    PostMessageA(shown, WM_CLOSE, 0, 0);
    EXPECT_TRUE(probe::WaitUntil([&] { return IsWindowVisible(ztx->Frame()); }, Patience));
}

// The colour on the screen at a point of a window's client area.
COLORREF ScreenPixel(HWND window, int x, int y)
{
    POINT point{x, y};
    ClientToScreen(window, &point);
    HDC screen = GetDC(nullptr);
    COLORREF colour = GetPixel(screen, point.x, point.y);
    ReleaseDC(nullptr, screen);
    return colour;
}

// While a step waits the program serves no message: its windows are found by their titles,
// which the system keeps.
bool TitleStays(const std::string& title, DWORD pid, DWORD forMs)
{
    return !probe::WaitUntil([&] { return probe::FindTopWindow("", title, pid) == nullptr; }, forMs);
}

TEST_F(TestRun, DebuggingStepsMarkedEventsUnderF11AndF12)
{
    ObjectRecord* self = main->DialogObject();
    constexpr int closeRequest = 0, start = 16;
    project.SetEvent(main, self, start,
                     {"#MAIN.SetText<\"one\">", "#MAIN.SetText<\"two\">",
                      "#MAIN.SetText<\"three\">", "#MAIN.SetText<\"four\">"});
    self->m_events[start].debugFlag = 1;
    project.SetEvent(main, self, closeRequest, {"#MAIN.SetText<\"closing\">"});
    self->m_events[closeRequest].debugFlag = 1;
    project.engine.DebugEnabled = 1;
    StartTestRun();
    const DWORD pid = ztx->Process().Id();

    HWND debug = probe::WaitForWindow("ZENTRIXDEBUG", "Zentrix Debug", Patience, pid);
    ASSERT_NE(debug, nullptr);
    RECT box;
    GetWindowRect(debug, &box);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.right - box.left, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(box.bottom - box.top, 120);

    // The first instruction has run and the step waits, its two status bands painted.
    HWND shown = WaitForMain("one");
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(TitleStays("one", pid, 600));
    EXPECT_EQ(ScreenPixel(debug, 40, 10), RGB(159, 207, 167));
    EXPECT_EQ(ScreenPixel(debug, 40, 30), RGB(159, 183, 207));

    probe::PressKey(VK_F11);
    ASSERT_NE(WaitForMain("two"), nullptr);
    EXPECT_TRUE(TitleStays("two", pid, 600));

    // F12 stops stepping: the rest of the event runs freely and MAIN shows.
    probe::PressKey(VK_F12);
    ASSERT_TRUE(probe::WaitUntil([&] { return probe::TextOf(shown) == "four" && IsWindowVisible(shown); },
                                 Patience));

    // F12 in the debug window switches stepping on again; closing the debug window asks MAIN to
    // close, whose close event then steps.
    ASSERT_TRUE(probe::BringToFront(debug));
    ASSERT_TRUE(WaitForFocus(debug));
    probe::PressKey(VK_F12);
    probe::PressKey(VK_F4, {VK_MENU});
    ASSERT_NE(WaitForMain("closing"), nullptr);
    EXPECT_TRUE(IsWindow(shown));
    probe::PressKey(VK_F11);
    ASSERT_TRUE(probe::WaitUntil([&] { return !IsWindow(shown) && !IsWindow(debug) &&
                                              IsWindowVisible(ztx->Frame()); },
                                 Patience));
    EXPECT_EQ(ReadFileBytes(project.path), saved);
}

TEST_F(TestRun, AProjectWithoutDialogsSaysSoAndShowsTheEditorAgain)
{
    project.engine.RemoveDialog(main->m_id);
    StartTestRun();
    HWND box = probe::WaitForWindow("#32770", "ZTX", Patience, ztx->Process().Id());
    ASSERT_NE(box, nullptr);
    EXPECT_NE(probe::FindChildByClass(box, "Static", "This dialog was not found in the project:"),
              nullptr);
    probe::Click(probe::FindChild(box, IDOK));
    EXPECT_TRUE(probe::WaitUntil([&] { return IsWindowVisible(ztx->Frame()); }, Patience));
}

}  // namespace
