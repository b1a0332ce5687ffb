/* An extension library for the dialog editor's tests: its preview is a red picture. */
#include <windows.h>

__declspec(dllexport) int __cdecl DrawPreview(HDC dc, int width, int height)
{
    RECT all = {0, 0, width, height};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    int done = FillRect(dc, &all, red);
    DeleteObject(red);
    return done;
}
