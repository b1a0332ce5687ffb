// The frame test program started for a test, and real input sent to it: keys and mouse
// through SendInput, as a user would type and click.
#pragma once
#include <windows.h>

#include <commctrl.h>

#include <string>

#include "tests/frameapp/frame_test_ids.h"
#include "tools/winprobe.h"

namespace frametest {

class FrameProgram {
public:
    // Starts the program (with the arguments) and waits for its frame.
    explicit FrameProgram(const std::string& arguments = "", const std::string& folder = "");
    ~FrameProgram();
    FrameProgram(const FrameProgram&) = delete;
    FrameProgram& operator=(const FrameProgram&) = delete;

    HWND Frame() const { return frame_; }
    HWND View() const;
    HWND StatusBar() const;
    HWND Bar(int controlId) const;
    // A button's screen rectangle on the plain (0), flat (1) or floating (2) toolbar.
    RECT ButtonRect(UINT command, int bar) const;
    probe::Process& Process() { return process_; }
    // Brings the frame to the front, so that keys reach it.
    void Activate() const;

private:
    probe::Process process_;
    HWND frame_ = nullptr;
};

RECT ScreenRect(HWND window);
POINT Centre(const RECT& rect);

void KeyDown(WORD key);
void KeyUp(WORD key);
void Tap(WORD key);
void MoveTo(POINT screen);
void LeftDown();
void LeftUp();
void ClickAt(POINT screen);
// Presses at from, moves there in steps, and releases at to (unless release is false).
void Drag(POINT from, POINT to, bool release = true);

// Waits for the window's text (WM_GETTEXT) to be the one expected.
bool WaitForText(HWND window, const std::string& expected, DWORD timeoutMs = 5000);

}  // namespace frametest
