// The viewer's window in this process on the fixture's help folder: the tree the contents make,
// the page each entry shows, the French labels, a link followed in the page and the splitter.
#include "help/help_viewer_dialog.h"

#include <gtest/gtest.h>

#include "framework/com_scope.h"
#include "tests/help/help_fixture.h"
#include "tests/support/test_support.h"
#include "tools/tree_probe.h"
#include "tools/winprobe.h"

using testing_support::TempFolder;

namespace {

constexpr DWORD Patience = 10000;

class HelpViewerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Loading this library registers the rich edit window class; a dialog whose template uses
        // that class cannot be created before.
        richEdit_ = LoadLibraryA("riched32.dll");
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TREEVIEW_CLASSES};
        InitCommonControlsEx(&controls);
        ASSERT_TRUE(helptest::WriteHelpFolders(folder_.Path()));
    }
    void TearDown() override
    {
        // The window goes first: its rich edit code lives in the library that is freed next.
        viewer_.reset();
        if (richEdit_) FreeLibrary(richEdit_);
    }

    CHelpViewerDlg& Open(const std::string& topic = "")
    {
        // The new dialog is built before the assignment destroys an older one, so tests that open
        // a second viewer reset viewer_ first. The returned reference is good until then.
        viewer_ = std::make_unique<CHelpViewerDlg>(folder_.Path() + "\\", topic);
        // EXPECT, not ASSERT, because a fatal check can only return from a void function.
        EXPECT_TRUE(viewer_->CreateModeless());
        return *viewer_;
    }
    HWND Tree() const { return viewer_->Item(IDC_HELP_TREE); }
    std::string SelectedText() const { return probe::SelectedTreeText(Tree()); }
    // The page the browser was sent to, as the viewer compares it with the links.
    std::string Shown() const
    {
        // Without a browser the answer is "", so a wait for a page runs out and fails instead of
        // following a null pointer.
        return viewer_->Browser() ? ShownLinkOf(viewer_->Browser()->GetLocationURL()) : "";
    }
    bool WaitForShown(const std::string& link) const
    {
        return probe::WaitUntil([&] { return Shown() == link; }, Patience);
    }

    // Members are destroyed in reverse order, so COM declared first is still up when the viewer
    // and its browser go.
    ComScope com_;
    HMODULE richEdit_ = nullptr;
    TempFolder folder_;
    std::unique_ptr<CHelpViewerDlg> viewer_;
};

}  // namespace

TEST_F(HelpViewerTest, FourLinesMakeTwoBooksAndTheFirstEntryIsShown)
{
    CHelpViewerDlg& viewer = Open();
    HTREEITEM objects = TreeView_GetRoot(Tree());
    HTREEITEM actions = TreeView_GetNextSibling(Tree(), objects);
    ASSERT_TRUE(objects && actions);
    // No third sibling: the tree has exactly two books at the top.
    EXPECT_EQ(TreeView_GetNextSibling(Tree(), actions), nullptr);
    EXPECT_EQ(probe::TreeItemText(Tree(), objects), "Objects");
    EXPECT_EQ(probe::TreeItemText(Tree(), actions), "Actions");
    EXPECT_EQ(viewer.LinkOf(actions), "ref_act.htm");
    HTREEITEM button = TreeView_GetChild(Tree(), objects);
    HTREEITEM edit = TreeView_GetNextSibling(Tree(), button);
    EXPECT_EQ(probe::TreeItemText(Tree(), button), "Button");
    EXPECT_EQ(probe::TreeItemText(Tree(), edit), "Edit box");
    EXPECT_EQ(TreeView_GetChild(Tree(), actions), nullptr);

    // Only the image is asked for. Books use picture 0 of the image list and entries picture 1.
    TVITEMA book{}, entry{};
    book.mask = entry.mask = TVIF_IMAGE;
    book.hItem = objects;
    entry.hItem = button;
    ASSERT_TRUE(TreeView_GetItem(Tree(), &book) && TreeView_GetItem(Tree(), &entry));
    EXPECT_EQ(book.iImage, 0);
    EXPECT_EQ(entry.iImage, 1);

    EXPECT_EQ(TreeView_GetSelection(Tree()), button) << "the first book is opened at its first entry";
    // Preorder goes from the last entry of a book up and on to the next book, and ends with null
    // after the last item.
    EXPECT_EQ(viewer.GetNextItemPreorder(edit), actions);
    EXPECT_EQ(viewer.GetNextItemPreorder(actions), nullptr);
    ASSERT_TRUE(viewer.Browser()) << "the page view is hosted";
    EXPECT_TRUE(WaitForShown("ref_ctrl.htm#Button")) << Shown();
}

