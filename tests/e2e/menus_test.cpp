// MenuBar and PopupMenu objects in a generated program: menus built by the start event, picked
// with the keyboard as a user picks them, drawn with their images, and what the actions answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/generated_program.h"
#include "tests/support/test_support.h"

using namespace e2e;
using testing_support::ReadFileBytes;
using testing_support::TempFolder;

namespace {

constexpr COLORREF Red = RGB(255, 0, 0);
constexpr COLORREF Magenta = RGB(255, 0, 255);

// A red 12 x 12 square in a magenta (transparent) frame of 2 pixels.
std::string Star()
{
    return BmpFile(16, 16, [](int x, int y) { return x >= 2 && x < 14 && y >= 2 && y < 14 ? Red : Magenta; });
}

void AppendArgument(TestProject& project, ObjectRecord* object, const std::string& tag)
{
    project.SetEvent(object, 0, {"#MAIN.SetText<#MAIN.GetText<> & \"" + tag + ":\" & #Application.GetArgument<\"0\"> & \";\">"});
}

// The menu window the program shows now (a drop-down or a pop-up), or null.
HWND OpenMenuOf(const probe::Process& program)
{
    return probe::ShownTopWindow(program.Id(), "#32768");
}

HWND WaitForOpenMenu(const probe::Process& program)
{
    HWND menu = nullptr;
    probe::WaitUntil([&] { return (menu = OpenMenuOf(program)) != nullptr; }, 5000);
    return menu;
}

bool WaitForMenuClosed(const probe::Process& program)
{
    return probe::WaitUntil([&] { return OpenMenuOf(program) == nullptr; }, 5000);
}

}  // namespace

