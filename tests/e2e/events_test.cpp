// Messages of a running program turned into object events, seen and driven from outside.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "runtime/engine/window_messages.h"
#include "tests/e2e/generated_program.h"
#include "tests/support/test_support.h"

using namespace e2e;
using testing_support::TempFolder;

namespace {

// Every event of the object writes "<name>.<event>" into MAIN's caption.
void ReportEveryEvent(TestProject& project, ObjectRecord* object)
{
    // All event numbers get a report, so a message that fires the wrong event shows up as a wrong
    // caption and not as silence.
    for (int event = 0; event < object->EventCount(); ++event)
        project.SetEvent(object, event,
                         {"#MAIN.SetText<\"" + object->m_name + "." + std::to_string(event) + "\">"});
}

// A running program whose MAIN window the test drives; closed and awaited at the end.
class Running {
public:
    // A constructor cannot use gtest's ASSERT macros, so a failed start is recorded and the test's
    // body still runs.
    explicit Running(TestProject& project) : path_(project.Build(folder_.Path()))
    {
        EXPECT_TRUE(program.Start(path_));
        main = WaitForDialog(program, "MAIN caption");
        EXPECT_NE(main, nullptr);
    }
    // A test may have closed MAIN itself, hence the IsWindow check. The wait sits in the
    // destructor's body, which runs before any member is destroyed, so the program has been
    // awaited before its folder goes.
    ~Running()
    {
        if (IsWindow(main)) probe::Send(main, WM_CLOSE);
        EXPECT_EQ(program.Wait(10000), 0u);
    }
    // A control's window id is its object's id plus 3000; Command builds its messages from the
    // same sum.
    HWND Child(const ObjectRecord* object) const { return probe::FindChild(main, object->m_id + 3000); }
    // Posts the message to MAIN and waits for the caption it should lead to.
    bool Expect(UINT message, WPARAM wParam, LPARAM lParam, const std::string& caption)
    {
        // Posted and not sent, so that the message passes through the program's queue and message
        // loop, as timer and keyboard messages do. There is no result to read, so the caption is
        // the only sign that the event ran.
        PostMessageA(main, message, wParam, lParam);
        return WaitForText(main, caption);
    }

    probe::Process program;
    HWND main = nullptr;

private:
    // Members are initialised in the order of their declaration, and path_ is built inside
    // folder_. Swapping the two would use the folder before it exists.
    TempFolder folder_;
    std::string path_;
};

WPARAM Command(const ObjectRecord* object, int code)
{
    // WM_COMMAND carries the control's id in the low word and the notification code in the high
    // word.
    return MAKEWPARAM(object->m_id + 3000, code);
}

}  // namespace

TEST(Events, PushButtonClickSetsTheCaption)
{
    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN");
    ObjectRecord* button = project.AddObject(main, TypePushButton, "Button1");
    project.SetEvent(button, 0, {R"(#MAIN.SetText<"clicked">)"});
    Running running(project);
    HWND buttonWindow = running.Child(button);
    ASSERT_NE(buttonWindow, nullptr);
    probe::Click(buttonWindow);
    EXPECT_TRUE(WaitForText(running.main, "clicked"));
}

