// What the view hands to the editor of the current view mode (1 the dialog editor, 2 the event
// editor, 4 the image viewer, 5 the sound preview, 6 the hex view): drawing and input. Each
// editor derives from CViewEditor and overrides what it takes; the rest does nothing. The view
// (ztx_view.cpp) decides which messages each mode receives and what is redrawn afterwards;
// points are in the view's client coordinates.
#pragma once
#include <windows.h>

class CViewEditor {
public:
    virtual ~CViewEditor() = default;

    // Once the main frame's windows exist: the view window every drawing and input comes from.
    virtual void Init(HWND view) { m_hView = view; }
    HWND View() const { return m_hView; }

    virtual void Draw(HDC) {}
    virtual void OnLButtonDown(UINT /*keyFlags*/, POINT) {}
    virtual void OnRButtonUp(UINT /*keyFlags*/, POINT) {}
    virtual void OnLButtonDblClk(UINT /*keyFlags*/, POINT) {}
    virtual void OnMouseMove(UINT /*keyFlags*/, POINT) {}
    // A scroll-bar code (SB_...) and, for the thumb codes, its position.
    virtual void OnHScroll(UINT /*code*/, UINT /*position*/) {}
    virtual void OnVScroll(UINT /*code*/, UINT /*position*/) {}
    // True when what the view shows changed (the event editor's view is then redrawn).
    virtual bool OnKeyDown(UINT /*key*/, UINT /*repeat*/, UINT /*flags*/) { return false; }

protected:
    HWND m_hView = nullptr;
};

// Invalidates the window and paints it at once.
void RedrawNow(HWND window);
