// The property list with its in-place editors, in a window of the test: what reaches the change
// callback, what a refusal puts back, and how the columns and editors are laid out.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "authoring/dialogeditor/property_bar.h"
#include "authoring/dialogeditor/property_list_ctrl.h"
#include "authoring/dialogeditor/property_rows.h"

namespace {

// What the callback saw, and its answer.
struct Changes {
    std::vector<std::pair<int, std::string>> seen;   // row, value at the call
    int answer = 0;
};
// The callback is a plain function pointer with nothing of the fixture passed to it, so it finds
// its recorder here. It is null outside SetUp and TearDown, and RecordChange must not run then.
Changes* changes = nullptr;

// Reads column 1 during the call, so a test also sees whether the cell already holds the new value
// at that moment. Returning 0 accepts the change, -1 refuses it.
int RecordChange(CPropertyListCtrl* list, int row)
{
    changes->seen.emplace_back(row, list->GetCellText(row, 1));
    return changes->answer;
}

class PropertyList : public ::testing::Test {
protected:
    void SetUp() override
    {
        changes = &recorded;
        InitCommonControlClasses();
        parent = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                                 nullptr, nullptr, nullptr);
        ASSERT_NE(parent, nullptr);
        ASSERT_TRUE(list.Create("", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL,
                                RECT{0, 0, 300, 200}, parent, 2005));
        list.InsertColumn(0, "Title", 10);
        list.InsertColumn(1, "Value", 10);
        list.m_pfnChange = &RecordChange;
        list.AddRow("Name", "m_Button", RowEdit);
        list.AddRow("Back Color", "-1", RowColor);
        list.AddRow("Visible", "TRUE", RowTrueFalse);
        std::vector<std::string> choices;
        // Thirty items are far more than the 90 pixel high list of the layout test can show, so an
        // opened choice list must be limited there.
        for (int i = 0; i < 30; ++i) choices.push_back("choice " + std::to_string(i));
        list.AddRow("Style", "choice 3", RowChoice, choices);
    }
    void TearDown() override
    {
        // The child goes before its parent, and the recorder is detached last, so a change
        // reported while the windows close would still find it.
        list.Destroy();
        DestroyWindow(parent);
        changes = nullptr;
    }

