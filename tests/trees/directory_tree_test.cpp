// A TreeView as a browser of folders: what a folder lists, in which order, which items can
// expand, and the listing made when an item expands (by the action or by the user's key).
#include <gtest/gtest.h>

#include "runtime/engine/control_notifications.h"
#include "runtime/engine/runtime_engine.h"
#include "tests/support/test_support.h"
#include "tests/trees/tree_program.h"

using namespace program;
using namespace trees;
using testing_support::TempFolder;
using testing_support::WriteFileBytes;

namespace {

class FolderTree : public ControlProgram {
protected:
    FolderTree()
    {
        // The tree tells its parent of expansions; the dialog's notification handling answers.
        window.onMessage = [this](UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
            if (message != WM_NOTIFY) return std::nullopt;
            return OnControlNotify(p.main, reinterpret_cast<const NMHDR*>(lParam));
        };
        for (const char* name : {"Alpha", "Alpha\\deep", "beta", "gamma", ".hid"})
            CreateDirectoryA(folder.File(name).c_str(), nullptr);
        for (const char* name : {"beta\\x.txt", "b.txt", "A.txt", "h.txt"}) WriteFileBytes(folder.File(name), "x");
        SetFileAttributesA(folder.File(".hid").c_str(), FILE_ATTRIBUTE_HIDDEN);
        SetFileAttributesA(folder.File("h.txt").c_str(), FILE_ATTRIBUTE_HIDDEN);
    }

    std::string Child(const std::string& parent, int n) { return Do(tree, TreeView::GetChild, {parent, std::to_string(n)}); }
    // The children's texts, each followed by "+" when it can expand.
    std::string Children(const std::string& parent)
    {
        std::string list;
        for (int n = 0;; ++n) {
            std::string item = Child(parent, n);
            if (item == "0") break;
            list += Do(tree, TreeView::GetItemText, {item});
            if (Do(tree, TreeView::GetChildCount, {item}) != "0") list += "+";
            list += ";";
        }
        return list;
    }
    std::string Root() { return Child("-1", 0); }

    TempFolder folder;
    Obj tree = AddControl(TypeTreeView, WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT);
};

}  // namespace

TEST_F(FolderTree, AFolderListsItsFoldersAndOnRequestItsFiles)
{
    p.Run({tree(TreeView::SetRootFolder, {folder.Path(), "0"})});
    EXPECT_EQ(p.Object(tree)->m_value, 1);
    EXPECT_NE(SendMessageA(Window(tree), TVM_GETIMAGELIST, TVSIL_NORMAL, 0), 0);  // the shell's icons
    EXPECT_EQ(Do(tree, TreeView::GetItemText, {Root()}), folder.Path());
    EXPECT_EQ(Children(Root()), ".hid;Alpha+;beta;gamma;");

    // With files, hidden ones too; a folder holding a file can expand.
    p.Run({tree(TreeView::SetRootFolder, {folder.Path() + "\\", "1"})});
    EXPECT_EQ(Do(tree, TreeView::GetItemText, {Root()}), folder.Path());
    EXPECT_EQ(Children(Root()), ".hid;Alpha+;beta+;gamma;A.txt;b.txt;h.txt;");

    p.Run({tree(TreeView::SetRootFolder, {folder.File("missing"), "0"})});
    EXPECT_EQ(Do(tree, TreeView::GetCount), "1");
}

TEST_F(FolderTree, ExpandingListsTheFolderAndCollapsingDropsIt)
{
    p.Run({tree(TreeView::SetRootFolder, {folder.Path(), "0"})});
    std::string alpha = Do(tree, TreeView::FindChildItem, {Root(), "ALPHA"});
    ASSERT_NE(alpha, "0");
    EXPECT_EQ(Children(alpha), ";");
    p.Run({tree(TreeView::Expand, {alpha, "1"})});
    EXPECT_EQ(Children(alpha), "deep;");
    EXPECT_EQ(Do(tree, TreeView::GetItemPath, {Child(alpha, 0)}), folder.File("Alpha\\deep"));
    p.Run({tree(TreeView::Expand, {alpha, "0"})});
    EXPECT_EQ(Children(alpha), ";");

    // The user's key expands through the control's own notification.
    CreateDirectoryA(folder.File("Alpha\\later").c_str(), nullptr);
    p.Run({tree(TreeView::SelectItem, {alpha})});
    SendMessageA(Window(tree), WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(Do(tree, TreeView::IsExpanded, {alpha}), "1");
    EXPECT_EQ(Children(alpha), "deep;later;");
    SendMessageA(Window(tree), WM_KEYDOWN, VK_LEFT, 0);
    EXPECT_EQ(Children(alpha), ";");
    // Once expanded, the control no longer tells of the action's expansions: the action lists.
    p.Run({tree(TreeView::Expand, {alpha, "1"})});
    EXPECT_EQ(Children(alpha), "deep;later;");
}

TEST_F(FolderTree, WithoutAFolderTheDrivesShow)
{
    p.Run({tree(TreeView::SetRootFolder, {"", "0"})});
    std::string drive = Do(tree, TreeView::FindChildItem, {"0", "c:"});
    ASSERT_NE(drive, "0");
    EXPECT_EQ(Do(tree, TreeView::GetItemText, {drive}), "C:");
    EXPECT_EQ(Do(tree, TreeView::GetChildCount, {drive}), "1");  // something in it
}

TEST_F(FolderTree, SelectingAnItemOfAClosedFolderKeepsWhatIsSelected)
{
    // Selecting shows the item: the control opens the folders above it, and goes on with the
    // items it holds of them.
    p.Run({tree(TreeView::SetRootFolder, {folder.Path(), "0"})});
    std::string alpha = Do(tree, TreeView::FindChildItem, {Root(), "Alpha"});
    p.Run({tree(TreeView::SelectItem, {alpha})});
    EXPECT_EQ(Do(tree, TreeView::GetSelection), alpha);
    EXPECT_EQ(Do(tree, TreeView::IsExpanded, {Root()}), "1");
    EXPECT_EQ(Children(Root()), ".hid;Alpha+;beta;gamma;");

    // Even the placeholder of a folder not listed yet: the listing follows once the control is
    // done.
    p.Run({tree(TreeView::SelectItem, {Child(alpha, 0)})});
    EXPECT_EQ(Do(tree, TreeView::IsExpanded, {alpha}), "1");
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    EXPECT_EQ(Children(alpha), "deep;");
}
