// The built-in Time, Mouse, Keyboard, MsgBox and System objects of a generated program: timers
// that fire the Time object's event, synthesised clicks and keys that reach the program's own
// windows, a message box answered from outside, and what the program reads of the computer.
#include <windows.h>
#include <shlobj.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/generated_program.h"
#include "tests/support/system_facts.h"
#include "tests/support/test_support.h"

using namespace e2e;
using testing_support::TempFolder;
using testing_support::ReadSystemFacts;
using testing_support::ShellFolder;
using testing_support::SystemFacts;

namespace {

// MAIN's right-button release, which nothing here synthesises, starts the lines under test
// once the test holds MAIN: they may change its caption, which is how the test finds it.
constexpr int TriggerEvent = 14;

// Call this before a Started is made: its constructor builds the program from the project as it is
// then.
void OnTrigger(TestProject& project, DialogRecord* main, const std::vector<std::string>& lines)
{
    project.SetEvent(main->DialogObject(), TriggerEvent, lines);
}

// Started once the program shows MAIN; closed and awaited at the end.
class Started {
public:
    // folder_ is declared before path_, so the folder exists by the time the program is built into
    // it.
    explicit Started(TestProject& project) : path_(project.Build(folder_.Path()))
    {
        EXPECT_TRUE(program.Start(path_));
        // The dialog is found by its first caption, so a start event must leave that caption
        // alone. The checks are EXPECTs because an ASSERT returns from its function, which a
        // constructor does not allow.
        main = WaitForDialog(program, "MAIN caption");
        EXPECT_NE(main, nullptr);
    }
    ~Started()
    {
        // This also runs when an ASSERT leaves the test early. The window may be null or gone by
        // then, so it is closed only if it still exists. The wait comes before folder_ is
        // destroyed, while the program may still be running from it.
        if (IsWindow(main)) probe::Send(main, WM_CLOSE);
        EXPECT_EQ(program.Wait(10000), 0u);
    }
    HWND Child(const ObjectRecord* object) const { return probe::FindChild(main, object->m_id + 3000); }
    // Posted, not sent: the test goes on at once and has to wait for the result. A sent message
    // would hold the test until the lines had run, and a message box among them waits for the
    // test's own answer.
    void Trigger() const { PostMessageA(main, WM_RBUTTONUP, 0, 0); }

    probe::Process program;
    HWND main = nullptr;

private:
    TempFolder folder_;
    std::string path_;
};

// Screen coordinates are turned into the window's client coordinates, the ones the tests compare
// with Mouse.SetPos.
POINT CursorInClient(HWND window)
{
    POINT cursor{};
    GetCursorPos(&cursor);
    ScreenToClient(window, &cursor);
    return cursor;
}

}  // namespace

TEST(BuiltInObjects, ATimerFiresItsEventACountedNumberOfTimesUntilKilled)
{
    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN");
    project.AddObject(main, TypeNumberVar, "Ticks");
    OnTrigger(project, main, {R"(#MAIN.SetText<"started " & #Time.SetTimer<5, 30>>)"});
    // Each tick writes its count first. On the third the If block then overwrites "tick 3 of timer
    // 5" with the result of KillTimer, so the caption settles only if the timer has stopped.
    project.SetEvent(main->Slot(TypeTime), 0, {
        "#Ticks.AddOne<>",
        R"(#MAIN.SetText<"tick " & #Ticks.Get<> & " of timer " & #Application.GetArgument<0>>)",
        R"(#IfBlock.If<#Ticks.Get<>, "=", 3>)",
        R"(#MAIN.SetText<"3 ticks, killed " & #Time.KillTimer<#Application.GetArgument<0>>>)",
        "#IfBlock.EndIf<>",
    });
    Started started(project);
    started.Trigger();
    // KillTimer answers 1 only for the running timer 5: the event's argument named it.
    EXPECT_TRUE(WaitForText(started.main, "3 ticks, killed 1")) << probe::TextOf(started.main);
    Sleep(300);  // ten more intervals: a timer still running would have ticked again
    // A fourth tick would have left "tick 4 of timer 5" here.
    EXPECT_EQ(probe::TextOf(started.main), "3 ticks, killed 1");
}

