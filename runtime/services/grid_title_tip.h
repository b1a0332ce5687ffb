// The tip of the class "ZTitleTip" that a grid shows over a cell whose text is wider than the
// cell: the whole text in the cell's place, above every window, taking neither the focus nor
// the mouse (the grid beneath keeps getting its messages).
#pragma once
#include <windows.h>

#include <string>

#include "framework/window.h"

class CGridTitleTip : public CWindow {
public:
    // The tip's left and top at the cell's (screen coordinates), as wide as the text needs and
    // as high as the cell.
    void Show(HWND owner, const RECT& cell, const std::string& text, HFONT font, COLORREF textColour,
              COLORREF backColour);
    void Hide();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    std::string text_;
    HFONT font_ = nullptr;
    COLORREF textColour_ = 0;
    COLORREF backColour_ = 0;
};
