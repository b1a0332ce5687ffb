// The ThumbnailList object's actions, called the way authors type them, on a list of the test.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "runtime/services/thumbnail_list.h"
#include "tests/project/authored_program.h"
#include "tests/support/bmp_file.h"

using authored::Program;
using testing_support::TempFolder;
using testing_support::WriteFileBytes;

namespace {

// One expression and the answer expected of it. Answers are compared as text, so numbers stand as
// strings too.
struct Case {
    const char* line;
    const char* result;
};

// A program with a ThumbnailList "L" on a shown window of the test (client 330 x 260 with its
// scroll bar), a DataBuffer "Buf", and a picture file beside it.
struct ListProgram {
    // Builds the fixture in dependent steps: the objects first, because the list's window takes
    // its control id from the object, then the host at a size that holds the list, and the picture
    // last.
    ListProgram()
    {
        object = p.Add(TypeThumbnailList, "L");
        buffer = p.Add(TypeDataBuffer, "Buf");
        SetWindowPos(host.GetHwnd(), nullptr, 0, 0, 400, 340, SWP_NOZORDER | SWP_SHOWWINDOW | SWP_NOACTIVATE);
        auto made = std::make_unique<CThumbnailList>();
        made->Create(WS_CHILD | WS_VISIBLE, {0, 0, 330, 260 + GetSystemMetrics(SM_CYHSCROLL)},
                     host.GetHwnd(), 3000 + object->m_id);
        // The plain pointer is taken before the move: from then on the object's m_pWindow owns the
        // list, and this only looks at it.
        list = made.get();
        object->m_pWindow = std::move(made);
        picture = folder.File("picture.bmp");
        WriteFileBytes(picture, testing_support::BmpFile(64, 48, [](int x, int) { return RGB(x, 0, 0); }));
    }
    std::string Run(const std::string& line) { return p.Evaluate(line); }
    // Answers the new item's index as text, or "-1" when it was refused. The caption goes between
    // quotes as it is, so it must hold no quote itself.
    std::string Add(int index, const std::string& caption)
    {
        return Run("#L.AddFile<" + std::to_string(index) + ", \"" + caption + "\", \"" + picture + "\">");
    }
    // Taking the array by reference lets N follow the table's length. A mismatch does not stop the
    // loop, and each one prints the line that gave it.
    template <size_t N>
    void ExpectAll(const Case (&cases)[N])
    {
        for (const Case& c : cases) EXPECT_EQ(Run(c.line), c.result) << c.line;
    }

    // Declared before p and so destroyed after it: the parent window outlives the program whose
    // list sits on it.
    program::TestWindow host;
    Program p;
    ObjectRecord* object = nullptr;
    ObjectRecord* buffer = nullptr;
    CThumbnailList* list = nullptr;
    TempFolder folder;
    std::string picture;
};

}  // namespace

