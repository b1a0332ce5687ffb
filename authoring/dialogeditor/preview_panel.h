// A plain preview window of the dialog editor: one colour over the whole window, with a
// picture over it when it has one: stretched over the window or at its natural size, placed by
// its alignment, and with one colour of it see-through when it has one. It stands in
// for the objects whose program window shows nothing the editor can make without running them
// (the hosted viewers, the MDI area) and carries the picture an extension paints of itself.
#pragma once
#include <windows.h>

#include <utility>

#include "framework/window.h"
#include "runtime/services/image_bitmap.h"

class CPreviewPanel : public CWindow {
public:
    bool Create(DWORD style, const RECT& rect, HWND parent, UINT id, COLORREF colour);
    COLORREF Colour() const { return colour_; }
    // How the picture sits: alignments 0 left (top), 1 centre, 2 right (bottom).
    struct Placement {
        bool stretch = false;
        int horizontal = 0;
        int vertical = 0;
        COLORREF transparent = CLR_INVALID;
    };
    // Takes the picture over (an empty one shows the colour alone) and repaints.
    void SetPicture(CImageBitmap&& picture, const Placement& placement);
    void SetPicture(CImageBitmap&& picture) { SetPicture(std::move(picture), Placement{}); }
    const CImageBitmap& Picture() const { return picture_; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Paint(HDC dc);

    COLORREF colour_ = 0;
    CImageBitmap picture_;
    Placement placement_;
};
