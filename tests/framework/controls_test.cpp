// Control wrappers answer what their controls hold.
#include "framework/controls.h"
#include "framework/gdi.h"

#include <gtest/gtest.h>

namespace {

// Makes a fresh visible parent for each test. The wrappers are locals of the test bodies, so they
// are destroyed before the parent window is.
class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion in SetUp keeps the test body from running, so no test works with a
        // missing parent.
        ASSERT_TRUE(RegisterWindowClass("ZtxFrameworkControlsParent"));
        ASSERT_TRUE(parent_.Create(0, "ZtxFrameworkControlsParent", "controls",
                                   WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 500, 400, nullptr, 0));
    }
    HWND Parent() const { return parent_.GetHwnd(); }
    // 200 by 100 pixels, shared by most controls. They overlap, which does no harm as the tests
    // talk to them by message.
    static RECT Box() { return RECT{10, 10, 210, 110}; }

    CWindow parent_;
};

// Raw messages set or read the control's state without the wrapper, so the wrapper's answers are
// checked against the control itself.
LRESULT Send(const CWindow& control, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return SendMessageA(control.GetHwnd(), message, wParam, lParam);
}

}  // namespace

TEST_F(ControlsTest, ButtonsStaticsAndEditsHoldTheirTexts)
{
    CButtonControl check;
    ASSERT_TRUE(check.Create("Check me", WS_VISIBLE | BS_AUTOCHECKBOX, Box(), Parent(), 3001));
    Send(check, BM_SETCHECK, BST_CHECKED);
    EXPECT_EQ(Send(check, BM_GETCHECK), BST_CHECKED);
    EXPECT_EQ(check.GetText(), "Check me");
    EXPECT_EQ(GetDlgCtrlID(check.GetHwnd()), 3001);
    EXPECT_EQ(GetParent(check.GetHwnd()), Parent());

    CStaticControl label;
    ASSERT_TRUE(label.Create("Label", WS_VISIBLE | SS_LEFT, Box(), Parent(), 3002));
    EXPECT_EQ(label.GetText(), "Label");

    CEditControl edit;
    ASSERT_TRUE(edit.Create("first\r\nsecond line\r\n", WS_VISIBLE | ES_MULTILINE | ES_AUTOHSCROLL, Box(), Parent(), 3003));
    // The text ends with a line break, and the empty line after it counts: "first", "second line"
    // and "".
    EXPECT_EQ(Send(edit, EM_GETLINECOUNT), 3);
    EXPECT_EQ(edit.GetLine(0), "first");
    EXPECT_EQ(edit.GetLine(1), "second line");
    EXPECT_EQ(edit.GetLine(2), "");
    std::string longLine(1000, 'w');
    edit.SetText(longLine);
    EXPECT_EQ(edit.GetLine(0), longLine);
}