TEST(Events, ControlCommandsFireTheirObjectsEvents)
{
    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN");
    struct Control {
        int type;
        const char* name;
    };
    const Control controls[] = {
        {TypePushButton, "Push"}, {TypeCheckBox, "Check"}, {TypeComboBox, "Combo"},
        {TypeEditBox, "Edit"}, {TypeListBox, "List"}, {TypeRadioButton, "Radio"},
        {TypeRichEdit, "Rich"}, {TypeImageButton, "Image"},
    };
    // Keyed by name, so that the rows below can point to an object by the same word that opens its
    // expected caption.
    std::map<std::string, ObjectRecord*> objects;
    for (const Control& control : controls) {
        objects[control.name] = project.AddObject(main, control.type, control.name);
        ReportEveryEvent(project, objects[control.name]);
    }
    Running running(project);

    struct Row {
        const char* object;
        int code;
        const char* caption;
    };
    // Event numbers are counted per object type, so one notification code leads to different
    // numbers: BN_SETFOCUS is event 5 of a push button but event 2 of a check box or radio button.
    const Row rows[] = {
        {"Push", BN_CLICKED, "Push.0"}, {"Push", BN_SETFOCUS, "Push.5"}, {"Push", BN_KILLFOCUS, "Push.3"},
        {"Check", BN_CLICKED, "Check.0"}, {"Check", BN_SETFOCUS, "Check.2"}, {"Check", BN_KILLFOCUS, "Check.1"},
        {"Combo", CBN_SELCHANGE, "Combo.2"}, {"Combo", CBN_DBLCLK, "Combo.0"},
        {"Combo", CBN_SETFOCUS, "Combo.3"}, {"Combo", CBN_KILLFOCUS, "Combo.1"},
        {"Edit", EN_CHANGE, "Edit.0"}, {"Edit", EN_HSCROLL, "Edit.1"}, {"Edit", EN_KILLFOCUS, "Edit.2"},
        {"Edit", EN_SETFOCUS, "Edit.3"}, {"Edit", EN_VSCROLL, "Edit.4"},
        {"List", LBN_SELCHANGE, "List.2"}, {"List", LBN_DBLCLK, "List.0"},
        {"List", LBN_SETFOCUS, "List.3"}, {"List", LBN_KILLFOCUS, "List.1"},
        {"Radio", BN_CLICKED, "Radio.0"}, {"Radio", BN_SETFOCUS, "Radio.2"}, {"Radio", BN_KILLFOCUS, "Radio.1"},
        {"Rich", EN_CHANGE, "Rich.0"}, {"Rich", EN_HSCROLL, "Rich.1"}, {"Rich", EN_KILLFOCUS, "Rich.4"},
        {"Rich", EN_SETFOCUS, "Rich.14"}, {"Rich", EN_VSCROLL, "Rich.15"},
        {"Image", BN_CLICKED, "Image.0"}, {"Image", 6, "Image.3"}, {"Image", 7, "Image.2"},
        {"Image", 0x200, "Image.1"},
    };
    for (const Row& row : rows) {
        // Wipes what the row before left, so that the wait below can end only on a caption written
        // after this point.
        probe::Send(running.main, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
        EXPECT_TRUE(running.Expect(WM_COMMAND, Command(objects[row.object], row.code),
                                   reinterpret_cast<LPARAM>(running.Child(objects[row.object])), row.caption))
            << row.object << " " << row.code;
    }
}

TEST(Events, BuiltInObjectsAndTheDialogHearTheirMessages)
{
    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN");
    // Both strings are pieces of script, pasted into the event lines below. The second joins three
    // arguments with commas; for a scroll event they are the old position, the new position and
    // the difference.
    const std::string argument = R"(#Application.GetArgument<"0">)";
    const std::string arguments = argument + R"( & "," & #Application.GetArgument<"1"> & "," & #Application.GetArgument<"2">)";
    project.SetEvent(main->Slot(TypeTime), 0, {"#MAIN.SetText<\"timer \" & " + argument + ">"});
    project.SetEvent(main->Slot(TypeMouse), 1, {"#MAIN.SetText<\"wheel \" & " + argument + ">"});
    project.SetEvent(main->Slot(TypeKeyboard), 1, {"#MAIN.SetText<\"down \" & " + argument + ">"});
    project.SetEvent(main->Slot(TypeKeyboard), 2, {"#MAIN.SetText<\"up \" & " + argument + ">"});
    project.SetEvent(main->DialogObject(), 5, {R"(#MAIN.SetText<"left down">)"});
    project.SetEvent(main->DialogObject(), 14, {R"(#MAIN.SetText<"right up">)"});
    project.SetEvent(main->DialogObject(), 17, {"#MAIN.SetText<\"vscroll \" & " + arguments + ">"});
    project.SetEvent(main->DialogObject(), 3, {"#MAIN.SetText<\"hscroll \" & " + arguments + ">"});
    ObjectRecord* bar = project.AddObject(main, TypeScrollBar, "Bar", {10, 100, 200, 120});
    project.SetEvent(bar, 0, {"#MAIN.SetText<\"bar \" & " + arguments + ">"});
    Running running(project);

    EXPECT_TRUE(running.Expect(WM_TIMER, 7, 0, "timer 7"));
    // The wheel's movement is the signed high word, 120 to a notch. Cast to WORD, -120 becomes
    // 65416, and the program must read it back as negative to report -1.
    EXPECT_TRUE(running.Expect(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0, "wheel -1"));
    EXPECT_TRUE(running.Expect(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0, "wheel 1"));
    EXPECT_TRUE(running.Expect(WM_KEYDOWN, VK_F5, 0, "down F5"));
    EXPECT_TRUE(running.Expect(WM_KEYUP, 'Q', 0, "up Q"));
    EXPECT_TRUE(running.Expect(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5), "left down"));
    EXPECT_TRUE(running.Expect(WM_RBUTTONUP, 0, MAKELPARAM(5, 5), "right up"));
    // The dialog's own bars move by the dialog's steps: 10 for a page, 1 for a line.
    EXPECT_TRUE(running.Expect(WM_VSCROLL, SB_PAGEDOWN, 0, "vscroll 0,10,10"));
    // The horizontal bar counts from its own 0, untouched by the 10 the vertical one has just
    // reached, and it goes below zero: 0 - 1 = -1.
    EXPECT_TRUE(running.Expect(WM_HSCROLL, SB_LINEUP, 0, "hscroll 0,-1,-1"));
    HWND barWindow = running.Child(bar);
    // The bar's handle in lParam sends the message to the Bar object; the two scrolls above pass 0
    // there and reach the dialog. Bar keeps its position from one message to the next, so these
    // three lines depend on their order: 0 to 1, 1 to 11, then 11 to 40.
    EXPECT_TRUE(running.Expect(WM_HSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(barWindow), "bar 0,1,1"));
    EXPECT_TRUE(running.Expect(WM_HSCROLL, SB_PAGEDOWN, reinterpret_cast<LPARAM>(barWindow), "bar 1,11,10"));
    // A thumb message carries the new position itself in its high word, so the difference is
    // worked out by the program: 40 - 11 = 29.
    EXPECT_TRUE(running.Expect(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 40), reinterpret_cast<LPARAM>(barWindow),
                               "bar 11,40,29"));
}

