// The ListView object's actions on a real list control: columns, items with their column
// texts, selection, moves and sorts that keep every text, image lists, and the reset.
#include "runtime/actions/listview_actions.h"

#include <gtest/gtest.h>

#include "framework/controls.h"
#include "tests/support/bmp_file.h"
#include "tests/trees/tree_program.h"

using namespace program;
using namespace trees;

namespace {

// Runs the ListView actions against a real list control and checks both their results and the
// control's own state. Do performs one action and gives its result as text, while p.Run takes a
// batch whose results are not looked at. The fixture's list exists before each test body starts,
// but without columns, so a test adds those before it inserts rows. Items then reads the whole
// list back as one string, which shows order, lost texts and stray rows in a single comparison.
constexpr DWORD Report = WS_CHILD | WS_VISIBLE | LVS_REPORT;

class ListActions : public ControlProgram {
protected:
    void Columns(int count)
    {
        for (int column = 0; column < count; ++column) {
            std::string title = "C";
            title += std::to_string(column);
            Do(list, ListView::InsertColumn, {"-1", title, "60", "LEFT"});
        }
    }
    std::string Insert(const std::string& texts, const std::string& index = "-1", const std::string& image = "0")
    {
        return Do(list, ListView::InsertItem, {index, texts, image});
    }
    // Every item's column texts joined by "|", items by ";".
    std::string Items(int columns = 3)
    {
        std::string all;
        // The count comes from the list itself, so a row too many or too few shows up in the
        // string.
        int count = std::stoi(Do(list, ListView::GetItemCount));
        for (int item = 0; item < count; ++item) {
            for (int column = 0; column < columns; ++column) {
                // The bar goes only between columns: an empty row of three columns reads "||;".
                if (column) all += "|";
                all += Do(list, ListView::GetItemText, {std::to_string(item), std::to_string(column)});
            }
            all += ";";
        }
        return all;
    }

    Obj list = AddControl(TypeListView, Report);
};

}  // namespace

TEST_F(ListActions, ItemsFillTheirColumnsFromBarredTexts)
{
    EXPECT_EQ(Do(list, ListView::InsertColumn, {"-1", "Name", "80", "LEFT"}), "0");
    EXPECT_EQ(Do(list, ListView::InsertColumn, {"-1", "Size", "-1", "RIGHT"}), "1");
    // Inserting at 1 pushes "Size" on to column 2, which is why its RIGHT alignment is looked up
    // there.
    EXPECT_EQ(Do(list, ListView::InsertColumn, {"1", "Kind", "50", "center"}), "1");
    EXPECT_EQ(Do(list, ListView::GetColumnCount), "3");
    LVCOLUMNA column{};
    column.mask = LVCF_FMT;
    SendMessageA(Window(list), LVM_GETCOLUMNA, 1, reinterpret_cast<LPARAM>(&column));
    EXPECT_EQ(column.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_LEFT);  // the word is matched exactly
    SendMessageA(Window(list), LVM_GETCOLUMNA, 2, reinterpret_cast<LPARAM>(&column));
    EXPECT_EQ(column.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_RIGHT);
    EXPECT_EQ(Do(list, ListView::GetColumnWidth, {"0"}), "80");
    // The result is the width before the change, 80; the new one has to be read separately.
    EXPECT_EQ(Do(list, ListView::SetColumnWidth, {"0", "90"}), "80");
    EXPECT_EQ(Do(list, ListView::GetColumnWidth, {"0"}), "90");

    EXPECT_EQ(Insert("a|file|12"), "0");
    EXPECT_EQ(Insert("b|"), "1");
    EXPECT_EQ(Insert(""), "2");
    // Four texts meet three columns: the empty second one leaves its column blank, and "beyond" is
    // dropped. Going in at 0, the row moves the three earlier ones down.
    EXPECT_EQ(Insert("first||x|beyond", "0", "2"), "0");
    EXPECT_EQ(Items(), "first||x;a|file|12;b||;||;");
    // Column -1 reads the item's own text, the same as column 0, whereas an item index out of
    // range gives an empty text.
    EXPECT_EQ(Do(list, ListView::GetItemText, {"1", "-1"}), "a");
    EXPECT_EQ(Do(list, ListView::GetItemText, {"-1", "0"}), "");
    EXPECT_EQ(Do(list, ListView::GetItemText, {"4", "0"}), "");
    EXPECT_EQ(Do(list, ListView::FindItem, {"b"}), "2");
    EXPECT_EQ(Do(list, ListView::FindItem, {"zz"}), "-1");
    EXPECT_EQ(Do(list, ListView::GetItemImage, {"0"}), "2");
    EXPECT_EQ(Do(list, ListView::GetItemImage, {"9"}), "-1");

    // Items 9 and 7 don't exist, and those actions must leave the list as it is. Only row 1
    // changes, and the empty row 3 goes.
    p.Run({list(ListView::SetItemText, {"1", "2", "13"}), list(ListView::SetItemText, {"9", "0", "no"}),
           list(ListView::SetItemData, {"1", "-7"}), list(ListView::SetItemImage, {"1", "4"}),
           list(ListView::DeleteItem, {"3"}), list(ListView::DeleteItem, {"7"})});
    EXPECT_EQ(Items(), "first||x;a|file|13;b||;");
    EXPECT_EQ(Do(list, ListView::GetItemData, {"1"}), "-7");
    EXPECT_EQ(Do(list, ListView::GetItemData, {"3"}), "0");
    EXPECT_EQ(Do(list, ListView::GetItemImage, {"1"}), "4");
    p.Run({list(ListView::DeleteColumn, {"1"})});
    // The columns behind the deleted one move up, so the former third text is now read as column
    // 1.
    EXPECT_EQ(Items(2), "first|x;a|13;b|;");
}