TEST_F(HelpViewerTest, EachSelectionShowsItsPageAndAnEmptyLinkTheBlankPage)
{
    Open();
    ASSERT_TRUE(WaitForShown("ref_ctrl.htm#Button"));
    HTREEITEM objects = TreeView_GetRoot(Tree());
    // Actions is a book with a link of its own, so selecting it shows a page, while Objects has
    // none and falls back to blank.htm.
    TreeView_SelectItem(Tree(), TreeView_GetNextSibling(Tree(), objects));
    EXPECT_TRUE(WaitForShown("ref_act.htm")) << Shown();
    TreeView_SelectItem(Tree(), objects);
    EXPECT_TRUE(WaitForShown("blank.htm")) << Shown();
}

TEST_F(HelpViewerTest, TheTopicSelectsItsEntryAndAnUnknownTopicKeepsTheFirst)
{
    Open("ref_ctrl.htm#Edit");
    EXPECT_EQ(SelectedText(), "Edit box");
    EXPECT_TRUE(WaitForShown("ref_ctrl.htm#Edit"));
    viewer_.reset();
    Open("ref_none.htm");
    EXPECT_EQ(SelectedText(), "Button");
}

TEST_F(HelpViewerTest, WithoutContentsTheTreeStaysEmpty)
{
    // The file is removed after SetUp has written it and before the viewer reads it; the pages
    // themselves stay.
    DeleteFileA((folder_.Path() + "\\us\\data.txt").c_str());
    Open();
    EXPECT_EQ(TreeView_GetCount(Tree()), 0u);
}

TEST_F(HelpViewerTest, FrenchLabelsAndPagesForTheStoredLanguageInEitherCase)
{
    for (const char* language : {"french", "French"}) {
        // The language must be stored before Open, which picks the folder and the labels by it.
        helptest::StoredLanguage stored(language);
        CHelpViewerDlg& viewer = Open();
        EXPECT_EQ(viewer.HelpFolder(), folder_.Path() + "\\fr\\") << language;
        EXPECT_EQ(viewer.ItemText(IDC_HELP_SEARCH_LABEL), "Rechercher") << language;
        EXPECT_EQ(probe::TreeItemText(Tree(), TreeView_GetRoot(Tree())), "Objets") << language;
        HMENU bar = GetMenu(viewer.GetHwnd());
        char text[32] = "";
        GetMenuStringA(bar, 0, text, sizeof text, MF_BYPOSITION);
        EXPECT_STREQ(text, "Aide");
        GetMenuStringA(GetSubMenu(bar, 0), 0, text, sizeof text, MF_BYPOSITION);
        EXPECT_STREQ(text, "Imprimer");
        // Only the label is translated; the command keeps its id, by which the viewer knows it.
        EXPECT_EQ(GetMenuItemID(GetSubMenu(bar, 0), 0), static_cast<UINT>(ID_HELP_PRINT));
        // This viewer closes here, before the stored value is removed and the next pass opens
        // another.
        viewer_.reset();
    }
    helptest::StoredLanguage english("english");
    EXPECT_EQ(Open().ItemText(IDC_HELP_SEARCH_LABEL), "Search");
}

