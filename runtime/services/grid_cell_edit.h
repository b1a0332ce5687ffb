// The edit box a grid opens over a cell to edit its text in place. It tells its grid when the
// edit ends: Enter and Tab keep the text (Tab then moves to the next cell), the up and down
// arrows keep it and move up or down, Escape drops it, and losing the focus keeps it.
#pragma once
#include <windows.h>

#include <string>

#include "framework/window.h"

class CGridCtrl;

class CGridCellEdit : public CWindow {
public:
    explicit CGridCellEdit(CGridCtrl& grid) : grid_(grid) {}
    // Shows the box over rect (client coordinates of the grid) with the text, focused; the
    // text all selected, or the caret after it.
    bool Open(const RECT& rect, const std::string& text, HFONT font, bool selectAll);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CGridCtrl& grid_;
};
