// The window procedure of every dialog window: turns the dialog's messages, the built-in
// keyboard, mouse and time objects' messages and the controls' notifications into object events,
// and an event's result back into the window's answer where the message asks for one.
#pragma once
#include <windows.h>

LRESULT CALLBACK DialogWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Default processing of a dialog window: the MDI child procedure for an MDI child dialog, else
// the system default.
LRESULT DialogDefaultProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// While it lives, extension event requests (WM_PRINT with wParam -1) that were posted to this
// thread are dropped before any message loop dispatches them: their pointer may come from
// another process. Requests sent from another thread are refused by the window procedure.
class CPostedRequestFilter {
public:
    CPostedRequestFilter();
    ~CPostedRequestFilter();
    CPostedRequestFilter(const CPostedRequestFilter&) = delete;
    CPostedRequestFilter& operator=(const CPostedRequestFilter&) = delete;

private:
    HHOOK hook_;
};
