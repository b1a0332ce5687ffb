// The comparison for a generated program's start: a plain Win32 program that creates the same
// number of edit boxes in one window, shows it, and then names it "ready", as the benchmark's
// project does at the end of its start event. With "/quit" it ends at once instead (what
// starting and ending a small program costs).
#include <windows.h>

#include <cstdlib>
#include <cstring>

namespace {

constexpr char ClassName[] = "PlainEditBoxes";
constexpr int Columns = 40;
constexpr int BoxWidth = 30;
constexpr int BoxHeight = 18;

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int)
{
    if (std::strstr(commandLine, "/quit")) return 0;
    const int count = std::atoi(commandLine) > 0 ? std::atoi(commandLine) : 1000;

    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = ClassName;
    RegisterClassA(&windowClass);

    const int rows = (count + Columns - 1) / Columns;
    HWND window = CreateWindowExA(0, ClassName, "starting", WS_OVERLAPPEDWINDOW, 0, 0,
                                  Columns * BoxWidth + 20, rows * BoxHeight + 40, nullptr,
                                  nullptr, instance, nullptr);
    if (!window) return 1;
    const auto font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    for (int i = 0; i < count; ++i) {
        HWND edit = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                                    i % Columns * BoxWidth, i / Columns * BoxHeight, BoxWidth,
                                    BoxHeight, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(1000 + i)),
                                    instance, nullptr);
        SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    SetWindowTextA(window, "ready");

    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
