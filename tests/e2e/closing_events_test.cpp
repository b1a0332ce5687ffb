// Events that close their control's own dialog, run from inside the control's input: the
// dialog goes, and every control's window object with it, while the control's window
// procedure is still on the stack. The programs are built on the runtime in which a deleted
// object cannot be touched (ZtxExe_freetrap.exe): a control that goes on using itself after
// its event ends the program at once.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/e2e/generated_program.h"
#include "tests/support/test_support.h"

using namespace e2e;
using testing_support::TempFolder;

namespace {

std::string Prop(const std::string& name, const std::string& value)
{
    return name + PropertySeparator + value;
}

POINT Middle(HWND window)
{
    RECT client = ClientRectOf(window);
    return {client.right / 2, client.bottom / 2};
}

bool MoveOnto(HWND control, HWND)
{
    return probe::MoveMouseTo(control, Middle(control));
}

bool ClickOn(HWND control, HWND)
{
    return probe::ClickAt(control, Middle(control));
}

struct Case {
    const char* what;
    int type;
    RECT place;                          // in SUB, 300 x 200
    std::vector<std::string> properties;
    std::vector<std::string> start;      // SUB's start event
    int closingEvent;                    // sets MAIN's caption to "closed", then closes SUB
    int enteringEvent = -1;              // sets MAIN's caption to "in"
    // What the user does with the control's window (and MAIN, to watch).
    std::function<bool(HWND control, HWND main)> act = MoveOnto;
};

}  // namespace

TEST(ClosingEvents, AControlWhoseEventClosesItsDialogLeavesTheProgramRunning)
{
    // In, and out again onto the dialog: the leaving closes.
    auto moveInAndOut = [](HWND control, HWND main) {
        return probe::MoveMouseTo(control, Middle(control)) && WaitForText(main, "in") &&
               probe::MoveMouseTo(GetParent(control), {5, 5});
    };
    const std::string red = BmpFile(16, 16, [](int, int) { return RGB(230, 0, 0); });
    const Case cases[] = {
        {"animation entered", TypeAnimation, {50, 50, 150, 120}, {}, {}, 8},
        {"animation left", TypeAnimation, {50, 50, 150, 120}, {}, {}, 7, 8, moveInAndOut},
        {"picture entered", TypePicture, {50, 50, 150, 120}, {}, {}, 8},
        {"toolbar click", TypeToolbar, {20, 20, 200, 44}, {Prop("Button Image 0", "image/red.bmp")}, {}, 0,
         -1, [](HWND bar, HWND) { return probe::ClickAt(bar, {12, 12}); }},
        {"MDI client press", TypeMdiClient, {20, 20, 280, 180}, {}, {}, 1, -1, ClickOn},
        {"image button entered", TypeImageButton, {50, 50, 150, 80}, {}, {}, 3},
        {"push button move", TypePushButton, {50, 50, 150, 80}, {}, {}, 4},
        {"thumbnail list move", TypeThumbnailList, {20, 20, 280, 180}, {}, {}, 10},
        {"tree click", TypeTreeView, {20, 20, 280, 180}, {},
         {R"(#Control.InsertItem<"0", "alpha", "0", "0", "-1">)"}, 3, -1,
         [](HWND tree, HWND) { return probe::ClickAt(tree, {12, 8}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetCursorPos(0, 0);  // off the windows to come, as at the start of every test
        TestProject project;
        project.Embed("image/red.bmp", red);
        DialogRecord* main = project.AddDialog("MAIN");
        project.SetEvent(main->DialogObject(), 16, {
            R"(#MAIN.Open<"SUB", "400", "300", "OUT", "">)",
            R"(#MAIN.SetText<"ready">)",
        });
        DialogRecord* sub = project.AddDialog("SUB", 300, 200);
        ObjectRecord* control = project.AddObject(sub, c.type, "Control", c.place);
        control->m_properties = c.properties;
        project.SetEvent(sub->DialogObject(), 16, c.start);
        // Lines of SUB that call MAIN, encoded as MAIN's own.
        auto tellMain = [&](int event, const std::string& text, std::vector<std::string> then) {
            project.SetEvent(control, event, then);
            auto& lines = control->m_events[event].lines;
            lines.insert(lines.begin(), project.Encode(main, "#MAIN.SetText<" + Quoted(text) + ">"));
        };
        tellMain(c.closingEvent, "closed", {"#SUB.Close<>"});
        if (c.enteringEvent >= 0) tellMain(c.enteringEvent, "in", {});
        TempFolder folder;
        probe::Process program;
        ASSERT_TRUE(program.Start(project.Build(folder.Path(), "program.exe", "ZtxExe_freetrap.exe")));
        HWND mainWindow = WaitForDialog(program, "ready");
        HWND subWindow = WaitForDialog(program, "SUB caption");
        ASSERT_NE(mainWindow, nullptr);
        ASSERT_NE(subWindow, nullptr);
        HWND controlWindow = probe::FindChild(subWindow, control->m_id + 3000);
        ASSERT_NE(controlWindow, nullptr);

        EXPECT_TRUE(c.act(controlWindow, mainWindow));
        EXPECT_TRUE(WaitForText(mainWindow, "closed")) << probe::TextOf(mainWindow);
        EXPECT_TRUE(probe::WaitUntil([&] { return !IsWindow(subWindow); }, 5000));
        // Still running, and nothing more happened to MAIN.
        EXPECT_EQ(program.Wait(300), static_cast<DWORD>(STILL_ACTIVE));
        EXPECT_EQ(probe::TextOf(mainWindow), "closed");
        probe::Send(mainWindow, WM_CLOSE);
        EXPECT_EQ(program.Wait(10000), 0u);
    }
}
