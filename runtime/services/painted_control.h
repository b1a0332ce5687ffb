// The base of the runtime's self-painting controls: a standard control (button or static) whose
// face is drawn entirely by its subclass. The control is made owner-drawn, so the system class
// never paints its own face over ours when its text, state or focus changes (it asks the parent
// to draw instead, and the dialog leaves such requests alone); the background is never erased,
// so what the dialog painted shows wherever the face leaves pixels untouched.
#pragma once
#include <windows.h>

#include <string>

#include "framework/controls.h"

// Repaints the parent's area under a control now, the control included: a control that leaves
// pixels untouched shows what the parent painted there, not its own earlier face.
void RedrawUnder(HWND control);

class CPaintedControl : public CControl {
public:
    // The style's control type is replaced by the owner-drawn one.
    bool Create(const std::string& text, DWORD style, const RECT& rect, HWND parent, int id,
                DWORD exStyle = 0);
    // Invalidates the whole control and repaints it before returning.
    void Redraw() const;

protected:
    CPaintedControl(const char* className, DWORD ownerDrawType, DWORD typeMask)
        : CControl(className), ownerDrawType_(ownerDrawType), typeMask_(typeMask)
    {
    }
    // Draws the face into dc over the client area (also for WM_PRINTCLIENT).
    virtual void Paint(HDC dc) = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // WM_COMMAND to the parent with this control's identifier and the code, the window as lParam;
    // false when the event it ran closed the dialog and this control with it.
    bool ReportToParent(WORD code) const;

private:
    DWORD ownerDrawType_;
    DWORD typeMask_;
};

// The button and static forms.
class CPaintedButton : public CPaintedControl {
protected:
    CPaintedButton() : CPaintedControl("BUTTON", BS_OWNERDRAW, BS_TYPEMASK) {}
};

class CPaintedStatic : public CPaintedControl {
protected:
    CPaintedStatic() : CPaintedControl("STATIC", SS_OWNERDRAW, SS_TYPEMASK) {}
};
