// The ActiveX views in a generated program: the web browser is hosted in its dialog, grows with
// it and takes a local page (which this system's browser cannot render: no page ever loads),
// while the Flash and PDF views, whose controls are not installed here, get no window and their
// actions do nothing.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/generated_program.h"
#include "tests/support/test_support.h"

using namespace e2e;
using testing_support::TempFolder;
using testing_support::WriteFileBytes;

namespace {

RECT RectIn(HWND window, HWND parent)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The control's own window fills its host.
bool FillsHost(HWND host)
{
    HWND inner = GetWindow(host, GW_CHILD);
    RECT client;
    GetClientRect(host, &client);
    RECT innerRect = RectIn(inner, host);
    return inner && EqualRect(&innerRect, &client);
}

}  // namespace

TEST(ActiveXProgram, BrowserIsHostedGrowsWithItsDialogAndMissingViewsStayAbsent)
{
    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN", 420, 320);
    ObjectRecord* web = project.AddObject(main, TypeWebBrowser, "Web", {10, 10, 310, 210});
    web->m_anchor = 15;  // grows with the dialog
    ObjectRecord* movie = project.AddObject(main, TypeFlashPlayer, "Movie", {320, 10, 410, 100});
    ObjectRecord* document = project.AddObject(main, TypePdfViewer, "Doc", {320, 110, 410, 200});
    project.SetEvent(main->DialogObject(), 16, {
        R"(#Web.Navigate<#Application.GetExeFolder<> & "page.htm">)",
        R"(#Web.SetStatusText<"ready">)",
        "#Web.SetAddressBar<-1>",
        "#Web.SetMenuBar<0>",
        "#Web.SetToolBar<1>",
        "#Web.SetResizable<1>",
        "#Web.GoBack<>",
        "#Web.GoForward<>",
        "#Web.Refresh<>",
        "#Web.PrintPreview<>",
        "#Web.Stop<>",
        R"(#Movie.LoadMovie<#Application.GetExeFolder<> & "intro.swf">)",
        "#Movie.Play<>",
        "#Movie.GotoFrame<3>",
        "#Movie.SetLoop<1>",
        "#Movie.Zoom<50>",
        "#Movie.Back<>",
        "#Movie.Forward<>",
        "#Movie.Stop<>",
        R"(#Doc.LoadFile<#Application.GetExeFolder<> & "manual.pdf">)",
        R"(#MAIN.SetText<"url=" & #Web.GetLocationUrl<> & "|name=" & #Web.GetLocationName<> & "|busy=" & #Web.IsBusy<> & "|frame=" & #Movie.GetCurrentFrame<> & "|frames=" & #Movie.GetTotalFrames<>>)",
    });

    TempFolder folder;
    ASSERT_TRUE(WriteFileBytes(folder.File("page.htm"), "<html><title>Local page</title>hello</html>"));
    ASSERT_TRUE(WriteFileBytes(folder.File("intro.swf"), "FWS"));
    ASSERT_TRUE(WriteFileBytes(folder.File("manual.pdf"), "%PDF-1.4\n"));
    probe::Process program;
    ASSERT_TRUE(program.Start(project.Build(folder.Path())));
    HWND window = nullptr;
    ASSERT_TRUE(probe::WaitUntil([&] {
        for (HWND top : probe::TopWindowsOf(program.Id()))
            if (probe::TextOf(top).rfind("url=", 0) == 0) window = top;
        return window != nullptr;
    }, 20000));

    // No page loads here, so it has no title and the browser is not busy; the address is the
    // one it was sent to. The Flash view has no window: its getters give their failure results.
    std::string seen = probe::TextOf(window);
    EXPECT_NE(seen.find("page.htm|name=|busy=0|frame=-1|frames=0"), std::string::npos) << seen;

    HWND host = probe::FindChild(window, web->m_id + 3000);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(probe::ClassOf(host), "ZtxControlHost");
    RECT placed = RectIn(host, window);
    EXPECT_EQ(placed.left, 10);
    EXPECT_EQ(placed.right - placed.left, 300);
    EXPECT_TRUE(FillsHost(host));
    EXPECT_EQ(probe::FindChild(window, movie->m_id + 3000), nullptr);
    EXPECT_EQ(probe::FindChild(window, document->m_id + 3000), nullptr);

    RECT outer;
    GetWindowRect(window, &outer);
    SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left + 60, outer.bottom - outer.top + 40,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(probe::WaitUntil([&] {
        RECT grown = RectIn(host, window);
        return grown.right - grown.left == 360 && grown.bottom - grown.top == 240 && FillsHost(host);
    }, 5000));

    probe::Send(window, WM_CLOSE);
    EXPECT_EQ(program.Wait(10000), 0u);
}
