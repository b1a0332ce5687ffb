// The small tool window a floating control bar sits in. Its caption drags the bar (back onto a
// dock site, or elsewhere); a double click on it docks the bar where it was last docked; its
// close box hides the bar. Commands and notifications from the bar go to the main frame.
#pragma once
#include "framework/window.h"

class CControlBar;
class CFrameWindow;

class CFloatingFrame : public CWindow {
public:
    bool Create(CFrameWindow& frame, CControlBar& bar, POINT topLeft);
    // Sizes the window around the bar's floating size.
    void FitToBar();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CFrameWindow* frame_ = nullptr;
    CControlBar* bar_ = nullptr;
};
