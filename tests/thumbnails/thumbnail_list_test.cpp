// The thumbnail list: layout and scrolling by items, selection in selection order, moving and
// sorting items, what keys and clicks report, and thumbnails instead of whole pictures.
#include <gtest/gtest.h>

#include <windows.h>
#include <psapi.h>

#include "framework/file.h"
#include "tests/support/bmp_file.h"
#include "tests/support/test_support.h"
#include "tests/thumbnails/thumbnail_host.h"

using testing_support::TempFolder;
using testing_support::WriteFileBytes;
using thumbtest::HeldKeys;
using thumbtest::ThumbHost;
using thumbtest::reports;

// Checks CThumbnailList in a live window: where its cells lie, how far it scrolls, and how items
// and selection change together. Each test builds its own ThumbHost, then calls the list directly
// or sends it window messages. The host's Captions and Selection turn the state into short
// strings, so one comparison covers both order and content. What the list tells its owner lands in
// the shared reports vector, which is cleared before a step that is to be looked at alone.
TEST(ThumbnailList, LaysOutThreeByTwoCellsIn330By260)
{
    ThumbHost host;
    CThumbnailList& list = host.list;
    // The list is still empty, so this is the room on a page, not a number of items.
    EXPECT_EQ(list.GetVisibleCount(), 6);
    RECT cell{};
    std::vector<RECT> cells;
    while (list.NextItemRect(cell)) cells.push_back(cell);
    ASSERT_EQ(cells.size(), 6u);
    // Right edges lie 105 apart, a picture 100 wide and a gap of 5, and the second row starts over
    // at 105.
    const LONG rights[] = {105, 210, 315, 105, 210, 315};
    for (size_t i = 0; i < cells.size(); ++i) EXPECT_EQ(cells[i].right, rights[i]) << i;
    EXPECT_EQ(cells[3].top, 135);
    EXPECT_EQ(cells[5].bottom, 235);

    host.Add(8);
    thumbtest::Pump();  // the scroll bar shows
    RECT client;
    GetClientRect(list.GetHwnd(), &client);
    ASSERT_EQ(client.bottom, 260);
    EXPECT_EQ(list.GetVisibleCount(), 6);
    EXPECT_EQ(list.HitTest(50, 50), 0);
    EXPECT_EQ(list.HitTest(160, 120), 1);   // in the caption strip
    EXPECT_EQ(list.HitTest(107, 50), -1);   // between two cells
    // x = 260 falls in the third column, which ends at 315, and y = 185 in the second row, 135 to
    // 235: index 3 + 2 = 5.
    EXPECT_EQ(list.HitTest(260, 185), 5);
    EXPECT_EQ(list.HitTest(50, 255), 3);    // the second row's captions, cut off
    EXPECT_TRUE(list.IsItemVisible(5));
    EXPECT_FALSE(list.IsItemVisible(6));
}

TEST(ThumbnailList, TheTopIndexStaysWithinTheLastFullPage)
{
    ThumbHost host;
    CThumbnailList& list = host.list;
    host.Add(10);
    // Ten items at six to a page leave 10 - 6 = 4 as the last top index, so 50 is cut to 4 and -3
    // is raised to 0.
    list.SetTopIndex(50);
    EXPECT_EQ(list.GetTopIndex(), 4);
    EXPECT_EQ(list.HitTest(50, 50), 4);
    list.SetTopIndex(-3);
    EXPECT_EQ(list.GetTopIndex(), 0);
    SendMessageA(list.GetHwnd(), WM_HSCROLL, SB_RIGHT, 0);
    EXPECT_EQ(list.GetTopIndex(), 4);
    SendMessageA(list.GetHwnd(), WM_HSCROLL, SB_LINELEFT, 0);
    EXPECT_EQ(list.GetTopIndex(), 3);
    // Deleting from the end keeps the page full.
    list.DeleteItem(9);
    // Nine items still allow a top index of 3; with eight the limit is 8 - 6 = 2, and the list
    // moves back by one.
    list.DeleteItem(8);
    EXPECT_EQ(list.GetTopIndex(), 2);
    list.DeleteAllItems();
    EXPECT_EQ(list.GetTopIndex(), 0);
}