// The shell's drop: the number of files, then every path whole, however long.
TEST(Events, DroppedFilesReachTheDialogWithTheirWholePaths)
{
    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN");
    project.SetEvent(main->DialogObject(), 1, {
        R"(#MAIN.SetText<#Application.GetArgument<"0"> & "|" & #Application.GetArgument<"1"> & "|" & )"
        R"(#Application.GetArgument<"2">>)",
    });
    Running running(project);
    const std::string shortPath = "C:\\drop\\a.txt";
    std::string longPath = "C:\\drop\\" + std::string(200, 'd') + "\\long";
    // Pads the name with 'x' to 300 characters, past the 260 of MAX_PATH. A path cut to a buffer
    // of that size would not match the expected caption.
    longPath.resize(MAX_PATH + 40, 'x');
    ASSERT_TRUE(probe::DropFiles(running.main, {shortPath, longPath}));
    EXPECT_TRUE(WaitForText(running.main, "2|" + shortPath + "|" + longPath)) << probe::TextOf(running.main);
}

TEST(Events, KeyPreviewSwallowsAKey)
{
    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN");
    ObjectRecord* edit = project.AddObject(main, TypeEditBox, "Edit1", {10, 10, 200, 34},
                                           WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL);
    // Cleared before the program is built, so that the text read at the end consists of the typed
    // keys alone.
    edit->m_caption.clear();
    // This event sees a key before the edit box does, and returning -1 drops it. For any other key
    // the block is skipped and the key goes on to the box.
    project.SetEvent(main->Slot(TypeKeyboard), 0, {
        R"(#IfBlock.If<#Application.GetArgument<"0">, "=", "A">)",
        R"(#Application.Return<"-1">)",
        R"(#IfBlock.EndIf<>)",
    });
    Running running(project);
    HWND editWindow = running.Child(edit);
    ASSERT_NE(editWindow, nullptr);
    // These are virtual-key codes, the same for both cases of a letter. With no Shift held they
    // type small letters, so A, B, A, C without the A's leaves "bc".
    probe::Key(editWindow, 'A');
    probe::Key(editWindow, 'B');
    probe::Key(editWindow, 'A');
    probe::Key(editWindow, 'C');
    EXPECT_TRUE(WaitForText(editWindow, "bc"));
}

