// A plain preview window of the dialog editor: one colour over the whole window, with a
// picture over it at its natural size from the top-left corner when it has one. It stands in
// for the objects whose program window shows nothing the editor can make without running them
// (the hosted viewers, the MDI area) and carries the picture an extension paints of itself.
#pragma once
#include <windows.h>

#include "framework/window.h"
#include "runtime/services/image_bitmap.h"

class CPreviewPanel : public CWindow {
public:
    bool Create(DWORD style, const RECT& rect, HWND parent, UINT id, COLORREF colour);
    COLORREF Colour() const { return colour_; }
    // Takes the picture over (an empty one shows the colour alone) and repaints.
    void SetPicture(CImageBitmap&& picture);
    const CImageBitmap& Picture() const { return picture_; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Paint(HDC dc) const;

    COLORREF colour_ = 0;
    CImageBitmap picture_;
};
