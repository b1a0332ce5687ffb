// Finding and driving the windows of another program, and running programs for tests.
#pragma once
#include <windows.h>
#include <initializer_list>
#include <string>
#include <vector>

namespace probe {

// A top-level window whose class and title match (an empty text matches anything),
// optionally of one process only.
HWND FindTopWindow(const std::string& className, const std::string& title, DWORD processId = 0);
// Polls FindTopWindow until the window shows up or the time runs out.
HWND WaitForWindow(const std::string& className, const std::string& title, DWORD timeoutMs,
                   DWORD processId = 0);
// A direct or indirect child with this control identifier.
HWND FindChild(HWND parent, int controlId);
// A direct or indirect child whose class and text match (empty matches anything).
HWND FindChildByClass(HWND parent, const std::string& className, const std::string& text = "");
std::vector<HWND> TopWindowsOf(DWORD processId);
// Every direct and indirect child.
std::vector<HWND> ChildrenOf(HWND parent);
// A visible top-level window of the process with this class (a menu, a system dialog, a
// tip), or null.
HWND ShownTopWindow(DWORD processId, const std::string& className);

std::string ClassOf(HWND window);
// The window's text through WM_GETTEXT, which also answers for windows of other processes.
std::string TextOf(HWND window);

// Messages sent with a time-out, so a hung target cannot hang the caller.
LRESULT Send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0, DWORD timeoutMs = 5000);
void Click(HWND button);                                  // BM_CLICK, posted
void Command(HWND window, int id, int code = 0);          // WM_COMMAND, posted
void Key(HWND window, UINT virtualKey);                   // WM_KEYDOWN and WM_KEYUP, posted
// Files dropped on the window as the shell drops them: the file list is made in the window's own
// process, where it is the handle WM_DROPFILES carries. False when it could not be put there.
bool DropFiles(HWND window, const std::vector<std::string>& paths);

// Real input, as a user's hand gives it: the window's top-level window is brought to the
// front, the cursor moves to the point and the buttons and keys pass through the system's input
// queue (SendInput), so the program sees the messages, key states and double-clicks that a
// user makes. Keys in held are pressed before and released after. The caller waits for the
// effect. False when the window could not be brought to the front.
bool BringToFront(HWND window, DWORD timeoutMs = 5000);
bool ClickAt(HWND window, POINT client, std::initializer_list<UINT> held = {});
bool RightClickAt(HWND window, POINT client);
bool DoubleClickAt(HWND window, POINT client);
// The wheel turned by notches at the point: forward (away from the user) when positive.
bool WheelAt(HWND window, POINT client, int notches);
// A drag in steps, so that the program can be watched between them: the left button goes down,
// the cursor moves with it held, the button comes up.
bool PressMouseAt(HWND window, POINT client);
bool MoveMouseTo(HWND window, POINT client);
bool ReleaseMouseAt(HWND window, POINT client);
// The keys go to the window that has the keyboard focus.
void PressKey(UINT virtualKey, std::initializer_list<UINT> held = {});
// Each character through the key that types it on the current layout (with Shift as needed).
void TypeText(const std::string& text);

// The colour the screen shows at a point of the window's client area now.
COLORREF ScreenPixel(HWND window, POINT client);
// Whether any pixel of the rectangle (in the window's client coordinates) shows the colour on
// the screen now; one copy of the screen is read, so the answer is of one moment.
bool ShowsColour(HWND window, RECT client, COLORREF colour);

// Waits until the condition holds, pumping this thread's messages meanwhile.
template <typename Condition>
bool WaitUntil(Condition condition, DWORD timeoutMs)
{
    DWORD start = GetTickCount();
    for (;;) {
        if (condition()) return true;
        if (GetTickCount() - start > timeoutMs) return false;
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(20);
    }
}

// A program started for a test; terminated if it is still running when this goes away.
class Process {
public:
    Process() = default;
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // Standard output goes to outputFile when one is given.
    bool Start(const std::string& exePath, const std::string& arguments = "",
               const std::string& workingFolder = "", const std::string& outputFile = "");
    // The exit code, or STILL_ACTIVE when it did not end within the time.
    DWORD Wait(DWORD timeoutMs);
    // Like Wait, but keeps this thread's windows answering meanwhile.
    DWORD WaitPumping(DWORD timeoutMs);
    void Terminate();
    DWORD Id() const { return id_; }
    HANDLE Handle() const { return process_; }

private:
    HANDLE process_ = nullptr;
    DWORD id_ = 0;
};

}  // namespace probe