// The object exists here but has no m_pWindow. Actions that answer an index or position mostly
// give -1, flags and sizes 0, and captions "". FindSelected is the exception: it gives 0, which on
// a real list is a valid position.
TEST(ThumbnailListActions, WithoutAWindowAnswerTheirFailure)
{
    Program p;
    p.Add(TypeThumbnailList, "L");
    const Case cases[] = {
        {"#L.SelectItem<0>", "0"},       {"#L.DeleteItem<0>", "0"},    {"#L.FindSelected<0>", "0"},
        {"#L.GetTopIndex<>", "-1"},      {"#L.GetItemTag<0>", "0"},    {"#L.GetItemCaption<0>", ""},
        {"#L.HitTest<10, 10>", "-1"},    {"#L.GetSelectedItem<0>", "-1"},
        {"#L.AddFile<-1, \"a\", \"x.bmp\">", "-1"}, {"#L.MoveItem<0, 1>", "-1"},
        {"#L.SwapItems<0, 1>", "0"},     {"#L.GetItemWidth<>", "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(p.Evaluate(c.line), c.result) << c.line;
}

TEST(ThumbnailListActions, ItemsAreAddedCaptionedAndFoundByPosition)
{
    ListProgram l;
    EXPECT_EQ(l.Add(-1, "first"), "0");
    // Valid positions run from 0 to the count: with one item, 1 still appends, while 3 with two
    // items below is refused.
    EXPECT_EQ(l.Add(1, "second"), "1");   // the count appends too
    EXPECT_EQ(l.Add(3, "too far"), "-1");
    // Inserting at the front shifts the others, so the order is now zero, first, second, and the
    // buffered picture below becomes item 3.
    EXPECT_EQ(l.Add(0, "zero"), "0");
    EXPECT_EQ(l.Run("#L.AddFile<-1, \"x\", \"" + l.folder.File("missing.bmp") + "\">"), "-1");
    // The buffer object exists but nothing has been loaded into it yet, so there is no picture to
    // add; the same call works after LoadFile.
    EXPECT_EQ(l.Run("#L.AddFromBuffer<-1, \"x\", " + std::to_string(l.buffer->m_id) + ">"), "-1");
    l.p.Run({"#Buf.LoadFile<\"" + l.picture + "\">"});
    EXPECT_EQ(l.Run("#L.AddFromBuffer<-1, \"buffered\", " + std::to_string(l.buffer->m_id) + ">"), "3");
    l.p.Run({"#L.SetItemTag<1, \"t1\">", "#L.SetTopIndex<50>"});
    const Case cases[] = {
        {"#L.GetItemCount<>", "4"},
        {"#L.GetItemCaption<0>", "zero"},
        {"#L.GetItemCaption<3>", "buffered"},
        {"#L.GetItemCaption<4>", ""},
        {"#L.GetItemTag<1>", "t1"},
        {"#L.GetTopIndex<>", "0"},            // four items fit in one page
        {"#L.HitTest<50, 50>", "0"},
        {"#L.HitTest<107, 50>", "-1"},        // between two cells
        {"#L.HitTest<160, 120>", "1"},        // on a caption
    };
    l.ExpectAll(cases);
    // Ten items now, more than a page. Asking for 50 is cut back to 4, the index that leaves items
    // 4 to 9 in view.
    for (int i = 0; i < 6; ++i) l.Add(-1, "more");
    l.p.Run({"#L.SetTopIndex<50>"});
    EXPECT_EQ(l.Run("#L.GetTopIndex<>"), "4");
}

// Two numberings meet here: item indexes in the list, and positions in the order of selecting.
// Selecting item 3 and then item 1 puts 3 at position 0 and 1 at position 1; FindSelected goes
// from item to position, GetSelectedItem from position to item.
TEST(ThumbnailListActions, SelectionKeepsTheOrderOfSelecting)
{
    ListProgram l;
    for (int i = 0; i < 5; ++i) l.Add(-1, std::to_string(i));
    l.p.Run({"#L.EnableExSelection<1>"});
    const Case cases[] = {
        {"#L.SelectItem<3>", "1"},
        {"#L.SelectItem<1>", "1"},
        {"#L.SelectItem<3>", "0"},            // already selected
        {"#L.GetSelectedItem<0>", "3"},
        {"#L.GetSelectedItem<1>", "1"},
        {"#L.GetSelectedItem<2>", "-1"},
        {"#L.FindSelected<1>", "1"},
        {"#L.FindSelected<2>", "-1"},
        {"#L.GetSelectedCount<>", "2"},
    };
    l.ExpectAll(cases);
    // The argument is a position in the selection, not an item: 0 drops item 3, and item 1 moves
    // up to position 0.
    l.p.Run({"#L.DeselectItem<0>"});
    EXPECT_EQ(l.Run("#L.GetSelectedItem<0>"), "1");
    // Item 4 was not selected, yet deleting it clears the selection of item 1 as well.
    EXPECT_EQ(l.Run("#L.DeleteItem<4>"), "1");  // the selection goes even so
    EXPECT_EQ(l.Run("#L.GetSelectedCount<>"), "0");

    l.p.Run({"#L.SetSelection<2>"});
    EXPECT_EQ(l.Run("#L.GetSelectedItem<0>"), "2");
    // Item 2 is still selected at this point. With selection switched off, nothing stays selected
    // and SetSelection adds nothing.
    l.p.Run({"#L.EnableSelection<-1>", "#L.SetSelection<0>"});  // toggled off
    EXPECT_EQ(l.Run("#L.GetSelectedCount<>"), "0");
    EXPECT_EQ(l.Run("#L.GetSelectedItem<0>"), "-1");
}

TEST(ThumbnailListActions, ASortedListKeepsItsOrderAndRefusesMoves)
{
    ListProgram l;
    l.Add(-1, "x");
    l.Add(-1, "y");
    // The target counts positions before the item is taken out: x goes from 0 to the end, position
    // 2, and lands at index 1, which is the answer. The order y, x is then swapped back to x, y.
    EXPECT_EQ(l.Run("#L.MoveItem<0, 2>"), "1");
    EXPECT_EQ(l.Run("#L.SwapItems<0, 1>"), "1");
    EXPECT_EQ(l.Run("#L.GetItemCaption<0> & #L.GetItemCaption<1>"), "xy");
    l.p.Run({"#L.DeleteAllItems<>", "#L.SortItems<>"});
    // Set straight on the window, so the inserts that follow are placed by caption and the asked
    // index -1 no longer means the end.
    l.list->sorted = true;
    EXPECT_EQ(l.Add(-1, "b"), "0");
    EXPECT_EQ(l.Add(-1, "a"), "0");   // where it ends up
    // Captions compare without regard to case, so B equals b and goes behind it: a, b, B.
    EXPECT_EQ(l.Add(-1, "B"), "2");   // after the equal caption that came first
    EXPECT_EQ(l.Run("#L.GetItemCaption<0> & #L.GetItemCaption<1> & #L.GetItemCaption<2>"), "abB");
    EXPECT_EQ(l.Run("#L.MoveItem<0, 2>"), "-1");
    EXPECT_EQ(l.Run("#L.SwapItems<0, 1>"), "0");
    // A new caption moves the item to its sorted place: a becomes c, and b, B, c puts it at index
    // 2.
    l.p.Run({"#L.SetItemCaption<0, \"c\">"});
    EXPECT_EQ(l.Run("#L.GetItemCaption<2>"), "c");
}

TEST(ThumbnailListActions, ItemsSaveAsBmpIntoABuffer)
{
    ListProgram l;
    l.Add(-1, "one");
    std::string id = std::to_string(l.buffer->m_id);
    // There is no item 5, so the save fails, but the buffer's memory file has been created by
    // then.
    EXPECT_EQ(l.Run("#L.SaveItemToBuffer<5, " + id + ">"), "0");
    EXPECT_NE(l.buffer->m_pMemFile, nullptr);  // made even so
    EXPECT_EQ(l.Run("#L.SaveItemToBuffer<0, " + id + ">"), "1");
    // A BMP file starts with the letters BM, and reading them straight after the save shows that
    // the buffer stands at its start.
    EXPECT_EQ(l.Run("#Buf.ReadText<2>"), "BM");
    // No object of this program has the id 999, so there is no buffer to save into.
    EXPECT_EQ(l.Run("#L.SaveItemToBuffer<0, 999>"), "0");
}

TEST(ThumbnailListActions, LookAndSizesReadBack)
{
    ListProgram l;
    // Before any colour is set, the background is the system's button face colour, read here
    // because it differs between systems.
    std::string back = std::to_string(GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(l.Run("#L.GetBackColor<>"), back);
    // The values differ from one another, so a getter that answered with another setting's value
    // would show.
    l.p.Run({"#L.SetBackColor<255>", "#L.SetTextColor<1>", "#L.SetSelectedTextColor<2>",
             "#L.SetSelectionColor<3>", "#L.SetItemSize<60, 40>", "#L.SetCaptionHeight<12>"});
    const Case cases[] = {
        {"#L.GetBackColor<>", "255"},      {"#L.GetTextColor<>", "1"},
        {"#L.GetSelectedTextColor<>", "2"}, {"#L.GetSelectionColor<>", "3"},
        {"#L.GetItemWidth<>", "60"},       {"#L.GetItemHeight<>", "40"},
        {"#L.GetCaptionHeight<>", "12"},
    };
    l.ExpectAll(cases);
    // Sizes below 1 are raised to 1, for zero and negative values alike.
    l.p.Run({"#L.SetItemSize<0, -5>", "#L.ShowLabels<0>", "#L.EnableDragAndDrop<1>"});
    EXPECT_EQ(l.Run("#L.GetItemWidth<> & \" \" & #L.GetItemHeight<>"), "1 1");
    // These two settings are checked on the window's own fields rather than through an action.
    EXPECT_FALSE(l.list->showCaptions);
    EXPECT_TRUE(l.list->dragEnabled);
}