TEST_F(ListActions, SelectionIsSetAndReadInIndexOrder)
{
    Columns(1);
    for (const char* text : {"a", "b", "c", "d"}) Insert(text);
    // SelectItem adds to what is selected, unlike SetSelection below, and index 4 is past the last
    // item, 3. Though 3 is selected before 1, the list is read by index, so 1 comes first.
    p.Run({list(ListView::SelectItem, {"3"}), list(ListView::SelectItem, {"1"}), list(ListView::SelectItem, {"4"})});
    EXPECT_EQ(Do(list, ListView::GetSelectedCount), "2");
    EXPECT_EQ(Do(list, ListView::GetFirstSelected), "1");
    EXPECT_EQ(Do(list, ListView::GetSelectedItem, {"0"}), "1");
    EXPECT_EQ(Do(list, ListView::GetSelectedItem, {"1"}), "3");
    EXPECT_EQ(Do(list, ListView::GetSelectedItem, {"2"}), "-1");
    EXPECT_EQ(Do(list, ListView::GetSelectedItem, {"-1"}), "-1");
    p.Run({list(ListView::SetSelection, {"2"})});
    EXPECT_EQ(Do(list, ListView::GetSelectedCount), "1");
    EXPECT_EQ(Do(list, ListView::GetFirstSelected), "2");
    // Index -1 clears the selection without setting another.
    p.Run({list(ListView::SetSelection, {"-1"})});
    EXPECT_EQ(Do(list, ListView::GetFirstSelected), "-1");
    EXPECT_EQ(Do(list, ListView::GetTopIndex), "0");
}