// The bar's own item, an item of its drop-down submenu (another MenuBar object) and the last two
// items of a pop-up of 130 items, whose object id is above 255: each fires its own object's event
// with the item's position in its own menu.
TEST(MenusProgram, KeyboardPicksFireTheOwningMenusEventWithTheItemsPosition)
{
    TestProject project;
    project.Embed("image/star.bmp", Star());
    DialogRecord* main = project.AddDialog("MAIN");
    ObjectRecord* bar = project.AddObject(main, TypeMenuBar, "Bar");
    ObjectRecord* file = project.AddObject(main, TypeMenuBar, "File");
    while (main->ObjectCount() < 270) {
        std::string name = "N";
        name += std::to_string(main->ObjectCount());
        project.AddObject(main, TypeNumberVar, name);
    }
    ObjectRecord* popup = project.AddObject(main, TypePopupMenu, "Popup");
    ASSERT_GT(popup->m_id, 255);
    AppendArgument(project, bar, "bar");
    AppendArgument(project, file, "file");
    AppendArgument(project, popup, "popup");
    std::vector<std::string> start = {
        R"(#Bar.AddItemImage<"&Go", "image/star.bmp">)",
        R"(#Bar.AddSubmenu<#File.GetId<>, "&File", "">)",
        R"(#File.AddItemImage<"&Open|Ctrl+O", "image/star.bmp">)",
        "#File.AddSeparator<>",
        R"(#File.AddItemImage<"&Close", "">)",
        "#Bar.Attach<>",
    };
    for (int i = 0; i < 128; ++i) start.push_back("#Popup.AddSeparator<>");
    start.push_back(R"(#Popup.AddItemImage<"Far", "">)");
    start.push_back(R"(#Popup.AddItemImage<"Last", "image/star.bmp">)");
    project.SetEvent(main->DialogObject(), 16, start);
    project.SetEvent(main->DialogObject(), 14, {R"(#Popup.Show<"-1", "-1">)"});

    TempFolder folder;
    probe::Process program;
    ASSERT_TRUE(program.Start(project.Build(folder.Path())));
    HWND window = WaitForDialog(program, "MAIN caption");
    ASSERT_NE(window, nullptr);
    probe::Send(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    EXPECT_EQ(ClientRectOf(window).bottom, 240);   // the bar took no room from the client area
    ASSERT_TRUE(probe::BringToFront(window));

    probe::PressKey(VK_F10);
    probe::PressKey(VK_RETURN);
    EXPECT_TRUE(WaitForText(window, "bar:0;"));

    probe::PressKey(VK_F10);
    probe::PressKey(VK_RIGHT);
    probe::PressKey(VK_DOWN);
    HWND dropDown = WaitForOpenMenu(program);
    ASSERT_NE(dropDown, nullptr);
    // The first item shows its picture in the image column at the left.
    EXPECT_TRUE(probe::WaitUntil([&] { return probe::ShowsColour(dropDown, RECT{0, 0, 30, 30}, Red); }, 5000));
    probe::PressKey(VK_DOWN);   // over the separator to "Close"
    probe::PressKey(VK_RETURN);
    EXPECT_TRUE(WaitForText(window, "bar:0;file:2;"));
    ASSERT_TRUE(WaitForMenuClosed(program));

    // The marked letter of an owner-drawn item picks it.
    probe::PressKey(VK_F10);
    probe::PressKey('G');
    EXPECT_TRUE(WaitForText(window, "bar:0;file:2;bar:0;"));

    ASSERT_TRUE(probe::RightClickAt(window, POINT{100, 100}));
    ASSERT_NE(WaitForOpenMenu(program), nullptr);
    probe::PressKey(VK_UP);   // from no selection to the last item
    probe::PressKey(VK_RETURN);
    EXPECT_TRUE(WaitForText(window, "bar:0;file:2;bar:0;popup:129;"));
    ASSERT_TRUE(WaitForMenuClosed(program));

    ASSERT_TRUE(probe::RightClickAt(window, POINT{100, 100}));
    ASSERT_NE(WaitForOpenMenu(program), nullptr);
    probe::PressKey(VK_UP);
    probe::PressKey(VK_UP);
    probe::PressKey(VK_RETURN);
    EXPECT_TRUE(WaitForText(window, "bar:0;file:2;bar:0;popup:129;popup:128;"));

    if (IsWindow(window)) probe::Send(window, WM_CLOSE);
    EXPECT_EQ(program.Wait(10000), 0u);
}

// Colours by name in any case, item texts (separators and submenus count, a long text is cut to
// 63 characters), check and enable states by position, a menu never made its own submenu.
TEST(MenusProgram, ActionsAnswerColoursTextsAndStates)
{
    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN");
    project.AddObject(main, TypeMenuBar, "Bar");
    project.AddObject(main, TypeMenuBar, "Sub");
    project.AddObject(main, TypePopupMenu, "Pop");
    project.AddObject(main, TypeFile, "Log");
    const std::string longText(70, 'x');
    project.SetEvent(main->DialogObject(), 16, {
        R"(#Log.Open<#Application.GetExeFolder<> & "log.txt", "WRITE">)",
        R"(#Log.WriteLine<#Bar.GetColor<"BACK"> & " " & #Bar.IsChecked<"0"> & #Bar.IsEnabled<"0">>)",
        R"(#Bar.SetColor<"seledge", "255">)",
        R"(#Bar.SetColor<"nothing", "5">)",
        R"(#Log.WriteLine<#Bar.GetColor<"SelEdge"> & " " & #Bar.GetColor<"nothing">>)",
        R"(#Bar.AddItemImage<"One", "image/missing.bmp">)",
        "#Bar.AddSeparator<>",
        R"(#Bar.AddSubmenu<#Pop.GetId<>, "Wrong type", "">)",
        R"(#Bar.AddSubmenu<#Sub.GetId<>, "Sub", "">)",
        R"(#Sub.AddSubmenu<#Bar.GetId<>, "Loop", "">)",
        R"(#Bar.AddSubmenu<#Bar.GetId<>, "Self", "">)",
        "#Bar.AddItemImage<\"" + longText + "\", \"\">",
        R"(#Log.WriteLine<#Bar.GetItemText<"0"> & "/" & #Bar.GetItemText<"1"> & "/" & #Bar.GetItemText<"2"> & "/" & #Bar.GetItemText<"3"> & "/" & #Bar.GetItemText<"4"> & "/" & #Sub.GetItemText<"0">>)",
        R"(#Bar.SetChecked<"0", "1">)",
        R"(#Bar.SetEnabled<"2", "-1">)",
        R"(#Log.WriteLine<#Bar.IsChecked<"0"> & #Bar.IsEnabled<"0"> & #Bar.IsEnabled<"2"> & #Bar.IsChecked<"9"> & #Bar.IsEnabled<"9">>)",
        R"(#Bar.SetChecked<"0", "2">)",
        R"(#Log.WriteLine<#Bar.IsChecked<"0">>)",
        "#Bar.RemoveAllItems<>",
        R"(#Bar.AddItemImage<"Again", "">)",
        R"(#Log.WriteLine<#Bar.GetItemText<"0"> & "/" & #Bar.GetItemText<"1"> & "/" & #Bar.GetColor<"SELEDGE">>)",
        "#Log.Close<>",
        "#Application.EndApplication<>",
    });

    TempFolder folder;
    probe::Process program;
    ASSERT_TRUE(program.Start(project.Build(folder.Path())));
    EXPECT_EQ(program.Wait(10000), 0u);
    EXPECT_EQ(ReadFileBytes(folder.File("log.txt")),
              "-1 00\r\n"
              "255 -1\r\n"
              "One//Sub/" + std::string(63, 'x') + "//\r\n"
              "11000\r\n"
              "0\r\n"
              "Again//255\r\n");
}
