// Control bars: the strips around a frame's view (toolbars, the status bar, the resizable
// docking bars). A bar is a child window of its frame that the frame lays out (RecalcLayout);
// it is docked in one of the frame's four dock sites, floats in a small tool window, or is fixed
// at an edge (the status bar). Docked and floating bars with a gripper move with the mouse:
// dragged onto a side they dock there, dragged elsewhere they float (Ctrl held: never dock);
// a double click on the gripper or the floating caption toggles between the two.
//
// How a frame declares its bars, in its OnCreate:
//
//     statusBar_.Create(*this);  statusBar_.SetIndicators({0, cmd::IndicatorCaps, ...});
//     mainBar_.Create(*this, WS_CHILD | WS_VISIBLE | BarAlignTop | BarGripper, cmd::ViewToolBar);
//     mainBar_.LoadToolBar(IDB_MAIN, {ID_NEW, ID_OPEN, 0, ID_CUT});   // 0: a separator
//     EnableDocking(BarAlignAny);
//     mainBar_.EnableDocking(BarAlignAny);
//     DockControlBar(mainBar_, BarAlignTop);
//
// The bar style word holds the alignment and border bits below (the window style's high bits
// carry BarGripper and Bar3dBorder too: both words are given to Create as one).
#pragma once
#include "framework/window.h"

#include <windows.h>

#include <functional>
#include <memory>

#include "framework/floating_frame.h"

class CFrameWindow;
class CDockSite;

enum BarStyle : DWORD {
    BarFloating = 0x0001,
    BarSizeDynamic = 0x0004,
    BarTooltips = 0x0010,
    BarFlyBy = 0x0020,
    BarBorderLeft = 0x0100,
    BarBorderTop = 0x0200,
    BarBorderRight = 0x0400,
    BarBorderBottom = 0x0800,
    BarBorderAny = 0x0F00,
    BarAlignLeft = 0x1000,
    BarAlignTop = 0x2000,
    BarAlignRight = 0x4000,
    BarAlignBottom = 0x8000,
    BarAlignAny = 0xF000,
    BarGripper = 0x00400000,   // in the window style given to Create
    Bar3dBorder = 0x00800000,  // likewise
};

// Where a bar lands when a drag ends: a dock site (with its row and offset) or floating.
struct DockPlace {
    DWORD side = 0;       // BarAlignTop ... ; 0: floating
    int row = -1;         // a row of the site; -1 or past the last: a new row at the end
    bool newRow = false;  // a new row, put before row
    int offset = 0;       // along the row, in pixels from the site's start
    POINT floatAt{};      // top-left corner of the floating window (screen)
};

class CControlBar : public CWindow {
public:
    CControlBar() = default;
    ~CControlBar() override;

    CFrameWindow* Frame() const { return frame_; }
    UINT Id() const { return static_cast<UINT>(GetDlgCtrlID(GetHwnd())); }

    DWORD GetBarStyle() const { return barStyle_; }
    void SetBarStyle(DWORD style) { barStyle_ = style; }
    // The sides the user may dock the bar on (BarAlign bits; 0: it never docks by dragging).
    void EnableDocking(DWORD sides) { dockSides_ = sides & BarAlignAny; }
    DWORD DockingSides() const { return dockSides_; }

    bool IsVisible() const { return GetHwnd() && (GetWindowLongA(GetHwnd(), GWL_STYLE) & WS_VISIBLE); }
    bool IsFloating() const { return floating_; }
    // Where the bar was docked before it last floated.
    const DockPlace& LastDockedPlace() const { return lastDocked_; }
    CDockSite* Site() const { return site_; }
    // Laid out along a horizontal side (top, bottom, floating) or a vertical one.
    bool IsHorizontal() const;
    bool HasGripper() const;

    // The whole window's size the bar wants when laid out along a horizontal side (or floating)
    // or along a vertical side. A stretching bar gives its thickness across the side; its length
    // is what the row leaves it.
    virtual SIZE CalcSize(bool horizontal) const = 0;
    virtual bool Stretches() const { return false; }
    // Called by the dock site or the floating window before the bar is moved into a new shape.
    virtual void SetOrientation(bool) {}
    // Idle work: ask the frame's command routing for the state of what the bar shows.
    virtual void OnUpdateCommands(CFrameWindow&) {}

    // Follows the mouse from a press on the gripper (or the floating caption) at the screen
    // point until the button is released: docks or floats the bar there; Escape cancels.
    void TrackDockDrag(POINT start);

protected:
    // Creates the bar's window (any class) as a child of the frame and enters it in the
    // frame's bars. The alignment of the bar style says where a fixed or docked bar sits.
    // style: window style bits and bar style bits together (the bar keeps the latter);
    // controlStyle: the window class's own styles.
    bool CreateBar(CFrameWindow& frame, const char* className, const std::string& title,
                   DWORD style, DWORD controlStyle, UINT id, DWORD exStyle = 0);

    // The non-client border and gripper: the room they take on each side, and their painting
    // in a window device context (rect at 0, 0). Bars paint their own look by overriding these.
    virtual RECT NonClientInsets() const;
    virtual void DrawNonClient(HDC dc, RECT rect);
    void DrawGripperLines(HDC dc, RECT rect) const;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    friend class CFrameWindow;
    friend class CDockSite;
    friend class CFloatingFrame;

    CFrameWindow* frame_ = nullptr;
    CDockSite* site_ = nullptr;
    std::unique_ptr<CFloatingFrame> floater_;  // kept (hidden) once made, for the next float
    bool floating_ = false;
    POINT floatAt_{};  // the floating window's top-left corner
    DockPlace lastDocked_;  // where a double click on the floating caption puts it back
    DWORD barStyle_ = 0;
    DWORD dockSides_ = 0;
};

// A modal loop while the window holds the mouse capture (it takes it): mouse moves, button
// presses and releases, and keys go to step, which returns false to end the loop; other
// messages are dispatched as usual. Ends too when the capture is lost; releases it at the end.
void TrackWithCapture(HWND window, const std::function<bool(const MSG&)>& step);

// Draws a rectangle's frame of the given thickness in the half-tone pattern, inverting what is
// there (drawing it again takes it away): the outline of something being dragged.
void DrawHalftoneFrame(HDC dc, const RECT& rect, int thickness);
