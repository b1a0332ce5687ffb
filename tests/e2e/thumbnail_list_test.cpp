// A ThumbnailList object in a generated program: pictures from embedded files and from files
// beside the program, laid out and scrolled by items, selected and dragged with the real mouse,
// the program reading back what the user did.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/generated_program.h"
#include "tests/support/test_support.h"

using namespace e2e;
using testing_support::TempFolder;
using testing_support::WriteFileBytes;

namespace {

std::string Picture(int shade)
{
    return BmpFile(64, 48, [shade](int x, int y) { return RGB(shade * 25, x * 4, y * 5); });
}

// prefix, number, suffix (in steps: GCC 12 warns wrongly on literal + to_string).
std::string Named(const char* prefix, int number, const char* suffix)
{
    std::string name = prefix;
    name += std::to_string(number);
    return name += suffix;
}

// The middle of the picture of the item shown index-th from the top index (3 per row).
POINT ItemCentre(int shown)
{
    return {5 + (shown % 3) * 105 + 50, 5 + (shown / 3) * 130 + 50};
}

}  // namespace

TEST(ThumbnailProgram, ScrollsByItemsAndSelectsAndDragsWithTheMouse)
{
    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN", 360, 320);
    int barHeight = GetSystemMetrics(SM_CYHSCROLL);
    ObjectRecord* list = project.AddObject(main, TypeThumbnailList, "L", {10, 10, 340, 270 + barHeight});
    for (const char* on : {"Label", "Selection", "Ex Selection", "Drag and Drop"})
        list->m_properties.push_back(std::string(on) + PropertySeparator + "1");
    project.AddObject(main, TypeNumberVar, "I");
    project.AddObject(main, TypeTextVar, "S");
    for (int i = 0; i < 4; ++i) project.Embed(Named("image/p", i, ".bmp"), Picture(i));
    project.Embed("image/p9.png", PngFromBmp(Picture(9)));
    project.SetEvent(main->DialogObject(), 16, {
        "#I.Set<0>",
        R"(#WhileBlock.While<#I.Get<>, "<", 4>)",
        R"(#L.AddEmbedded<-1, "e" & #I.Get<>, "image/p" & #I.Get<> & ".bmp">)",
        "#I.AddOne<>",
        "#WhileBlock.EndWhile<>",
        R"(#WhileBlock.While<#I.Get<>, "<", 9>)",
        R"(#L.AddFile<-1, "f" & #I.Get<>, #Application.GetExeFolder<> & "p" & #I.Get<> & ".bmp">)",
        "#I.AddOne<>",
        "#WhileBlock.EndWhile<>",
        R"(#L.AddEmbedded<-1, "e9", "image/p9.png">)",
        "#L.SetTopIndex<50>",
        R"(#MAIN.SetText<"ready " & #L.GetItemCount<> & " top " & #L.GetTopIndex<> & " hits " & #L.HitTest<55, 55> & #L.HitTest<265, 55> & #L.HitTest<55, 185> & #L.HitTest<265, 185> & #L.HitTest<55, 300>>)",
        "#L.SetTopIndex<0>",
    });
    // Selection changed: the item under the cursor, then the selection in its order.
    project.SetEvent(list, 14, {
        R"(#S.Set<"">)",
        "#I.Set<0>",
        R"(#WhileBlock.While<#I.Get<>, "<", #L.GetSelectedCount<>>)",
        R"(#S.Set<#S.Get<> & " " & #L.GetSelectedItem<#I.Get<>>>)",
        "#I.AddOne<>",
        "#WhileBlock.EndWhile<>",
        R"(#MAIN.SetText<"sel " & #Application.GetArgument<0> & ":" & #S.Get<>>)",
    });
    project.SetEvent(list, 0, {R"(#MAIN.SetText<"drag " & #Application.GetArgument<0>>)"});
    // A drop moves the item there.
    project.SetEvent(list, 1, {
        R"(#S.Set<#L.MoveItem<#Application.GetArgument<0>, #Application.GetArgument<1>>>)",
        R"(#MAIN.SetText<"drop " & #Application.GetArgument<0> & " " & #Application.GetArgument<1> & " to " & #S.Get<> & ": " & #L.GetItemCaption<0> & #L.GetItemCaption<1> & #L.GetItemCaption<2> & #L.GetItemCaption<3>>)",
    });

    TempFolder folder;
    for (int i = 4; i < 9; ++i) ASSERT_TRUE(WriteFileBytes(folder.File(Named("p", i, ".bmp")), Picture(i)));
    probe::Process program;
    ASSERT_TRUE(program.Start(project.Build(folder.Path())));
    // A page of 3 x 2 cells: the top index 50 of 10 items is 4, and nothing shows below row 2.
    HWND window = WaitForDialog(program, "ready 10 top 4 hits 4679-1");
    ASSERT_NE(window, nullptr);
    HWND listWindow = probe::FindChild(window, list->m_id + 3000);
    ASSERT_NE(listWindow, nullptr);
    RECT client{};
    GetClientRect(listWindow, &client);
    EXPECT_EQ(client.right, 330);
    EXPECT_EQ(client.bottom, 260);

    // A click selects; Shift-clicks select from the click to the anchor, the click first.
    ASSERT_TRUE(probe::ClickAt(listWindow, ItemCentre(2)));
    EXPECT_TRUE(WaitForText(window, "sel 2: 2"));
    ASSERT_TRUE(probe::ClickAt(listWindow, ItemCentre(5), {VK_SHIFT}));
    EXPECT_TRUE(WaitForText(window, "sel 5: 5 4 3 2"));
    ASSERT_TRUE(probe::ClickAt(listWindow, ItemCentre(0), {VK_SHIFT}));
    EXPECT_TRUE(WaitForText(window, "sel 0: 0 1 2 3 4 5"));

    // Dragging item 1 onto item 4 reports the drop; the program moves the item before 4.
    ASSERT_TRUE(probe::PressMouseAt(listWindow, ItemCentre(1)));
    EXPECT_TRUE(WaitForText(window, "sel 1: 1"));
    POINT nudged = ItemCentre(1);
    nudged.x += 3;
    ASSERT_TRUE(probe::MoveMouseTo(listWindow, nudged));
    EXPECT_TRUE(WaitForText(window, "drag 1")) << probe::TextOf(window);
    ASSERT_TRUE(probe::MoveMouseTo(listWindow, ItemCentre(4)));
    ASSERT_TRUE(probe::ReleaseMouseAt(listWindow, ItemCentre(4)));
    EXPECT_TRUE(WaitForText(window, "drop 1 4 to 3: e0e2e3e1"));

    probe::Send(window, WM_CLOSE);
    EXPECT_EQ(program.Wait(10000), 0u);
}
