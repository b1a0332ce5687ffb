#include "framework/window.h"

#include "framework/app.h"

#include <utility>

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {

// Atoms instead of strings: a string name would take a reference on a global atom per window.
LPCSTR ObjectProperty()
{
    static ATOM atom = GlobalAddAtomA("ZtxWindowObject");
    return MAKEINTATOM(atom);
}

LPCSTR PreviousProcProperty()
{
    static ATOM atom = GlobalAddAtomA("ZtxPreviousProc");
    return MAKEINTATOM(atom);
}

WNDPROC PreviousProc(HWND window)
{
    return reinterpret_cast<WNDPROC>(GetPropA(window, PreviousProcProperty()));
}

LRESULT CallPrevious(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    WNDPROC previous = PreviousProc(window);
    if (!previous) return DefWindowProcA(window, message, wParam, lParam);
    return CallWindowProcA(previous, window, message, wParam, lParam);
}

// The object waiting for the window that the creation in progress on this thread makes.
thread_local CWindow* pendingWindow = nullptr;

}  // namespace

HINSTANCE ModuleInstance()
{
    return reinterpret_cast<HINSTANCE>(&__ImageBase);
}

bool RegisterWindowClass(const char* name, UINT classStyle, HBRUSH background, HICON icon)
{
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = classStyle;
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = ModuleInstance();
    windowClass.hIcon = icon;
    windowClass.hIconSm = icon;
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = name;
    if (RegisterClassExA(&windowClass)) return true;
    return GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

std::string GetWindowTextString(HWND window)
{
    int length = GetWindowTextLengthA(window);
    if (length <= 0) return std::string();
    std::string text(static_cast<size_t>(length) + 1, '\0');
    int copied = GetWindowTextA(window, text.data(), length + 1);
    text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
    return text;
}

void CenterWindowOver(HWND window, HWND over)
{
    RECT rect;
    GetWindowRect(window, &rect);
    int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;
    if (GetWindowLongPtrA(window, GWL_STYLE) & WS_CHILD) {
        RECT area;
        GetClientRect(GetParent(window), &area);
        SetWindowPos(window, nullptr, (area.right - width) / 2, (area.bottom - height) / 2, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    if (!over) over = GetWindow(window, GW_OWNER);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoA(MonitorFromWindow(over ? over : window, MONITOR_DEFAULTTONEAREST), &monitor);
    RECT area = monitor.rcWork;
    RECT centre = area;
    if (over && IsWindowVisible(over) && !IsIconic(over)) GetWindowRect(over, &centre);
    int x = (centre.left + centre.right - width) / 2;
    int y = (centre.top + centre.bottom - height) / 2;
    if (x + width > area.right) x = area.right - width;
    if (y + height > area.bottom) y = area.bottom - height;
    if (x < area.left) x = area.left;
    if (y < area.top) y = area.top;
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

CWindow::~CWindow()
{
    if (!window_) return;
    HWND window = Detach();
    if (IsWindow(window)) DestroyWindow(window);
}

CWindow* CWindow::FromHandle(HWND window)
{
    if (!window) return nullptr;
    return static_cast<CWindow*>(GetPropA(window, ObjectProperty()));
}

bool CWindow::Create(DWORD exStyle, const char* className, const std::string& title, DWORD style,
                     int x, int y, int width, int height, HWND parentOrOwner, UINT_PTR idOrMenu,
                     void* createParam)
{
    if (window_) return false;
    HWND created = nullptr;
    BindFirstWindowOf([&] {
        created = CreateWindowExA(exStyle, className, title.c_str(), style, x, y, width, height,
                                  parentOrOwner, reinterpret_cast<HMENU>(idOrMenu),
                                  ModuleInstance(), createParam);
    });
    return created && window_ == created;
}

bool CWindow::Create(DWORD exStyle, const char* className, const std::string& title, DWORD style,
                     const RECT& rect, HWND parentOrOwner, UINT_PTR idOrMenu)
{
    return Create(exStyle, className, title, style, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, parentOrOwner, idOrMenu);
}

bool CWindow::BindFirstWindowOf(const std::function<void()>& create)
{
    if (window_) return false;
    HHOOK hook = SetWindowsHookExA(WH_CBT, CreationHook, nullptr, GetCurrentThreadId());
    if (!hook) return false;
    CWindow* outer = std::exchange(pendingWindow, this);
    create();
    if (pendingWindow == this) pendingWindow = outer;  // nothing was created
    UnhookWindowsHookEx(hook);
    return window_ != nullptr;
}

LRESULT CALLBACK CWindow::CreationHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND && pendingWindow) {
        CWindow* waiting = std::exchange(pendingWindow, nullptr);
        waiting->Bind(reinterpret_cast<HWND>(wParam), true);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

bool CWindow::Attach(HWND window)
{
    return Bind(window, false);
}

bool CWindow::Subclass(HWND window)
{
    return Bind(window, true);
}

bool CWindow::Bind(HWND window, bool subclass)
{
    if (window_ || !IsWindow(window) || FromHandle(window)) return false;
    // Our procedure still sits in this window's chain from an earlier object: a second one
    // would lose the procedure below it.
    if (subclass && PreviousProc(window)) return false;
    if (!SetPropA(window, ObjectProperty(), this)) return false;
    window_ = window;
    subclassed_ = subclass;
    if (subclass) {
        auto previous = reinterpret_cast<HANDLE>(
            SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RouteMessage)));
        SetPropA(window, PreviousProcProperty(), previous);
        PreSubclassWindow();
    }
    return true;
}

HWND CWindow::Detach()
{
    HWND window = window_;
    Unbind();
    return window;
}

void CWindow::Unbind()
{
    if (!window_) return;
    HWND window = std::exchange(window_, nullptr);
    RemovePropA(window, ObjectProperty());
    if (!std::exchange(subclassed_, false)) return;
    // Only the procedure on top of the chain can be taken out; lower down it stays and passes
    // messages on by the property.
    auto current = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC));
    if (current == RouteMessage) {
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PreviousProc(window)));
        RemovePropA(window, PreviousProcProperty());
    }
}

void CWindow::Destroy()
{
    if (window_) DestroyWindow(window_);
}

bool CWindow::PreTranslateMessage(MSG&)
{
    return false;
}

RECT CWindow::ClientRect() const
{
    RECT rect{};
    GetClientRect(window_, &rect);
    return rect;
}

RECT CWindow::WindowRect() const
{
    RECT rect{};
    GetWindowRect(window_, &rect);
    return rect;
}

LRESULT CWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefaultProc(message, wParam, lParam);
}

LRESULT CWindow::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CallPrevious(window_, message, wParam, lParam);
}

LRESULT CALLBACK CWindow::RouteMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWindow* self = FromHandle(window);
    if (!self || !self->subclassed_) {
        LRESULT result = CallPrevious(window, message, wParam, lParam);
        if (message == WM_NCDESTROY) RemovePropA(window, PreviousProcProperty());
        return result;
    }
    LRESULT result = self->WindowProc(message, wParam, lParam);
    if (message != WM_NCDESTROY || FromHandle(window) != self) return result;
    self->Unbind();
    RemovePropA(window, PreviousProcProperty());
    if (CApplication* app = CApplication::Current(); app && app->MainWindow() == self) {
        app->SetMainWindow(nullptr);
        PostQuitMessage(0);
    }
    self->OnDestroyed();
    return result;
}
