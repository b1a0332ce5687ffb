// Dialogs opening, nesting modally, closing and refusing to close, and ending the program.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/generated_program.h"
#include "tests/support/test_support.h"

using namespace e2e;
using testing_support::TempFolder;

namespace {

// Members are destroyed in reverse order, so the process object goes before the folder its program
// was built into. Keep folder declared first.
struct Started {
    TempFolder folder;
    probe::Process program;
    HWND main = nullptr;
};

// The ASSERT macros of gtest need a function that returns void, so the results come back through
// started. A failing ASSERT leaves this helper and not the test that called it.
void Start(TestProject& project, Started& started)
{
    ASSERT_TRUE(started.program.Start(project.Build(started.folder.Path())));
    // MAIN is found by the caption AddDialog gave it. A project whose start event changes MAIN's
    // caption would not be found here.
    started.main = WaitForDialog(started.program, "MAIN caption");
    ASSERT_NE(started.main, nullptr);
}

}  // namespace

TEST(Dialogs, ModalDialogDisablesItsOpenerUntilItCloses)
{
    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN");
    ObjectRecord* button = project.AddObject(main, TypePushButton, "Open");
    // OpenModal answers when SECOND's start event has finished, not when SECOND closes. MAIN's
    // caption therefore becomes "0" while SECOND is still open and MAIN is disabled.
    project.SetEvent(button, 0, {R"(#MAIN.SetText<#MAIN.OpenModal<"SECOND", "20", "30", "hello">>)"});
    DialogRecord* second = project.AddDialog("SECOND", 200, 100);
    // The first line puts the last argument of OpenModal, "hello", into the caption, which is how
    // the test finds this window. The second line makes the dialog's own visibility the result
    // handed to the opener.
    project.SetEvent(second->DialogObject(), 16, {
        R"(#SECOND.SetText<#Application.GetArgument<"0">>)",
        R"(#Application.Return<#SECOND.IsVisible<>>)",
    });
    Started started;
    Start(project, started);

    probe::Click(probe::FindChild(started.main, button->m_id + 3000));
    HWND secondWindow = WaitForDialog(started.program, "hello");
    ASSERT_NE(secondWindow, nullptr);
    // The start event ran before the dialog was shown, and its result is the action's.
    EXPECT_TRUE(WaitForText(started.main, "0"));
    EXPECT_FALSE(IsWindowEnabled(started.main));
    EXPECT_EQ(GetWindow(secondWindow, GW_OWNER), started.main);
    RECT rect;
    GetWindowRect(secondWindow, &rect);
    EXPECT_EQ(rect.left, 20);
    EXPECT_EQ(rect.top, 30);

    // A close answers 0 when it is carried out and -1 when the dialog refuses it.
    EXPECT_EQ(probe::Send(secondWindow, WM_CLOSE), 0);
    EXPECT_TRUE(probe::WaitUntil([&] { return IsWindowEnabled(started.main) != FALSE; }, 5000));
    EXPECT_FALSE(IsWindow(secondWindow));
    // Opened again: a closed dialog comes back from its records.
    probe::Click(probe::FindChild(started.main, button->m_id + 3000));
    EXPECT_NE(WaitForDialog(started.program, "hello"), nullptr);
    // MAIN is disabled again at this point. That keeps out mouse and keyboard input, but a sent
    // WM_CLOSE still arrives and must end the program with the modal dialog open.
    probe::Send(started.main, WM_CLOSE);
    EXPECT_EQ(started.program.Wait(10000), 0u);
}

