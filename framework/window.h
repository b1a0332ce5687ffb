// A window object bound to its window handle. (Placeholder until the full window class lands:
// the engine relies on CWindow being polymorphic, owned through its base, with GetHwnd().)
#pragma once
#include <windows.h>

class CWindow {
public:
    CWindow() = default;
    virtual ~CWindow() = default;
    CWindow(const CWindow&) = delete;
    CWindow& operator=(const CWindow&) = delete;

    HWND GetHwnd() const { return m_hWnd; }

protected:
    HWND m_hWnd = nullptr;
};