TEST(ThumbnailList, ItemsMoveSwapAndSortWithTheirCaptionsAndTags)
{
    ThumbHost host;
    CThumbnailList& list = host.list;
    host.Add(3);
    list.SetItemTag(0, "tag0");
    // The target is a place in the order before the move: item 0 goes in front of item 2, which is
    // index 1 once its old place has closed up. The result is that new index.
    EXPECT_EQ(list.MoveItem(0, 2), 1);
    EXPECT_EQ(host.Captions(), "102");
    EXPECT_EQ(list.GetItemTag(1), "tag0");
    EXPECT_EQ(list.MoveItem(2, 0), 0);
    EXPECT_EQ(host.Captions(), "210");
    EXPECT_EQ(list.MoveItem(1, 1), -1);
    EXPECT_EQ(list.MoveItem(3, 0), -1);
    EXPECT_EQ(list.MoveItem(0, 99), 2);     // past the end: to the end
    EXPECT_EQ(host.Captions(), "102");
    EXPECT_TRUE(list.SwapItems(0, 2));
    EXPECT_EQ(host.Captions(), "201");
    EXPECT_FALSE(list.SwapItems(0, 3));

    // Sorted without regard to case; equal captions keep their order.
    const char* captions[] = {"b", "a", "B"};
    for (int i = 0; i < 3; ++i) list.SetItemCaption(i, captions[i]);
    list.SortItems();
    EXPECT_EQ(host.Captions(), "abB");
    // A sorted list sorts every caption that changes, and every item that comes in.
    list.sorted = true;
    list.SetItemCaption(0, "c");
    EXPECT_EQ(host.Captions(), "bBc");
    EXPECT_EQ(list.InsertItem(thumbtest::Picture(4, 4, 0), 3), 0);  // no caption yet: first
}

TEST(ThumbnailList, SelectionKeepsItsOrder)
{
    ThumbHost host;
    CThumbnailList& list = host.list;
    host.Add(6);
    EXPECT_TRUE(list.SelectItem(2, true));
    EXPECT_FALSE(list.SelectItem(3, true));  // single selection holds one
    list.extendedSelection = true;
    // The second argument picks the end: true puts the item last in the selection, false first, so
    // adding 2, 4 and then 0 reads 0 2 4.
    EXPECT_TRUE(list.SelectItem(4, true));
    EXPECT_TRUE(list.SelectItem(0, false));
    EXPECT_FALSE(list.SelectItem(4, true));
    EXPECT_FALSE(list.SelectItem(6, true));
    EXPECT_EQ(host.Selection(), "0 2 4");
    // Positions in the selection and item indexes differ: item 4 stands at position 2, and
    // DeselectAt takes a position.
    EXPECT_EQ(list.FindSelected(4), 2);
    EXPECT_EQ(list.FindSelected(1), -1);
    EXPECT_TRUE(list.DeselectAt(0));
    EXPECT_FALSE(list.DeselectAt(2));
    EXPECT_EQ(host.Selection(), "2 4");

    // An item inserted before selected ones leaves the same items selected.
    list.InsertItem(thumbtest::Picture(4, 4, 0), 0);
    EXPECT_EQ(host.Selection(), "3 5");
    // Item 6 is not selected, yet deleting it empties the whole selection.
    list.DeleteItem(6);
    EXPECT_EQ(list.GetSelectedCount(), 0);

    list.selectionEnabled = false;
    EXPECT_FALSE(list.SelectItem(1, true));
    EXPECT_EQ(list.GetFirstSelected(), -1);
}

TEST(ThumbnailList, ShiftClicksSelectFromTheClickToTheAnchor)
{
    ThumbHost host;
    CThumbnailList& list = host.list;
    host.Add(8);
    list.extendedSelection = true;
    {
        HeldKeys shift({VK_SHIFT});
        EXPECT_TRUE(list.ClickItem(3, false));  // no anchor: the item alone
        EXPECT_EQ(host.Selection(), "3");
    }
    list.ClickItem(2, false);
    {
        HeldKeys shift({VK_SHIFT});
        EXPECT_TRUE(list.ClickItem(5, false));
        EXPECT_EQ(host.Selection(), "5 4 3 2");
        // This range ends at 5, the item clicked just before, and not at 2: the anchor has moved
        // with the last click.
        EXPECT_TRUE(list.ClickItem(0, false));
        EXPECT_EQ(host.Selection(), "0 1 2 3 4 5");
    }
    {
        HeldKeys control({VK_CONTROL});
        // CTRL toggles one item: 3 was selected and drops out, 7 was not and goes to the front.
        list.ClickItem(3, false);
        list.ClickItem(7, false);
    }
    EXPECT_EQ(host.Selection(), "7 0 1 2 4 5");
    // Index -1, which HitTest gives off the cells, counts as a change while something is selected;
    // the second time nothing is left to change.
    EXPECT_TRUE(list.ClickItem(-1, false));
    EXPECT_FALSE(list.ClickItem(-1, false));
}

