// A generated program with a folder tree and a report list, used with the mouse and the
// keyboard as a user uses them: expanding folders lists them, label edits end as the list's
// event decides, and items dragged from the list onto the tree arrive in the drop event.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/generated_program.h"
#include "tests/support/test_support.h"

using namespace e2e;
using testing_support::TempFolder;
using testing_support::WriteFileBytes;

namespace {

std::string Argument(int n)
{
    std::string call = "#Application.GetArgument<\"";
    call += std::to_string(n);
    return call + "\">";
}

std::string Append(const std::string& expression)
{
    return "#MAIN.SetText<#MAIN.GetText<> & " + expression + " & \";\">";
}

class TreesProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"Alpha", "Alpha\\one", "Alpha\\two", "beta", "Gamma"})
            CreateDirectoryA(browsed.File(name).c_str(), nullptr);
        WriteFileBytes(browsed.File("Alpha\\two\\x.txt"), "x");

        DialogRecord* main = project.AddDialog("MAIN", 460, 260);
        ObjectRecord* tree = project.AddObject(main, TypeTreeView, "Tree", {10, 10, 210, 250},
                                               WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASBUTTONS |
                                                   TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS);
        ObjectRecord* list = project.AddObject(main, TypeListView, "List", {220, 10, 450, 250},
                                               WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT |
                                                   LVS_EDITLABELS | LVS_SINGLESEL | LVS_SHOWSELALWAYS);
        treeId = tree->m_id;
        listId = list->m_id;
        project.SetEvent(main->DialogObject(), 16, {
            "#Tree.SetRootFolder<\"" + browsed.Path() + "\", \"0\">",
            R"(#List.InsertColumn<"-1", "Name", "100", "LEFT">)",
            R"(#List.InsertColumn<"-1", "Size", "60", "RIGHT">)",
            R"(#List.InsertItem<"-1", "alpha|1", "0">)",
            R"(#List.InsertItem<"-1", "beta|2", "0">)",
            R"(#List.InsertItem<"-1", "gamma|3", "0">)",
            "#List.AddDropTarget<\"\", \"" + std::to_string(treeId) + "\">",
            "#Tree.AddDropTarget<\"MAIN\", \"" + std::to_string(listId) + "\">",
        });
        const std::string item = Argument(0);
        project.SetEvent(tree, 8, {Append(
            "\"expanded:\" & #Tree.GetItemText<" + item + "> & \":\" & " + Argument(1) + " & \":\" & #Tree.GetChildCount<" +
            item + "> & \":\" & #Tree.GetItemText<#Tree.GetChild<" + item + ", \"0\">> & \",\" & #Tree.GetItemText<#Tree.GetChild<" +
            item + ", \"1\">>")});
        project.SetEvent(list, 6, {
            "#IfBlock.If<" + Argument(2) + ", \"=\", \"refuse\">",
            Append("\"refused:\" & " + Argument(0) + " & \",\" & " + Argument(1)),
            R"(#Application.Return<"-1">)",
            "#IfBlock.EndIf<>",
            Append("\"edit:\" & " + Argument(0) + " & \",\" & " + Argument(1) + " & \",\" & " + Argument(2)),
        });
        // A drop onto the tree names the item it lands on; onto a list, the row.
        const std::string dropped = "\"drop:\" & " + Argument(0) + " & \",\" & " + Argument(1) + " & \",\" & " +
                                    Argument(2) + " & \",\" & ";
        project.SetEvent(list, 5, {
            "#IfBlock.If<" + Argument(1) + ", \"=\", \"" + std::to_string(treeId) + "\">",
            Append(dropped + "#Tree.GetItemText<" + Argument(3) + ">"),
            "#IfBlock.Else<>",
            Append(dropped + Argument(3)),
            "#IfBlock.EndIf<>",
        });
        project.SetEvent(tree, 6, {Append("\"treedrop:\" & " + Argument(0) + " & \",\" & " + Argument(1) + " & \",\" & #Tree.GetItemText<" +
                                          Argument(2) + "> & \",\" & " + Argument(3))});

        Extend(main, tree, list);
        ASSERT_TRUE(program.Start(project.Build(folder.Path())));
        main_ = WaitForDialog(program, "MAIN caption");
        ASSERT_NE(main_, nullptr);
        probe::Send(main_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
        treeWindow = probe::FindChild(main_, treeId + 3000);
        listWindow = probe::FindChild(main_, listId + 3000);
        ASSERT_NE(treeWindow, nullptr);
        ASSERT_NE(listWindow, nullptr);
    }
    // More for the program of one test.
    virtual void Extend(DialogRecord*, ObjectRecord*, ObjectRecord*) {}
    void TearDown() override
    {
        if (IsWindow(main_)) probe::Send(main_, WM_CLOSE);
        EXPECT_EQ(program.Wait(10000), 0u);
    }

    GUITHREADINFO Gui() const
    {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        GetGUIThreadInfo(GetWindowThreadProcessId(main_, nullptr), &info);
        return info;
    }
    bool Expect(const std::string& caption) { return WaitForText(main_, caption, 10000); }

    // The middle of a list row in the list's client area, from the header and the rows a page holds.
    POINT ListRow(int row) const
    {
        RECT header{}, client{};
        GetWindowRect(probe::FindChildByClass(listWindow, "SysHeader32"), &header);
        MapWindowPoints(nullptr, listWindow, reinterpret_cast<POINT*>(&header), 2);
        GetClientRect(listWindow, &client);
        auto perPage = static_cast<int>(probe::Send(listWindow, LVM_GETCOUNTPERPAGE));
        double height = double(client.bottom - header.bottom) / (perPage + 0.5);
        return {15, header.bottom + static_cast<int>(height * (row + 0.5))};
    }
    POINT TreeRow(int row, int level) const
    {
        auto height = static_cast<int>(probe::Send(treeWindow, TVM_GETITEMHEIGHT));
        auto indent = static_cast<int>(probe::Send(treeWindow, TVM_GETINDENT));
        return {indent * (level + 1) + 16 + 8, height * row + height / 2};
    }

    // A click on a selected item's label edits it once the double-click time has passed.
    HWND EditLabel(HWND control, POINT at)
    {
        probe::ClickAt(control, at);
        DWORD clicked = GetTickCount();
        probe::WaitUntil([&] { return GetTickCount() - clicked > GetDoubleClickTime() + 100; }, 5000);
        probe::ClickAt(control, at);
        HWND edit = nullptr;
        probe::WaitUntil([&] { return (edit = probe::FindChildByClass(control, "Edit")) != nullptr; }, 5000);
        return edit;
    }
    void Type(HWND control, const std::string& text, UINT endKey)
    {
        HWND edit = probe::FindChildByClass(control, "Edit");
        probe::WaitUntil([&] { return Gui().hwndFocus == edit; }, 5000);
        // Typing replaces the whole label, wherever the click left the caret.
        probe::PressKey(VK_HOME);
        probe::PressKey(VK_END, {VK_SHIFT});
        probe::TypeText(text);
        probe::PressKey(endKey);
        probe::WaitUntil([&] { return !probe::FindChildByClass(control, "Edit"); }, 5000);
    }
    void Edit(HWND control, POINT at, const std::string& text, UINT endKey)
    {
        ASSERT_NE(EditLabel(control, at), nullptr) << at.x << "," << at.y;
        Type(control, text, endKey);
    }
    void Edit(int row, const std::string& text, UINT endKey = VK_RETURN) { Edit(listWindow, ListRow(row), text, endKey); }

    // Presses on an item and moves far enough for its control to start dragging it.
    void StartDragUnchecked(HWND control, POINT from)
    {
        ASSERT_TRUE(probe::PressMouseAt(control, from));
        for (int step = 1; step <= 3; ++step) probe::MoveMouseTo(control, {from.x + 6 * step, from.y});
    }
    void StartDrag(HWND control, POINT from)
    {
        StartDragUnchecked(control, from);
        EXPECT_TRUE(probe::WaitUntil([&] { return Gui().hwndCapture == main_; }, 5000));
    }
    void StartDrag(int row) { StartDrag(listWindow, ListRow(row)); }
    // Moves to the point in steps, so that the drag follows, and lets go there.
    void DropAt(HWND window, POINT at)
    {
        for (int step = 3; step >= 1; --step) probe::MoveMouseTo(window, {at.x + 4 * step, at.y});
        probe::MoveMouseTo(window, at);
        probe::ReleaseMouseAt(window, at);
    }
    // Moves over a tree row until the tree shows it as the drop target; the point.
    POINT HoverTree(int row, int level)
    {
        POINT over = TreeRow(row, level);
        EXPECT_TRUE(probe::WaitUntil([&] {
            probe::MoveMouseTo(treeWindow, over);
            return probe::Send(treeWindow, TVM_GETNEXTITEM, TVGN_DROPHILITE) != 0;
        }, 5000));
        return over;
    }

    TempFolder folder;   // the program
    TempFolder browsed;  // what its tree shows
    TestProject project;
    probe::Process program;
    int treeId = 0, listId = 0;
    HWND main_ = nullptr, treeWindow = nullptr, listWindow = nullptr;
};

