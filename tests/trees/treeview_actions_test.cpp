// The TreeView object's actions on a real tree control: items named by their handles, walks,
// copies and moves, image lists, drop targets, and tree files in files, buffers and embedded
// items.
#include "runtime/actions/treeview_actions.h"

#include <gtest/gtest.h>

#include "framework/controls.h"
#include "tests/support/bmp_file.h"
#include "tests/support/test_support.h"
#include "tests/trees/tree_program.h"

using namespace program;
using namespace trees;
using testing_support::ReadFileBytes;
using testing_support::TempFolder;
using testing_support::WriteFileBytes;

namespace {

// Each test starts with an empty tree on a live control. Items are known only by their handles,
// which the actions return and take as decimal text, so the tests keep them as strings and compare
// them as strings, with "0" for no item. The base class builds the program and the window before
// tree is made from them.
class TreeActions : public ControlProgram {
protected:
    // The action takes its place argument last, so the helper reorders its own. The place is the
    // item to insert after: -1 appends to the parent's children and 0 puts the item in front of
    // them. A refused insertion returns "0".
    std::string Insert(const std::string& parent, const std::string& text, const std::string& after = "-1",
                       const std::string& image = "0", const std::string& dataHigh = "0")
    {
        return Do(tree, TreeView::InsertItem, {parent, text, image, dataHigh, after});
    }
    std::string Text(const std::string& item) { return Do(tree, TreeView::GetItemText, {item}); }
    std::string Count() { return Do(tree, TreeView::GetCount); }
    // Every item in pre-order as depth and text: "A,-B,--C,D".
    std::string Shape(Obj of)
    {
        // The walk begins at the first top-level item and follows the tree order until "0". The
        // level gives the number of dashes, so a grandchild C of a top-level item prints as "--C".
        // A level of -1 would turn into a huge count and make the string constructor throw.
        std::string shape;
        std::string item = Do(of, TreeView::GetChild, {"-1", "0"});
        while (item != "0") {
            if (!shape.empty()) shape += ",";
            shape += std::string(static_cast<size_t>(std::stoi(Do(of, TreeView::GetLevel, {item}))), '-') +
                     Do(of, TreeView::GetItemText, {item});
            item = Do(of, TreeView::GetNextInTree, {item});
        }
        return shape;
    }
    std::string Shape() { return Shape(tree); }

    Obj tree = AddControl(TypeTreeView);
};

}  // namespace

