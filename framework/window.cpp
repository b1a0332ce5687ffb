#include "framework/window.h"

#include "framework/app.h"

#include <mutex>
#include <unordered_map>
#include <utility>

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {

// An atom instead of a string: a string name would take a reference on a global atom per window.
LPCSTR ObjectProperty()
{
    static ATOM atom = GlobalAddAtomA("ZtxWindowObject");
    return MAKEINTATOM(atom);
}

// The windows whose procedure is ours, with their object (null once it has let go while a later
// procedure sat above ours) and the procedure ours replaced. Every message of such a window
// needs both: kept here they cost no round trip to the window server, as a window property
// does (a dialog of a thousand controls would pay it for each of their messages).
struct Route {
    CWindow* object = nullptr;
    WNDPROC previous = nullptr;
};

class RouteTable {
public:
    Route Find(HWND window)
    {
        std::lock_guard lock(mutex_);
        const auto found = routes_.find(window);
        return found == routes_.end() ? Route{} : found->second;
    }
    void Set(HWND window, const Route& route)
    {
        std::lock_guard lock(mutex_);
        routes_[window] = route;
    }
    void Erase(HWND window)
    {
        std::lock_guard lock(mutex_);
        routes_.erase(window);
    }

private:
    std::mutex mutex_;
    std::unordered_map<HWND, Route> routes_;
};

// Never destroyed: windows may still pass messages while the program's statics go.
RouteTable& Routes()
{
    static auto* table = new RouteTable;
    return *table;
}

WNDPROC PreviousProc(HWND window)
{
    return Routes().Find(window).previous;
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
    if (CWindow* routed = Routes().Find(window).object) return routed;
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
    if (!subclass) {
        if (!SetPropA(window, ObjectProperty(), this)) return false;
        window_ = window;
        return true;
    }
    window_ = window;
    subclassed_ = true;
    // Routed before our procedure takes over: the first message may follow at once.
    Routes().Set(window, {this, reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC))});
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RouteMessage));
    PreSubclassWindow();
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
    if (!std::exchange(subclassed_, false)) {
        RemovePropA(window, ObjectProperty());
        return;
    }
    // Only the procedure on top of the chain can be taken out; lower down it stays and passes
    // messages on by its route.
    const WNDPROC previous = PreviousProc(window);
    auto current = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC));
    if (current == RouteMessage) {
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        Routes().Erase(window);
    } else {
        Routes().Set(window, {nullptr, previous});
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
    CWindow* self = Routes().Find(window).object;
    if (!self) {
        LRESULT result = CallPrevious(window, message, wParam, lParam);
        if (message == WM_NCDESTROY) Routes().Erase(window);
        return result;
    }
    LRESULT result = self->WindowProc(message, wParam, lParam);
    if (message != WM_NCDESTROY || Routes().Find(window).object != self) return result;
    self->Unbind();
    Routes().Erase(window);
    if (CApplication* app = CApplication::Current(); app && app->MainWindow() == self) {
        app->SetMainWindow(nullptr);
        PostQuitMessage(0);
    }
    self->OnDestroyed();
    return result;
}