// The list refuses to drag its second row, the tree's drags are switched off, and every key
// the dialog previews is listed.
class RefusedDrags : public TreesProgram {
protected:
    void Extend(DialogRecord* main, ObjectRecord* tree, ObjectRecord* list) override
    {
        project.SetEvent(list, 0, {
            Append("\"begin:\" & " + Argument(0)),
            "#IfBlock.If<" + Argument(0) + ", \"=\", \"1\">",
            R"(#Application.Return<"-1">)",
            "#IfBlock.EndIf<>",
        });
        tree->m_typeStyle1 |= 0x10;
        project.SetEvent(tree, 0, {Append("\"treebegin\"")});
        // R lets the mouse go, as a box shown by an event would take it.
        project.SetEvent(main->Slot(TypeKeyboard), 0, {
            Append("\"key:\" & " + Argument(0)),
            "#IfBlock.If<" + Argument(0) + ", \"=\", \"R\">",
            R"(#Mouse.SetCapture<"0">)",
            "#IfBlock.EndIf<>",
        });
    }
};

// The tree's labels can be edited; its edit event lists each edit and refuses "refuse".
class TreeLabels : public TreesProgram {
protected:
    void Extend(DialogRecord*, ObjectRecord* tree, ObjectRecord*) override
    {
        tree->m_style |= TVS_EDITLABELS;
        project.SetEvent(tree, 7, {
            "#IfBlock.If<" + Argument(2) + ", \"=\", \"refuse\">",
            Append("\"refused:\" & " + Argument(1)),
            R"(#Application.Return<"-1">)",
            "#IfBlock.EndIf<>",
            Append("\"edit:\" & " + Argument(1) + " & \">\" & " + Argument(2) + " & \",\" & #Tree.GetItemText<" +
                   Argument(0) + ">"),
        });
    }
};

}  // namespace

