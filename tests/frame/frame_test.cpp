// The frame, document, view and bars of the framework, in a program of their own driven from
// outside with real keys and mouse moves.
#include <gtest/gtest.h>

#include "tests/frame/frame_program.h"
#include "tests/support/test_support.h"

using namespace frametest;
using testing_support::TempFolder;

namespace {

HWND WaitForBox(DWORD processId)
{
    return probe::WaitForWindow("#32770", "FrameTest", 5000, processId);
}

// The button of a message box with this text, clicked with the mouse once the box shows it, and
// clicked again if the box stays, as a hand does when a click went by before the box was up.
void ClickBoxButton(HWND box, const std::string& text)
{
    HWND button = probe::FindChildByClass(box, "Button", text);
    ASSERT_NE(button, nullptr) << text;
    for (int attempt = 0; attempt < 3 && IsWindow(box); ++attempt) {
        const POINT centre = Centre(ScreenRect(button));
        probe::WaitUntil([&] { return WindowFromPoint(centre) == button; }, 5000);
        ClickAt(centre);
        if (probe::WaitUntil([&] { return !IsWindow(box); }, 3000)) return;
    }
}

std::string BoxText(HWND box)
{
    HWND text = probe::FindChild(box, 0xFFFF);
    return text ? probe::TextOf(text) : std::string();
}

}  // namespace

