/*
 * Finds windows of other processes, reads them, drives them and runs the program they belong to.
 * Searches hand a small record or list to an enumeration callback, which fills it before the call
 * returns. There are two ways to drive a window: messages posted to it, which need no focus, and
 * real mouse and keyboard input, which goes to the desktop. The mouse functions therefore bring
 * the window to the front first, while the key functions type into whatever window is there. A
 * Process object holds one child at a time and ends it when it goes.
 */
#include "tools/winprobe.h"

#include <shlobj.h>

namespace probe {
namespace {

// The strings are borrowed from the caller, which is sound because the enumeration ends before the
// search function returns. A process id of 0 accepts any process; title holds the wanted text when
// children are searched.
struct Search {
    const std::string* className;
    const std::string* title;
    DWORD processId;
    HWND found;
};

// Top-level titles are read without a message: some windows of other processes never answer.
std::string TitleOf(HWND window)
{
    char title[512] = "";
    GetWindowTextA(window, title, sizeof title);
    return title;
}

// An empty string is no condition; otherwise the whole text must match, case included. The class
// is compared first, so that children of another class are not sent a message for their text.
bool Matches(HWND window, const std::string& className, const std::string& text, bool topLevel)
{
    if (!className.empty() && ClassOf(window) != className) return false;
    if (!text.empty() && (topLevel ? TitleOf(window) : TextOf(window)) != text) return false;
    return true;
}

// FALSE ends the enumeration, so the first match wins.
BOOL CALLBACK MatchTop(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<Search*>(param);
    if (search->processId) {
        DWORD pid = 0;
        GetWindowThreadProcessId(window, &pid);
        if (pid != search->processId) return TRUE;
    }
    if (!Matches(window, *search->className, *search->title, true)) return TRUE;
    search->found = window;
    return FALSE;
}

BOOL CALLBACK MatchChild(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<Search*>(param);
    if (!Matches(window, *search->className, *search->title, false)) return TRUE;
    search->found = window;
    return FALSE;
}

BOOL CALLBACK CollectOfProcess(HWND window, LPARAM param)
{
    auto* list = reinterpret_cast<std::pair<DWORD, std::vector<HWND>>*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == list->first) list->second.push_back(window);
    return TRUE;
}

}  // namespace

// Stopping early makes EnumWindows report failure, so the outcome is read from the record and not
// from its result.
HWND FindTopWindow(const std::string& className, const std::string& title, DWORD processId)
{
    Search search{&className, &title, processId, nullptr};
    EnumWindows(MatchTop, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Visibility is tested for each window, as a hidden window of the same class may come first.
// Unlike in FindTopWindow, an empty class name matches nothing here.
HWND ShownTopWindow(DWORD processId, const std::string& className)
{
    for (HWND window : TopWindowsOf(processId))
        if (ClassOf(window) == className && IsWindowVisible(window)) return window;
    return nullptr;
}

HWND WaitForWindow(const std::string& className, const std::string& title, DWORD timeoutMs,
                   DWORD processId)
{
    HWND found = nullptr;
    WaitUntil([&] { return (found = FindTopWindow(className, title, processId)) != nullptr; },
              timeoutMs);
    return found;
}

// GetDlgItem sees direct children only, so deeper levels are searched by recursion, depth first. A
// direct child wins over a deeper one with the same id.
HWND FindChild(HWND parent, int controlId)
{
    HWND direct = GetDlgItem(parent, controlId);
    if (direct) return direct;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (HWND deeper = FindChild(child, controlId)) return deeper;
    }
    return nullptr;
}

HWND FindChildByClass(HWND parent, const std::string& className, const std::string& text)
{
    Search search{&className, &text, 0, nullptr};
    EnumChildWindows(parent, MatchChild, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::vector<HWND> TopWindowsOf(DWORD processId)
{
    std::pair<DWORD, std::vector<HWND>> list{processId, {}};
    EnumWindows(CollectOfProcess, reinterpret_cast<LPARAM>(&list));
    return list.second;
}

// The enumeration goes down through all levels, so grandchildren are in the list too.
std::vector<HWND> ChildrenOf(HWND parent)
{
    std::vector<HWND> children;
    EnumChildWindows(parent, [](HWND child, LPARAM list) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
        return TRUE;
    }, reinterpret_cast<LPARAM>(&children));
    return children;
}

std::string ClassOf(HWND window)
{
    char name[256] = "";
    GetClassNameA(window, name, sizeof name);
    return name;
}

// Two messages are needed and the text can change between them, so the second answer decides the
// length. For "Open" the length is 4, the buffer 5 with its terminator, and 4 characters stay.
// Each message may take up to five seconds, and a window that does not answer gives an empty text.
std::string TextOf(HWND window)
{
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutA(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length))
        return {};
    std::string text(length + 1, '\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                             SMTO_ABORTIFHUNG, 5000, &copied))
        return {};
    text.resize(copied < text.size() ? copied : text.size() - 1);
    return text;
}

// A time-out gives 0, which a caller cannot tell from a real answer of 0.
LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD timeoutMs)
{
    DWORD_PTR result = 0;
    SendMessageTimeoutA(window, message, wParam, lParam, SMTO_ABORTIFHUNG, timeoutMs, &result);
    return static_cast<LRESULT>(result);
}

// Posted, so that a click which opens a modal dialog does not hold up the caller until the dialog
// closes.
void Click(HWND button)
{
    PostMessageA(button, BM_CLICK, 0, 0);
}

void Command(HWND window, int id, int code)
{
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(id, code), 0);
}

