/*
 * Paints a window's icon in the middle of its client area.
 */
#include "framework/minimised_icon.h"

#include "framework/gdi.h"

void PaintIconCentred(HWND window, HICON icon)
{
    CPaintDc dc(window);
    SendMessageA(window, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.Get()), 0);
    RECT client{};
    GetClientRect(window, &client);
    // Adding 1 rounds an odd gap up: a width of 37 with a 32-pixel icon gives 3.
    const int x = (client.right - GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (client.bottom - GetSystemMetrics(SM_CYICON) + 1) / 2;
    DrawIcon(dc.Get(), x, y, icon);
}
