// The Mouse and Keyboard objects' actions: the cursor, the buttons, and synthesised input that
// must really reach the windows under the cursor or with the focus.
#include "runtime/actions/keyboard_actions.h"
#include "runtime/actions/mouse_actions.h"

#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "tests/engine/program_builder.h"
#include "tools/winprobe.h"

using namespace program;

namespace {

namespace Mouse {
// The position of each name is the action number passed to the runtime, from LeftClick at 0 to
// ShowCursor at 24, so the order must not change. The namespace keeps SetCapture, SetCursor and
// ShowCursor apart from the Windows functions of the same names.
enum Action : int {
    LeftClick = 0, LeftDoubleClick, LeftDown, LeftUp, MiddleClick, MiddleDoubleClick, MiddleDown,
    MiddleUp, RightClick, RightDoubleClick, RightDown, RightUp, GetScreenX, GetX, GetScreenY, GetY,
    HasCapture, IsLeftDown, IsMiddleDown, IsRightDown, SetCapture, SetCursor, SetScreenPos, SetPos,
    ShowCursor,
};
}  // namespace Mouse
namespace Keys {
enum Action : int { PressKey = 0, KeyDown, KeyUp, IsKeyDown };
}  // namespace Keys

// Given as the child windows' ids; the button's comes back in the low word of WM_COMMAND's wParam.
constexpr int ButtonId = 101, EditId = 102;

// MAIN's window, shown on the screen with a push button and an edit box; it counts the
// button's clicks.
struct ShownDialog {
    // The window is only referred to here, so the Program has to outlive this object. The message
    // hook keeps this object's address, so it must not be copied or moved either.
    explicit ShownDialog(Program& p) : window(Open(p.main))
    {
        window.onMessage = [this](UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
            if (message == WM_COMMAND && LOWORD(wParam) == ButtonId && HIWORD(wParam) == BN_CLICKED)
                ++clicks;
            return std::nullopt;
        };
        HWND handle = window.GetHwnd();
        SetWindowLongPtrA(handle, GWL_STYLE, WS_POPUP | WS_VISIBLE);
        // Synthesised mouse input goes to whatever window lies under the cursor, so this one is
        // put above ordinary windows. SWP_FRAMECHANGED makes the style set just before take effect
        // on the frame.
        SetWindowPos(handle, HWND_TOPMOST, 100, 100, 300, 200, SWP_SHOWWINDOW | SWP_FRAMECHANGED);
        button = CreateWindowExA(0, "BUTTON", "Press", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 20,
                                 20, 100, 30, handle, reinterpret_cast<HMENU>(ButtonId), nullptr,
                                 nullptr);
        edit = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 20, 80, 200, 24,
                               handle, reinterpret_cast<HMENU>(EditId), nullptr, nullptr);
        // Synthesised keys go to the foreground window, so the dialog has to be that before a
        // keyboard test starts.
        SetForegroundWindow(handle);
        Pump(100);
    }

    // Waits on a condition that never holds, so the full time passes and input already sent has a
    // chance to arrive.
    static void Pump(DWORD milliseconds)
    {
        probe::WaitUntil([] { return false; }, milliseconds);
    }

    TestWindow& window;
    HWND button = nullptr;
    HWND edit = nullptr;
    int clicks = 0;
};

std::string Text(long value) { return std::to_string(value); }

}  // namespace

