/*
 * Paints a window in one colour and lays an optional picture over it. SetPicture stores the
 * picture with its placement and invalidates the window; the following WM_PAINT runs Paint, which
 * works out size and position from the current client area. Nothing is cached between paints, so a
 * resized window is placed anew.
 */
#include "authoring/dialogeditor/preview_panel.h"

#include "framework/gdi.h"

namespace {

constexpr char PanelClassName[] = "ZtxPreviewPanel";

}  // namespace

bool CPreviewPanel::Create(DWORD style, const RECT& rect, HWND parent, UINT id, COLORREF colour)
{
    colour_ = colour;
    // The panel paints every pixel itself: no class background to erase first.
    RegisterWindowClass(PanelClassName, CS_DBLCLKS, nullptr);
    return CWindow::Create(0, PanelClassName, "", style, rect, parent, id);
}

void CPreviewPanel::SetPicture(CImageBitmap&& picture, const Placement& placement)
{
    picture_ = std::move(picture);
    placement_ = placement;
    if (placement_.transparent != CLR_INVALID) picture_.SetTransparentColour(placement_.transparent);
    // A picture may be set before the window exists; the first paint then shows it.
    if (GetHwnd()) InvalidateRect(GetHwnd(), nullptr, FALSE);
}

namespace {

// Where a length starts in a room: at its start, centred, or at its end.
int Aligned(int alignment, int room, int length)
{
    // A picture 50 wide in a room of 200 starts at 0, 75 or 150. One larger than the room gets a
    // negative start when centred, so both sides are cut evenly.
    return alignment == 1 ? (room - length) / 2 : alignment == 2 ? room - length : 0;
}

}  // namespace

void CPreviewPanel::Paint(HDC dc)
{
    const RECT client = ClientRect();
    CBrushHandle brush(CreateSolidBrush(colour_));
    FillRect(dc, &client, brush.Get());
    if (picture_.IsEmpty()) return;
    SIZE size = picture_.GetSize();
    // Stretched, the picture is as large as the room, so every alignment gives 0.
    if (placement_.stretch) size = {client.right, client.bottom};
    const int x = Aligned(placement_.horizontal, client.right, size.cx);
    const int y = Aligned(placement_.vertical, client.bottom, size.cy);
    if (placement_.transparent != CLR_INVALID)
        picture_.DrawTransparent(dc, x, y, size.cx, size.cy, placement_.stretch);
    else
        picture_.Draw(dc, x, y, size.cx, size.cy, placement_.stretch);
}

LRESULT CPreviewPanel::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // Reports the background as erased, which avoids a flash before Paint fills it.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        CPaintDc dc(GetHwnd());
        Paint(dc.Get());
        return 0;
    }
    }
    return CWindow::WindowProc(message, wParam, lParam);
}
