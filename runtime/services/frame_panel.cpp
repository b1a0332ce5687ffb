/*
 * Paints the background first, so the edge drawn afterwards stays visible.
 */
#include "runtime/services/frame_panel.h"

#include "framework/gdi.h"

void CFramePanel::Paint(HDC dc)
{
    RECT client = ClientRect();
    FillSolidRect(dc, client, backColour_);
    DrawEdge(dc, &client, edgeType_, edgeFlags_);
}
