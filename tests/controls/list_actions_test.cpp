// List boxes, combo boxes and tab controls through their actions.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include "framework/controls.h"
#include "tests/controls/live_controls.h"
#include "tests/support/bmp_file.h"
#include "tests/support/test_support.h"

using namespace controls;
using testing_support::BmpFile;
using testing_support::TempFolder;
using testing_support::WriteFileBytes;

namespace {

namespace lb {
// The values count up from 31, so the order of the names matters: a name added or moved in the
// middle shifts each one after it. The controls do not share their numbers: GetItemText is 41
// here, 38 for a combo box and 34 for a tab control.
enum Action : int {
    AddString = 31, DeleteString, Dir, FindStringExact, GetCount, GetCurSel, GetTopIndex,
    GetItemData, GetSelCount, GetSelItem, GetItemText, InsertString, ResetContent, SetCurSel,
    SelectRange, SetTopIndex, SetItemData, SetItemText,
};
}
namespace cb {
enum Action : int {
    AddString = 31, DeleteString, Dir, FindStringExact, GetCount, GetCurSel, GetTopIndex,
    GetItemText, InsertString, ResetContent, SetCurSel, SetTopIndex, SetItemText,
};
}
namespace tab {
enum Action : int {
    AddImage = 31, DeleteItem, GetCurSel, GetItemText, InsertItem, DeleteAllItems,
    RemoveImageList, SetCurSel, SetMinTabWidth, SetItemText,
};
}

class ListTest : public LiveControls {
protected:
    // Reads the items from the window by messages, not through the actions, so a wrong answer of a
    // reading action cannot hide a wrong change. The caller must name the kind of control, as list
    // boxes and combo boxes use different messages. If the count fails with -1, the result is
    // empty.
    std::vector<std::string> ItemsOf(const ObjectRecord* list, bool combo = false)
    {
        std::vector<std::string> items;
        HWND window = list->GetHwnd();
        int count = static_cast<int>(SendMessageA(window, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i)
            items.push_back(combo ? ItemTextOf(window, CB_GETLBTEXTLEN, CB_GETLBTEXT, i)
                                  : ItemTextOf(window, LB_GETTEXTLEN, LB_GETTEXT, i));
        return items;
    }
};

using Items = std::vector<std::string>;

}  // namespace

// Open is not called, so the records have no windows, yet Do can still run their actions through
// the dialog's event. For the list box the failure answer is -1 where an index is expected, 0 for
// counts and item data, and empty text for GetItemText.
TEST_F(ListTest, WithoutAWindowEveryActionGivesItsFailureAnswer)
{
    ObjectRecord* list = Add(TypeListBox);
    ObjectRecord* combo = Add(TypeComboBox);
    ObjectRecord* tabs = Add(TypeTabControl);
    Run(list, {{lb::AddString, {"a"}, "-1"}, {lb::Dir, {"*.*"}, "-1"}, {lb::FindStringExact, {"a"}, "-1"},
               {lb::GetCount, {}, "0"}, {lb::GetCurSel, {}, "-1"}, {lb::GetTopIndex, {}, "-1"},
               {lb::GetItemData, {"0"}, "0"}, {lb::GetSelCount, {}, "0"}, {lb::GetSelItem, {"0"}, "-1"},
               {lb::GetItemText, {"0"}, ""}, {lb::InsertString, {"0", "a"}, ""}, {lb::SetCurSel, {"0"}, ""}});
    Run(combo, {{cb::AddString, {"a"}, "-1"}, {cb::Dir, {"*.*"}, "-1"}, {cb::FindStringExact, {"a"}, "-1"},
                {cb::GetCount, {}, "0"}, {cb::GetCurSel, {}, "-1"}, {cb::GetTopIndex, {}, "-1"},
                {cb::GetItemText, {"0"}, ""}, {cb::InsertString, {"0", "a"}, ""}});
    Run(tabs, {{tab::AddImage, {"image/a.bmp"}, "-1"}, {tab::DeleteItem, {"0"}, "0"}, {tab::GetCurSel, {}, "-1"},
               {tab::GetItemText, {"0"}, ""}, {tab::InsertItem, {"0", "a", "0"}, "-1"},
               {tab::SetCurSel, {"0"}, "0"}, {tab::SetItemText, {"0", "a"}, "0"}});
}

TEST_F(ListTest, ListBoxItems)
{
    ObjectRecord* list = Add(TypeListBox, {10, 10, 200, 200}, WS_CHILD | WS_VISIBLE | WS_VSCROLL);
    ObjectRecord* sorted = Add(TypeListBox, {210, 10, 390, 200}, WS_CHILD | WS_VISIBLE | LBS_SORT);
    Open();
    // InsertString appends for -1 and for an index past the end: 99 with five items answers 5.
    // SetItemText does not: with seven items, index 7 changes nothing instead of adding "y".
    // DeleteString ignores 6 and -1 once six items are left.
    Run(list, {
        {lb::AddString, {"a"}, "0"}, {lb::AddString, {"b"}, "1"}, {lb::AddString, {"A"}, "2"},
        // The search starts after item 0 and wraps round, ignoring case.
        {lb::FindStringExact, {"a"}, "2"}, {lb::FindStringExact, {"B"}, "1"}, {lb::FindStringExact, {"c"}, "-1"},
        {lb::GetCount, {}, "3"}, {lb::GetItemText, {"1"}, "b"}, {lb::GetItemText, {"3"}, ""},
        {lb::GetItemText, {"-1"}, ""},
        {lb::InsertString, {"-1", "c"}, "3"}, {lb::InsertString, {"4", "d"}, "4"},
        {lb::InsertString, {"99", "e"}, "5"}, {lb::InsertString, {"0", "first"}, "0"},
        {lb::SetItemData, {"1", "-77"}, ""}, {lb::GetItemData, {"1"}, "-77"}, {lb::GetItemData, {"0"}, "0"},
        {lb::GetItemData, {"99"}, "0"},
        // A new text is a new item: its data word is gone.
        {lb::SetItemText, {"1", "x"}, ""}, {lb::GetItemData, {"1"}, "0"}, {lb::SetItemText, {"7", "y"}, ""},
        {lb::DeleteString, {"0"}, ""}, {lb::DeleteString, {"6"}, ""}, {lb::DeleteString, {"-1"}, ""},
    });
    EXPECT_EQ(ItemsOf(list), (Items{"x", "b", "A", "c", "d", "e"}));
    // Six items have the indexes 0 to 5, so SetCurSel with 6 is refused and item 2 stays selected,
    // while -1 clears the selection. SelectRange has no effect in a single-selection box:
    // GetCurSel still answers -1 after it.
    Run(list, {
        {lb::SetCurSel, {"2"}, ""}, {lb::GetCurSel, {}, "2"}, {lb::SetCurSel, {"6"}, ""}, {lb::GetCurSel, {}, "2"},
        {lb::SetCurSel, {"-1"}, ""}, {lb::GetCurSel, {}, "-1"},
        // A single-selection list box has no selection count.
        {lb::GetSelCount, {}, "-1"}, {lb::GetSelItem, {"0"}, "-1"},
        {lb::SelectRange, {"0", "2", "1"}, ""}, {lb::GetCurSel, {}, "-1"},
        {lb::ResetContent, {}, ""}, {lb::GetCount, {}, "0"},
    });
    // A sorted list box answers the last index, not the new item's.
    Run(sorted, {{lb::AddString, {"b"}, "0"}, {lb::AddString, {"a"}, "1"}, {lb::InsertString, {"0", "c"}, "2"},
                 {lb::InsertString, {"5", "0"}, "0"}});
    // The index given to InsertString does not decide the place: "c" went in with 0 and stands
    // last, "0" went in with 5 and stands first.
    EXPECT_EQ(ItemsOf(sorted), (Items{"0", "a", "b", "c"}));
}

TEST_F(ListTest, ListBoxSelectionsAndTopItem)
{
    // The box is 50 pixels high, too low for ten lines, and SetTopIndex below needs that: Windows
    // scrolls no further than the last full page, so in a box that showed all its items the top
    // index would stay 0.
    ObjectRecord* multiple = Add(TypeListBox, {10, 10, 200, 60}, WS_CHILD | WS_VISIBLE | LBS_EXTENDEDSEL);
    Open();
    for (int i = 0; i < 10; ++i) Do(multiple, lb::AddString, {std::to_string(i)});
    // SelectRange takes the first item, the number of items (-1 for all up to the end) and 1 to
    // select or 0 to deselect. From 2 onwards gives items 2 to 9, eight in all. Taking out three
    // from 4 leaves 2, 3, 7, 8 and 9. GetSelItem counts among the selected items, so its index 2
    // is item 7.
    Run(multiple, {
        {lb::SelectRange, {"2", "-1", "1"}, ""}, {lb::GetSelCount, {}, "8"}, {lb::GetSelItem, {"0"}, "2"},
        {lb::GetSelItem, {"7"}, "9"}, {lb::GetSelItem, {"8"}, "-1"}, {lb::GetSelItem, {"-1"}, "-1"},
        {lb::SelectRange, {"4", "3", "0"}, ""}, {lb::GetSelCount, {}, "5"}, {lb::GetSelItem, {"2"}, "7"},
        {lb::SelectRange, {"2", "-1", "0"}, ""}, {lb::GetSelCount, {}, "0"},
        {lb::SelectRange, {"11", "1", "1"}, ""}, {lb::GetSelCount, {}, "0"},
        // SetCurSel adds to the selection; -1 clears it.
        {lb::SetCurSel, {"3"}, ""}, {lb::SetCurSel, {"5"}, ""}, {lb::GetSelCount, {}, "2"},
        {lb::SetCurSel, {"-1"}, ""}, {lb::GetSelCount, {}, "0"},
        // An empty range, also the one from the end onwards, changes nothing.
        {lb::SelectRange, {"9", "1", "1"}, ""}, {lb::SelectRange, {"10", "-1", "1"}, ""},
        {lb::SelectRange, {"5", "0", "0"}, ""}, {lb::GetSelCount, {}, "1"}, {lb::GetSelItem, {"0"}, "9"},
        {lb::SetCurSel, {"-1"}, ""},
        {lb::SetTopIndex, {"6"}, ""}, {lb::GetTopIndex, {}, "6"}, {lb::SetTopIndex, {"10"}, ""},
        {lb::GetTopIndex, {}, "6"},
    });
}

TEST_F(ListTest, DirListsTheFilesOfAPattern)
{
    TempFolder folder;
    for (const char* name : {"one.txt", "two.txt", "other.dat"}) ASSERT_TRUE(WriteFileBytes(folder.File(name), "x"));
    // A folder whose name fits the pattern: it must not turn up in the lists, which hold files
    // only.
    ASSERT_TRUE(CreateDirectoryA(folder.File("sub.txt").c_str(), nullptr));
    // Sorting fixes the order of the names, which would otherwise depend on the order in which the
    // file system hands them out.
    ObjectRecord* list = Add(TypeListBox, {10, 10, 200, 200}, WS_CHILD | WS_VISIBLE | LBS_SORT);
    ObjectRecord* combo = Add(TypeComboBox, {210, 10, 390, 200}, WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_SORT);
    Open();
    EXPECT_EQ(Do(list, lb::Dir, {folder.File("*.txt")}), "");
    EXPECT_EQ(Do(combo, cb::Dir, {folder.File("*.txt")}), "");
    EXPECT_EQ(ItemsOf(list), (Items{"one.txt", "two.txt"}));
    EXPECT_EQ(ItemsOf(combo, true), (Items{"one.txt", "two.txt"}));
}

TEST_F(ListTest, ComboBoxItems)
{
    const DWORD dropDown = WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST;
    ObjectRecord* combo = Add(TypeComboBox, {10, 10, 200, 200}, dropDown);
    // Set before Open, because the items are filled in when the window is created. The "|"
    // separates items, so the one at the end leaves a third, empty item.
    SetProperty(combo, "Content", "a|b|");
    ObjectRecord* sorted = Add(TypeComboBox, {210, 10, 390, 200}, dropDown | CBS_SORT);
    Open();
    EXPECT_EQ(ItemsOf(combo, true), (Items{"a", "b", ""}));
    Run(combo, {
        {cb::AddString, {"A"}, "3"}, {cb::FindStringExact, {"a"}, "3"}, {cb::FindStringExact, {"x"}, "-1"},
        {cb::GetCount, {}, "4"}, {cb::GetItemText, {"3"}, "A"}, {cb::GetItemText, {"4"}, ""},
        {cb::InsertString, {"-1", "end"}, ""}, {cb::InsertString, {"1", "second"}, ""},
        {cb::SetItemText, {"0", "first"}, ""}, {cb::SetItemText, {"9", "none"}, ""},
        {cb::DeleteString, {"3"}, ""},
        {cb::SetCurSel, {"2"}, ""}, {cb::GetCurSel, {}, "2"}, {cb::SetCurSel, {"-1"}, ""}, {cb::GetCurSel, {}, "-1"},
        {cb::GetTopIndex, {}, "0"},
    });
    // "end" is appended, "second" goes to 1 and "first" replaces "a". That moves the empty item to
    // 3, where DeleteString removes it. Index 9 changes nothing.
    EXPECT_EQ(ItemsOf(combo, true), (Items{"first", "second", "b", "A", "end"}));
    // A sorted combo box sorts what is added or inserted, but a new text keeps the old place.
    Run(sorted, {{cb::AddString, {"m"}, "0"}, {cb::InsertString, {"0", "z"}, ""}, {cb::InsertString, {"5", "a"}, ""},
                 {cb::SetItemText, {"2", "b"}, ""}});
    // "z" and "a" were sorted in around "m", giving a, m, z. Replacing item 2 then puts "b" where
    // "z" stood.
    EXPECT_EQ(ItemsOf(sorted, true), (Items{"a", "m", "b"}));
    Run(sorted, {{cb::ResetContent, {}, ""}, {cb::GetCount, {}, "0"}});
}

TEST_F(ListTest, TabsTheirTextsAndTheSelection)
{
    ObjectRecord* tabs = Add(TypeTabControl, {10, 10, 390, 100});
    SetProperty(tabs, "Tab 0", "One");
    SetProperty(tabs, "Tab 1", "Two");
    SetProperty(tabs, "Tab 3", "Four");  // after the first empty one: no tab
    // Action 24 of the dialog object sets the window title, so a run of this event would show
    // there.
    tabs->m_events[0].lines = {program::Call(main->m_id, DialogObjectSlot, 24, {"changed"})};
    Open();
    const std::string longText(150, 'x');
    // Unlike a list box, the tab control refuses an index past the end: with four tabs, 5 answers
    // -1, and so does -2; -1 appends. A refused SetCurSel leaves tab 2 selected. A text of 150
    // characters reads back as its first 100.
    Run(tabs, {
        {tab::GetItemText, {"0"}, "One"}, {tab::GetItemText, {"1"}, "Two"}, {tab::GetItemText, {"2"}, ""},

        {tab::InsertItem, {"0", "Zero", "0"}, "0"}, {tab::InsertItem, {"-1", "Last", "-1"}, "3"},
        {tab::InsertItem, {"5", "Beyond", "0"}, "-1"}, {tab::InsertItem, {"-2", "Before", "0"}, "-1"},
        {tab::SetItemText, {"1", "Uno"}, "1"}, {tab::GetItemText, {"1"}, "Uno"},
        {tab::SetItemText, {"4", "none"}, "0"}, {tab::SetItemText, {"3", longText}, "1"},
        {tab::GetItemText, {"3"}, longText.substr(0, 100)},
        {tab::SetCurSel, {"2"}, "1"}, {tab::GetCurSel, {}, "2"}, {tab::SetCurSel, {"4"}, "0"},
        {tab::GetCurSel, {}, "2"},
        {tab::DeleteItem, {"0"}, "1"}, {tab::DeleteItem, {"3"}, "0"}, {tab::GetItemText, {"0"}, "Uno"},
        {tab::DeleteAllItems, {}, ""}, {tab::InsertItem, {"0", "Again", "0"}, "0"},
    });
    EXPECT_NE(GetWindowTextString(main->GetHwnd()), "changed");  // no change event
    HWND window = tabs->GetHwnd();
    Do(tabs, tab::SetMinTabWidth, {"50"});
    Do(tabs, tab::SetMinTabWidth, {"-2"});
    // The message answers the previous minimum width, so 50 shows that -2 was not stored. Sending
    // it also changes the width: -1 goes back to the default.
    EXPECT_EQ(SendMessageA(window, TCM_SETMINTABWIDTH, 0, -1), 50);
}

TEST_F(ListTest, TabImagesComeFromEmbeddedPictures)
{
    auto picture = [](int width) { return BmpFile(width, 16, [](int x, int) { return RGB(x, 0, 0); }); };
    Embed(engine, "image/one.bmp", picture(16));
    Embed(engine, "image/strip.bmp", picture(48));
    Embed(engine, "image/text.bmp", "not a picture");
    ObjectRecord* tabs = Add(TypeTabControl, {10, 10, 390, 100});
    Open();
    // The first picture sets the image size of the list, here 16 × 16. The strip, 48 pixels wide,
    // is therefore cut into three images with the indexes 1 to 3, and the answer is the last of
    // them.
    Run(tabs, {{tab::AddImage, {"image/one.bmp"}, "0"}, {tab::AddImage, {"image/strip.bmp"}, "3"},
               {tab::AddImage, {"image/none.bmp"}, "-1"}, {tab::AddImage, {"image/text.bmp"}, "-1"}});
    HWND window = tabs->GetHwnd();
    ASSERT_TRUE(tabs->m_pImageList);
    EXPECT_EQ(reinterpret_cast<HIMAGELIST>(SendMessageA(window, TCM_GETIMAGELIST, 0, 0)), tabs->m_pImageList->Get());
    // The control only borrows the list's handle from the record, so both have to be cleared
    // together.
    Do(tabs, tab::RemoveImageList);
    EXPECT_FALSE(tabs->m_pImageList);
    EXPECT_EQ(SendMessageA(window, TCM_GETIMAGELIST, 0, 0), 0);
    EXPECT_EQ(Do(tabs, tab::AddImage, {"image/strip.bmp"}), "0");  // a new list, of 48 × 16 images
}
