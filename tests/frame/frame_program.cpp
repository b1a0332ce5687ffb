/*
 * Runs the frame test program as a separate process and works it from outside, as a user would.
 * The constructor starts it and finds its main window, the members locate its parts, and the free
 * functions send mouse and keyboard input. That input enters the system's own stream and is not
 * addressed to a window, so Activate has to bring the frame to the front before keys are sent.
 */
#include "tests/frame/frame_program.h"

#include "tests/support/test_support.h"

namespace frametest {

namespace {

void Send(INPUT input)
{
    SendInput(1, &input, sizeof(input));
}

// The position counts only together with MOUSEEVENTF_ABSOLUTE; button events happen wherever the
// pointer already is.
void Mouse(DWORD flags, POINT at = {})
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    if (flags & MOUSEEVENTF_ABSOLUTE) {
        // Absolute input measures the primary screen as 65536 units each way: x = 960 on a screen
        // 1920 wide becomes 32768.
        input.mi.dx = MulDiv(at.x, 65536, GetSystemMetrics(SM_CXSCREEN));
        input.mi.dy = MulDiv(at.y, 65536, GetSystemMetrics(SM_CYSCREEN));
    }
    Send(input);
}

void Key(WORD key, DWORD flags)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = flags;
    Send(input);
}

// Gives the program a moment to take input already sent: its queue is empty once it answers.
void Settle(HWND window)
{
    probe::Send(window, WM_NULL);
    Sleep(30);
}

}  // namespace

FrameProgram::FrameProgram(const std::string& arguments, const std::string& folder)
{
    if (!process_.Start(testing_support::ProgramPath("frame_test_app.exe"), arguments, folder)) return;
    frame_ = probe::WaitForWindow("ZtxFrame100", "", 20000, process_.Id());
}

FrameProgram::~FrameProgram()
{
    // Wait(0) only asks for the state, so a program that has already ended is left alone.
    if (process_.Wait(0) == STILL_ACTIVE) process_.Terminate();
}

HWND FrameProgram::View() const
{
    return probe::FindChild(frame_, 0xE900);
}

HWND FrameProgram::StatusBar() const
{
    return probe::FindChildByClass(frame_, STATUSCLASSNAMEA);
}

HWND FrameProgram::Bar(int controlId) const
{
    // A docked bar is found below the frame; a floating one sits in another top-level window of
    // the process.
    HWND bar = probe::FindChild(frame_, controlId);
    if (bar) return bar;
    for (HWND top : probe::TopWindowsOf(process_.Id()))  // a floating bar
        if ((bar = probe::FindChild(top, controlId))) return bar;
    return nullptr;
}

RECT FrameProgram::ButtonRect(UINT command, int bar) const
{
    // One message result holds one packed point, so the corners are fetched by two calls. The
    // corner number, 0 or 4, is combined with the bar id, which must therefore leave that bit
    // clear.
    auto corner = [&](int which) {
        auto packed = static_cast<DWORD>(probe::Send(frame_, WM_TEST_BUTTON_RECT, command, bar | which));
        // The casts to short keep the sign: 0xFFF6 is -10, not 65526.
        return POINT{static_cast<short>(LOWORD(packed)), static_cast<short>(HIWORD(packed))};
    };
    POINT topLeft = corner(0);
    POINT bottomRight = corner(4);
    return RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

void FrameProgram::Activate() const
{
    SetForegroundWindow(frame_);
    probe::WaitUntil([&] { return GetForegroundWindow() == frame_; }, 3000);
    Settle(frame_);
}

RECT ScreenRect(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

POINT Centre(const RECT& rect)
{
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

void KeyDown(WORD key)
{
    Key(key, 0);
}

void KeyUp(WORD key)
{
    Key(key, KEYEVENTF_KEYUP);
}

void Tap(WORD key)
{
    KeyDown(key);
    KeyUp(key);
}

void MoveTo(POINT screen)
{
    Mouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, screen);
}

void LeftDown()
{
    Mouse(MOUSEEVENTF_LEFTDOWN);
}

void LeftUp()
{
    Mouse(MOUSEEVENTF_LEFTUP);
}

void ClickAt(POINT screen)
{
    MoveTo(screen);
    LeftDown();
    LeftUp();
}

void Drag(POINT from, POINT to, bool release)
{
    MoveTo(from);
    LeftDown();
    Sleep(30);
    constexpr int kSteps = 8;
    for (int i = 1; i <= kSteps; ++i) {
        // Multiplies before dividing, so short drags keep their steps: from 100 to 104 passes 100,
        // 101, 101, 102 and ends exactly on 104.
        MoveTo(POINT{from.x + (to.x - from.x) * i / kSteps, from.y + (to.y - from.y) * i / kSteps});
        Sleep(15);
    }
    // With release false the button stays down, and the caller has to call LeftUp.
    if (release) LeftUp();
}

bool WaitForText(HWND window, const std::string& expected, DWORD timeoutMs)
{
    return probe::WaitUntil([&] { return probe::TextOf(window) == expected; }, timeoutMs);
}

}  // namespace frametest