TEST(MouseActions, CursorPositionOnTheScreenAndInTheDialog)
{
    Program p;
    Obj mouse = Program::BuiltIn(p.main, TypeMouse);
    p.Run({mouse(Mouse::SetScreenPos, {"321", "234"})});
    EXPECT_EQ(p.Evaluate(Cat({mouse(Mouse::GetScreenX), ",", mouse(Mouse::GetScreenY)})),
              "321,234");
    // GetX needs a dialog window, which is opened only further down; until then it answers an
    // empty text, while the screen position already works.
    EXPECT_EQ(p.Evaluate(mouse(Mouse::GetX)), "");  // no window to convert through
    EXPECT_EQ(p.Evaluate(mouse(Mouse::HasCapture)), "0");

    ShownDialog dialog(p);
    POINT origin = {0, 0};
    ClientToScreen(dialog.window.GetHwnd(), &origin);
    p.Run({mouse(Mouse::SetPos, {"0", "0"})});
    POINT cursor;
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, origin.x);
    EXPECT_EQ(cursor.y, origin.y);
    EXPECT_EQ(p.Evaluate(Cat({mouse(Mouse::GetX), ",", mouse(Mouse::GetY)})), "0,0");
    // Client positions may be negative: 5 left of the client origin and 7 below it reads as
    // "-5,7".
    p.Run({mouse(Mouse::SetScreenPos, {Text(origin.x - 5), Text(origin.y + 7)})});
    EXPECT_EQ(p.Evaluate(Cat({mouse(Mouse::GetX), ",", mouse(Mouse::GetY)})), "-5,7");
}

TEST(MouseActions, ASynthesisedClickPressesTheButtonUnderTheCursor)
{
    Program p;
    Obj mouse = Program::BuiltIn(p.main, TypeMouse);
    // A press that another program of the session made, and nobody has looked at since, would
    // read as held once: the first look forgets it.
    p.Evaluate(Cat({mouse(Mouse::IsLeftDown), mouse(Mouse::IsMiddleDown), mouse(Mouse::IsRightDown)}));
    ShownDialog dialog(p);
    // The middle of the button in client coordinates: 20 + 100 / 2 = 70 and 20 + 30 / 2 = 35.
    p.Run({mouse(Mouse::SetPos, {"70", "35"}), mouse(Mouse::LeftClick)});
    // The click travels through the system's input queue, so it is waited for instead of being
    // checked at once.
    EXPECT_TRUE(probe::WaitUntil([&] { return dialog.clicks == 1; }, 3000));

    // Down and up as two actions make one click as well; the state reads while it is held.
    p.Run({mouse(Mouse::LeftDown)});
    // Gives the press time to arrive before the state is read.
    ShownDialog::Pump(50);
    EXPECT_EQ(p.Evaluate(mouse(Mouse::IsLeftDown)), "1");
    p.Run({mouse(Mouse::LeftUp)});
    EXPECT_TRUE(probe::WaitUntil([&] { return dialog.clicks == 2; }, 3000));
    ShownDialog::Pump(50);
    p.Evaluate(mouse(Mouse::IsLeftDown));  // forgets the press seen since the last look
    EXPECT_EQ(p.Evaluate(mouse(Mouse::IsLeftDown)), "0");
    EXPECT_EQ(p.Evaluate(Cat({mouse(Mouse::IsMiddleDown), mouse(Mouse::IsRightDown)})), "00");
}

TEST(MouseActions, CaptureGoesToTheDialogWindow)
{
    Program p;
    Obj mouse = Program::BuiltIn(p.main, TypeMouse);
    ShownDialog dialog(p);
    p.Run({mouse(Mouse::SetCapture, {"1"})});
    // GetCapture sees only the calling thread's capture, so this also relies on the action running
    // on the test's own thread.
    EXPECT_EQ(GetCapture(), dialog.window.GetHwnd());
    EXPECT_EQ(p.Evaluate(mouse(Mouse::HasCapture)), "1");
    p.Run({mouse(Mouse::SetCapture, {"0"})});
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(p.Evaluate(mouse(Mouse::HasCapture)), "0");
}