TEST_F(ControlsTest, ListAndComboBoxesGiveBackTheirItems)
{
    CListBoxControl list;
    ASSERT_TRUE(list.Create("", WS_VISIBLE | LBS_NOTIFY, Box(), Parent(), 3004));
    // The list has no LBS_SORT, so the items keep this order. The empty string is a real item and
    // is counted.
    for (const char* item : {"alpha", "", "gamma"})
        SendMessageA(list.GetHwnd(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    EXPECT_EQ(Send(list, LB_GETCOUNT), 3);
    EXPECT_EQ(list.GetString(0), "alpha");
    EXPECT_EQ(list.GetString(1), "");
    EXPECT_EQ(list.GetString(2), "gamma");
    // Index 3 is past the end. It gives the same empty text as the real item 1, so the text alone
    // can't tell the two apart.
    EXPECT_EQ(list.GetString(3), "");

    CComboBoxControl combo;
    // For a combo box the height takes in the dropped list, hence a taller rectangle than Box().
    ASSERT_TRUE(combo.Create("", WS_VISIBLE | CBS_DROPDOWNLIST, RECT{10, 10, 210, 200}, Parent(), 3005));
    SendMessageA(combo.GetHwnd(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("one"));
    SendMessageA(combo.GetHwnd(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("two"));
    Send(combo, CB_SETCURSEL, 1);
    EXPECT_EQ(combo.GetString(1), "two");
    // -1 is what a combo box reports when nothing is selected, so passing it straight on must give
    // an empty text.
    EXPECT_EQ(combo.GetString(-1), "");
    EXPECT_EQ(combo.GetText(), "two");
}

TEST_F(ControlsTest, ListAndTreeViewsGiveBackItemsAndSubItems)
{
    CListViewControl listView;
    ASSERT_TRUE(listView.Create("", WS_VISIBLE | LVS_REPORT, Box(), Parent(), 3006));
    EXPECT_EQ(listView.InsertColumn(0, "Name", 80), 0);
    EXPECT_EQ(listView.InsertColumn(1, "Size", 60), 1);
    EXPECT_EQ(listView.InsertItem(0, "readme.txt"), 0);
    EXPECT_EQ(listView.InsertItem(1, "b.bmp"), 1);
    EXPECT_TRUE(listView.SetItemText(0, 1, "12"));
    EXPECT_EQ(Send(listView, LVM_GETITEMCOUNT), 2);
    EXPECT_EQ(listView.GetItemText(0, 0), "readme.txt");
    EXPECT_EQ(listView.GetItemText(0, 1), "12");
    // This cell was never set, and reads as empty.
    EXPECT_EQ(listView.GetItemText(1, 1), "");
    // Shows that a long text is neither cut off on the way in nor on the way back.
    std::string longName(700, 'n');
    listView.SetItemText(1, 0, longName);
    EXPECT_EQ(listView.GetItemText(1, 0), longName);

    CTreeViewControl tree;
    ASSERT_TRUE(tree.Create("", WS_VISIBLE | TVS_HASLINES, Box(), Parent(), 3007));
    // The last argument is the caller's own value, which GetItemData gives back below.
    HTREEITEM root = tree.InsertItem("Project", TVI_ROOT, TVI_LAST, -1, -1, 77);
    HTREEITEM child = tree.InsertItem("Dialog", root);
    ASSERT_TRUE(root && child);
    EXPECT_EQ(tree.GetItemText(root), "Project");
    EXPECT_EQ(tree.GetItemData(root), 77);
    // Asks the tree itself for the root's first child, which shows that the second argument of
    // InsertItem was taken as the parent.
    EXPECT_EQ(reinterpret_cast<HTREEITEM>(Send(tree, TVM_GETNEXTITEM, TVGN_CHILD,
                                               reinterpret_cast<LPARAM>(root))),
              child);
    EXPECT_EQ(tree.GetItemText(child), "Dialog");
}

TEST_F(ControlsTest, TabsSlidersScrollBarsAndProgressBarsHoldTheirValues)
{
    CTabControl tabs;
    ASSERT_TRUE(tabs.Create("", WS_VISIBLE, Box(), Parent(), 3008));
    EXPECT_EQ(tabs.InsertTab(0, "Res"), 0);
    EXPECT_EQ(tabs.InsertTab(1, "Object"), 1);
    // Inserting at a place already taken moves the rest along: "Object" goes from 1 to 2.
    EXPECT_EQ(tabs.InsertTab(1, "Event"), 1);
    EXPECT_EQ(Send(tabs, TCM_GETITEMCOUNT), 3);
    EXPECT_EQ(tabs.GetTabText(1), "Event");
    EXPECT_EQ(tabs.GetTabText(2), "Object");
    // Only tabs 0 to 2 exist; an index beyond them gives an empty text.
    EXPECT_EQ(tabs.GetTabText(5), "");

    CSliderControl slider;
    ASSERT_TRUE(slider.Create("", WS_VISIBLE | TBS_DOWNISLEFT, Box(), Parent(), 3009));
    // The low word is the minimum and the high word the maximum, so the range is 0 to 50 and 20
    // lies inside it.
    Send(slider, TBM_SETRANGE, TRUE, MAKELPARAM(0, 50));
    Send(slider, TBM_SETPOS, TRUE, 20);
    EXPECT_EQ(Send(slider, TBM_GETPOS), 20);
    EXPECT_EQ(Send(slider, TBM_GETRANGEMAX), 50);

    CScrollBarControl scroll;
    ASSERT_TRUE(scroll.Create("", WS_VISIBLE | SBS_HORZ, RECT{10, 120, 210, 140}, Parent(), 3010));
    // SB_CTL means the control's own bar. The other constants would mean the scroll bars at the
    // edge of a window.
    SetScrollRange(scroll.GetHwnd(), SB_CTL, 0, 100, FALSE);
    SetScrollPos(scroll.GetHwnd(), SB_CTL, 40, TRUE);
    EXPECT_EQ(GetScrollPos(scroll.GetHwnd(), SB_CTL), 40);

    CProgressControl progress;
    ASSERT_TRUE(progress.Create("", WS_VISIBLE, RECT{10, 150, 210, 170}, Parent(), 3011));
    Send(progress, PBM_SETRANGE32, 10, 90);
    Send(progress, PBM_SETPOS, 60);
    EXPECT_EQ(Send(progress, PBM_GETPOS), 60);
    // FALSE asks for the upper limit, TRUE would ask for the lower one, 10.
    EXPECT_EQ(Send(progress, PBM_GETRANGE, FALSE), 90);
}

TEST_F(ControlsTest, ToolTipKnowsItsToolsByWindow)
{
    CButtonControl button;
    ASSERT_TRUE(button.Create("Hover", WS_VISIBLE, Box(), Parent(), 3012));
    CToolTipControl tip;
    ASSERT_TRUE(tip.Create(Parent()));
    // A tooltip is a popup window, so Parent() is its owner and not its parent.
    EXPECT_EQ(GetWindow(tip.GetHwnd(), GW_OWNER), Parent());
    EXPECT_TRUE(tip.AddTool(button.GetHwnd(), "Press it"));
    EXPECT_EQ(Send(tip, TTM_GETTOOLCOUNT), 1);

    char text[80] = "";
    TTTOOLINFOA info{};
    // The size without the newest field, which common controls older than version 6 also accept.
    info.cbSize = TTTOOLINFOA_V2_SIZE;
    info.hwnd = Parent();
    // A tool is found by its window and id together. AddTool must therefore have entered it under
    // the parent, with the button's handle as id.
    info.uId = reinterpret_cast<UINT_PTR>(button.GetHwnd());
    info.lpszText = text;
    SendMessageA(tip.GetHwnd(), TTM_GETTEXTA, sizeof(text), reinterpret_cast<LPARAM>(&info));
    EXPECT_STREQ(text, "Press it");
    // Built by hand: a mouse move at 5, 5 in the button's client area, with a screen position of
    // 20, 20.
    MSG move{button.GetHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5), GetTickCount(), {20, 20}};
    tip.RelayEvent(move);  // a relayed message must be taken without harm
}

TEST_F(ControlsTest, ImageListCountsWhatWasAdded)
{
    CImageListHandle images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 1, 1));
    // The screen's device context gives the bitmap the screen's colour format; a new memory
    // context would give a monochrome one.
    CClientDc screen(nullptr);
    CBitmapHandle strip(CreateCompatibleBitmap(screen.Get(), 48, 16));  // three images side by side
    // The result is the index of the first image added. The strip is cut by the list's width: 48 /
    // 16 = 3 images.
    EXPECT_EQ(ImageList_AddMasked(images.Get(), strip.Get(), RGB(255, 0, 255)), 0);
    EXPECT_EQ(ImageList_GetImageCount(images.Get()), 3);
    CImageListHandle moved(std::move(images));
    // A moved-from handle must be empty, or both objects would destroy the same image list.
    EXPECT_FALSE(images);
    EXPECT_EQ(ImageList_GetImageCount(moved.Get()), 3);
}

TEST_F(ControlsTest, RichEditStreamsTextAndRtfInAndOut)
{
    CRichEditControl rich;
    ASSERT_TRUE(rich.Create("", WS_VISIBLE | ES_MULTILINE, Box(), Parent(), 3013));
    char className[32] = "";
    GetClassNameA(rich.GetHwnd(), className, sizeof(className));
    EXPECT_STREQ(className, "RichEdit20A");

    // SF_RTF has the control parse the text as RTF, so the braces and codes must not show up in
    // GetText.
    EXPECT_TRUE(StreamInRichEdit(rich.GetHwnd(), "{\\rtf1 {\\b bold} plain}", SF_RTF));
    EXPECT_EQ(rich.GetText(), "bold plain");
    CHARFORMATA format{};
    format.cbSize = sizeof(format);
    // The format is read for the selection, so the first character, the bold "b", is selected
    // beforehand.
    Send(rich, EM_SETSEL, 0, 1);
    Send(rich, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    EXPECT_TRUE(format.dwEffects & CFE_BOLD);

    EXPECT_EQ(StreamOutRichEdit(rich.GetHwnd(), SF_TEXT), "bold plain");
    std::string rtf = StreamOutRichEdit(rich.GetHwnd(), SF_RTF);
    // Searching backwards from position 0 can match at the start alone, so this tests a prefix.
    EXPECT_EQ(rtf.rfind("{\\rtf", 0), 0u);
    EXPECT_NE(rtf.find("\\b"), std::string::npos);

    // Streaming in replaces the whole content, so nothing of the bold text may be left.
    EXPECT_TRUE(StreamInRichEdit(rich.GetHwnd(), "plain text", SF_TEXT));
    EXPECT_EQ(rich.GetText(), "plain text");
}
