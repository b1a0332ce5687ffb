// Cancels the next common dialog this process shows, from a thread of its own, since the
// dialog's modal loop holds the test's thread.
#pragma once
#include "tools/winprobe.h"

#include <windows.h>

#include <atomic>
#include <thread>

class DialogCanceller {
public:
    DialogCanceller() : thread_([this] { Run(); }) {}
    ~DialogCanceller()
    {
        stop_ = true;
        thread_.join();
    }
    DialogCanceller(const DialogCanceller&) = delete;
    DialogCanceller& operator=(const DialogCanceller&) = delete;
    bool Cancelled() const { return cancelled_; }

private:
    void Run()
    {
        for (int tries = 0; tries < 500 && !stop_ && !cancelled_; ++tries) {
            for (HWND window : probe::TopWindowsOf(GetCurrentProcessId())) {
                if (probe::ClassOf(window) == "#32770" && IsWindowVisible(window)) {
                    PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
                    cancelled_ = true;
                }
            }
            Sleep(20);
        }
    }

    std::atomic<bool> stop_{false};
    std::atomic<bool> cancelled_{false};
    std::thread thread_;
};