TEST_F(ListActions, MovesAndSortsCarryEveryTextImageAndData)
{
    Columns(2);
    const char* rows[] = {"b|1", "A|2", "c|3", "a|4", "B|5"};
    for (const char* row : rows) Insert(row);
    // Each row gets data 10 + i and image i, so a row can be told by them after it has moved.
    for (int i = 0; i < 5; ++i)
        p.Run({list(ListView::SetItemData, {std::to_string(i), std::to_string(10 + i)}),
               list(ListView::SetItemImage, {std::to_string(i), std::to_string(i)})});

    // Here -1 means the end, and the result "1" tells of success, not of the new index.
    EXPECT_EQ(Do(list, ListView::MoveItem, {"0", "-1"}), "1");
    EXPECT_EQ(Items(2), "A|2;c|3;a|4;B|5;b|1;");
    EXPECT_EQ(Do(list, ListView::GetItemData, {"4"}), "10");
    EXPECT_EQ(Do(list, ListView::GetItemImage, {"4"}), "0");
    // The target is the index the row has afterwards: "B" leaves 3 and stands at 1, while "A"
    // stays in front of it.
    EXPECT_EQ(Do(list, ListView::MoveItem, {"3", "1"}), "1");
    EXPECT_EQ(Items(2), "A|2;B|5;c|3;a|4;b|1;");
    EXPECT_EQ(Do(list, ListView::MoveItem, {"0", "99"}), "1");
    EXPECT_EQ(Items(2), "B|5;c|3;a|4;b|1;A|2;");
    EXPECT_EQ(Do(list, ListView::MoveItem, {"9", "0"}), "0");

    // Case aside, equal texts keep their order.
    p.Run({list(ListView::SortItems, {"0", "1"})});
    // Before the sort "a" stood ahead of "A" and "B" ahead of "b", and so they stay. Row 1 is then
    // "A|2", the second one inserted, with data 11 and image 1.
    EXPECT_EQ(Items(2), "a|4;A|2;B|5;b|1;c|3;");
    EXPECT_EQ(Do(list, ListView::GetItemData, {"1"}), "11");
    EXPECT_EQ(Do(list, ListView::GetItemImage, {"1"}), "1");
    p.Run({list(ListView::SortItems, {"0", "1"})});
    EXPECT_EQ(Items(2), "a|4;A|2;B|5;b|1;c|3;");
    // The second parameter 0 sorts downwards. Equal texts still keep their order, "B" before "b",
    // so this is not the upward result reversed.
    p.Run({list(ListView::SortItems, {"0", "0"})});
    EXPECT_EQ(Items(2), "c|3;B|5;b|1;a|4;A|2;");
    p.Run({list(ListView::SortItems, {"1", "1"})});
    EXPECT_EQ(Items(2), "b|1;A|2;c|3;a|4;B|5;");
    // Neither column 2 nor -1 exists in a list of two columns, so both sorts leave the order
    // alone.
    p.Run({list(ListView::SortItems, {"2", "1"}), list(ListView::SortItems, {"-1", "1"})});
    EXPECT_EQ(Items(2), "b|1;A|2;c|3;a|4;B|5;");

    // A list that orders its items itself is left alone.
    Obj sorted = AddControl(TypeListView, Report | LVS_SORTASCENDING);
    Do(sorted, ListView::InsertColumn, {"-1", "C", "60", "LEFT"});
    Do(sorted, ListView::InsertItem, {"-1", "x", "0"});
    Do(sorted, ListView::InsertItem, {"-1", "y", "0"});
    EXPECT_EQ(Do(sorted, ListView::MoveItem, {"0", "-1"}), "0");
}