TEST(ThumbnailList, ClicksAndArrowKeysReportTheSelectionChange)
{
    ThumbHost host;
    CThumbnailList& list = host.list;
    host.Add(8);
    HWND window = list.GetHwnd();
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(160, 50));
    // Other messages may be reported ahead of these two, so the checks count from the end; the
    // assertion keeps that index from going below zero.
    ASSERT_GE(reports.size(), 2u);
    EXPECT_EQ(reports[reports.size() - 2].code, static_cast<UINT>(WM_LBUTTONDOWN));
    EXPECT_EQ(reports.back().code, CThumbnailList::NotifySelectionChanged);
    EXPECT_EQ(reports.back().value1, static_cast<int>(MAKELPARAM(160, 50)));
    EXPECT_EQ(reports.back().value2, 1);

    reports.clear();
    SendMessageA(window, WM_KEYDOWN, VK_RIGHT, 0);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].code, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_EQ(reports[0].value1, VK_RIGHT);
    EXPECT_EQ(reports[1].value1, -1);
    EXPECT_EQ(reports[1].value2, 2);

    // Past the page the list scrolls by one item.
    for (int i = 0; i < 4; ++i) SendMessageA(window, WM_KEYDOWN, VK_RIGHT, 0);
    // From item 2 four steps lead to 6, one past the page of 0 to 5, so the top index becomes 1.
    EXPECT_EQ(list.GetFirstSelected(), 6);
    EXPECT_EQ(list.GetTopIndex(), 1);

    reports.clear();
    SendMessageA(window, WM_KEYDOWN, 'A', 0);  // other keys only report
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(list.GetFirstSelected(), 6);
}

TEST(ThumbnailList, KeepsOnlyThumbnailsOfLargePictures)
{
    ThumbHost host;
    CThumbnailList& list = host.list;
    PROCESS_MEMORY_COUNTERS before{};
    GetProcessMemoryInfo(GetCurrentProcess(), &before, sizeof(before));
    DWORD start = GetTickCount();
    for (int i = 0; i < 500; ++i)
        ASSERT_EQ(list.InsertItem(thumbtest::Picture(640, 480, RGB(i % 256, 0, 0)), i), i);
    DWORD elapsed = GetTickCount() - start;
    PROCESS_MEMORY_COUNTERS after{};
    GetProcessMemoryInfo(GetCurrentProcess(), &after, sizeof(after));
    for (int i = 0; i < 500; i += 99) {
        SIZE size = list.GetItemImage(i)->GetSize();
        EXPECT_EQ(size.cx, 100) << i;
        EXPECT_EQ(size.cy, 75) << i;
    }
    double grownMb =
        (static_cast<double>(after.PagefileUsage) - static_cast<double>(before.PagefileUsage)) / 1e6;
    std::printf("500 pictures of 640 x 480 inserted in %lu ms; memory grew by %.1f MB\n", elapsed,
                grownMb);
    // At 4 bytes a pixel, 500 thumbnails of 100 x 75 need about 15 MB, which leaves room for other
    // growth.
    EXPECT_LT(grownMb, 60.0);  // the whole pictures would take 500 x 1.2 MB

    // Smaller pictures stay as they are.
    int small = list.InsertItem(thumbtest::Picture(40, 30, 0), 0);
    EXPECT_EQ(list.GetItemImage(small)->GetSize().cx, 40);
}

TEST(ThumbnailList, PicturesComeFromFilesAndStreamsThatDecode)
{
    TempFolder folder;
    std::string path = folder.File("large.bmp");
    std::string bmp = testing_support::BmpFile(640, 480, [](int x, int y) { return RGB(x % 256, y % 256, 128); });
    ASSERT_TRUE(WriteFileBytes(path, bmp));
    ThumbHost host;
    CThumbnailList& list = host.list;
    EXPECT_EQ(list.AddImageFromFile(path, -1), 0);
    EXPECT_EQ(list.GetItemImage(0)->GetSize().cx, 100);
    CMemoryFile stream;
    stream.Write(bmp.data(), bmp.size());
    EXPECT_EQ(list.AddImageFromStream(&stream, 0), 0);
    EXPECT_EQ(list.AddImageFromStream(nullptr, 0), -1);
    EXPECT_EQ(list.AddImageFromFile(folder.File("missing.bmp"), -1), -1);
    // With two items, 3 is past the end and is refused, unlike a target past the end in MoveItem.
    EXPECT_EQ(list.AddImageFromFile(path, 3), -1);
    EXPECT_EQ(list.AddImageFromFile(path, -2), -1);
    EXPECT_EQ(list.GetItemCount(), 2);
}
