// A resizable docking bar, the base of bars that hold windows of their own (a project tree, a
// property list): a caption strip with the bar's title and a close box, an edge toward the view
// that the user drags to make the bar thicker or thinner, and a client area that the derived
// class lays out on WM_SIZE. Docked, it takes the whole length its row leaves; floating, its
// window can be sized. At idle its child controls take the command states of their ids.
//
//     class CProjectBar : public CSizingBar {
//         LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override {
//             if (m == WM_CREATE && CSizingBar::WindowProc(m, w, l) == -1) return -1;  // base first
//             ...
//         }
//     };
//     projectBar_.Create("Project", *this, SIZE{220, 220}, true, 1999);
//     projectBar_.EnableDocking(BarAlignAny);
//     DockControlBar(projectBar_, BarAlignLeft);
#pragma once
#include "framework/control_bar.h"

#include <string>

class CSizingBar : public CControlBar {
public:
    // size: the width when docked on the left or right, the height on the top or bottom, and
    // both when floating. gripper: the caption strip by which the bar is dragged.
    bool Create(const std::string& caption, CFrameWindow& frame, SIZE size, bool gripper, UINT id,
                DWORD style = WS_CHILD | WS_VISIBLE | BarAlignTop);
    SIZE Size() const { return size_; }
    void SetSize(SIZE size);

    SIZE CalcSize(bool horizontal) const override;
    bool Stretches() const override { return true; }
    void OnUpdateCommands(CFrameWindow& frame) override;

protected:
    RECT NonClientInsets() const override;
    void DrawNonClient(HDC dc, RECT rect) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // The edge toward the view: HTLEFT, HTTOP, HTRIGHT or HTBOTTOM; 0 when floating.
    LRESULT SizingEdge() const;
    RECT CloseBox(const RECT& window) const;  // in window coordinates
    LRESULT HitTest(POINT screen) const;
    void TrackResize(POINT start);

    SIZE size_{200, 200};
    bool gripper_ = true;
};