TEST_F(ListActions, ImagesGoToTheSlotOfTheView)
{
    data::Embed(p, "image/one.bmp", testing_support::BmpFile(16, 16, [](int, int) { return RGB(1, 2, 3); }));
    data::Embed(p, "image/two.bmp", testing_support::BmpFile(32, 16, [](int, int) { return RGB(4, 5, 6); }));
    EXPECT_EQ(Do(list, ListView::AddImage, {"image/one.bmp"}), "0");
    // Next to images 16 wide, a picture 32 wide counts as two, 1 and 2, and the result is the
    // index of the last.
    EXPECT_EQ(Do(list, ListView::AddImage, {"image/two.bmp"}), "2");
    EXPECT_EQ(Do(list, ListView::AddImage, {"image/none.bmp"}), "-1");
    HIMAGELIST own = p.Object(list)->m_pImageList->Get();
    // The control must show the object's own image list, so the handles are compared. Report view
    // takes it from the small slot, icon view from the normal one.
    EXPECT_EQ(SendMessageA(Window(list), LVM_GETIMAGELIST, LVSIL_SMALL, 0), reinterpret_cast<LRESULT>(own));
    Obj icons = AddControl(TypeListView, WS_CHILD | WS_VISIBLE | LVS_ICON);
    EXPECT_EQ(Do(icons, ListView::AddImage, {"image/one.bmp"}), "0");
    EXPECT_EQ(SendMessageA(Window(icons), LVM_GETIMAGELIST, LVSIL_NORMAL, 0),
              reinterpret_cast<LRESULT>(p.Object(icons)->m_pImageList->Get()));

    // Removing the list takes it out of whichever slot shows it.
    p.Run({list(ListView::RemoveImageList), icons(ListView::RemoveImageList)});
    EXPECT_EQ(p.Object(list)->m_pImageList, nullptr);
    EXPECT_EQ(SendMessageA(Window(list), LVM_GETIMAGELIST, LVSIL_SMALL, 0), 0);
    EXPECT_EQ(SendMessageA(Window(icons), LVM_GETIMAGELIST, LVSIL_NORMAL, 0), 0);
}

TEST_F(ListActions, ResetLeavesAnEmptyList)
{
    data::Embed(p, "image/one.bmp", testing_support::BmpFile(16, 16, [](int, int) { return RGB(1, 2, 3); }));
    Columns(3);
    Insert("a|b|c");
    Do(list, ListView::AddImage, {"image/one.bmp"});
    // Gives Reset a drop target to remove as well, besides the columns, the row and the image
    // list; m_numberList is checked for it at the end.
    Do(list, ListView::AddDropTarget, {"", "3"});
    p.Run({list(ListView::Reset)});
    EXPECT_EQ(Do(list, ListView::GetItemCount), "0");
    EXPECT_EQ(Do(list, ListView::GetColumnCount), "0");
    EXPECT_EQ(p.Object(list)->m_pImageList, nullptr);
    EXPECT_EQ(SendMessageA(Window(list), LVM_GETIMAGELIST, LVSIL_SMALL, 0), 0);
    EXPECT_TRUE(p.Object(list)->m_numberList.empty());
}

TEST_F(ListActions, WithoutAWindowEveryActionFails)
{
    Obj closed = AddWithoutWindow(TypeListView);
    struct Case {
        int action;
        std::vector<std::string> parameters;
        const char* result;
    };
    // The result depends on the action: mostly -1 where an index is expected, 0 for counts and
    // success, and an empty text for GetItemText. GetItemImage gives 0 here, but -1 for a missing
    // item in a list that has a window.
    const Case cases[] = {
        {ListView::AddDropTarget, {"", "3"}, "0"}, {ListView::AddImage, {"x"}, "-1"},
        {ListView::FindItem, {"a"}, "-1"},         {ListView::GetColumnCount, {}, "0"},
        {ListView::GetColumnWidth, {"0"}, "0"},    {ListView::GetItemCount, {}, "0"},
        {ListView::GetFirstSelected, {}, "-1"},    {ListView::GetTopIndex, {}, "-1"},
        {ListView::GetItemImage, {"0"}, "0"},      {ListView::GetItemData, {"0"}, "0"},
        {ListView::GetSelectedCount, {}, "0"},     {ListView::GetSelectedItem, {"0"}, "-1"},
        {ListView::GetItemText, {"0", "0"}, ""},   {ListView::InsertColumn, {"-1", "a", "1", ""}, "-1"},
        {ListView::InsertItem, {"-1", "a", "0"}, "-1"}, {ListView::MoveItem, {"0", "1"}, "0"},
        {ListView::SetColumnWidth, {"0", "5"}, "0"},
    };
    // The action's number is printed on failure, since the loop would not show which row failed.
    for (const Case& c : cases) EXPECT_EQ(Do(closed, c.action, c.parameters), c.result) << c.action;
}