// Six items go in out of display order, so creation order cannot pass for tree order. The read
// actions are then checked against that one shape before selection, expansion and sorting change
// the state.
TEST_F(TreeActions, ItemsAreInsertedReadAndWalked)
{
    std::string a = Insert("0", "A", "-1", "3", "2");
    std::string b = Insert(a, "B");
    std::string c = Insert(a, "C");
    std::string d = Insert("0", "D");
    // Place 0 puts this item ahead of A although A was there first.
    std::string first = Insert("0", "First", "0");
    // E follows A as a sibling, so it comes after A's whole subtree and before D, which was
    // inserted earlier.
    std::string e = Insert("0", "E", a);
    EXPECT_EQ(Shape(), "First,A,-B,-C,E,D");
    EXPECT_EQ(Count(), "6");

    struct Case {
        int action;
        std::vector<std::string> parameters;
        std::string result;
    };
    // The cases run in order on one tree. The rename of A comes last because the path "A\C" needs
    // the old name; SetItemText answers with the text it replaced. A child index below zero counts
    // as 0, and one past the end finds nothing. GetChildIndex and FindChildItem look at direct
    // children alone: C has no index at the top level and "B" is not found there, while "c" finds
    // C whatever its case. Item data packs two halves: 2 * 65536 + 3 = 131075.
    const Case cases[] = {
        {TreeView::GetChild, {"-1", "0"}, first}, {TreeView::GetChild, {"0", "1"}, a},
        {TreeView::GetChild, {a, "-5"}, b},       {TreeView::GetChild, {a, "2"}, "0"},
        {TreeView::GetChildCount, {a}, "2"},      {TreeView::GetChildCount, {b}, "0"},
        {TreeView::GetChildIndex, {a, c}, "1"},   {TreeView::GetChildIndex, {"0", c}, "-1"},
        {TreeView::GetChildIndex, {"-1", d}, "3"},
        {TreeView::GetLevel, {a}, "0"},           {TreeView::GetLevel, {c}, "1"},
        {TreeView::GetParent, {c}, a},            {TreeView::GetParent, {a}, "0"},
        {TreeView::GetNextInTree, {c}, e},        {TreeView::GetNextInTree, {d}, "0"},
        {TreeView::GetPreviousInTree, {e}, c},    {TreeView::GetPreviousInTree, {b}, a},
        {TreeView::GetPreviousInTree, {first}, "0"},
        {TreeView::GetItemPath, {c}, "A\\C"},     {TreeView::GetItemPath, {d}, "D"},
        {TreeView::GetItemData, {a}, "131075"},   // data high word 2, image 3
        {TreeView::GetItemImage, {a, "0"}, "3"},  {TreeView::GetItemImage, {a, "1"}, "3"},
        {TreeView::GetItemText, {"0"}, ""},       {TreeView::GetItemText, {"00"}, ""},
        {TreeView::FindChildItem, {a, "c"}, c},   {TreeView::FindChildItem, {"0", "first"}, first},
        {TreeView::FindChildItem, {"0", "B"}, "0"},
        {TreeView::IsExpanded, {a}, "0"},
        {TreeView::SetItemText, {a, "Alpha"}, "A"}, {TreeView::GetItemText, {a}, "Alpha"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Do(tree, c.action, c.parameters), c.result) << c.action << " " << c.parameters[0];

    // The data is set before the images and must still read -5 afterwards, so setting images
    // leaves an item's data alone. The two image numbers differ to show that the normal and the
    // selected image are kept apart.
    p.Run({tree(TreeView::SetItemData, {b, "-5"}), tree(TreeView::SetItemImages, {b, "4", "5"}),
           tree(TreeView::Expand, {a, "1"}), tree(TreeView::SelectItem, {c})});
    EXPECT_EQ(Do(tree, TreeView::GetItemData, {b}), "-5");
    EXPECT_EQ(Do(tree, TreeView::GetItemImage, {b, "0"}), "4");
    EXPECT_EQ(Do(tree, TreeView::GetItemImage, {b, "1"}), "5");
    EXPECT_EQ(Do(tree, TreeView::IsExpanded, {a}), "1");
    EXPECT_EQ(Do(tree, TreeView::GetSelection), c);
    // Expand with 0 collapses the item, and selecting item 0 clears the selection.
    p.Run({tree(TreeView::Expand, {a, "0"}), tree(TreeView::SelectItem, {"0"})});
    EXPECT_EQ(Do(tree, TreeView::IsExpanded, {a}), "0");
    EXPECT_EQ(Do(tree, TreeView::GetSelection), "0");

    Insert(d, "zeta");
    Insert(d, "Mu");
    // A sort of the top level would give Alpha, D, E, First, so the unchanged shape shows that
    // item 0 is not taken as the root here.
    p.Run({tree(TreeView::SortChildren, {"0"})});  // does nothing
    EXPECT_EQ(Shape(), "First,Alpha,-B,-C,E,D,-zeta,-Mu");
    // Only the children of D change places; the top level stays unsorted.
    p.Run({tree(TreeView::SortChildren, {d})});
    EXPECT_EQ(Shape(), "First,Alpha,-B,-C,E,D,-Mu,-zeta");
}

// A tree control uses an item handle as a pointer, so a number that is no live item could crash
// the process if it were passed on. Every action given one has to answer with its own empty result
// and leave the tree as it was.
TEST_F(TreeActions, NumbersThatNameNoItemReachNeitherTheControlNorTheTree)
{
    std::string a = Insert("0", "A");
    std::string b = Insert(a, "B");
    std::string gone = Insert("0", "Gone");
    p.Run({tree(TreeView::DeleteItem, {gone})});
    // The cases below need a handle that was valid once and is dead now, so the test stops here if
    // the deletion did not work.
    ASSERT_EQ(Text(gone), "");
    // One past a live handle lies inside the memory of a real item, so a check for readable memory
    // would not be enough to turn it down.
    std::string misaligned = std::to_string(std::stoll(a) + 1);
    for (const std::string& bogus : {gone, misaligned, std::string("123456"), std::string("-65536")}) {
        struct Case {
            int action;
            std::vector<std::string> parameters;
            const char* result;
        };
        // Texts come back empty, handles and counts as 0, levels, indexes and images as -1. Copy,
        // move and GetChildIndex mix the bogus number with the live item A, so each of their item
        // arguments is tried on its own.
        const Case cases[] = {
            {TreeView::GetItemText, {bogus}, ""},       {TreeView::GetItemData, {bogus}, "0"},
            {TreeView::GetLevel, {bogus}, "-1"},        {TreeView::GetParent, {bogus}, "0"},
            {TreeView::GetNextInTree, {bogus}, "0"},    {TreeView::GetPreviousInTree, {bogus}, "0"},
            {TreeView::GetChildCount, {bogus}, "0"},    {TreeView::IsExpanded, {bogus}, "0"},
            {TreeView::GetItemImage, {bogus, "0"}, "-1"}, {TreeView::GetItemPath, {bogus}, ""},
            {TreeView::SetItemText, {bogus, "x"}, ""},  {TreeView::CopyItem, {bogus, "0", "0", "0"}, "0"},
            {TreeView::CopyItem, {a, bogus, "1", "0"}, "0"}, {TreeView::MoveItem, {a, bogus, "0"}, "0"},
            {TreeView::MoveItem, {bogus, a, "1"}, "0"}, {TreeView::GetChildIndex, {a, bogus}, "-1"},
            {TreeView::DeleteItem, {bogus}, ""},        {TreeView::SelectItem, {bogus}, ""},
            {TreeView::Expand, {bogus, "1"}, ""},       {TreeView::SortChildren, {bogus}, ""},
            {TreeView::SetItemData, {bogus, "7"}, ""},  {TreeView::SetItemImages, {bogus, "1", "1"}, ""},
        };
        for (const Case& c : cases)
            EXPECT_EQ(Do(tree, c.action, c.parameters), c.result) << c.action << " " << bogus;
        // With -65536 the insertion would succeed at the top level and upset the shape compared
        // after the loop.
        if (bogus != "-65536") {  // a negative parent or place stands for the top level
            EXPECT_EQ(Insert(bogus, "x"), "0") << bogus;
            EXPECT_EQ(Insert("0", "x", bogus), "0") << bogus;
            EXPECT_EQ(Do(tree, TreeView::GetChild, {bogus, "0"}), "0") << bogus;
            EXPECT_EQ(Do(tree, TreeView::FindChildItem, {bogus, "B"}), "0") << bogus;
        }
    }
    // The same two items, with B's data still 0, show that none of the writes in the loop, such as
    // the data value 7, reached a live item.
    EXPECT_EQ(Shape(), "A,-B");
    EXPECT_EQ(Do(tree, TreeView::GetItemData, {b}), "0");
    // 0 deletes every item.
    p.Run({tree(TreeView::DeleteItem, {"0"})});
    EXPECT_EQ(Count(), "0");
    EXPECT_EQ(Text(a), "");
}

// The second argument of a copy or move is the target. The third says how to use it: 1 makes the
// item the target's last child, 0 puts it before the target as a sibling, or last at the top level
// when the target is 0. The fourth, for copies, names the tree, with 0 for this one.
TEST_F(TreeActions, CopiesAndMovesNeverLandInsideWhatTheyTake)
{
    std::string a = Insert("0", "A");
    std::string b = Insert(a, "B");
    std::string c = Insert(b, "C");
    std::string d = Insert("0", "D");
    // Into its own subtree, onto itself, as its own child: refused, nothing changes.
    EXPECT_EQ(Do(tree, TreeView::MoveItem, {a, c, "1"}), "0");
    // Before B still means under A, as B's parent is A, so this too would put A inside itself.
    EXPECT_EQ(Do(tree, TreeView::MoveItem, {a, b, "0"}), "0");
    EXPECT_EQ(Do(tree, TreeView::MoveItem, {a, a, "0"}), "0");
    EXPECT_EQ(Do(tree, TreeView::CopyItem, {a, a, "1", "0"}), "0");
    EXPECT_EQ(Do(tree, TreeView::CopyItem, {a, c, "0", "0"}), "0");
    EXPECT_EQ(Shape(), "A,-B,--C,D");

    // The whole subtree is copied, and the result is the handle of the new top item, not of the
    // source.
    std::string copy = Do(tree, TreeView::CopyItem, {a, "0", "0", "0"});  // last at the top level
    EXPECT_EQ(Shape(), "A,-B,--C,D,A,-B,--C");
    EXPECT_EQ(Do(tree, TreeView::GetChild, {"0", "2"}), copy);
    std::string before = Do(tree, TreeView::CopyItem, {d, a, "0", "0"});  // before the first item
    EXPECT_EQ(Do(tree, TreeView::GetChild, {"0", "0"}), before);
    // A copy before its own source is allowed, since the new item is a sibling and lies outside
    // what is copied. The same place is refused for a move above.
    std::string self = Do(tree, TreeView::CopyItem, {d, d, "0", "0"});   // before itself
    EXPECT_EQ(Do(tree, TreeView::GetNextInTree, {self}), d);
    EXPECT_EQ(Shape(), "D,A,-B,--C,D,D,A,-B,--C");

    // A move makes a new item and deletes the old one, so the handle passed in is dead afterwards
    // and the returned one must be used. C leaves B and becomes A's last child.
    std::string moved = Do(tree, TreeView::MoveItem, {c, a, "1"});
    EXPECT_EQ(Text(c), "");  // the old item went
    EXPECT_EQ(Do(tree, TreeView::GetParent, {moved}), a);
    EXPECT_EQ(Shape(), "D,A,-B,-C,D,D,A,-B,--C");

    // Into a second tree, named by its window handle.
    Obj other = AddControl(TypeTreeView);
    // The handle travels as decimal text like any other number.
    std::string handle = Do(other, GetHandleAction);
    std::string there = Do(tree, TreeView::CopyItem, {a, "0", "0", handle});
    EXPECT_NE(there, "0");
    EXPECT_EQ(Shape(other), "A,-B,-C");
    // The target is looked up in the tree named by the last argument, so it has to be a handle of
    // that tree. D lands behind B and C, at index 2.
    std::string child = Do(tree, TreeView::CopyItem, {d, there, "1", handle});
    EXPECT_EQ(child, Do(other, TreeView::GetChild, {there, "2"}));
    EXPECT_EQ(Shape(other), "A,-B,-C,-D");
    // A target of this tree named for the other tree names nothing there.
    EXPECT_EQ(Do(tree, TreeView::CopyItem, {d, a, "1", handle}), "0");
}

// The text form has one line for each item: a tab for each level, the text, and after another tab
// the data if the flag is 1. Saving and loading share it, so what is saved here is loaded again
// further down.
TEST_F(TreeActions, TreesGoToBuffersFilesAndBack)
{
    Obj buffer = p.Add(TypeDataBuffer);
    Obj number = p.Add(TypeNumberVar);
    std::string a = Insert("0", "A");
    // B is inserted while the argument list is being built, before either action runs. C below
    // never gets data and is saved with 0.
    p.Run({tree(TreeView::SetItemData, {a, "1"}), tree(TreeView::SetItemData, {Insert(a, "B"), "2"})});
    Insert("0", "C");
    EXPECT_EQ(Do(tree, TreeView::SaveToBuffer, {data::Id(buffer), "1"}), "1");
    EXPECT_EQ(data::BufferText(p, buffer), "A\t1\r\n\tB\t2\r\nC\t0\r\n");
    // Saving leaves the buffer at its start, ready to be read.
    EXPECT_EQ(p.Object(buffer)->m_pMemFile->GetPosition(), 0);
    // The second save replaces the first text instead of adding to it.
    EXPECT_EQ(Do(tree, TreeView::SaveToBuffer, {data::Id(buffer), "0"}), "1");
    EXPECT_EQ(data::BufferText(p, buffer), "A\r\n\tB\r\nC\r\n");
    EXPECT_EQ(Do(tree, TreeView::SaveToBuffer, {data::Id(number), "1"}), "0");

    TempFolder folder;
    std::string path = folder.File("tree.txt");
    EXPECT_EQ(Do(tree, TreeView::SaveFile, {path, "1"}), "1");
    EXPECT_EQ(ReadFileBytes(path), "A\t1\r\n\tB\t2\r\nC\t0\r\n");
    // A missing folder is not created; the save fails.
    EXPECT_EQ(Do(tree, TreeView::SaveFile, {folder.File("missing\\tree.txt"), "1"}), "0");

    // Loading appends; the buffer keeps its position.
    p.Run({tree(TreeView::DeleteAllItems)});
    EXPECT_EQ(Do(tree, TreeView::LoadFile, {path}), "1");
    EXPECT_EQ(Do(tree, TreeView::LoadFile, {path}), "1");
    EXPECT_EQ(Shape(), "A,-B,C,A,-B,C");
    // Two loads give the top level A, C, A, C, so index 2 is the second A. Its first child is B,
    // whose data 2 came back from the file.
    EXPECT_EQ(Do(tree, TreeView::GetItemData, {Do(tree, TreeView::GetChild, {Do(tree, TreeView::GetChild, {"0", "2"}), "0"})}), "2");
    EXPECT_EQ(Do(tree, TreeView::LoadFile, {folder.File("none.txt")}), "0");
    // The position is past the X, yet X is loaded, so reading begins at the start of the buffer
    // whatever its position. Y is indented by two tabs with no item on the level between and
    // becomes a child of X. The last line needs no line end.
    data::SetBuffer(p, buffer, "X\r\n\t\tY", 2);
    EXPECT_EQ(Do(tree, TreeView::LoadFromBuffer, {data::Id(buffer)}), "1");
    EXPECT_EQ(p.Object(buffer)->m_pMemFile->GetPosition(), 2);
    EXPECT_EQ(Shape(), "A,-B,C,A,-B,C,X,-Y");
    EXPECT_EQ(Do(tree, TreeView::LoadFromBuffer, {data::Id(number)}), "0");
    data::Embed(p, "data/tree.txt", "E\t-5\r\n");
    EXPECT_EQ(Do(tree, TreeView::LoadEmbedded, {"data/tree.txt"}), "1");
    EXPECT_EQ(Do(tree, TreeView::LoadEmbedded, {"data/none.txt"}), "0");
    // The top level is now A, C, A, C, X, E, which puts E at index 5.
    EXPECT_EQ(Do(tree, TreeView::GetItemData, {Do(tree, TreeView::GetChild, {"0", "5"})}), "-5");

    // A tree without a window still empties the buffer it would write.
    Obj closed = AddWithoutWindow(TypeTreeView);
    EXPECT_EQ(Do(closed, TreeView::SaveToBuffer, {data::Id(buffer), "1"}), "0");
    EXPECT_EQ(data::BufferText(p, buffer), "");
}

// AddImage answers 1 for success, not with an image index: the second picture gives 1 as well.
TEST_F(TreeActions, ImagesGoToTheTreesOwnList)
{
    data::Embed(p, "image/one.bmp", testing_support::BmpFile(16, 16, [](int, int) { return RGB(1, 2, 3); }));
    data::Embed(p, "image/two.bmp", testing_support::BmpFile(32, 16, [](int, int) { return RGB(4, 5, 6); }));
    data::Embed(p, "image/text.txt", "not a picture");
    EXPECT_EQ(Do(tree, TreeView::AddImage, {"image/one.bmp"}), "1");
    EXPECT_EQ(Do(tree, TreeView::AddImage, {"image/two.bmp"}), "1");
    EXPECT_EQ(Do(tree, TreeView::AddImage, {"image/text.txt"}), "0");
    EXPECT_EQ(Do(tree, TreeView::AddImage, {"image/none.bmp"}), "0");
    CImageListHandle* list = p.Object(tree)->m_pImageList.get();
    ASSERT_NE(list, nullptr);
    // The list is 16 pixels wide, so the 32-pixel picture is cut into two images: 1 + 2 = 3.
    EXPECT_EQ(ImageList_GetImageCount(list->Get()), 3);
    EXPECT_EQ(SendMessageA(Window(tree), TVM_GETIMAGELIST, TVSIL_NORMAL, 0), reinterpret_cast<LRESULT>(list->Get()));
    p.Run({tree(TreeView::RemoveImageList)});
    // Both ends have to let go: the object drops its list and the control no longer holds the
    // handle.
    EXPECT_EQ(p.Object(tree)->m_pImageList, nullptr);
    EXPECT_EQ(SendMessageA(Window(tree), TVM_GETIMAGELIST, TVSIL_NORMAL, 0), 0);
}

// Targets are kept as pairs of dialog id and object id in the object's number list. The target in
// the other dialog has no window yet and is accepted all the same.
TEST_F(TreeActions, DropTargetsAreWindowsOfAnyDialog)
{
    Obj list = AddControl(TypeListView);
    Obj number = p.Add(TypeNumberVar);
    DialogRecord* other = p.AddDialog("OTHER");
    Obj there = p.Add(TypeTreeView, other);
    EXPECT_EQ(Do(tree, TreeView::AddDropTarget, {"", data::Id(list)}), "1");
    EXPECT_EQ(Do(tree, TreeView::AddDropTarget, {"", "3"}), "1");  // the Dialog object
    EXPECT_EQ(Do(tree, TreeView::AddDropTarget, {"", data::Id(number)}), "0");
    EXPECT_EQ(Do(tree, TreeView::AddDropTarget, {"OTHER", data::Id(there)}), "1");
    EXPECT_EQ(Do(tree, TreeView::AddDropTarget, {"NOWHERE", data::Id(list)}), "1");  // this dialog
    int main = p.main->m_id;
    // Four accepted targets give eight numbers. The refused number variable adds none, and the
    // unknown dialog name falls back to this dialog, so the list view is entered twice: duplicates
    // are kept.
    EXPECT_EQ(p.Object(tree)->m_numberList,
              (std::vector<double>{double(main), double(list.id), double(main), 3, double(other->m_id),
                                   double(there.id), double(main), double(list.id)}));
    p.Run({tree(TreeView::ClearDropTargets)});
    EXPECT_TRUE(p.Object(tree)->m_numberList.empty());
    EXPECT_EQ(Do(list, ListView::AddDropTarget, {"", data::Id(tree)}), "1");
    p.Run({list(ListView::ClearDropTargets)});
    EXPECT_TRUE(p.Object(list)->m_numberList.empty());
}

// The failure results differ from action to action, and programs can see them, so the table pins
// each one. Some are not what a live tree gives for a bad item: DeleteItem answers "0" here but ""
// there, and FindChildItem the other way round.
TEST_F(TreeActions, WithoutAWindowEveryActionFails)
{
    Obj closed = AddWithoutWindow(TypeTreeView);
    struct Case {
        int action;
        std::vector<std::string> parameters;
        const char* result;
    };
    const Case cases[] = {
        {TreeView::AddDropTarget, {"", "3"}, "0"}, {TreeView::AddImage, {"x"}, "0"},
        {TreeView::CopyItem, {"1", "0", "0", "0"}, "0"}, {TreeView::DeleteItem, {"0"}, "0"},
        {TreeView::GetChildCount, {"1"}, "0"}, {TreeView::GetCount, {}, "0"},
        {TreeView::GetSelection, {}, "0"}, {TreeView::GetItemData, {"1"}, "0"},
        {TreeView::GetItemPath, {"1"}, ""}, {TreeView::GetChild, {"-1", "0"}, "0"},
        {TreeView::GetItemImage, {"1", "0"}, "-1"}, {TreeView::GetChildIndex, {"0", "1"}, "-1"},
        {TreeView::GetItemText, {"1"}, ""}, {TreeView::GetLevel, {"1"}, "-1"},
        {TreeView::GetNextInTree, {"1"}, "0"}, {TreeView::GetParent, {"1"}, "0"},
        {TreeView::GetPreviousInTree, {"1"}, "0"}, {TreeView::InsertItem, {"0", "a", "0", "0", "-1"}, "0"},
        {TreeView::IsExpanded, {"1"}, "0"}, {TreeView::LoadFile, {"x"}, ""},
        {TreeView::LoadFromBuffer, {"0"}, "0"}, {TreeView::LoadEmbedded, {"x"}, "0"},
        {TreeView::MoveItem, {"1", "0", "0"}, "0"}, {TreeView::SaveFile, {"x", "1"}, "0"},
        {TreeView::FindChildItem, {"0", "a"}, ""}, {TreeView::SetItemText, {"1", "a"}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Do(closed, c.action, c.parameters), c.result) << c.action;
    // SetRootFolder has no result to compare, so the test looks at the value it leaves in the
    // object.
    p.Run({closed(TreeView::SetRootFolder, {"", "0"})});
    EXPECT_EQ(p.Object(closed)->m_value, 0);
}
