// The test programs of this folder log what they see by appending to MAIN's caption; these read
// that caption from outside. The system keeps a copy of every caption, which answers even while
// the program is busy in an event, so the test can watch a program that waits without looking at
// its messages.
#pragma once
#include <windows.h>

#include <string>

#include "tools/winprobe.h"

namespace connections {

// An event line that appends the value of the expression to MAIN's caption.
std::string Log(const std::string& expression);
std::string CaptionOf(HWND window);
bool WaitForCaption(HWND window, const std::string& caption, DWORD timeoutMs = 15000);
// The program's dialog window, found by its class: its caption changes from its first event on.
HWND WaitForMainWindow(const probe::Process& program);

}  // namespace connections