TEST(Dialogs, ChildDialogSitsInItsOpenersClientArea)
{
    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN", 400, 300);
    project.SetEvent(main->DialogObject(), 16, {R"(#MAIN.Open<"CHILD", "15", "25", "", "">)"});
    project.AddDialog("CHILD", 100, 80, 0x10000004);
    Started started;
    Start(project, started);
    HWND child = probe::FindChildByClass(started.main, "ZENTRIX", "CHILD caption");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(GetParent(child), started.main);
    EXPECT_TRUE(GetWindowLongPtrA(child, GWL_STYLE) & WS_CHILD);
    RECT rect;
    GetWindowRect(child, &rect);
    // GetWindowRect gives screen coordinates. Both corners are mapped into MAIN's client area, so
    // the expected 15 and 25 are the position passed to Open, wherever MAIN itself stands.
    MapWindowPoints(nullptr, started.main, reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_EQ(rect.left, 15);
    EXPECT_EQ(rect.top, 25);
    EXPECT_EQ(ClientRectOf(child).right, 100);
    probe::Send(started.main, WM_CLOSE);
    EXPECT_EQ(started.program.Wait(10000), 0u);
}

TEST(Dialogs, MainStaysOpenWhileAnotherDialogRefusesToClose)
{
    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN");
    // FIRST is added and opened before STUBBORN. The check below that FIRST is already gone when
    // STUBBORN refuses rests on this order.
    project.SetEvent(main->DialogObject(), 16, {
        R"(#MAIN.Open<"FIRST", "0", "0", "OUT", "">)",
        R"(#MAIN.Open<"STUBBORN", "0", "0", "OUT", "">)",
    });
    project.AddDialog("FIRST", 100, 60);
    DialogRecord* stubborn = project.AddDialog("STUBBORN", 100, 60);
    project.AddObject(stubborn, TypeNumberVar, "Asked");
    // At the first close Asked becomes 1, which is below 2, so the event returns -1 and the dialog
    // stays. At the second it becomes 2, the block is skipped and the close goes ahead.
    project.SetEvent(stubborn->DialogObject(), 0, {
        R"(#Asked.AddOne<>)",
        R"(#IfBlock.If<#Asked.Get<>, "<", "2">)",
        R"(#Application.Return<"-1">)",
        R"(#IfBlock.EndIf<>)",
    });
    Started started;
    Start(project, started);
    HWND first = WaitForDialog(started.program, "FIRST caption");
    HWND refusing = WaitForDialog(started.program, "STUBBORN caption");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(refusing, nullptr);

    // STUBBORN's refusal becomes the answer of MAIN's own close, so MAIN stays open too.
    EXPECT_EQ(probe::Send(started.main, WM_CLOSE), -1);
    EXPECT_TRUE(IsWindow(started.main));
    EXPECT_TRUE(IsWindow(refusing));
    EXPECT_FALSE(IsWindow(first));  // closed before the refusal: stays closed

    EXPECT_EQ(probe::Send(started.main, WM_CLOSE), 0);
    EXPECT_EQ(started.program.Wait(10000), 0u);
}

TEST(Dialogs, StartEventThatEndsTheProgramShowsNothing)
{
    struct Case {
        const char* what;
        const char* line;
    };
    const Case cases[] = {
        {"end application", "#Application.EndApplication<>"},
        {"MAIN closes itself", "#MAIN.Close<>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestProject project;
        DialogRecord* main = project.AddDialog("MAIN");
        // The second line would run only if the event went on after the ending line. No window is
        // looked for: a program that showed MAIN would keep running, and the wait for exit code 0
        // would fail.
        project.SetEvent(main->DialogObject(), 16, {c.line, R"(#MAIN.SetText<"still here">)"});
        TempFolder folder;
        probe::Process program;
        ASSERT_TRUE(program.Start(project.Build(folder.Path())));
        EXPECT_EQ(program.Wait(10000), 0u);
    }
}

TEST(Dialogs, HiddenMainStaysHiddenButRuns)
{
    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN", 200, 100, 0x000B0001);
    ObjectRecord* button = project.AddObject(main, TypePushButton, "Show");
    project.SetEvent(button, 0, {R"(#MAIN.SetVisible<"1">)"});
    TempFolder folder;
    probe::Process program;
    ASSERT_TRUE(program.Start(project.Build(folder.Path())));
    // The hidden window still exists and has its caption, so it is found like a shown one; only
    // IsWindowVisible tells them apart.
    HWND window = WaitForDialog(program, "MAIN caption");
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(IsWindowVisible(window));
    probe::Click(probe::FindChild(window, button->m_id + 3000));
    EXPECT_TRUE(probe::WaitUntil([&] { return IsWindowVisible(window) != FALSE; }, 5000));
    probe::Send(window, WM_CLOSE);
    EXPECT_EQ(program.Wait(10000), 0u);
}

TEST(Dialogs, FunctionsAreCalledByNameWhileTheirDialogIsOpen)
{
    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN");
    ObjectRecord* call = project.AddObject(main, TypePushButton, "Call");
    ObjectRecord* open = project.AddObject(main, TypePushButton, "Open", {120, 10, 220, 40});
    // The name at index 3 belongs to event 3 of the dialog's functions object, set on the next
    // line. Callers use the name alone, so the two indexes must agree.
    main->m_functionNames[3] = "Own";
    project.SetEvent(main->Slot(TypeFunctions), 3, {R"(#Application.Return<"own">)"});
    // The caption joins three results with commas. "0.1" + "0.2" is worked out before the call, so
    // Twice receives 0.3, while "007" arrives as text with its zeros. Twice answers 0.3 * 2 = 0.6,
    // then both arguments: "0.6/0.3/007". HELPER has no function called Own, so the last part
    // stays empty even when HELPER is open.
    project.SetEvent(call, 0, {
        R"(#MAIN.SetText<#Functions.CallFunction<"HELPER", "Twice", "0.1" + "0.2", "007"> & )"
        R"("," & #Functions.CallFunction<"", "Own"> & "," & #Functions.CallFunction<"HELPER", "Own">>)"});
    project.SetEvent(open, 0, {R"(#MAIN.Open<"HELPER", "0", "0", "OUT", "">)"});
    DialogRecord* helper = project.AddDialog("HELPER", 200, 100);
    helper->m_functionNames[0] = "Twice";
    project.SetEvent(helper->Slot(TypeFunctions), 0, {
        R"(#Application.Return<#Application.GetArgument<0> * 2 & "/" & )"
        R"(#Application.GetArgument<0> & "/" & #Application.GetArgument<1>>)"});
    Started started;
    Start(project, started);
    HWND callButton = probe::FindChild(started.main, call->m_id + 3000);

    probe::Click(callButton);  // HELPER is not open: its function does not run
    EXPECT_TRUE(WaitForText(started.main, ",own,")) << probe::TextOf(started.main);
    probe::Click(probe::FindChild(started.main, open->m_id + 3000));
    HWND helperWindow = WaitForDialog(started.program, "HELPER caption");
    ASSERT_NE(helperWindow, nullptr);
    probe::Click(callButton);
    EXPECT_TRUE(WaitForText(started.main, "0.6/0.3/007,own,")) << probe::TextOf(started.main);

    EXPECT_EQ(probe::Send(helperWindow, WM_CLOSE), 0);
    // The next click must not come before HELPER is gone, or Twice would still run. The caption
    // then has to change back from the longer text, so the last wait cannot pass on an old one.
    EXPECT_TRUE(probe::WaitUntil([&] { return !IsWindow(helperWindow); }, 5000));
    probe::Click(callButton);
    EXPECT_TRUE(WaitForText(started.main, ",own,")) << probe::TextOf(started.main);
    probe::Send(started.main, WM_CLOSE);
    EXPECT_EQ(started.program.Wait(10000), 0u);
}