    POINT CellCentre(int row) const
    {
        // LVM_GETSUBITEMRECT reads its input from the rectangle it fills: left holds the kind of
        // rectangle, top the column, here 1 for the value.
        RECT cell{LVIR_BOUNDS, 1, 0, 0};
        SendMessageA(list.GetHwnd(), LVM_GETSUBITEMRECT, row, reinterpret_cast<LPARAM>(&cell));
        return {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    }

    void ClickRow(int row)
    {
        const POINT at = CellCentre(row);
        SendMessageA(list.GetHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    }

    // Sends what a click on a child button makes it send: WM_COMMAND to its parent, which is the
    // list itself, not the outer window.
    void Button(int id)
    {
        SendMessageA(list.GetHwnd(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(list.GetHwnd(), id)));
    }

    Changes recorded;
    HWND parent = nullptr;
    CPropertyListCtrl list;
};

// Setting the editor's text stands for typing. The click on row 2 must first commit row 0, then
// open its own editor, and the commit is reported once.
TEST_F(PropertyList, TypingAndClickingAnotherRowCommitsTheFirst)
{
    ClickRow(0);
    ASSERT_EQ(list.OpenKind(), RowEdit);
    SetWindowTextA(list.Editor(), "m_Other");
    ClickRow(2);
    ASSERT_EQ(recorded.seen.size(), 1u);
    EXPECT_EQ(recorded.seen[0], std::make_pair(0, std::string("m_Other")));
    EXPECT_EQ(list.GetValue("Name"), "m_Other");
    EXPECT_EQ(list.OpenKind(), RowTrueFalse);
}

// Row -1 closes the editor without opening another, which commits the text. The callback is still
// asked once, and its -1 brings the old value back.
TEST_F(PropertyList, ARefusedValueIsPutBack)
{
    recorded.answer = -1;
    list.OpenEditor(0, true);
    SetWindowTextA(list.Editor(), "bad name");
    list.OpenEditor(-1, true);
    ASSERT_EQ(recorded.seen.size(), 1u);
    EXPECT_EQ(list.GetValue("Name"), "m_Button");
}

// The list box opens on index 3, the place of "choice 3" in a list counted from 0. Moving to
// another editor and closing that one must not report either value.
TEST_F(PropertyList, AListOpenedAndClosedUnchangedCommitsNothing)
{
    list.OpenEditor(3, true);
    ASSERT_EQ(list.OpenKind(), RowChoice);
    EXPECT_EQ(SendMessageA(list.Editor(), LB_GETCURSEL, 0, 0), 3);
    list.OpenEditor(2, true);
    list.OpenEditor(-1, true);
    EXPECT_TRUE(recorded.seen.empty());
}

// The row starts at "-1", the cleared value, so the first click changes nothing. SetValue does not
// report: otherwise "1, 2, 3" would be the first entry and the count would be 2.
TEST_F(PropertyList, TheClearButtonCallsOnlyWhenTheValueChanges)
{
    list.OpenEditor(1, true);
    ASSERT_EQ(list.OpenKind(), RowColor);
    Button(CPropertyListCtrl::ClearButtonId);
    EXPECT_TRUE(recorded.seen.empty());
    list.SetValue("Back Color", "1, 2, 3");
    Button(CPropertyListCtrl::ClearButtonId);
    ASSERT_EQ(recorded.seen.size(), 1u);
    EXPECT_EQ(recorded.seen[0], std::make_pair(1, std::string("-1")));
    EXPECT_EQ(list.OpenKind(), RowColor);   // the buttons stay
}

// A title that differs only in case is unknown: reading it gives an empty text, and writing to it
// leaves the existing row alone.
TEST_F(PropertyList, TitlesAreMatchedExactly)
{
    EXPECT_EQ(list.GetValue("Name"), "m_Button");
    EXPECT_EQ(list.GetValue("name"), "");
    list.SetValue("visible", "FALSE");
    EXPECT_EQ(list.GetValue("Visible"), "TRUE");
}

TEST_F(PropertyList, LayoutOfColumnsAndChoiceLists)
{
    // Both columns were inserted 10 wide, so these widths come from the resize. They fill the 101
    // pixels exactly: 41 + 60.
    MoveWindow(list.GetHwnd(), 0, 0, 101, 90, TRUE);
    EXPECT_EQ(SendMessageA(list.GetHwnd(), LVM_GETCOLUMNWIDTH, 0, 0), 41);
    EXPECT_EQ(SendMessageA(list.GetHwnd(), LVM_GETCOLUMNWIDTH, 1, 0), 60);
    // A choice list opened near the bottom ends at the bottom of the list at the latest (a list
    // box keeps to whole items).
    list.OpenEditor(3, true);
    RECT editor{}, client{};
    GetWindowRect(list.Editor(), &editor);
    // Two points are the two corners of the rectangle, turned from screen into list coordinates so
    // that both bottoms compare.
    MapWindowPoints(nullptr, list.GetHwnd(), reinterpret_cast<POINT*>(&editor), 2);
    GetClientRect(list.GetHwnd(), &client);
    EXPECT_LE(editor.bottom, client.bottom);
    EXPECT_GT(editor.bottom, client.bottom - 20);
}

// Needs no window: the title is set and read back on a bare object, 100 characters in and 63 out.
TEST(PropertyBarTitles, AColumnTitleIsCutTo63Characters)
{
    CPropertyBar bar;
    bar.SetColumnTitle(1, std::string(100, 'v'));
    EXPECT_EQ(bar.ColumnTitle(1), std::string(63, 'v'));
}

}  // namespace
