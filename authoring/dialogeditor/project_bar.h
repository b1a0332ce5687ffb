// The project bar: the docking bar on the left of the main frame that carries the project tree.
// It holds a tab control (id 2000) and lays it out with the three tree panes the main frame
// creates on it (resources, events, objects) and gives it with SetPages.
#pragma once
#include <windows.h>

#include <array>

#include "framework/gdi.h"
#include "framework/sizing_bar.h"
#include "framework/window.h"

// The tab control: the trees on it are its children, so their notifications reach it first; it
// hands them on to the frame, which handles the tree.
class CProjectTab : public CWindow {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class CProjectBar : public CSizingBar {
public:
    HWND Tab() const { return m_tab.GetHwnd(); }
    // The three panes laid over the tab control (not owned).
    void SetPages(HWND resources, HWND events, HWND objects);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void LayOut(int cx, int cy);

    CProjectTab m_tab;
    std::array<HWND, 3> m_pPage{};
    CFontHandle m_ownFont;   // only when the stock font is missing
};
