// Window objects: a C++ object bound to a window handle that receives the window's messages
// through a virtual procedure, which chains to the procedure it replaced.
//
// A window whose procedure is replaced is routed through a table of this module (its object and
// the replaced procedure); one only attached keeps its object in a window property. So
// FromHandle finds the object of any bound window, and a procedure left in a chain by an object
// that has gone still passes every message on.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

// The module these classes were linked into (the program, or a library of ours).
HINSTANCE ModuleInstance();

// Registers a window class of this module for windows driven by CWindow objects: its own
// procedure is the default one, which the object's procedure chains to. Registering a name a
// second time is not an error.
bool RegisterWindowClass(const char* name, UINT classStyle = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS,
                         HBRUSH background = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1),
                         HICON icon = nullptr);

std::string GetWindowTextString(HWND window);

// Moves a window to the middle of its parent's client area (a child), or of the given window,
// its owner or the work area (a top-level window), keeping it inside the work area.
void CenterWindowOver(HWND window, HWND over = nullptr);

class CWindow {
public:
    CWindow() = default;
    // Destroys the window it still holds. Its own procedure leaves the chain first, so that the
    // window's last messages never reach an object that is half destroyed.
    virtual ~CWindow();
    CWindow(const CWindow&) = delete;
    CWindow& operator=(const CWindow&) = delete;

    HWND GetHwnd() const { return window_; }
    bool IsBound() const { return window_ != nullptr; }
    // The object bound to the window, or null.
    static CWindow* FromHandle(HWND window);

    // Creates a window of any registered class (ours or the system's) with this object bound to
    // it before its first message, so that WM_NCCREATE and WM_CREATE reach WindowProc. A child
    // takes idOrMenu as its identifier; a top-level window as its menu.
    bool Create(DWORD exStyle, const char* className, const std::string& title, DWORD style,
                int x, int y, int width, int height, HWND parentOrOwner, UINT_PTR idOrMenu,
                void* createParam = nullptr);
    bool Create(DWORD exStyle, const char* className, const std::string& title, DWORD style,
                const RECT& rect, HWND parentOrOwner, UINT_PTR idOrMenu);

    // Binds an existing window without taking its messages (its procedure stays as it is). The
    // object then never hears of the window's end: Detach it before (or when) the window goes.
    bool Attach(HWND window);
    // Binds an existing window and routes its messages through WindowProc first.
    bool Subclass(HWND window);
    // Unbinds the window and gives it back its procedure; returns the handle.
    HWND Detach();
    // Destroys the window; the object is unbound when the window is gone.
    void Destroy();

    // Offered each message that a loop of ours is about to dispatch to this window or to one of
    // its descendants; true means handled: the message is neither translated nor dispatched.
    virtual bool PreTranslateMessage(MSG& message);

    std::string GetText() const { return GetWindowTextString(window_); }
    void SetText(const std::string& text) { SetWindowTextA(window_, text.c_str()); }
    RECT ClientRect() const;
    RECT WindowRect() const;

protected:
    // Every message of a subclassed or created window. Handle what you need and pass the rest
    // to the base, which ends in DefaultProc.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The procedure this object replaced (or the system default).
    LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Called once the object is bound and routes the window's messages (created or subclassed).
    virtual void PreSubclassWindow() {}
    // Called after the window's last message, with the object already unbound; an object that
    // owns itself may delete itself here.
    virtual void OnDestroyed() {}

    // Runs create (a call that makes one window, such as a dialog or a common dialog) with this
    // object bound to the first window it creates; true when one was bound.
    bool BindFirstWindowOf(const std::function<void()>& create);

private:
    static LRESULT CALLBACK RouteMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK CreationHook(int code, WPARAM wParam, LPARAM lParam);
    bool Bind(HWND window, bool subclass);
    void Unbind();

    HWND window_ = nullptr;
    bool subclassed_ = false;
};

// Taken by a window procedure before a call that can run an event of its dialog (a report
// sent to the dialog, an event fired): the event may close the dialog, which deletes the
// window object together with its window. Alive() then tells whether the object is still
// there without touching it; when it is not, the procedure must leave at once.
class CWindowWatch {
public:
    explicit CWindowWatch(const CWindow& object) : object_(&object), window_(object.GetHwnd()) {}
    bool Alive() const { return CWindow::FromHandle(window_) == object_; }

private:
    const CWindow* object_;
    HWND window_;
};