// The scan code sits in bits 16 to 23 above a repeat count of 1, and the release also sets the two
// top bits: Enter, scan code 0x1C, gives 0x001C0001 and then 0xC01C0001. Posted keys do not change
// the keyboard state, so modifiers need PressKey.
void Key(HWND window, UINT virtualKey)
{
    UINT scan = MapVirtualKeyA(virtualKey, 0);
    PostMessageA(window, WM_KEYDOWN, virtualKey, 1 | (scan << 16));
    PostMessageA(window, WM_KEYUP, virtualKey, 1 | (scan << 16) | 0xC0000000u);
}

// The block is the header, the paths with a zero after each, and one more zero to end the list.
// Two one-letter paths take 20 + 2 + 2 + 1 = 25 bytes. True means that the message was posted, not
// that the window has dealt with it.
bool DropFiles(HWND window, const std::vector<std::string>& paths)
{
    DROPFILES header{};
    header.pFiles = sizeof header;
    std::string list(reinterpret_cast<const char*>(&header), sizeof header);
    for (const std::string& path : paths) list.append(path).push_back('\0');
    list.push_back('\0');

    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, processId);
    if (!process) return false;
    // Fixed memory is its own handle, so a block of the target's address space serves as one; the
    // target's DragFinish cannot free it and it stays, a page, until the target ends.
    void* remote = VirtualAllocEx(process, nullptr, list.size(), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    const bool written = remote && WriteProcessMemory(process, remote, list.data(), list.size(), nullptr);
    CloseHandle(process);
    return written && PostMessageA(window, WM_DROPFILES, reinterpret_cast<WPARAM>(remote), 0);
}

