/*
 * Builds the event line that makes a generated program append to its own caption, and polls
 * windows from the test until the caption equals the expected text.
 */
#include "tests/connections/logging_program.h"

namespace connections {

std::string Log(const std::string& expression)
{
    return "#MAIN.SetText<#MAIN.GetText<> & " + expression + ">";
}

std::string CaptionOf(HWND window)
{
    // Longer captions come back cut to 4095 characters.
    char text[4096] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
}

bool WaitForCaption(HWND window, const std::string& caption, DWORD timeoutMs)
{
    return probe::WaitUntil([&] { return CaptionOf(window) == caption; }, timeoutMs);
}

HWND WaitForMainWindow(const probe::Process& program)
{
    HWND window = nullptr;
    probe::WaitUntil([&] { return (window = probe::FindTopWindow("ZENTRIX", "", program.Id())) != nullptr; }, 15000);
    return window;
}

}  // namespace connections