TEST_F(TreesProgram, UsersExpandFoldersEditLabelsAndDragItemsOntoTheTree)
{
    // Keys expand the root folder (listed with the tree), then the first folder in it.
    ASSERT_TRUE(probe::ClickAt(treeWindow, {100, 200}));  // below the items: the tree takes the focus
    ASSERT_TRUE(probe::WaitUntil([&] { return Gui().hwndFocus == treeWindow; }, 5000));
    for (UINT key : {VK_HOME, VK_RIGHT, VK_DOWN, VK_RIGHT}) probe::PressKey(key);
    std::string expanded = "expanded:" + browsed.Path() + ":1:3:Alpha,beta;expanded:Alpha:1:2:one,two;";
    ASSERT_TRUE(Expect(expanded)) << probe::TextOf(main_);
    probe::Send(main_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));

    // Accepted, refused with -1, cancelled with Escape: the next edit of each shows its text.
    Edit(0, "renamed");
    Edit(1, "refuse");
    Edit(2, "zzz", VK_ESCAPE);
    Edit(0, "again");
    Edit(1, "bravo");
    Edit(2, "gee");
    EXPECT_TRUE(Expect("edit:0,alpha,renamed;refused:1,beta;edit:0,renamed,again;edit:1,beta,bravo;edit:2,gamma,gee;"))
        << probe::TextOf(main_);
    probe::Send(main_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));

    // Rows of the tree now: the root, Alpha, one, two, beta, Gamma. Escape ends a drag without
    // a drop; a drop onto beta reports it.
    StartDrag(2);
    POINT over = HoverTree(5, 1);
    probe::PressKey(VK_ESCAPE);
    EXPECT_TRUE(probe::WaitUntil([&] {
        return !Gui().hwndCapture && probe::Send(treeWindow, TVM_GETNEXTITEM, TVGN_DROPHILITE) == 0;
    }, 5000));
    probe::ReleaseMouseAt(treeWindow, over);
    StartDrag(0);
    probe::ReleaseMouseAt(treeWindow, HoverTree(4, 1));
    EXPECT_TRUE(Expect("drop:MAIN," + std::to_string(treeId) + ",0,beta;")) << probe::TextOf(main_);
}

