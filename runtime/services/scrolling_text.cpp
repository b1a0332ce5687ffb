#include "runtime/services/scrolling_text.h"

#include <mmsystem.h>

#include "framework/gdi.h"
#include "framework/window.h"

namespace {

// An axis that has left the area on one side comes back in from the other.
double Wrap(double position, int size, int area)
{
    if (static_cast<int>(position) < -size) position = area;
    if (static_cast<int>(position) > area) position = -size;
    return position;
}

double EntryPosition(double speed, int size, int area)
{
    if (speed > 0) return -size;
    if (speed < 0) return area;
    return 0;
}

HFONT FontOf(HWND window)
{
    return reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0));
}

}  // namespace

CScrollingText::CScrollingText()
    : m_backColour(GetSysColor(COLOR_BTNFACE)), m_textColour(GetSysColor(COLOR_BTNTEXT))
{
}

UINT CScrollingText::DrawFormat() const
{
    return m_format & (DT_VCENTER | DT_BOTTOM) ? m_format | DT_SINGLELINE : m_format;
}

SIZE CScrollingText::GetTextSize() const
{
    HWND window = GetHwnd();
    CClientDc dc(window);
    if (!dc.Get()) return {0, 0};
    HFONT font = FontOf(window);
    CSelectScope select(dc.Get(), font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
    std::string text = GetText();
    RECT rect = ClientRect();
    DrawTextA(dc.Get(), text.c_str(), static_cast<int>(text.size()), &rect,
              DrawFormat() | DT_CALCRECT);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

void CScrollingText::SetSpeed(double speedX, double speedY)
{
    SIZE text = GetTextSize();
    RECT client = ClientRect();
    speedX_ = speedX;
    speedY_ = speedY;
    m_x = EntryPosition(speedX, text.cx, client.right);
    m_y = EntryPosition(speedY, text.cy, client.bottom);
    lastTick_ = timeGetTime();
    HWND window = GetHwnd();
    if (!window) return;
    KillTimer(window, SCROLL_TIMER_ID);
    if (speedX != 0 || speedY != 0) SetTimer(window, SCROLL_TIMER_ID, ScrollTimerPeriod, nullptr);
}

void CScrollingText::Refresh() const
{
    HWND window = GetHwnd();
    if (!window) return;
    if (m_transparent) RedrawUnder(window);
    else Redraw();
}

void CScrollingText::Step()
{
    SIZE text = GetTextSize();
    RECT client = ClientRect();
    DWORD now = timeGetTime();
    DWORD elapsed = now - lastTick_;
    lastTick_ = now;
    m_x = Wrap(m_x + elapsed * speedX_, text.cx, client.right);
    m_y = Wrap(m_y + elapsed * speedY_, text.cy, client.bottom);
    Refresh();
}

void CScrollingText::DrawBackground(HDC dc, SIZE size) const
{
    RECT area{0, 0, size.cx, size.cy};
    if (!m_showPicture || m_picture.IsEmpty()) {
        FillSolidRect(dc, area, m_backColour);
        return;
    }
    if (m_stretch) {
        m_picture.Draw(dc, 0, 0, size.cx, size.cy, true);
        return;
    }
    SIZE tile = m_picture.GetSize();
    if (tile.cx <= 0 || tile.cy <= 0) return;
    for (int x = 0; x < size.cx; x += tile.cx)
        for (int y = 0; y < size.cy; y += tile.cy) m_picture.Draw(dc, x, y, -1, -1, false);
}

void CScrollingText::Paint(HDC dc)
{
    RECT client = ClientRect();
    SIZE size{client.right, client.bottom};
    CImageBitmap composed;
    if (!composed.CreateCompatible(dc, size.cx, size.cy)) return;
    {
        CBitmapDc memory = composed.GetMemoryDC(dc);
        if (!memory) return;
        DrawBackground(memory.Get(), size);
        HFONT font = FontOf(GetHwnd());
        CSelectScope select(memory.Get(), font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
        SetBkMode(memory.Get(), TRANSPARENT);
        SetTextColor(memory.Get(), m_textColour);
        std::string text = GetText();
        // The rectangle keeps the client's right and bottom edges wherever the text stands.
        RECT place{static_cast<int>(m_x), static_cast<int>(m_y), client.right, client.bottom};
        DrawTextA(memory.Get(), text.c_str(), static_cast<int>(text.size()), &place, DrawFormat());
    }
    if (!m_transparent || (m_showPicture && !m_picture.IsEmpty())) {
        composed.Draw(dc, 0, 0, -1, -1, false);
        return;
    }
    composed.SetTransparentColour(m_backColour);
    composed.DrawTransparentRect(dc, 0, 0, size.cx, size.cy, false);
}

LRESULT CScrollingText::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER && wParam == SCROLL_TIMER_ID) Step();
    return CPaintedStatic::WindowProc(message, wParam, lParam);
}
