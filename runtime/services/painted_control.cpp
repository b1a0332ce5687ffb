/*
 * Turns a standard control into one that paints its own face, and lets it repaint or notify its
 * parent. WindowProc sends both WM_PAINT and WM_PRINTCLIENT to the subclass's Paint and leaves
 * other messages, apart from background erasing, to CControl.
 */
#include "runtime/services/painted_control.h"

#include "framework/gdi.h"

void RedrawUnder(HWND control)
{
    HWND parent = GetParent(control);
    if (!parent) {
        RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return;
    }
    RECT covered;
    GetWindowRect(control, &covered);
    // The rectangle is in screen coordinates and the parent is invalidated in its own; the RECT is
    // converted as two points.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&covered), 2);
    RedrawWindow(parent, &covered, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

bool CPaintedControl::Create(const std::string& text, DWORD style, const RECT& rect, HWND parent,
                             int id, DWORD exStyle)
{
    // Control types are numbers, not separate bits, so the old one must be cleared first:
    // BS_GROUPBOX (7) combined with BS_OWNERDRAW (11) would give 15.
    return CControl::Create(text, (style & ~typeMask_) | ownerDrawType_, rect, parent, id, exStyle);
}

void CPaintedControl::Redraw() const
{
    if (GetHwnd()) RedrawWindow(GetHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

bool CPaintedControl::ReportToParent(WORD code) const
{
    HWND window = GetHwnd();
    HWND parent = GetParent(window);
    if (!parent) return true;
    auto id = static_cast<WORD>(GetDlgCtrlID(window));
    // The parent's handler may destroy this control while SendMessage runs, so afterwards only the
    // watch is asked, not a member.
    CWindowWatch watch(*this);
    SendMessageA(parent, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(window));
    return watch.Alive();
}

LRESULT CPaintedControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        CPaintDc paint(GetHwnd());
        if (paint.Get()) Paint(paint.Get());
        return 0;
    }
    case WM_PRINTCLIENT:
        Paint(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_ERASEBKGND:
        return 1;
    default:
        return CControl::WindowProc(message, wParam, lParam);
    }
}