TEST(BuiltInObjects, ASynthesisedClickRunsThePushButtonsClickEvent)
{
    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN");
    // The click at 100, 60 lands in the middle of this rectangle.
    ObjectRecord* button = project.AddObject(main, TypePushButton, "Button1", {40, 40, 160, 80});
    project.SetEvent(button, 0, {
        R"(#MAIN.SetText<"clicked at " & #Mouse.GetX<> & "," & #Mouse.GetY<>>)",
    });
    OnTrigger(project, main, {"#Mouse.SetPos<100, 60>", "#Mouse.LeftClick<>"});
    Started started(project);
    started.Trigger();
    EXPECT_TRUE(WaitForText(started.main, "clicked at 100,60")) << probe::TextOf(started.main);
    // The cursor is also read from the system, so the check does not rest on the program's own
    // Mouse.GetX and Mouse.GetY alone.
    POINT cursor = CursorInClient(started.main);
    EXPECT_EQ(cursor.x, 100);
    EXPECT_EQ(cursor.y, 60);
}

TEST(BuiltInObjects, PressedKeysReachTheFocusedEditBoxAfterTheKeyPreview)
{
    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN");
    // The box spans 10 to 210 across and 10 to 34 down, so the click at 100, 22 falls inside it.
    ObjectRecord* edit = project.AddObject(main, TypeEditBox, "Edit1", {10, 10, 210, 34},
                                           WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL);
    // Emptied so that the box ends up holding the typed characters and nothing else.
    edit->m_caption.clear();
    // The key preview sees every key before the focused edit box does.
    project.SetEvent(main->Slot(TypeKeyboard), 0,
                     {R"(#MAIN.SetText<#MAIN.GetText<> & " " & #Application.GetArgument<0>>)"});
    // A click into the box gives it the focus; then the keys.
    OnTrigger(project, main, {
        R"(#MAIN.SetText<"keys">)",
        "#Mouse.SetPos<100, 22>", "#Mouse.LeftClick<>",
        R"(#Keyboard.PressKey<"h">)", R"(#Keyboard.KeyDown<"SHIFT">)", R"(#Keyboard.PressKey<"I">)",
        R"(#Keyboard.KeyUp<"SHIFT">)", R"(#Keyboard.PressKey<"Space">)",
        R"(#Keyboard.PressKey<"1">)",
    });
    Started started(project);
    HWND editWindow = started.Child(edit);
    ASSERT_NE(editWindow, nullptr);
    started.Trigger();
    // The box shows characters: "h" comes out small, and "I" is a capital because SHIFT is held
    // down around it.
    EXPECT_TRUE(WaitForText(editWindow, "hI 1")) << probe::TextOf(editWindow);
    // The preview gets key names instead, so "h" is reported as H and SHIFT counts as a key of its
    // own. Releases add nothing: SHIFT appears once, though it goes down and up.
    EXPECT_TRUE(WaitForText(started.main, "keys H SHIFT I SPACE 1")) << probe::TextOf(started.main);
}