TEST(Events, CloseEventRefusesTheFirstClose)
{
    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN");
    project.AddObject(main, TypeNumberVar, "Tries");
    // The first close raises Tries to 1, which is below 2, so -1 refuses it. The second raises it
    // to 2, nothing is returned and the dialog closes.
    project.SetEvent(main->DialogObject(), 0, {
        R"(#Tries.AddOne<>)",
        R"(#IfBlock.If<#Tries.Get<>, "<", "2">)",
        R"(#Application.Return<"-1">)",
        R"(#IfBlock.EndIf<>)",
    });
    TempFolder folder;
    probe::Process program;
    ASSERT_TRUE(program.Start(project.Build(folder.Path())));
    HWND window = WaitForDialog(program, "MAIN caption");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(probe::Send(window, WM_CLOSE), -1);
    EXPECT_TRUE(IsWindow(window));
    // Running out of time answers STILL_ACTIVE. Here that is the wanted result: after the refused
    // close the process must still be running.
    EXPECT_EQ(program.Wait(300), static_cast<DWORD>(STILL_ACTIVE));
    EXPECT_EQ(probe::Send(window, WM_CLOSE), 0);
    EXPECT_EQ(program.Wait(10000), 0u);
}

TEST(Events, RadioButtonsUncheckTheirGroupOnly)
{
    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN");
    ObjectRecord* radios[3];
    const char* groups[3] = {"1", "1", "2"};
    for (int i = 0; i < 3; ++i) {
        radios[i] = project.AddObject(main, TypeRadioButton, "Radio" + std::to_string(i),
                                      {10, 10 + 30 * i, 150, 34 + 30 * i});
        // The group comes from this property: the first two buttons share group 1 and the third is
        // alone in group 2. All three lie in the same dialog, so the dialog alone must not decide
        // which buttons are unchecked.
        radios[i]->m_properties.push_back(std::string("Group") + PropertySeparator + groups[i]);
    }
    Running running(project);
    auto checked = [&](int i) { return probe::Send(running.Child(radios[i]), BM_GETCHECK) == BST_CHECKED; };
    auto click = [&](int i) {
        probe::Click(running.Child(radios[i]));
        // Waits for the check mark, since the click may return before the program has dealt with
        // it.
        EXPECT_TRUE(probe::WaitUntil([&] { return checked(i); }, 5000)) << i;
    };
    // One button of each group is checked first. Clicking the second button must then uncheck the
    // first, its partner, and leave the third as it is.
    click(0);
    click(2);
    EXPECT_TRUE(checked(0));
    click(1);
    EXPECT_FALSE(checked(0));
    EXPECT_TRUE(checked(1));
    EXPECT_TRUE(checked(2));
}

TEST(Events, AnchoredControlsFollowAResize)
{
    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN", 300, 200);
    ObjectRecord* grows = project.AddObject(main, TypeEditBox, "Grows", {10, 10, 110, 60});
    // This control follows the resize on all sides: its left stays at 10, its right goes from 110
    // to 110 + 51 = 161 and its bottom from 60 to 60 + 31 = 91.
    grows->m_anchor = 15;
    ObjectRecord* moves = project.AddObject(main, TypePushButton, "Moves", {200, 150, 280, 180});
    // This one keeps its size and moves by the full change: left 200 + 51 = 251, top 150 + 31 =
    // 181, width still 80.
    moves->m_anchor = 10;
    ObjectRecord* centred = project.AddObject(main, TypePushButton, "Centred", {100, 100, 150, 120});
    // This one moves by half the change in each direction.
    centred->m_anchor = 5;
    Running running(project);
    RECT outer;
    GetWindowRect(running.main, &outer);
    // The frame keeps its thickness, so adding 51 and 31 to the outer size adds the same to the
    // client area. Both numbers are odd, so the halves show the rounding: 51 / 2 gives 25 and 31 /
    // 2 gives 15.
    SetWindowPos(running.main, nullptr, 0, 0, outer.right - outer.left + 51, outer.bottom - outer.top + 31,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    auto rectOf = [&](const ObjectRecord* object) {
        RECT rect;
        GetWindowRect(running.Child(object), &rect);
        MapWindowPoints(nullptr, running.main, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    };
    // The resize comes from another process, so the test waits until the first control has reached
    // its new right edge before it reads the positions.
    EXPECT_TRUE(probe::WaitUntil([&] { return rectOf(grows).right == 161; }, 5000));
    RECT r = rectOf(grows);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.bottom, 91);
    r = rectOf(moves);
    EXPECT_EQ(r.left, 251);
    EXPECT_EQ(r.top, 181);
    EXPECT_EQ(r.right - r.left, 80);
    r = rectOf(centred);
    EXPECT_EQ(r.left, 125);  // half of 51, truncated
    EXPECT_EQ(r.top, 115);
}