namespace {

INPUT KeyInput(UINT virtualKey, bool up)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = static_cast<WORD>(virtualKey);
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

// A mouse event at a screen point, in the absolute coordinates of the primary screen.
INPUT MouseInput(POINT screen, DWORD flags)
{
    // The axis runs from 0 to 65535 with the last pixel at the end: on a screen 1920 wide, x =
    // 1919 gives 65535. The product is 64 bits wide so that it cannot overflow.
    int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = static_cast<LONG>(screen.x * 65535LL / (width > 1 ? width - 1 : 1));
    input.mi.dy = static_cast<LONG>(screen.y * 65535LL / (height > 1 ? height - 1 : 1));
    input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    return input;
}

// One call puts the events into the input stream together, so no other input gets between them.
void Send(std::vector<INPUT>& inputs)
{
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// The cursor moved to the window's client point; its screen position.
POINT CursorTo(HWND window, POINT client)
{
    POINT screen = client;
    ClientToScreen(window, &screen);
    SetCursorPos(screen.x, screen.y);
    return screen;
}

// Mouse events with the given flags at the window's client point. The cursor gets there by the
// event itself: a cursor already set there would make the move no move at all.
bool MouseAt(HWND window, POINT client, DWORD flags)
{
    if (!BringToFront(window)) return false;
    POINT screen = client;
    ClientToScreen(window, &screen);
    std::vector<INPUT> inputs{MouseInput(screen, flags)};
    Send(inputs);
    return true;
}

// The buttons pressed and released count clicks times at the window's client point.
bool Clicks(HWND window, POINT client, DWORD down, DWORD up, int clicks,
            std::initializer_list<UINT> held)
{
    if (!BringToFront(window)) return false;
    POINT screen = CursorTo(window, client);
    // A plain move comes first, so the pointer is at the point before any key or button goes down.
    std::vector<INPUT> inputs{MouseInput(screen, 0)};
    if (held.size() != 0) {
        // Wine's X11 driver sets the modifier keys back to the display's own state when the
        // pointer enters a window; held keys pressed before the window's thread has seen that
        // would be let go again. A message answered by the thread means it has.
        Send(inputs);
        // The move has gone out already and must not be sent again with the clicks.
        inputs.clear();
        // The qualified name is needed: the overload for input lists in this unnamed namespace
        // hides the other one.
        probe::Send(window, WM_NULL);
    }
    for (UINT key : held) inputs.push_back(KeyInput(key, false));
    for (int i = 0; i < clicks; ++i) {
        inputs.push_back(MouseInput(screen, down));
        inputs.push_back(MouseInput(screen, up));
    }
    // The held keys are released in the same batch, so none stays down for later input.
    for (UINT key : held) inputs.push_back(KeyInput(key, true));
    Send(inputs);
    return true;
}

}  // namespace

// The colour comes from the screen, so a window lying over this one is what gets read.
COLORREF ScreenPixel(HWND window, POINT client)
{
    ClientToScreen(window, &client);
    HDC screen = GetDC(nullptr);
    const COLORREF colour = GetPixel(screen, client.x, client.y);
    ReleaseDC(nullptr, screen);
    return colour;
}

bool ShowsColour(HWND window, RECT client, COLORREF colour)
{
    POINT origin{client.left, client.top};
    ClientToScreen(window, &origin);
    const int width = client.right - client.left, height = client.bottom - client.top;
    if (width <= 0 || height <= 0) return false;
    HDC screen = GetDC(nullptr);
    HDC copy = CreateCompatibleDC(screen);
    // Made from the screen's context because a new memory context holds a monochrome bitmap, and a
    // copy compatible with that would lose the colours.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(copy, bitmap);
    BitBlt(copy, 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY);
    ReleaseDC(nullptr, screen);
    bool found = false;
    for (int x = 0; x < width && !found; ++x)
        for (int y = 0; y < height && !found; ++y) found = GetPixel(copy, x, y) == colour;
    // A bitmap cannot be deleted while it is selected, so the old one goes back first.
    SelectObject(copy, old);
    DeleteObject(bitmap);
    DeleteDC(copy);
    return found;
}

// A child window cannot be the foreground window, so its top-level window is used. If that is in
// front already, nothing is sent or waited for.
bool BringToFront(HWND window, DWORD timeoutMs)
{
    HWND top = GetAncestor(window, GA_ROOT);
    if (!top) return false;
    if (GetForegroundWindow() == top) return true;
    SetForegroundWindow(top);
    if (!WaitUntil([&] { return GetForegroundWindow() == top; }, timeoutMs)) return false;
    // The window's thread also takes the display's keyboard state with the focus: let it do so
    // before keys held down after this are pressed (see Clicks).
    Send(top, WM_NULL);
    return true;
}

bool ClickAt(HWND window, POINT client, std::initializer_list<UINT> held)
{
    return Clicks(window, client, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, 1, held);
}

bool RightClickAt(HWND window, POINT client)
{
    return Clicks(window, client, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, 1, {});
}

bool DoubleClickAt(HWND window, POINT client)
{
    return Clicks(window, client, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, 2, {});
}

// The wheel count is signed: -2 notches become -240, which scrolls down, and the cast keeps its
// bits.
bool WheelAt(HWND window, POINT client, int notches)
{
    if (!BringToFront(window)) return false;
    std::vector<INPUT> inputs{MouseInput(CursorTo(window, client), MOUSEEVENTF_WHEEL)};
    inputs.back().mi.mouseData = static_cast<DWORD>(notches * WHEEL_DELTA);
    Send(inputs);
    return true;
}

// The button stays down after this call. A drag is this, then MoveMouseTo, then ReleaseMouseAt.
bool PressMouseAt(HWND window, POINT client)
{
    return MouseAt(window, client, MOUSEEVENTF_LEFTDOWN);
}

bool MoveMouseTo(HWND window, POINT client)
{
    return MouseAt(window, client, 0);
}

bool ReleaseMouseAt(HWND window, POINT client)
{
    return MouseAt(window, client, MOUSEEVENTF_LEFTUP);
}

void PressKey(UINT virtualKey, std::initializer_list<UINT> held)
{
    // As for a click (see Clicks): the thread that takes the keys first catches up with the
    // display's keyboard state, so it cannot let the held keys go in the middle.
    if (held.size() != 0)
        if (HWND foreground = GetForegroundWindow()) Send(foreground, WM_NULL);
    // The held keys go down before the key and up after it, all in one batch.
    std::vector<INPUT> inputs;
    for (UINT key : held) inputs.push_back(KeyInput(key, false));
    inputs.push_back(KeyInput(virtualKey, false));
    inputs.push_back(KeyInput(virtualKey, true));
    for (UINT key : held) inputs.push_back(KeyInput(key, true));
    Send(inputs);
}

// The low byte of the scan result is the key and bit 8 asks for Shift: "A" gives 0x141, key 0x41
// with Shift. Characters that the keyboard layout lacks are skipped.
void TypeText(const std::string& text)
{
    for (char c : text) {
        SHORT key = VkKeyScanA(c);
        if (key == -1) continue;
        if (key & 0x100) PressKey(LOBYTE(key), {VK_SHIFT});
        else PressKey(LOBYTE(key));
    }
}

Process::~Process()
{
    Terminate();
}

bool Process::Start(const std::string& exePath, const std::string& arguments,
                    const std::string& workingFolder, const std::string& outputFile)
{
    // An earlier child is ended first, or its handle would be overwritten and lost.
    Terminate();
    std::string commandLine = "\"" + exePath + "\"";
    if (!arguments.empty()) commandLine += " " + arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    HANDLE output = INVALID_HANDLE_VALUE;
    if (!outputFile.empty()) {
        // The child can write to the file only through an inherited handle, so the handle is made
        // inheritable, and inheritance is switched on below only when there is a file.
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        output = CreateFileA(outputFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                             CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (output == INVALID_HANDLE_VALUE) return false;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = output;
        startup.hStdError = output;
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    }
    PROCESS_INFORMATION info{};
    BOOL started = CreateProcessA(exePath.c_str(), commandLine.data(), nullptr, nullptr,
                                  output != INVALID_HANDLE_VALUE, 0, nullptr,
                                  workingFolder.empty() ? nullptr : workingFolder.c_str(),
                                  &startup, &info);
    // The child has its own copy by now; this one is closed whether or not the start succeeded.
    if (output != INVALID_HANDLE_VALUE) CloseHandle(output);
    if (!started) return false;
    CloseHandle(info.hThread);
    process_ = info.hProcess;
    id_ = info.dwProcessId;
    // Gives a window program time to reach its message loop. The result is ignored, so a slow
    // start is no failure.
    WaitForInputIdle(process_, 5000);
    return true;
}

// STILL_ACTIVE stands for a time-out and for no process at all. The handle stays open after the
// exit, so the code can be asked for again.
DWORD Process::Wait(DWORD timeoutMs)
{
    if (!process_) return STILL_ACTIVE;
    if (WaitForSingleObject(process_, timeoutMs) != WAIT_OBJECT_0) return STILL_ACTIVE;
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process_, &code);
    return code;
}

DWORD Process::WaitPumping(DWORD timeoutMs)
{
    if (!process_) return STILL_ACTIVE;
    // Polls without blocking; the exit code is then fetched by a wait of zero length.
    WaitUntil([&] { return WaitForSingleObject(process_, 0) == WAIT_OBJECT_0; }, timeoutMs);
    return Wait(0);
}

void Process::Terminate()
{
    if (!process_) return;
    if (WaitForSingleObject(process_, 0) != WAIT_OBJECT_0) {
        TerminateProcess(process_, 1);
        // Termination is only requested by the call before, so this waits for the process to be
        // gone and its files released.
        WaitForSingleObject(process_, 5000);
    }
    CloseHandle(process_);
    // Cleared so that a second call, such as the destructor's, does nothing.
    process_ = nullptr;
    id_ = 0;
}

}  // namespace probe
