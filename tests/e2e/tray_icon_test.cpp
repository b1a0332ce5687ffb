// The TrayIcon object in a generated program: its icon added, hidden, shown, refreshed and
// changed, and its events fired by the notifications the notification area sends. Xvfb has no
// system tray of its own: Wine's desktop keeps the icons, shows none, and answers whether it
// holds one, which is what these tests look at.
#include <gtest/gtest.h>

#include <windows.h>
#include <shellapi.h>

#include <string>

#include "runtime/engine/window_messages.h"
#include "tests/e2e/generated_program.h"
#include "tests/support/test_support.h"

using namespace e2e;
using testing_support::TempFolder;

namespace {

// A change of nothing succeeds only for an icon the area holds.
bool AreaHolds(HWND window, UINT id)
{
    NOTIFYICONDATAA data{};
    data.cbSize = sizeof data;
    data.hWnd = window;
    data.uID = id;
    data.uFlags = 0;
    return Shell_NotifyIconA(NIM_MODIFY, &data) != FALSE;
}

bool WaitForArea(HWND window, UINT id, bool holds)
{
    return probe::WaitUntil([&] { return AreaHolds(window, id) == holds; }, 5000);
}

}  // namespace

TEST(TrayIconProgram, IconIsAddedHiddenShownRefreshedChangedAndFiresItsEvents)
{
    TestProject project;
    project.Embed("image/tray.bmp", BmpFile(16, 16, [](int x, int) { return x < 8 ? RGB(255, 0, 0) : RGB(0, 0, 255); }));
    DialogRecord* main = project.AddDialog("MAIN");
    ObjectRecord* tray = project.AddObject(main, TypeTrayIcon, "Tray");
    ObjectRecord* never = project.AddObject(main, TypeTrayIcon, "Never");
    auto step = [&](int event, const std::string& tag, const std::string& line) {
        project.SetEvent(tray, event, {line, "#MAIN.SetText<#MAIN.GetText<> & \"" + tag + ";\">"});
    };
    project.SetEvent(main->DialogObject(), 16, {
        "#Tray.Create<>",
        "#Tray.Create<>",   // a second icon is never made
        R"(#Tray.SetToolTip<"Ready">)",
        R"(#Tray.SetIconEmbedded<"image/tray.bmp">)",
        R"(#Never.SetVisible<"1">)",
    });
    step(0, "toggle", R"(#Tray.SetVisible<"-1">)");
    step(2, "hide", R"(#Tray.SetVisible<"0">)");
    step(4, "refresh", "#Tray.Refresh<>");
    step(5, "change", "#Tray.SetToolTip<\"" + std::string(200, 't') + "\">");
    project.SetEvent(tray, 3, {R"(#Tray.SetIconEmbedded<"image/missing.bmp">)", R"(#Tray.SetIconEmbedded<"image/tray.bmp">)",
                               R"(#MAIN.SetText<#MAIN.GetText<> & "icon;">)"});
    project.SetEvent(tray, 1, {R"(#MAIN.SetText<#MAIN.GetText<> & "double;">)"});

    TempFolder folder;
    probe::Process program;
    ASSERT_TRUE(program.Start(project.Build(folder.Path())));
    HWND window = WaitForDialog(program, "MAIN caption");
    ASSERT_NE(window, nullptr);
    probe::Send(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    const UINT id = static_cast<UINT>(tray->m_id + 3000);
    EXPECT_TRUE(WaitForArea(window, id, true));
    EXPECT_FALSE(AreaHolds(window, static_cast<UINT>(never->m_id + 3000)));

    auto notify = [&](UINT mouseMessage, const std::string& seen) {
        PostMessageA(window, UM_TRAY_NOTIFY, id, mouseMessage);
        return WaitForText(window, seen);
    };
    EXPECT_TRUE(notify(WM_LBUTTONUP, "toggle;"));
    EXPECT_TRUE(WaitForArea(window, id, false));
    EXPECT_TRUE(notify(WM_LBUTTONUP, "toggle;toggle;"));
    EXPECT_TRUE(WaitForArea(window, id, true));
    EXPECT_TRUE(notify(WM_MBUTTONUP, "toggle;toggle;hide;"));
    EXPECT_TRUE(WaitForArea(window, id, false));
    EXPECT_TRUE(notify(WM_RBUTTONUP, "toggle;toggle;hide;refresh;"));
    EXPECT_TRUE(WaitForArea(window, id, true));
    EXPECT_TRUE(notify(WM_RBUTTONDBLCLK, "toggle;toggle;hide;refresh;change;"));
    EXPECT_TRUE(notify(WM_MBUTTONDBLCLK, "toggle;toggle;hide;refresh;change;icon;"));
    EXPECT_TRUE(notify(WM_LBUTTONDBLCLK, "toggle;toggle;hide;refresh;change;icon;double;"));
    EXPECT_TRUE(AreaHolds(window, id));

    probe::Send(window, WM_CLOSE);
    EXPECT_EQ(program.Wait(10000), 0u);
    EXPECT_FALSE(AreaHolds(window, id));   // the icon went with its dialog
}
