// The probe finds and drives windows of this process, directly and as a separate program.
#include "tests/support/test_support.h"
#include "tools/winprobe.h"

#include <gtest/gtest.h>

namespace {

// Tries the probe's search, text and click helpers on a window of this process, then runs
// probe.exe against the same window from outside. The fixture makes a fresh window with one button
// for each test; a click comes back to TargetProc as WM_COMMAND and is counted here, from zero
// each time.
int g_clicks = 0;

LRESULT CALLBACK TargetProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && LOWORD(wParam) == 101 && HIWORD(wParam) == BN_CLICKED) ++g_clicks;
    return DefWindowProcA(window, message, wParam, lParam);
}

class ProbeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = TargetProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "ProbeTestTarget";
        // The class stays registered after a test, so in a later SetUp this call fails and the
        // window is made from the first registration.
        RegisterClassA(&wc);
        window_ = CreateWindowA("ProbeTestTarget", "Probe target", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                10, 10, 300, 200, nullptr, nullptr, wc.hInstance, nullptr);
        button_ = CreateWindowA("BUTTON", "Press", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10,
                                80, 24, window_, reinterpret_cast<HMENU>(101), wc.hInstance, nullptr);
        g_clicks = 0;
    }
    void TearDown() override { DestroyWindow(window_); }

    HWND window_ = nullptr;
    HWND button_ = nullptr;
};

TEST_F(ProbeTest, FindsWindowsAndReadsTheirTexts)
{
    EXPECT_EQ(probe::FindTopWindow("ProbeTestTarget", ""), window_);
    // An empty class name matches any class; the process id keeps out a window of the same title
    // elsewhere.
    EXPECT_EQ(probe::FindTopWindow("", "Probe target", GetCurrentProcessId()), window_);
    EXPECT_EQ(probe::FindTopWindow("ProbeTestTarget", "Other title"), nullptr);
    EXPECT_EQ(probe::FindChild(window_, 101), button_);
    EXPECT_EQ(probe::FindChildByClass(window_, "Button", "Press"), button_);
    EXPECT_EQ(probe::TextOf(button_), "Press");
}

TEST_F(ProbeTest, ClicksAButton)
{
    probe::Click(button_);
    EXPECT_TRUE(probe::WaitUntil([] { return g_clicks == 1; }, 2000));
}

TEST_F(ProbeTest, ProgramPrintsATextAndClicksFromOutside)
{
    testing_support::TempFolder temp;
    std::string output = temp.File("out.txt");
    probe::Process run;
    ASSERT_TRUE(run.Start(testing_support::ProgramPath("probe.exe"),
                          "--class ProbeTestTarget --child 101 text", "", output));
    // The window belongs to this thread, so it must handle messages while it waits: the other
    // process's requests to the window are answered only then.
    EXPECT_EQ(run.WaitPumping(10000), 0u);
    EXPECT_EQ(testing_support::ReadFileBytes(output), "Press\n");

    ASSERT_TRUE(run.Start(testing_support::ProgramPath("probe.exe"),
                          "--class ProbeTestTarget --child 101 click"));
    EXPECT_EQ(run.WaitPumping(10000), 0u);
    EXPECT_TRUE(probe::WaitUntil([] { return g_clicks == 1; }, 2000));

    // Finding no window within the short timeout ends the program with 1 instead of 0.
    ASSERT_TRUE(run.Start(testing_support::ProgramPath("probe.exe"),
                          "--class NoSuchWindow --timeout 100 find"));
    EXPECT_EQ(run.WaitPumping(10000), 1u);
}

}  // namespace