// Without a focused control the dialog itself hears the keys (Keyboard events 1 and 2 after
// the preview 0), and every move of the cursor over it reaches the Mouse object's preview.
TEST(BuiltInObjects, TheDialogsKeyboardAndMouseObjectsReportSynthesisedInput)
{
    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN");
    // The mouse reports go into a box of their own, since in the caption they would overwrite the
    // key reports. The box starts at 200 down, clear of the cursor's target at 150, 120.
    ObjectRecord* moved = project.AddObject(main, TypeEditBox, "Moved", {10, 200, 210, 224},
                                            WS_CHILD | WS_VISIBLE | ES_READONLY);
    moved->m_caption.clear();
    const char* events[] = {"preview", "down", "up"};
    // Each handler appends its word and the key to the caption, so the caption records the order
    // of the events as well as their number.
    for (int event = 0; event < 3; ++event)
        project.SetEvent(main->Slot(TypeKeyboard), event, {std::string("#MAIN.SetText<#MAIN.GetText<> & \" ") +
                                                           events[event] + R"( " & #Application.GetArgument<0>>)"});
    project.SetEvent(main->Slot(TypeMouse), 0,
                     {R"(#Moved.SetText<"moved to " & #Mouse.GetX<> & "," & #Mouse.GetY<>>)"});
    OnTrigger(project, main, {
        R"(#MAIN.SetText<"keys">)", R"(#Keyboard.PressKey<"f5">)", "#Mouse.SetPos<150, 120>",
    });
    Started started(project);
    HWND movedWindow = started.Child(moved);
    ASSERT_NE(movedWindow, nullptr);
    started.Trigger();
    // One press gives one preview, before the key goes down; the release brings only the "up"
    // event.
    EXPECT_TRUE(WaitForText(started.main, "keys preview F5 down F5 up F5")) << probe::TextOf(started.main);
    EXPECT_TRUE(WaitForText(movedWindow, "moved to 150,120")) << probe::TextOf(movedWindow);
}

TEST(BuiltInObjects, AMessageBoxAnsweredNoGivesNoWhileTimersGoOn)
{
    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN");
    ObjectRecord* ticks = project.AddObject(main, TypeEditBox, "Ticks", {10, 200, 210, 224},
                                            WS_CHILD | WS_VISIBLE | ES_READONLY);
    ticks->m_caption.clear();
    project.SetEvent(main->Slot(TypeTime), 0, {R"(#Ticks.SetText<"tick " & #Application.GetArgument<0>>)"});
    // The lines stop at MsgBox.Show until the box is answered. KillTimer comes after it, so timer
    // 3 ticks for as long as the box is open.
    OnTrigger(project, main, {
        "#Time.SetTimer<3, 50>",
        R"(#MAIN.SetText<"answer " & #MsgBox.Show<"Closing", "Save the file?", "YESNO", "QUESTION">>)",
        "#Time.KillTimer<3>",
    });
    Started started(project);
    started.Trigger();
    SeenBox box = WaitForMessageBox(started.program.Id());
    ASSERT_NE(box.window, nullptr);
    EXPECT_EQ(box.caption, "Closing");
    EXPECT_EQ(box.text, "Save the file?");
    EXPECT_EQ(GetWindow(box.window, GW_OWNER), started.main);
    EXPECT_FALSE(IsWindowEnabled(started.main));  // modal to its dialog
    EXPECT_NE(probe::FindChild(box.window, IDYES), nullptr);
    EXPECT_NE(probe::FindChild(box.window, IDNO), nullptr);
    // "YESNO" brings just those two buttons, so there is no OK to find.
    EXPECT_EQ(probe::FindChild(box.window, IDOK), nullptr);
    // The waiting action does not freeze the dialog: its timer events run meanwhile.
    EXPECT_TRUE(WaitForText(started.Child(ticks), "tick 3"));
    // SetText needs the answer first, so the caption is unchanged while the box is open.
    EXPECT_EQ(probe::TextOf(started.main), "MAIN caption");
    Answer(box, IDNO);
    EXPECT_TRUE(WaitForText(started.main, "answer NO")) << probe::TextOf(started.main);
    EXPECT_TRUE(IsWindowEnabled(started.main));
}

// The expected answers are read by the test process itself, then compared with what the program
// shows for the same questions.
TEST(BuiltInObjects, MetricsFoldersAndNamesAreWhatTheSystemReports)
{
    SystemFacts facts;
    ASSERT_TRUE(ReadSystemFacts(facts));
    DWORD serial = 0;
    ASSERT_TRUE(GetVolumeInformationA("C:\\", nullptr, 0, &serial, nullptr, nullptr, nullptr, 0));
    struct Question {
        const char* call;
        std::string answer;
    };
    // The volume serial is compared as a signed number: one of 0x80000000 or above shows as
    // negative, so 0x80000000 is expected as -2147483648.
    const Question questions[] = {
        {"#System.GetScreenWidth<>", std::to_string(GetSystemMetrics(SM_CXSCREEN))},
        {"#System.GetScreenHeight<>", std::to_string(GetSystemMetrics(SM_CYSCREEN))},
        {"#System.GetColorDepth<>", std::to_string(facts.colourDepth)},
        {"#System.GetWorkAreaLeft<>", std::to_string(facts.workArea.left)},
        {"#System.GetWorkAreaTop<>", std::to_string(facts.workArea.top)},
        {"#System.GetWorkAreaRight<>", std::to_string(facts.workArea.right)},
        {"#System.GetWorkAreaBottom<>", std::to_string(facts.workArea.bottom)},
        {"#System.GetComputerName<>", facts.computer},
        {"#System.GetUserName<>", facts.user},
        {"#System.GetWindowsFolder<>", facts.windowsFolder},
        {"#System.GetSystemFolder<>", facts.systemFolder},
        {"#System.GetTempFolder<>", facts.tempFolder},
        {"#System.GetFontsFolder<>", ShellFolder(CSIDL_FONTS)},
        {"#System.GetDesktopFolder<>", ShellFolder(CSIDL_DESKTOP)},
        {"#System.GetProgramsFolder<>", ShellFolder(CSIDL_PROGRAMS)},
        {"#System.GetStartupFolder<>", ShellFolder(CSIDL_STARTUP)},
        {R"(#System.GetVolumeSerial<"C">)", std::to_string(static_cast<int>(serial))},
        {R"(#System.GetSysColor<"BTNFACE">)", std::to_string(GetSysColor(COLOR_BTNFACE))},
        {R"(#System.GetSysColor<"WINDOWTEXT">)", std::to_string(GetSysColor(COLOR_WINDOWTEXT))},
    };

    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN", 400, 260);
    std::vector<ObjectRecord*> boxes;
    std::vector<std::string> lines;
    // Each question gets an edit box and a line that fills it, so boxes[i] belongs to
    // questions[i]. The boxes are stacked 13 pixels apart; the 19 of them take 247 of the dialog's
    // 260 pixels.
    for (const Question& question : questions) {
        std::string name = "Answer" + std::to_string(boxes.size());
        int y = static_cast<int>(boxes.size()) * 13;
        boxes.push_back(project.AddObject(main, TypeEditBox, name, {0, y, 400, y + 13}));
        lines.push_back("#" + name + ".SetText<" + question.call + ">");
    }
    // This line must stay last: once the caption reads "answered", all the boxes have been filled.
    lines.push_back(R"(#MAIN.SetText<"answered">)");
    OnTrigger(project, main, lines);
    Started started(project);
    started.Trigger();
    ASSERT_TRUE(WaitForText(started.main, "answered"));
    for (size_t i = 0; i < boxes.size(); ++i) {
        // Without this check, a fact that could not be read would match a box left empty.
        EXPECT_FALSE(questions[i].answer.empty()) << questions[i].call;
        EXPECT_EQ(probe::TextOf(started.Child(boxes[i])), questions[i].answer) << questions[i].call;
    }
}

// A number formatted as wide as a conversion may be (999 characters) reaches the window whole.
TEST(BuiltInObjects, AWideFormattedNumberShowsInFull)
{
    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN");
    ObjectRecord* box = project.AddObject(main, TypeEditBox, "Box");
    // This is the start event, so no trigger is needed: the box is filled before MAIN is shown,
    // and Started returns only after finding MAIN.
    project.SetEvent(main->DialogObject(), 16, {
        R"(#Box.SetText<#Application.Format<"[%999.2f]", "2.5">>)",
    });
    Started run(project);
    // "2.50" takes 4 of the 999 characters, which leaves 995 spaces before it; with the brackets
    // the text is 1001 characters long.
    EXPECT_EQ(probe::TextOf(run.Child(box)), "[" + std::string(995, ' ') + "2.50]");
}
