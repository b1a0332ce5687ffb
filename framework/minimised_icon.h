// The painting of a minimised dialog that has no task bar picture of its own.
#pragma once
#include <windows.h>

// WM_PAINT while the window is minimised: its icon, centred on the erased icon background.
void PaintIconCentred(HWND window, HICON icon);
