// Input that reaches objects through their own routes: menu commands, private messages of the
// controls, the MDI client and the video window; and requests the program must refuse.
#include <gtest/gtest.h>

#include <string>

#include "runtime/engine/window_messages.h"
#include "tests/e2e/generated_program.h"
#include "tests/support/test_support.h"

using namespace e2e;
using testing_support::TempFolder;

namespace {

// Text pasted into event lines, so it is evaluated inside the running program when an event fires,
// never in the test.
const std::string Argument = R"(#Application.GetArgument<"0">)";

// Appends "<tag>:<first argument>;" to MAIN's caption.
void AppendArgument(TestProject& project, ObjectRecord* object, int event, const std::string& tag)
{
    // The line reads the caption and writes it back longer, which makes the caption a log of
    // events in the order they fired. With tag "menu" and argument 2 it adds "menu:2;"; an event
    // without an argument adds an empty one, as in "tray5:;".
    project.SetEvent(object, event, {"#MAIN.SetText<#MAIN.GetText<> & \"" + tag + ":\" & " + Argument + " & \";\">"});
}

// Runs the project for the length of one test. The constructor builds the program from the project
// as it stands, so objects, properties and events must be set before a Started is created.
struct Started {
    explicit Started(TestProject& project)
    {
        // Fatal gtest assertions cannot be used in a constructor, so a failure here is recorded
        // and the test body still runs.
        EXPECT_TRUE(program.Start(project.Build(folder.Path())));
        main = WaitForDialog(program, "MAIN caption");
        EXPECT_NE(main, nullptr);
        // Empties the caption the dialog was found by, so that the event log starts from nothing.
        probe::Send(main, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    }
    ~Started()
    {
        // The window may be null or already gone; the exit code is checked either way, so a
        // program that hangs or ends with an error fails the test that used it.
        if (IsWindow(main)) probe::Send(main, WM_CLOSE);
        EXPECT_EQ(program.Wait(10000), 0u);
    }
    // Declared before the program so that it is destroyed after it: the folder holds the
    // executable being run.
    TempFolder folder;
    probe::Process program;
    HWND main = nullptr;
};

// A prefix and a number (built in two steps: GCC 12 warns wrongly on literal + to_string).
std::string Numbered(const char* prefix, int number)
{
    std::string text = prefix;
    text += std::to_string(number);
    return text;
}

// The command id a menu item sends: 0x8000, the item's position in the next seven bits, and the
// low byte of the object's id. Object 3 at position 2 gives 0x8203. Position 127 is the highest
// that fits the 16-bit id; 128 would carry into the high word. Objects whose ids differ by 256
// share their commands.
WPARAM MenuCommand(int objectId, int position)
{
    return static_cast<WPARAM>(0x8000 + position * 256 + (objectId & 0xFF));
}

}  // namespace

// The two commands that must do nothing are posted among the valid ones, so the final caption
// shows both that the valid ones fired in order and that nothing came between them.
TEST(Input, MenuCommandsFireTheItemsPosition)
{
    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN");
    ObjectRecord* menu = project.AddObject(main, TypeMenuBar, "Menu");
    ObjectRecord* popup = project.AddObject(main, TypePopupMenu, "Popup");
    ObjectRecord* notMenu = project.AddObject(main, TypeNumberVar, "Number");
    AppendArgument(project, menu, 0, "menu");
    AppendArgument(project, popup, 0, "popup");
    Started started(project);
    PostMessageA(started.main, WM_COMMAND, MenuCommand(menu->m_id, 2), 0);
    PostMessageA(started.main, WM_COMMAND, MenuCommand(notMenu->m_id, 1), 0);   // not a menu
    PostMessageA(started.main, WM_COMMAND, MenuCommand(popup->m_id, 127), 0);
    PostMessageA(started.main, WM_COMMAND, MenuCommand(99, 0), 0);              // no such object
    EXPECT_TRUE(WaitForText(started.main, "menu:2;popup:127;"));
}

TEST(Input, MenuCommandsThatTwoMenusCouldSendFireNeither)
{
    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN");
    ObjectRecord* low = project.AddObject(main, TypeMenuBar, "Low");
    ObjectRecord* other = project.AddObject(main, TypeMenuBar, "Other");
    while (main->ObjectCount() < low->m_id + 256) project.AddObject(main, TypeNumberVar, Numbered("N", main->ObjectCount()));
    // The filler variables have used up the ids between, so this menu lands 256 above Low. Were
    // Low 5, High would be 261 and both would send 0x8105 for position 1.
    ObjectRecord* high = project.AddObject(main, TypePopupMenu, "High");
    ASSERT_EQ(high->m_id & 0xFF, low->m_id & 0xFF);
    AppendArgument(project, low, 0, "low");
    AppendArgument(project, other, 0, "other");
    AppendArgument(project, high, 0, "high");
    Started started(project);
    PostMessageA(started.main, WM_COMMAND, MenuCommand(low->m_id, 1), 0);
    // An unambiguous command posted last: once it shows in the caption, the ambiguous one before
    // it has been handled, so its absence is not merely a delay.
    PostMessageA(started.main, WM_COMMAND, MenuCommand(other->m_id, 3), 0);
    EXPECT_TRUE(WaitForText(started.main, "other:3;"));
}

TEST(Input, ControlsReportKeysMovesTabsAndToolbarButtons)
{
    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN");
    ObjectRecord* first = project.AddObject(main, TypePushButton, "First", {10, 10, 90, 30}, WS_CHILD | WS_VISIBLE | WS_TABSTOP);
    // This list box and the edit box after it stand between First and Edit to be passed over: one
    // stops tabs but is the wrong type, the other is the right type without WS_TABSTOP.
    project.AddObject(main, TypeListBox, "Skipped", {10, 40, 90, 80}, WS_CHILD | WS_VISIBLE | WS_TABSTOP);
    project.AddObject(main, TypeEditBox, "NoStop", {100, 10, 190, 30}, WS_CHILD | WS_VISIBLE);
    ObjectRecord* edit = project.AddObject(main, TypeEditBox, "Edit", {100, 40, 190, 60}, WS_CHILD | WS_VISIBLE | WS_TABSTOP);
    ObjectRecord* toolbar = project.AddObject(main, TypeToolbar, "Tools");
    ObjectRecord* tray = project.AddObject(main, TypeTrayIcon, "Tray");
    AppendArgument(project, first, 1, "down");
    AppendArgument(project, first, 2, "up");
    project.SetEvent(first, 4, {R"(#MAIN.SetText<#MAIN.GetText<> & "move;">)"});
    AppendArgument(project, toolbar, 0, "button");
    // Every tray event used here is wired, so a message that fires the wrong one shows by its
    // number.
    for (int event = 0; event < 6; ++event) AppendArgument(project, tray, event, Numbered("tray", event));
    Started started(project);
    // Posts to the dialog what a control would report: the control's id, which is the object's id
    // plus 3000, in the low word, the code in the high word, and the key or value in lParam.
    auto input = [&](const ObjectRecord* object, int code, LPARAM value) {
        PostMessageA(started.main, UM_CONTROL_INPUT, MAKEWPARAM(object->m_id + 3000, code), value);
    };
    input(first, ControlInputKeyDown, 'A');
    input(first, ControlInputKeyUp, VK_RETURN);
    input(first, ControlInputMouseMove, 0);
    input(toolbar, 0, 3);
    // The mouse message travels in lParam and selects the event: a right double-click is event 5,
    // a left release event 0.
    PostMessageA(started.main, UM_TRAY_NOTIFY, tray->m_id + 3000, WM_RBUTTONDBLCLK);
    PostMessageA(started.main, UM_TRAY_NOTIFY, tray->m_id + 3000, WM_MOUSEMOVE);  // no event
    PostMessageA(started.main, UM_TRAY_NOTIFY, tray->m_id + 3000, WM_LBUTTONUP);
    EXPECT_TRUE(WaitForText(started.main, "down:A;up:RETURN;move;button:3;tray5:;tray0:;"));

    // Tab from a push button goes to the next push button or edit box that stops tabs.
    DWORD thread = GetWindowThreadProcessId(started.main, nullptr);
    // GetFocus sees only the calling thread's own queue; the focus of a thread in another process
    // has to be asked for this way.
    auto focused = [&] {
        GUITHREADINFO info{};
        info.cbSize = sizeof(info);
        GetGUIThreadInfo(thread, &info);
        return info.hwndFocus;
    };
    HWND editWindow = probe::FindChild(started.main, edit->m_id + 3000);
    HWND firstWindow = probe::FindChild(started.main, first->m_id + 3000);
    input(first, ControlInputTab, 0);
    EXPECT_TRUE(probe::WaitUntil([&] { return focused() == editWindow; }, 5000));
    // No later object qualifies, so the search wraps round to First.
    input(edit, ControlInputTab, 0);
    EXPECT_TRUE(probe::WaitUntil([&] { return focused() == firstWindow; }, 5000));
}

TEST(Input, MdiClientAndVideoWindowsFireTheirOwnEvents)
{
    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN", 400, 300);
    ObjectRecord* client = project.AddObject(main, TypeMdiClient, "Client", {10, 10, 190, 190});
    ObjectRecord* video = project.AddObject(main, TypeVideo, "Video", {200, 10, 390, 190});
    // Wiring all events of both objects makes a message routed to the wrong event visible.
    for (int event = 0; event < client->EventCount(); ++event)
        AppendArgument(project, client, event, Numbered("mdi", event));
    for (int event = 0; event < video->EventCount(); ++event)
        AppendArgument(project, video, event, Numbered("video", event));
    Started started(project);
    HWND clientWindow = probe::FindChild(started.main, client->m_id + 3000);
    HWND videoWindow = probe::FindChild(started.main, video->m_id + 3000);
    ASSERT_NE(clientWindow, nullptr);
    ASSERT_NE(videoWindow, nullptr);
    // These go straight to the child windows, not through the dialog as control input does.
    PostMessageA(clientWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageA(clientWindow, WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
    PostMessageA(videoWindow, WM_MBUTTONDBLCLK, 0, MAKELPARAM(5, 5));
    PostMessageA(videoWindow, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_TRUE(WaitForText(started.main, "mdi1:;mdi8:;video4:;video0:ESCAPE;"));
}

TEST(Input, ExtensionRequestsFromOtherProcessesAreRefused)
{
    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN");
    ObjectRecord* extension = project.AddObject(main, TypeExtension, "Ext");
    project.SetEvent(extension, 0, {R"(#MAIN.SetText<"event">)"});
    Started started(project);
    // Our pointer means nothing in the program: neither a posted nor a sent request may be read.
    struct {
        int32_t next, count;
        void* arguments;
        void* text;
        double number;
        // The ids name a real dialog and object, so only the pointer's origin makes the request
        // unacceptable.
        int32_t kind, dialogId, objectId;
    } request{0, 0, nullptr, nullptr, 0, 2, main->m_id, extension->m_id};
    PostMessageA(started.main, WM_PRINT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&request));
    PostMessageA(started.main, WM_PRINT, static_cast<WPARAM>(-1), 0x12345678);
    EXPECT_EQ(probe::Send(started.main, WM_PRINT, static_cast<WPARAM>(-1), 0x1234), 0);
    EXPECT_EQ(probe::Send(started.main, WM_PRINT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&request)), 0);
    probe::Send(started.main, WM_NULL);
    EXPECT_EQ(probe::TextOf(started.main), "");
    // Wait gives STILL_ACTIVE for a program that is still running, so this shows that none of the
    // pointers brought it down.
    EXPECT_EQ(started.program.Wait(200), static_cast<DWORD>(STILL_ACTIVE));
}

TEST(Input, CommonControlNotificationsFireTheirEvents)
{
    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN", 500, 300);
    ObjectRecord* list = project.AddObject(main, TypeListView, "List", {10, 10, 160, 140},
                                           WS_CHILD | WS_VISIBLE | LVS_REPORT);
    ObjectRecord* tree = project.AddObject(main, TypeTreeView, "Tree", {170, 10, 320, 140});
    ObjectRecord* tabs = project.AddObject(main, TypeTabControl, "Tabs", {10, 150, 300, 200});
    // The tabs come from properties, which have to be in place before the program is built.
    tabs->m_properties.push_back(std::string("Tab 0") + PropertySeparator + "One");
    tabs->m_properties.push_back(std::string("Tab 1") + PropertySeparator + "Two");
    ObjectRecord* rich = project.AddObject(main, TypeRichEdit, "Rich", {330, 10, 490, 140});
    AppendArgument(project, list, 2, "listclick");
    AppendArgument(project, tree, 3, "treeclick");
    AppendArgument(project, tree, 9, "treekey");
    AppendArgument(project, tabs, 0, "tab");
    AppendArgument(project, rich, 2, "richkey");
    AppendArgument(project, rich, 12, "richright");
    Started started(project);
    auto child = [&](const ObjectRecord* object) { return probe::FindChild(started.main, object->m_id + 3000); };
    // Posted, not sent: a control may loop on a press until the release arrives, and a sent press
    // would then hold the test before it could issue the release.
    auto click = [&](HWND window, int x, int y) {
        PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        PostMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    };
    // The list has no items, so this click lands on empty space and must still fire the event.
    click(child(list), 60, 100);
    EXPECT_TRUE(WaitForText(started.main, "listclick:;"));
    click(child(tree), 60, 100);
    EXPECT_TRUE(WaitForText(started.main, "listclick:;treeclick:;"));
    PostMessageA(child(tree), WM_KEYDOWN, VK_F2, 0);
    EXPECT_TRUE(WaitForText(started.main, "listclick:;treeclick:;treekey:F2;"));
    probe::Send(started.main, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    click(child(tabs), 80, 10);  // on the second tab
    // The argument is the tab's index counted from zero, so the second tab reports 1.
    EXPECT_TRUE(WaitForText(started.main, "tab:1;"));
    probe::Send(started.main, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    PostMessageA(child(rich), WM_KEYDOWN, 'K', 0);
    PostMessageA(child(rich), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
    EXPECT_TRUE(WaitForText(started.main, "richkey:K;richright:;"));
}
