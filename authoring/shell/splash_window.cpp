/*
 * Opens a topmost picture window that closes itself by a timer. ShowSplashWindow registers the
 * class, creates the window and has it painted at once; from then on the window procedure works
 * alone, with the creation time kept in the window's user data. Closing relies on the thread's
 * message loop, which has to deliver the timer messages.
 */
#include "authoring/shell/splash_window.h"

#include <mmsystem.h>

#include "authoring/project/binary_resources.h"
#include "authoring/shell/shell_resource_ids.h"
#include "framework/file.h"
#include "framework/gdi.h"
#include "framework/window.h"
#include "runtime/services/image_bitmap.h"

namespace {

constexpr char SplashClass[] = "ZENTRIXSPLASH";
constexpr int SplashSize = 450;
constexpr UINT_PTR SplashTimer = 1;
constexpr DWORD SplashLife = 2001;   // milliseconds

// The picture is decoded again on every paint: the window lives two seconds.
void PaintSplash(HWND window)
{
    CPaintDc paint(window);
    std::string bytes;
    if (!LoadBinaryResource(SPLASH_PICTURE_RESOURCE, bytes)) return;
    CMemoryFile stream;
    stream.Write(bytes.data(), bytes.size());
    CImageBitmap picture;
    if (picture.LoadFromStream(&stream)) picture.Draw(paint.Get(), 0, 0, -1, -1, false);
}

LRESULT CALLBACK SplashWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        SetWindowLongPtrA(window, GWLP_USERDATA, static_cast<LONG_PTR>(timeGetTime()));
        SetTimer(window, SplashTimer, 100, nullptr);
        return 0;
    case WM_PAINT:
        PaintSplash(window);
        return 0;
    case WM_TIMER: {
        const DWORD created = static_cast<DWORD>(GetWindowLongPtrA(window, GWLP_USERDATA));
        // The unsigned difference stays right when the millisecond counter wraps: created at
        // 0xFFFFFF00 and read at 0x00000700 gives 0x800, which is 2048 and enough to close. The
        // window goes on the first tick that finds 2001 ms or more, so it can outlast that by
        // about one 100 ms interval.
        if (wParam == SplashTimer && timeGetTime() - created >= SplashLife) {
            KillTimer(window, SplashTimer);
            DestroyWindow(window);
        }
        return 0;
    }
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

void ShowSplashWindow()
{
    WNDCLASSA windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    windowClass.lpfnWndProc = SplashWndProc;
    windowClass.hInstance = ModuleInstance();
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_SCROLLBAR + 1));
    windowClass.lpszClassName = SplashClass;
    if (!RegisterClassA(&windowClass)) return;
    // On a screen 1920 wide, x is 960 - 225 = 735.
    const int x = GetSystemMetrics(SM_CXSCREEN) / 2 - SplashSize / 2;
    const int y = GetSystemMetrics(SM_CYSCREEN) / 2 - SplashSize / 2;
    HWND splash = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, SplashClass, "",
                                  WS_POPUP | WS_BORDER, x, y, SplashSize, SplashSize, nullptr,
                                  nullptr, ModuleInstance(), nullptr);
    if (!splash) return;
    ShowWindow(splash, SW_SHOWNOACTIVATE);
    // Sends the paint message directly, so the picture appears before the message loop runs.
    UpdateWindow(splash);
}
