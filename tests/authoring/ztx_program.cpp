#include "tests/authoring/ztx_program.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include "tests/support/test_support.h"

namespace ztxtest {

Ztx::Ztx(const std::string& arguments)
{
    EXPECT_TRUE(process_.Start(testing_support::ProgramPath("ztx.exe"), arguments));
    frame_ = probe::WaitForWindow(FrameClass, "", Patience, process_.Id());
    EXPECT_NE(frame_, nullptr) << "no main window";
    if (frame_) Activate();
}

bool Ztx::Activate() const
{
    probe::BringToFront(frame_);
    return probe::WaitUntil([this] { return GetForegroundWindow() == frame_; }, Patience);
}

HWND Ztx::WaitForDialog(const std::string& title, DWORD timeoutMs)
{
    return probe::WaitForWindow("#32770", title, timeoutMs, process_.Id());
}

HWND Ztx::View() const
{
    return probe::FindChildByClass(frame_, "ZtxView");
}

RECT Ztx::ToolbarButtonRect(HWND toolbar, UINT command)
{
    // The toolbar writes the rectangle into memory of its own process.
    RECT rect{};
    HANDLE process = process_.Handle();
    void* remote = VirtualAllocEx(process, nullptr, sizeof rect, MEM_COMMIT, PAGE_READWRITE);
    if (!remote) return rect;
    if (probe::Send(toolbar, TB_GETRECT, command, reinterpret_cast<LPARAM>(remote)))
        ReadProcessMemory(process, remote, &rect, sizeof rect, nullptr);
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    return rect;
}

std::string Quoted(const std::string& path)
{
    return "\"" + path + "\"";
}

}  // namespace ztxtest
