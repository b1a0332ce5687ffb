// What the event editor paints: rows, indentation, margins, scrolling, the picture of a
// selection, the project tree's icons, pages of paper, and the time an event of 5,000 lines
// takes.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <chrono>
#include <cstdio>

#include "framework/gdi.h"
#include "tests/eventeditor/event_fixture.h"

namespace {

constexpr int Width = 320;
const std::string X = Call(12, 0);
const std::string Y = Call(13, 3, "abc\x05");

// A 32-bit picture the editor draws into, read back pixel by pixel.
class Surface {
public:
    Surface(int width, int height) : width_(width), height_(height)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
        old_ = SelectObject(dc_, bitmap_);
    }
    ~Surface()
    {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    HDC Dc() const { return dc_; }
    COLORREF At(int x, int y) const
    {
        GdiFlush();
        const DWORD p = bits_[y * width_ + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    bool All(COLORREF colour) const
    {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                if (At(x, y) != colour) return false;
        return true;
    }

private:
    int width_, height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    DWORD* bits_ = nullptr;
};

class EventDrawing : public EventEditorTest {
protected:
    void ShowIn(int height)
    {
        // The editor shows the scroll bars (the vertical one while there are lines): the client
        // area is what remains inside them.
        view_ = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, Width, height + GetSystemMetrics(SM_CYHSCROLL),
                                nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(view_, nullptr);
        editor.CViewEditor::Init(view_);
        editor.SelectEvent(0, label->m_id, 0);
        RECT client{};
        GetClientRect(view_, &client);
        EXPECT_EQ(client.bottom, height);
        surface_ = std::make_unique<Surface>(client.right, client.bottom);
    }
    ~EventDrawing() override
    {
        if (view_) DestroyWindow(view_);
    }
    const Surface& Drawn()
    {
        editor.Draw(surface_->Dc());
        return *surface_;
    }
    COLORREF Colour(EventEditorColor which) const { return editor.m_colors[which]; }

    HWND view_ = nullptr;
    std::unique_ptr<Surface> surface_;
};

TEST_F(EventDrawing, AnEventWithoutLinesIsAllBackground)
{
    ShowIn(100);
    EXPECT_TRUE(Drawn().All(Colour(BackEditor)));
}

TEST_F(EventDrawing, RowsAreColouredAndIndentedByBlock)
{
    SetLines({X, If(), Comment("note"), Else(), X, EndIf(), Loop(), EndLoop()});
    ShowIn(200);
    const Surface& s = Drawn();
    struct Probe {
        int x, y;
        EventEditorColor colour;
    };
    const Probe probes[] = {
        {5, 10, BackNormal},      {200, 10, BackNormal},     // row 0: X
        {5, 30, BackCondition},                              // row 1: If
        {5, 50, BackEditor},      {15, 50, BackComment},     // row 2: the comment one level in
        {5, 70, BackCondition},                              // row 3: the Else at the If's depth
        {5, 90, BackEditor},      {15, 90, BackNormal},      // row 4: inside the Else part
        {5, 110, BackCondition},  {5, 130, BackCondition},   // End If; loop head
        {5, 150, BackCondition},  {5, 170, BackEditor},      // loop end; below the rows
        {100, 19, BackEditor},    {100, 39, BackEditor},     // the gaps between rows
    };
    for (const Probe& p : probes)
        EXPECT_EQ(s.At(p.x, p.y), Colour(p.colour)) << p.x << ", " << p.y;
}

TEST_F(EventDrawing, ScrollingMovesRowsAndLeavesNoMargin)
{
    SetLines({If(), X, EndIf(), X});
    ShowIn(100);
    editor.OnHScroll(SB_LINERIGHT, 0);
    const Surface& s = Drawn();
    // The indented row starts left of the view (its text begins 2 pixels below its top).
    EXPECT_EQ(s.At(2, 21), Colour(BackNormal));
    editor.OnHScroll(SB_THUMBPOSITION, 5000);       // clamped to 2000: every row off the view
    EXPECT_EQ(Drawn().At(2, 30), Colour(BackNormal));

    editor.OnVScroll(SB_THUMBPOSITION, 4);          // at the line count: nothing but background
    EXPECT_TRUE(Drawn().All(Colour(BackEditor)));
    editor.OnVScroll(SB_PAGEDOWN, 0);
    editor.OnVScroll(SB_LINEUP, 0);
    editor.OnHScroll(SB_THUMBPOSITION, 0);
    EXPECT_EQ(Drawn().At(5, 10), Colour(BackNormal));   // rows from line 3 on
}

TEST_F(EventDrawing, SelectionFramesOnlyOnRowsDrawn)
{
    SetLines({X, X, X, X});
    ShowIn(40);   // two rows
    editor.SelectLine(0, false, true);
    editor.SelectLine(3, true, true);
    const Surface& s = Drawn();
    EXPECT_EQ(s.At(0, 25), GetSysColor(COLOR_BTNSHADOW));   // the sunken edge of row 1
    EXPECT_NE(s.At(100, 25), Colour(BackEditor));
}

TEST_F(EventDrawing, ThePictureOfASelectionStartsAtDepthZero)
{
    SetLines({If(), Y, X, EndIf()});
    ShowIn(100);
    editor.SelectLine(1, false, true);
    editor.SelectLine(2, true, true);
    CImageBitmap picture;
    editor.RenderToBitmap(&picture);
    const SIZE size = picture.GetSize();
    EXPECT_EQ(size.cy, 40);
    EXPECT_GT(size.cx, 40);
    EXPECT_LT(size.cx, 400);
    CBitmapDc dc = picture.GetMemoryDC(nullptr);
    ASSERT_TRUE(dc);
    EXPECT_EQ(GetPixel(dc.Get(), 2, 10), Colour(BackNormal));   // no indentation, no frame
    EXPECT_EQ(GetPixel(dc.Get(), 2, 30), Colour(BackNormal));

    CImageBitmap nothing;
    editor.SelectLine(-1, false, true);
    editor.RenderToBitmap(&nothing);
    EXPECT_TRUE(nothing.IsEmpty());
}

TEST_F(EventDrawing, TreeIconsTellCodeAndDebugMode)
{
    HWND tree = CreateWindowExA(0, WC_TREEVIEWA, "", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(tree, nullptr);
    const auto add = [tree](HTREEITEM parent, int image) {
        TVINSERTSTRUCTA insert{};
        insert.hParent = parent;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
        insert.item.pszText = const_cast<char*>("item");
        insert.item.iImage = insert.item.iSelectedImage = image;
        return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
    };
    const auto image = [tree](HTREEITEM item) {
        TVITEMA query{};
        query.mask = TVIF_HANDLE | TVIF_IMAGE;
        query.hItem = item;
        SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&query));
        return query.iImage;
    };
    HTREEITEM object = add(nullptr, 0);
    HTREEITEM first = add(object, 1);
    HTREEITEM second = add(object, 1);

    EventRecord event;
    event.lines = {Comment("only a note")};
    CEventEditor::UpdateTreeIcons(tree, first, &event);
    EXPECT_EQ(image(first), 1);
    EXPECT_EQ(image(object), 0);

    event.lines.push_back(X);
    CEventEditor::UpdateTreeIcons(tree, first, &event);
    EXPECT_EQ(image(first), 4);
    EXPECT_EQ(image(object), 2);

    EventRecord debug;
    debug.debugFlag = 1;
    CEventEditor::UpdateTreeIcons(tree, second, &debug);
    EXPECT_EQ(image(second), 3);
    EXPECT_EQ(image(object), 2);

    EventRecord empty;
    CEventEditor::UpdateTreeIcons(tree, first, &empty);   // the sibling still has debug mode
    EXPECT_EQ(image(first), 1);
    EXPECT_EQ(image(object), 2);
    DestroyWindow(tree);
}

TEST_F(EventDrawing, AnEventOfFiveThousandLinesOpensAndRepaintsQuickly)
{
    EventLines lines;
    for (int i = 0; i < 1000; ++i) {
        lines.push_back(If());
        lines.push_back(Encoded("#Text1.Set<\"line\" & #Label1.GetText<>>"));
        lines.push_back(Comment("a comment of some length, as authors write them"));
        lines.push_back(Else());
        lines.push_back(EndIf());
    }
    SetLines(lines);
    using Clock = std::chrono::steady_clock;
    const auto ms = [](Clock::time_point since) {
        return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
    };
    const auto opening = Clock::now();
    ShowIn(800);
    Drawn();
    const double open = ms(opening);

    const auto top = Clock::now();
    Drawn();
    const double repaintTop = ms(top);
    editor.OnVScroll(SB_THUMBPOSITION, 3960);   // 4,000 rows: the hidden Else lines take none
    const auto bottom = Clock::now();
    Drawn();
    const double repaintBottom = ms(bottom);
    std::printf("5,000 lines: open %.1f ms, repaint at the top %.1f ms, at the bottom %.1f ms\n", open,
                repaintTop, repaintBottom);
    EXPECT_LT(open, 500);
    EXPECT_LT(repaintTop, 250);
    EXPECT_LT(repaintBottom, 250);
}

// Pages on a printer of the screen's own resolution, so that a pixel of the editor is a pixel
// of the page: 300 pixels wide, as many rows high as asked.
class EventPages : public EventDrawing {
protected:
    static constexpr int PageWidth = 300;

    int Pages(int rowsPerPage)
    {
        return editor.PreparePages(paper_.Dc(), SIZE{PageWidth, rowsPerPage * 20}, ScreenDpi());
    }
    // The page printed on white paper.
    const Surface& Printed(int page)
    {
        FillSolidRect(paper_.Dc(), RECT{0, 0, PageWidth, 100}, White);
        editor.PrintPage(paper_.Dc(), page);
        return paper_;
    }

    static constexpr COLORREF White = RGB(255, 255, 255);
    // A comment of sixteen words: it wraps onto a few rows of the page's width.
    const std::string longLine = Comment(" word01 word02 word03 word04 word05 word06 word07 word08 word09 word10 "
                                         "word11 word12 word13 word14 word15 word16");

private:
    static SIZE ScreenDpi()
    {
        HDC screen = GetDC(nullptr);
        const SIZE dpi{GetDeviceCaps(screen, LOGPIXELSX), GetDeviceCaps(screen, LOGPIXELSY)};
        ReleaseDC(nullptr, screen);
        return dpi;
    }

    Surface paper_{PageWidth, 100};
};

TEST_F(EventPages, ALineGoesWholeToTheNextPageUnlessItIsTallerThanAPage)
{
    SetLines({longLine});
    const int rows = Pages(1);   // pages of one row: as many as the line has rows
    ASSERT_GE(rows, 3);
    ASSERT_LE(rows, 5);
    struct Case {
        std::vector<std::string> lines;
        int rowsPerPage;
        int pages;
    };
    const Case cases[] = {
        {{}, 5, 1},
        {{If(), Else(), EndIf()}, 1, 2},   // the hidden Else takes no row
        {{X, X, X, X, X}, 5, 1},
        {{X, X, X, X, X, X}, 5, 2},
        {{X, X, X, longLine}, 5, 2},       // the long line starts the second page
        {{longLine}, 2, (rows + 1) / 2},   // taller than a page: cut where the pages end
        {{X, longLine}, 2, (rows + 2) / 2},
    };
    for (const Case& c : cases) {
        SetLines(c.lines);
        EXPECT_EQ(Pages(c.rowsPerPage), c.pages) << c.lines.size() << " lines, " << c.rowsPerPage << " rows a page";
    }

    // The page that ends before the long line is white below its rows; the next holds the line
    // from its top. Column 0 is the gap around a row, drawn in the paper's colour.
    SetLines({X, X, X, longLine});
    ASSERT_EQ(Pages(5), 2);
    const Surface& first = Printed(1);
    EXPECT_EQ(first.At(0, 50), White);
    EXPECT_EQ(first.At(1, 50), Colour(BackNormal));
    EXPECT_EQ(first.At(1, 70), White);
    const Surface& second = Printed(2);
    EXPECT_EQ(second.At(1, 10), Colour(BackComment));
    EXPECT_EQ(second.At(1, (rows - 1) * 20 + 10), Colour(BackComment));
    if (rows < 5) {
        EXPECT_EQ(second.At(1, rows * 20 + 10), White);
    }
}

}  // namespace
