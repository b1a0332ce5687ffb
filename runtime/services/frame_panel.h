// The control of Frame objects: a background colour and a 3-D edge (DrawEdge's edge and flags).
#pragma once
#include <windows.h>

#include "runtime/services/painted_control.h"

class CFramePanel : public CPaintedStatic {
public:
    CFramePanel() : backColour_(GetSysColor(COLOR_BTNFACE)) {}
    // Note the order: the BF_ flags first, then the BDR_ or EDGE_ edge.
    void SetEdge(UINT flags, UINT edge)
    {
        edgeFlags_ = flags;
        edgeType_ = edge;
    }
    // Shows at the next paint.
    void SetBackColor(COLORREF colour) { backColour_ = colour; }
    COLORREF GetBackColor() const { return backColour_; }

protected:
    void Paint(HDC dc) override;

private:
    UINT edgeFlags_ = 0;
    UINT edgeType_ = 0;
    COLORREF backColour_;
};