TEST_F(HelpViewerTest, ALinkFollowedInThePageMovesTheSelectionToItsEntry)
{
    CHelpViewerDlg& viewer = Open();
    ASSERT_TRUE(viewer.Browser());
    ASSERT_TRUE(WaitForShown("ref_ctrl.htm#Button"));
    // What following a link in the page does; then the click that followed it ends.
    ASSERT_TRUE(viewer.Browser()->Navigate(viewer.HelpFolder() + "ref_act.htm"));
    // The page has changed but nothing has been clicked yet; the click below is what lets the
    // selection follow.
    ASSERT_TRUE(WaitForShown("ref_act.htm"));
    // A client rectangle starts at 0,0, so half of right and bottom is the middle of the page.
    const RECT page = viewer.Browser()->ClientRect();
    ASSERT_TRUE(probe::ClickAt(viewer.Browser()->GetHwnd(), POINT{page.right / 2, page.bottom / 2}));
    EXPECT_TRUE(probe::WaitUntil([&] { return SelectedText() == "Actions"; }, Patience)) << SelectedText();
}

TEST_F(HelpViewerTest, TheWindowCannotBeMadeSmallerThanAtTheStart)
{
    CHelpViewerDlg& viewer = Open();
    const RECT start = viewer.WindowRect();
    // The structure is zeroed and sent by hand, so the limits read back are those filled in while
    // the message was handled.
    MINMAXINFO limits{};
    SendMessageA(viewer.GetHwnd(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    EXPECT_EQ(limits.ptMinTrackSize.x, start.right - start.left);
    EXPECT_EQ(limits.ptMinTrackSize.y, start.bottom - start.top);
}

TEST_F(HelpViewerTest, TheSplitterMovesTheTreeEdgeAndKeepsBothPanesVisible)
{
    CHelpViewerDlg& viewer = Open();
    ASSERT_TRUE(viewer.Browser());
    auto rectOf = [&](HWND child) {
        RECT rect;
        GetWindowRect(child, &rect);
        // GetWindowRect gives screen coordinates. Mapping the rectangle as two points turns both
        // corners into the viewer's client coordinates, which the mouse calls below take.
        MapWindowPoints(nullptr, viewer.GetHwnd(), reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    };
    const HWND browser = viewer.Browser()->GetHwnd();
    const RECT tree = rectOf(Tree()), page = rectOf(browser);
    // The grip lies in the gap between the panes: with the tree ending at 200 and the page
    // starting at 206, x is 203.
    const POINT grip{(tree.right + page.left) / 2, (tree.top + tree.bottom) / 2};
    ASSERT_TRUE(probe::PressMouseAt(viewer.GetHwnd(), grip));
    ASSERT_TRUE(probe::MoveMouseTo(viewer.GetHwnd(), POINT{grip.x + 40, grip.y}));
    // Dragging by 40 must move the tree's right edge and the page's left edge by the same 40, so
    // the gap keeps its width.
    EXPECT_TRUE(probe::WaitUntil([&] { return rectOf(Tree()).right == tree.right + 40; }, Patience));
    EXPECT_EQ(rectOf(browser).left, page.left + 40);
    EXPECT_EQ(rectOf(browser).right, page.right) << "the pages keep their right edge";
    // Far past the window's right edge: the pages keep a little width to drag back from.
    ASSERT_TRUE(probe::MoveMouseTo(viewer.GetHwnd(), POINT{page.right + 400, grip.y}));
    // The result of this wait is not checked; it only gives the drag time to take effect, and the
    // widths below decide.
    probe::WaitUntil([&] { return rectOf(browser).left > page.left + 40; }, Patience);
    ASSERT_TRUE(probe::ReleaseMouseAt(viewer.GetHwnd(), POINT{page.right + 400, grip.y}));
    // Measuring starts once the viewer has let go of the mouse, when the drag is over.
    probe::WaitUntil([&] { return GetCapture() != viewer.GetHwnd(); }, Patience);
    EXPECT_GT(rectOf(browser).right - rectOf(browser).left, 0);
    // The search box is measured too, since a far drag must not squeeze it to nothing either.
    const RECT search = rectOf(viewer.Item(IDC_HELP_SEARCH));
    EXPECT_GT(search.right - search.left, 0);
    EXPECT_LT(rectOf(Tree()).right, page.right);
}