TEST_F(TreesProgram, DropsArriveOnlyWhereTheSourceAllowsThem)
{
    // Onto the list itself: its own row. Onto the dialog, which is no drop target: nothing.
    // A tree item onto the list, which the tree names as its target: the row it lands on.
    StartDrag(1);
    DropAt(listWindow, ListRow(2));
    EXPECT_TRUE(Expect("drop:MAIN," + std::to_string(listId) + ",1,2;")) << probe::TextOf(main_);
    StartDrag(0);
    DropAt(main_, {215, 120});
    EXPECT_TRUE(probe::WaitUntil([&] { return !Gui().hwndCapture; }, 5000));
    StartDrag(treeWindow, TreeRow(0, 0));
    DropAt(listWindow, ListRow(1));
    EXPECT_TRUE(Expect("drop:MAIN," + std::to_string(listId) + ",1,2;treedrop:MAIN," + std::to_string(listId) + "," +
                       browsed.Path() + ",1;"))
        << probe::TextOf(main_);
}

TEST_F(RefusedDrags, ARefusedOrSwitchedOffDragStartsNothingAndEscapeOrALostMouseEndsOne)
{
    // A begin-drag answered with -1 leaves the list alone: no capture, no drop.
    POINT row = ListRow(1);
    ASSERT_TRUE(probe::PressMouseAt(listWindow, row));
    for (int step = 1; step <= 3; ++step) probe::MoveMouseTo(listWindow, {row.x + 6 * step, row.y});
    ASSERT_TRUE(Expect("begin:1;")) << probe::TextOf(main_);
    probe::Send(main_, WM_NULL);
    EXPECT_NE(Gui().hwndCapture, main_);
    probe::ReleaseMouseAt(listWindow, ListRow(2));

    // The tree drags nothing and tells nobody.
    StartDragUnchecked(treeWindow, TreeRow(0, 0));
    probe::ReleaseMouseAt(listWindow, ListRow(2));

    // Escape ends a drag without reaching the program; the next key does.
    StartDrag(0);
    probe::PressKey(VK_ESCAPE);
    EXPECT_TRUE(probe::WaitUntil([&] { return !Gui().hwndCapture; }, 5000));
    probe::ReleaseMouseAt(listWindow, ListRow(2));
    probe::PressKey('A');
    EXPECT_TRUE(Expect("begin:1;begin:0;key:A;")) << probe::TextOf(main_);

    // A drag that loses the mouse ends as with Escape, and the next one runs. (Rows change
    // between presses, which would otherwise make double-clicks.)
    StartDrag(2);
    probe::PressKey('R');
    EXPECT_TRUE(probe::WaitUntil([&] { return !Gui().hwndCapture; }, 5000));
    probe::ReleaseMouseAt(listWindow, ListRow(1));
    StartDrag(0);
    DropAt(listWindow, ListRow(2));
    EXPECT_TRUE(Expect("begin:1;begin:0;key:A;begin:2;key:R;begin:0;drop:MAIN," + std::to_string(listId) + ",0,2;"))
        << probe::TextOf(main_);
}

TEST_F(TreeLabels, TreeLabelEditsAreAcceptedRefusedOrCancelled)
{
    // Each edit's old text shows what the one before left.
    POINT root = TreeRow(0, 0);
    for (auto [text, key] : {std::pair{"one", VK_RETURN}, {"refuse", VK_RETURN}, {"two", VK_ESCAPE}, {"three", VK_RETURN}})
        Edit(treeWindow, root, text, key);
    EXPECT_TRUE(Expect("edit:" + browsed.Path() + ">one," + browsed.Path() + ";refused:one;edit:one>three,one;"))
        << probe::TextOf(main_);
}
