// The application's life: start-up, the message loop with its pre-translate hook and idle
// work, the end of the loop when the main window goes, and the exit hook.
#include "framework/app.h"
#include "framework/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

const char* const kAppClass = "ZtxFrameworkAppWindow";

class CRecordingWindow : public CWindow {
public:
    std::vector<UINT> seen;
    bool swallowKeys = false;

    bool PreTranslateMessage(MSG& message) override
    {
        // The frame is asked about messages bound for its child too, which is how a key posted to
        // the child is stopped here.
        return swallowKeys && message.message == WM_KEYDOWN;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Keeps only the kinds of message the test posts, as windows get many others from the
        // system.
        if (message >= WM_APP || message == WM_KEYDOWN) seen.push_back(message);
        return CWindow::WindowProc(message, wParam, lParam);
    }
};

class CTestApplication : public CApplication {
public:
    CRecordingWindow frame, child;
    std::vector<UINT> offered;
    long idleCalls = 0;
    bool startUp = true;
    bool exited = false;

    bool InitInstance() override
    {
        if (!startUp) return false;
        RegisterWindowClass(kAppClass);
        frame.Create(0, kAppClass, "main", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, 0);
        child.Create(0, kAppClass, "", WS_CHILD, 0, 0, 10, 10, frame.GetHwnd(), 1);
        SetMainWindow(&frame);
        frame.swallowKeys = true;
        PostMessageA(frame.GetHwnd(), WM_APP, 0, 0);
        PostMessageA(frame.GetHwnd(), WM_APP + 1, 0, 0);  // swallowed by the hook below
        PostMessageA(child.GetHwnd(), WM_KEYDOWN, VK_RETURN, 0);  // swallowed by the frame
        return true;
    }
    bool PreTranslateMessage(MSG& message) override
    {
        // Noted before any decision, so swallowed messages are counted as well.
        offered.push_back(message.message);
        if (message.message == WM_APP + 1) return true;
        return CApplication::PreTranslateMessage(message);
    }
    bool OnIdle(long count) override
    {
        // Asks for more idle time at counts 0 and 1 and destroys the frame at 2, so a full run has
        // at least three idle calls.
        ++idleCalls;
        if (count == 2) DestroyWindow(frame.GetHwnd());  // ends the loop
        return count < 2;
    }
    int ExitInstance() override
    {
        exited = true;
        // The added 7 lets the tests see that Main returns the value of this hook.
        return CApplication::ExitInstance() + 7;
    }
};

}  // namespace

TEST(Application, RunsTheLoopUntilTheMainWindowGoes)
{
    CTestApplication app;
    EXPECT_EQ(CApplication::Current(), &app);
    EXPECT_EQ(app.Main(GetModuleHandleA(nullptr), SW_HIDE), 7);
    EXPECT_TRUE(app.exited);
    EXPECT_EQ(app.Instance(), GetModuleHandleA(nullptr));
    EXPECT_EQ(app.MainWindow(), nullptr);
    EXPECT_GE(app.idleCalls, 3);
    // WM_APP + 1 is missing because the application's hook took it before it could reach the
    // window.
    EXPECT_EQ(app.frame.seen, std::vector<UINT>{WM_APP});
    EXPECT_TRUE(app.child.seen.empty());
    EXPECT_EQ(std::count(app.offered.begin(), app.offered.end(), WM_APP + 1), 1);
    EXPECT_EQ(std::count(app.offered.begin(), app.offered.end(), WM_KEYDOWN), 1);
}

TEST(Application, FailedStartUpSkipsTheLoopButNotTheExit)
{
    CTestApplication app;
    app.startUp = false;
    PostMessageA(nullptr, WM_APP, 0, 0);  // would be taken by a loop
    EXPECT_EQ(app.Main(GetModuleHandleA(nullptr), SW_HIDE), 7);
    EXPECT_TRUE(app.exited);
    EXPECT_EQ(app.idleCalls, 0);
    MSG message;
    // The message is still waiting, so no loop ran; taking it out also keeps it from later tests
    // on this thread.
    EXPECT_TRUE(PeekMessageA(&message, nullptr, WM_APP, WM_APP, PM_REMOVE));
}

TEST(Application, QuitCodeEndsTheLoop)
{
    CTestApplication app;
    app.startUp = false;
    PostQuitMessage(3);
    // Run is called without Main, so InitInstance is not reached and no window exists; the quit
    // message already waiting ends the loop with its own code.
    EXPECT_EQ(app.Run(), 3);
}