TEST(Frame, CommandsReachTheViewFirstAndTheApplicationLast)
{
    FrameProgram program;
    ASSERT_NE(program.Frame(), nullptr);
    EXPECT_EQ(probe::TextOf(program.Frame()), "Untitled - FrameTest");
    program.Activate();
    // From the menu by its keys: Alt+T opens "Test", P picks "Probe command".
    KeyDown(VK_MENU);
    Tap('T');
    KeyUp(VK_MENU);
    Tap('P');
    EXPECT_TRUE(WaitForText(program.View(), "view,document,frame,application"));
    probe::Send(program.View(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    // And by its accelerator.
    KeyDown(VK_CONTROL);
    Tap('P');
    KeyUp(VK_CONTROL);
    EXPECT_TRUE(WaitForText(program.View(), "view,document,frame,application"));
}

TEST(Frame, ADisabledCommandsButtonIsGreyedAtIdle)
{
    FrameProgram program;
    ASSERT_NE(program.Frame(), nullptr);
    HWND bar = program.Bar(0xE800);
    ASSERT_NE(bar, nullptr);
    auto state = [&](UINT command) { return probe::Send(bar, TB_GETSTATE, command); };
    EXPECT_TRUE(probe::WaitUntil([&] { return !(state(ID_TEST_DISABLED) & TBSTATE_ENABLED); }, 5000));
    EXPECT_TRUE(state(ID_TEST_PROBE) & TBSTATE_ENABLED);
    // Buttons nobody answers for keep the state they had.
    EXPECT_TRUE(state(0xE101) & TBSTATE_ENABLED);
}

TEST(Frame, TheStatusBarShowsThePromptOfTheButtonUnderThePointer)
{
    FrameProgram program;
    ASSERT_NE(program.Frame(), nullptr);
    HWND status = program.StatusBar();
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(WaitForText(status, "Ready"));
    program.Activate();
    MoveTo(Centre(program.ButtonRect(ID_TEST_PROBE, 0)));
    EXPECT_TRUE(WaitForText(status, "Records where the command went"));
    MoveTo(Centre(program.ButtonRect(0xE100, 0)));
    EXPECT_TRUE(WaitForText(status, "Create a new document"));
    MoveTo(Centre(ScreenRect(program.View())));
    EXPECT_TRUE(WaitForText(status, "Ready"));
}

TEST(Frame, TheStatusBarShowsThePromptOfTheMenuItemChosenWithTheKeys)
{
    FrameProgram program;
    ASSERT_NE(program.Frame(), nullptr);
    HWND status = program.StatusBar();
    ASSERT_TRUE(WaitForText(status, "Ready"));
    program.Activate();
    KeyDown(VK_MENU);
    Tap('T');
    KeyUp(VK_MENU);
    EXPECT_TRUE(WaitForText(status, "Records where the command went"));
    Tap(VK_DOWN);
    EXPECT_TRUE(WaitForText(status, "A command that is never enabled"));
    Tap(VK_ESCAPE);
    Tap(VK_ESCAPE);
    EXPECT_TRUE(WaitForText(status, "Ready"));
}

TEST(Frame, ClosingAModifiedDocumentAsksAndCancelKeepsItOpen)
{
    FrameProgram program;
    ASSERT_NE(program.Frame(), nullptr);
    program.Activate();
    ClickAt(Centre(ScreenRect(program.View())));
    Tap('X');
    ASSERT_TRUE(WaitForText(program.View(), "x"));

    KeyDown(VK_MENU);
    Tap(VK_F4);
    KeyUp(VK_MENU);
    HWND box = WaitForBox(program.Process().Id());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(BoxText(box), "Save changes to Untitled?");
    ClickBoxButton(box, "Cancel");
    EXPECT_TRUE(probe::WaitUntil([&] { return !IsWindow(box); }, 5000));
    EXPECT_TRUE(IsWindow(program.Frame()));
    EXPECT_EQ(program.Process().Wait(300), static_cast<DWORD>(STILL_ACTIVE));

    program.Activate();
    KeyDown(VK_MENU);
    Tap(VK_F4);
    KeyUp(VK_MENU);
    box = WaitForBox(program.Process().Id());
    ASSERT_NE(box, nullptr);
    ClickBoxButton(box, "&No");
    EXPECT_EQ(program.Process().Wait(10000), 0u);
}

TEST(Frame, AFileNamedOnTheCommandLineIsOpenedAndTitlesTheFrame)
{
    TempFolder folder;
    ASSERT_TRUE(testing_support::WriteFileBytes(folder.File("notes.tst"), "hello"));
    std::string quoted = "\"";
    quoted += folder.File("notes.tst");
    quoted += '"';
    FrameProgram program(quoted);
    ASSERT_NE(program.Frame(), nullptr);
    EXPECT_TRUE(WaitForText(program.Frame(), "notes.tst - FrameTest"));
    EXPECT_EQ(probe::TextOf(program.View()), "hello");
}

TEST(Frame, AToolbarDraggedByItsGripperToTheBottomDocksThereAndTheViewMakesRoom)
{
    FrameProgram program;
    ASSERT_NE(program.Frame(), nullptr);
    HWND bar = program.Bar(ID_FLAT_BAR);
    ASSERT_NE(bar, nullptr);
    RECT view = ScreenRect(program.View());
    RECT before = ScreenRect(bar);
    int height = before.bottom - before.top;
    program.Activate();
    POINT grip{before.left + 4, (before.top + before.bottom) / 2};
    Drag(grip, POINT{Centre(view).x, view.bottom - 6});
    ASSERT_TRUE(probe::WaitUntil([&] { return ScreenRect(bar).top > Centre(view).y; }, 5000));
    // The bar moves first, the view after it: wait for the whole layout.
    probe::WaitUntil([&] { return ScreenRect(program.View()).top == view.top - height; }, 5000);
    RECT after = ScreenRect(bar);
    RECT moved = ScreenRect(program.View());
    EXPECT_EQ(after.bottom - after.top, height);
    EXPECT_EQ(moved.top, view.top - height);
    EXPECT_EQ(moved.bottom, view.bottom - height);
    EXPECT_EQ(after.top, moved.bottom);
}

TEST(Frame, ADockingBarDraggedToTheOtherSideDocksThereAndFloatsOverTheView)
{
    FrameProgram program;
    ASSERT_NE(program.Frame(), nullptr);
    HWND left = program.Bar(ID_LEFT_BAR);
    HWND right = program.Bar(ID_RIGHT_BAR);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    RECT view = ScreenRect(program.View());
    RECT leftBefore = ScreenRect(left);
    int width = leftBefore.right - leftBefore.left;
    EXPECT_EQ(view.left, leftBefore.right);
    program.Activate();

    // By its caption to just inside the right bar: a new column between it and the view.
    RECT rightStart = ScreenRect(right);
    Drag(POINT{leftBefore.left + 20, leftBefore.top + 8}, POINT{rightStart.left - 4, Centre(view).y});
    ASSERT_TRUE(probe::WaitUntil([&] { return ScreenRect(left).left > leftBefore.right; }, 5000));
    probe::WaitUntil([&] { return ScreenRect(program.View()).left == view.left - width; }, 5000);
    RECT moved = ScreenRect(program.View());
    EXPECT_EQ(moved.left, view.left - width);
    EXPECT_EQ(moved.right, view.right - width);
    EXPECT_EQ(ScreenRect(left).right, ScreenRect(right).left);
    EXPECT_EQ(ScreenRect(left).left, moved.right);

    // The right bar dropped over the view floats in a window of its own; the view grows by it.
    RECT rightBefore = ScreenRect(right);
    POINT middle = Centre(moved);
    Drag(POINT{rightBefore.left + 20, rightBefore.top + 8}, middle);
    ASSERT_TRUE(probe::WaitUntil([&] { return GetAncestor(right, GA_ROOT) != program.Frame(); }, 5000));
    LONG grownRight = moved.right + (rightBefore.right - rightBefore.left);
    EXPECT_TRUE(probe::WaitUntil([&] { return ScreenRect(program.View()).right == grownRight; }, 5000))
        << ScreenRect(program.View()).right << " " << grownRight;
    EXPECT_TRUE(IsWindowVisible(GetAncestor(right, GA_ROOT)));
}

namespace {

// The flat bar's buttons as the program packs them: commands modulo 16, 0 for a separator.
LRESULT Packed(std::initializer_list<UINT> commands)
{
    LRESULT packed = 0;
    for (auto it = std::rbegin(commands); it != std::rend(commands); ++it) packed = packed << 4 | (*it % 16);
    return packed;
}

COLORREF ScreenPixel(int x, int y)
{
    HDC screen = GetDC(nullptr);
    COLORREF colour = GetPixel(screen, x, y);
    ReleaseDC(nullptr, screen);
    return colour;
}

bool RectHasColour(const RECT& rect, COLORREF colour)
{
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            if (ScreenPixel(x, y) == colour) return true;
    return false;
}

}  // namespace

TEST(FlatToolBar, AltDraggingHalfAButtonInsertsASeparatorAndEscapeChangesNothing)
{
    FrameProgram program;
    ASSERT_NE(program.Frame(), nullptr);
    auto buttons = [&] { return probe::Send(program.Frame(), WM_TEST_BUTTONS, 0, 1); };
    ASSERT_EQ(buttons(), Packed({ID_TEST_FIRST, ID_TEST_SECOND, 0, ID_TEST_GREYED, ID_TEST_THIRD}));
    program.Activate();

    // Half a button to the right of itself: a gap opens before the button.
    RECT second = program.ButtonRect(ID_TEST_SECOND, 1);
    POINT from = Centre(second);
    KeyDown(VK_MENU);
    Drag(from, POINT{from.x + (second.right - second.left) / 2 + 2, from.y});
    KeyUp(VK_MENU);
    EXPECT_TRUE(probe::WaitUntil([&] {
        return buttons() == Packed({ID_TEST_FIRST, 0, ID_TEST_SECOND, 0, ID_TEST_GREYED, ID_TEST_THIRD});
    }, 5000)) << std::hex << buttons();

    // Escape during a drag to the far left: nothing changes.
    LRESULT before = buttons();
    RECT third = program.ButtonRect(ID_TEST_THIRD, 1);
    RECT first = program.ButtonRect(ID_TEST_FIRST, 1);
    KeyDown(VK_MENU);
    Drag(Centre(third), POINT{first.left + 2, Centre(first).y}, false);
    Tap(VK_ESCAPE);
    LeftUp();
    KeyUp(VK_MENU);
    probe::Send(program.Frame(), WM_NULL);
    EXPECT_EQ(buttons(), before);
    EXPECT_EQ(GetCapture(), nullptr);

    // Half a button to the left: the gap before it closes again.
    second = program.ButtonRect(ID_TEST_SECOND, 1);
    from = Centre(second);
    KeyDown(VK_MENU);
    Drag(from, POINT{from.x - 3, from.y});
    KeyUp(VK_MENU);
    EXPECT_TRUE(probe::WaitUntil([&] {
        return buttons() == Packed({ID_TEST_FIRST, ID_TEST_SECOND, 0, ID_TEST_GREYED, ID_TEST_THIRD});
    }, 5000)) << std::hex << buttons();
}

TEST(FlatToolBar, AButtonRisesUnderThePointerAndAnIndeterminateOneIsEmbossed)
{
    FrameProgram program;
    ASSERT_NE(program.Frame(), nullptr);
    program.Activate();
    RECT greyed = program.ButtonRect(ID_TEST_GREYED, 1);
    // Its blue square is gone; what is left is drawn in the highlight and shadow colours.
    EXPECT_TRUE(probe::WaitUntil([&] { return !RectHasColour(greyed, RGB(0, 0, 200)); }, 5000));
    EXPECT_TRUE(RectHasColour(greyed, GetSysColor(COLOR_BTNSHADOW)));
    EXPECT_TRUE(RectHasColour(greyed, GetSysColor(COLOR_BTNHIGHLIGHT)));

    RECT first = program.ButtonRect(ID_TEST_FIRST, 1);
    EXPECT_EQ(ScreenPixel(first.left, first.top + 2), GetSysColor(COLOR_BTNFACE));
    MoveTo(Centre(first));
    EXPECT_TRUE(probe::WaitUntil([&] { return ScreenPixel(first.left, first.top + 2) == GetSysColor(COLOR_BTNHIGHLIGHT); }, 5000));
    EXPECT_EQ(ScreenPixel(first.right - 1, first.bottom - 2), GetSysColor(COLOR_BTNSHADOW));
    // The pointer over the greyed button: it stays flat.
    MoveTo(Centre(greyed));
    EXPECT_TRUE(probe::WaitUntil([&] { return ScreenPixel(first.left, first.top + 2) == GetSysColor(COLOR_BTNFACE); }, 5000));
    EXPECT_NE(ScreenPixel(greyed.left, greyed.top + 2), GetSysColor(COLOR_BTNHIGHLIGHT));
}

TEST(FlatToolBar, IndeterminateAndShiftClickedButtonsDoNothingAndTheFrameHearsOfThePainting)
{
    FrameProgram program;
    ASSERT_NE(program.Frame(), nullptr);
    program.Activate();
    ClickAt(Centre(program.ButtonRect(ID_TEST_GREYED, 1)));
    KeyDown(VK_SHIFT);
    ClickAt(Centre(program.ButtonRect(ID_TEST_FIRST, 1)));
    KeyUp(VK_SHIFT);
    probe::Send(program.Frame(), WM_NULL);
    Sleep(100);
    EXPECT_EQ(probe::TextOf(program.View()), "");
    ClickAt(Centre(program.ButtonRect(ID_TEST_SECOND, 1)));
    EXPECT_TRUE(WaitForText(program.View(), "clicked 11"));
    // Its frame was told of the greyed button as a disabled item (the custom draw stages).
    EXPECT_GT(probe::Send(program.Frame(), WM_TEST_GREYED_DRAWN), 0);
}

TEST(FlatToolBar, ButtonsMoveToAnotherBarAndGoWhenDroppedOffTheBars)
{
    FrameProgram program;
    ASSERT_NE(program.Frame(), nullptr);
    auto buttons = [&](int bar) { return probe::Send(program.Frame(), WM_TEST_BUTTONS, 0, bar); };
    program.Activate();
    auto altDrag = [&](POINT from, POINT to) {
        KeyDown(VK_MENU);
        Drag(from, to);
        KeyUp(VK_MENU);
    };

    // Onto the floating bar, after its only button; it works from there.
    RECT fourth = program.ButtonRect(ID_TEST_FOURTH, 2);
    altDrag(Centre(program.ButtonRect(ID_TEST_FIRST, 1)), POINT{fourth.right - 3, Centre(fourth).y});
    EXPECT_TRUE(probe::WaitUntil([&] { return buttons(2) == Packed({ID_TEST_FOURTH, ID_TEST_FIRST}); }, 5000))
        << std::hex << buttons(2);
    EXPECT_EQ(buttons(1), Packed({ID_TEST_SECOND, 0, ID_TEST_GREYED, ID_TEST_THIRD}));
    ClickAt(Centre(program.ButtonRect(ID_TEST_FIRST, 2)));
    EXPECT_TRUE(WaitForText(program.View(), "clicked 10"));

    // Off the bars: gone, and with the last one the separator left at the end.
    POINT away = Centre(ScreenRect(program.View()));
    altDrag(Centre(program.ButtonRect(ID_TEST_THIRD, 1)), away);
    EXPECT_TRUE(probe::WaitUntil([&] { return buttons(1) == Packed({ID_TEST_SECOND, 0, ID_TEST_GREYED}); }, 5000))
        << std::hex << buttons(1);
    altDrag(Centre(program.ButtonRect(ID_TEST_GREYED, 1)), away);
    EXPECT_TRUE(probe::WaitUntil([&] { return buttons(1) == Packed({ID_TEST_SECOND}); }, 5000))
        << std::hex << buttons(1);
}

TEST(Frame, ADockingBarsEdgeSizesItAndItsCloseBoxHidesIt)
{
    FrameProgram program;
    ASSERT_NE(program.Frame(), nullptr);
    HWND left = program.Bar(ID_LEFT_BAR);
    ASSERT_NE(left, nullptr);
    RECT bar = ScreenRect(left);
    RECT view = ScreenRect(program.View());
    program.Activate();
    Drag(POINT{bar.right - 2, Centre(bar).y}, POINT{bar.right + 38, Centre(bar).y});
    EXPECT_TRUE(probe::WaitUntil([&] { return ScreenRect(left).right == bar.right + 40; }, 5000))
        << ScreenRect(left).right << " " << bar.right;
    EXPECT_TRUE(probe::WaitUntil([&] { return ScreenRect(program.View()).left == view.left + 40; }, 5000));

    // The close box at the right of its caption.
    bar = ScreenRect(left);
    ClickAt(POINT{bar.right - 5 - 9, bar.top + 9});
    EXPECT_TRUE(probe::WaitUntil([&] { return !IsWindowVisible(left); }, 5000));
    EXPECT_TRUE(probe::WaitUntil([&] { return ScreenRect(program.View()).left == bar.left; }, 5000));
}