TEST(MouseActions, CursorShapeByExactNameAndVisibility)
{
    Program p;
    Obj mouse = Program::BuiltIn(p.main, TypeMouse);
    p.Run({mouse(Mouse::SetCursor, {"WAIT"})});
    // A system cursor is shared, so loading it again gives the same handle the action set and the
    // two can be compared.
    HCURSOR wait = LoadCursorA(nullptr, MAKEINTRESOURCEA(32514));
    EXPECT_EQ(GetCursor(), wait);
    // Names are matched with their case: "arrow" fails for being lower case, and "POINTER" is not
    // a known name. Neither may replace the wait cursor.
    p.Run({mouse(Mouse::SetCursor, {"arrow"}), mouse(Mouse::SetCursor, {"POINTER"})});
    EXPECT_EQ(GetCursor(), wait);  // unknown names leave the shape
    EXPECT_EQ(SystemCursorId("SIZENWSE"), 32642);
    EXPECT_EQ(SystemCursorId("Hand"), 0);

    // Shown after three hides elsewhere: the count is raised to exactly 1.
    int start = ::ShowCursor(FALSE) + 1;
    ::ShowCursor(FALSE);
    ::ShowCursor(FALSE);
    // ::ShowCursor returns the new count, so a count of 1 is proved by the hide below returning 0.
    // The hide action then takes it from 0 to -1, and one more show returns 0 again.
    p.Run({mouse(Mouse::ShowCursor, {"1"})});
    EXPECT_EQ(::ShowCursor(FALSE), 0);
    p.Run({mouse(Mouse::ShowCursor, {"0"})});
    EXPECT_EQ(::ShowCursor(TRUE), 0);  // hidden at -1
    while (::ShowCursor(TRUE) < start) {
    }
    while (::ShowCursor(FALSE) > start) {
    }
}

TEST(KeyboardActions, APressedKeyReachesTheFocusedEditBox)
{
    Program p;
    Obj keyboard = Program::BuiltIn(p.main, TypeKeyboard);
    ShownDialog dialog(p);
    // Keys are delivered to the window with the focus, so the edit box must have it before any are
    // sent.
    SetFocus(dialog.edit);
    using namespace Keys;
    // The names stand for keys and not characters: without SHIFT, "Z" types a small z, so the four
    // presses give "zx 4".
    p.Run({keyboard(PressKey, {"Z"}), keyboard(PressKey, {"x"}), keyboard(PressKey, {"SPACE"}),
           keyboard(PressKey, {"4"})});
    EXPECT_TRUE(probe::WaitUntil([&] { return probe::TextOf(dialog.edit) == "zx 4"; }, 3000))
        << probe::TextOf(dialog.edit);

    // With SHIFT held the same kind of press gives a capital Q. The release uses "shift" to show
    // that case does not matter, and it is needed so that the key does not stay down after the
    // test.
    p.Run({keyboard(KeyDown, {"SHIFT"}), keyboard(PressKey, {"Q"}), keyboard(KeyUp, {"shift"})});
    EXPECT_TRUE(probe::WaitUntil([&] { return probe::TextOf(dialog.edit) == "zx 4Q"; }, 3000))
        << probe::TextOf(dialog.edit);
}

TEST(KeyboardActions, KeysReadDownWhileHeld)
{
    Program p;
    Obj keyboard = Program::BuiltIn(p.main, TypeKeyboard);
    ShownDialog dialog(p);
    // An empty name asks whether any key at all is down. It reads 0 here, 1 while CONTROL is held
    // and 0 again after the release.
    EXPECT_EQ(p.Evaluate(keyboard(Keys::IsKeyDown, {""})), "0");
    p.Run({keyboard(Keys::KeyDown, {"control"})});
    ShownDialog::Pump(50);
    EXPECT_EQ(p.Evaluate(keyboard(Keys::IsKeyDown, {"CONTROL"})), "1");
    EXPECT_EQ(p.Evaluate(keyboard(Keys::IsKeyDown, {""})), "1");
    EXPECT_EQ(p.Evaluate(keyboard(Keys::IsKeyDown, {"SHIFT"})), "0");
    // An unknown name reads as not held, even though CONTROL is down at this moment.
    EXPECT_EQ(p.Evaluate(keyboard(Keys::IsKeyDown, {"NOSUCHKEY"})), "0");
    p.Run({keyboard(Keys::KeyUp, {"Control"})});
    ShownDialog::Pump(50);
    EXPECT_EQ(p.Evaluate(keyboard(Keys::IsKeyDown, {"CONTROL"})), "0");
    EXPECT_EQ(p.Evaluate(keyboard(Keys::IsKeyDown, {""})), "0");
}
