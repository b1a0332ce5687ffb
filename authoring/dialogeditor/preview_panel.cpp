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

void CPreviewPanel::SetPicture(CImageBitmap&& picture)
{
    picture_ = std::move(picture);
    if (GetHwnd()) InvalidateRect(GetHwnd(), nullptr, FALSE);
}

void CPreviewPanel::Paint(HDC dc) const
{
    const RECT client = ClientRect();
    CBrushHandle brush(CreateSolidBrush(colour_));
    FillRect(dc, &client, brush.Get());
    if (picture_.IsEmpty()) return;
    const SIZE size = picture_.GetSize();
    picture_.Draw(dc, 0, 0, size.cx, size.cy, false);
}

LRESULT CPreviewPanel::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        CPaintDc dc(GetHwnd());
        Paint(dc.Get());
        return 0;
    }
    }
    return CWindow::WindowProc(message, wParam, lParam);
}
