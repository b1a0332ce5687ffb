/*
 * Starts ztx.exe, keeps its process and main window, and drives it from the test process with
 * keys, clicks and window messages. The process id narrows searches to windows of this ztx, so one
 * left over from another run is not taken for it. Effects are awaited by polling against a time
 * limit, and running out of time shows in the return value. Controls that answer through a pointer
 * are given memory inside ztx's process, which is then read back.
 */
#include "tests/authoring/ztx_program.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include "authoring/shell/shell_resource_ids.h"
#include "tests/support/test_support.h"
#include "tools/tree_probe.h"

namespace ztxtest {

Ztx::Ztx(const std::string& arguments) : Ztx(arguments, testing_support::ProgramPath("ztx.exe")) {}

Ztx::Ztx(const std::string& arguments, const std::string& program)
{
    EXPECT_TRUE(process_.Start(program, arguments));
    frame_ = probe::WaitForWindow(FrameClass, "", Patience, process_.Id());
    EXPECT_NE(frame_, nullptr) << "no main window";
    if (frame_) Activate();
}

bool Ztx::Activate() const
{
    probe::BringToFront(frame_);
    return probe::WaitUntil([this] { return GetForegroundWindow() == frame_; }, Patience);
}

namespace {

FILETIME WriteTime(const std::string& path)
{
    // Zeroed so that a file that is not there yet has time zero; its first appearance then counts
    // as a change in SaveWithTheKeys.
    WIN32_FILE_ATTRIBUTE_DATA data{};
    GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data);
    return data.ftLastWriteTime;
}

}  // namespace

bool Ztx::SaveWithTheKeys(const std::string& path) const
{
    // Taken before the key press: a quick save could otherwise finish first, and the wait would
    // see no change.
    const FILETIME before = WriteTime(path);
    if (!Activate()) return false;
    probe::PressKey('S', {VK_CONTROL});
    return probe::WaitUntil([&] {
        const FILETIME now = WriteTime(path);
        return CompareFileTime(&before, &now) != 0;
    }, Patience);
}

HWND Ztx::WaitForDialog(const std::string& title, DWORD timeoutMs)
{
    return probe::WaitForWindow("#32770", title, timeoutMs, process_.Id());
}

HWND Ztx::AnswerOpenDialog(const std::string& path, const std::string& nextTitle)
{
    HWND next = nullptr;
    probe::WaitUntil(
        [&] {
            // The awaited dialog is looked for first, because the search below names no title and
            // could find that dialog and type the path into it.
            if ((next = probe::FindTopWindow("#32770", nextTitle, process_.Id()))) return true;
            HWND open = probe::FindTopWindow("#32770", "", process_.Id());
            if (!open || !IsWindowVisible(open)) return false;
            HWND box = probe::FindChild(open, 1148);
            if (!box) box = probe::FindChild(open, 1152);
            if (!box) return false;
            if (HWND edit = probe::FindChildByClass(box, "Edit")) box = edit;
            // The system carries the text of WM_SETTEXT across processes, so a local pointer works
            // here. The timeout keeps a hung dialog from blocking the test.
            SendMessageTimeoutA(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()), SMTO_ABORTIFHUNG,
                                2000, nullptr);
            probe::Command(open, IDOK);
            Sleep(250);   // time for the dialog to take the answer before it is given again
            return false;
        },
        Patience);
    return next;
}

HWND Ztx::View() const
{
    return probe::FindChildByClass(frame_, "ZtxView");
}

namespace {

// Memory in ztx's process, for the messages whose answers a control writes through a pointer.
class RemoteMemory {
public:
    // The process handle is borrowed and must outlive this object. If the allocation fails the
    // address stays null, and Read and Write return false.
    RemoteMemory(HANDLE process, size_t size)
        : process_(process), address_(VirtualAllocEx(process, nullptr, size, MEM_COMMIT, PAGE_READWRITE))
    {
    }
    ~RemoteMemory()
    {
        if (address_) VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
    }
    // A copy would free the same address a second time.
    RemoteMemory(const RemoteMemory&) = delete;
    RemoteMemory& operator=(const RemoteMemory&) = delete;

    char* Address() const { return static_cast<char*>(address_); }
    LPARAM Param() const { return reinterpret_cast<LPARAM>(address_); }
    bool Write(const void* data, size_t size, size_t offset = 0) const
    {
        return address_ && WriteProcessMemory(process_, Address() + offset, data, size, nullptr);
    }
    bool Read(void* data, size_t size, size_t offset = 0) const
    {
        return address_ && ReadProcessMemory(process_, Address() + offset, data, size, nullptr);
    }

private:
    HANDLE process_;
    void* address_;
};

}  // namespace

RECT Ztx::ToolbarButtonRect(HWND toolbar, UINT command)
{
    RECT rect{};
    RemoteMemory remote(process_.Handle(), sizeof rect);
    // A refused message leaves the rectangle as it was set, all zeros.
    if (probe::Send(toolbar, TB_GETRECT, command, remote.Param())) remote.Read(&rect, sizeof rect);
    return rect;
}

std::string Ztx::TreeItemText(HWND tree, HTREEITEM item)
{
    return probe::TreeItemText(tree, item);
}

namespace {

POINT Middle(const RECT& rect)
{
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

}  // namespace

POINT Ztx::TreeItemCenter(HWND tree, HTREEITEM item)
{
    // The control takes the item in the rectangle's place and writes the rectangle over it.
    RemoteMemory remote(process_.Handle(), sizeof(RECT));
    RECT rect{};
    // The steps run in this order and stop at the first failure. TRUE asks for the rectangle of
    // the text alone, not of the whole row.
    if (!item || !remote.Write(&item, sizeof item) ||
        !probe::Send(tree, TVM_GETITEMRECT, TRUE, remote.Param()) || !remote.Read(&rect, sizeof rect))
        return POINT{-1, -1};
    return Middle(rect);
}

POINT Ztx::TabCenter(HWND tabs, int index)
{
    RemoteMemory remote(process_.Handle(), sizeof(RECT));
    RECT rect{};
    if (!probe::Send(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index), remote.Param()) ||
        !remote.Read(&rect, sizeof rect))
        return POINT{-1, -1};
    return Middle(rect);
}

std::string Ztx::SelectedTreeText(HWND tree)
{
    return probe::SelectedTreeText(tree);
}

size_t Ztx::MenusShown()
{
    size_t shown = 0;
    // Each open popup is a top-level window of its own, so a context menu with one submenu open
    // counts as 2.
    for (HWND window : probe::TopWindowsOf(process_.Id()))
        if (probe::ClassOf(window) == "#32768" && IsWindowVisible(window)) ++shown;
    return shown;
}

bool Ztx::WaitForMenus(size_t count, DWORD timeoutMs)
{
    return probe::WaitUntil([&] { return MenusShown() >= count; }, timeoutMs);
}

bool Ztx::OpenFirstDialog()
{
    HWND tree = probe::FindChild(frame_, ID_TREE_RESOURCES);
    if (!tree || !probe::WaitUntil([&] { return IsWindowVisible(tree); }, Patience)) return false;
    RECT client{};
    GetClientRect(tree, &client);
    probe::ClickAt(tree, POINT{client.right / 2, client.bottom - 5});   // below the items
    if (!WaitForFocus(tree)) return false;
    // Home selects the first row, Down the row after it, Right expands that one and Down enters
    // its first child. True means that the tree had the focus and the keys were sent, not that an
    // editor has opened.
    for (UINT key : {VK_HOME, VK_DOWN, VK_RIGHT, VK_DOWN}) probe::PressKey(key);
    return true;
}

std::string Quoted(const std::string& path)
{
    return "\"" + path + "\"";
}

bool HasFocus(HWND window)
{
    GUITHREADINFO info{};
    // GetGUIThreadInfo fails unless the size is set. It is used because GetFocus sees only the
    // calling thread's own focus.
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) && info.hwndFocus == window;
}

bool WaitForFocus(HWND window)
{
    return probe::WaitUntil([&] { return HasFocus(window); }, Patience);
}

bool WaitUntilUncovered(HWND window, POINT client)
{
    // The screen point is worked out once, so the window must not move during the wait. A child
    // window lying at the point also counts as covering it.
    POINT screen = client;
    ClientToScreen(window, &screen);
    return probe::WaitUntil([&] { return WindowFromPoint(screen) == window; }, Patience);
}

std::string TakeHelpViewerEntry()
{
    constexpr int TreeId = 1001;
    HWND viewer = nullptr;
    std::string entry;
    probe::WaitUntil([&] {
        // No process id is given, as the viewer is not sought among ztx's own windows. A viewer
        // with nothing selected yet gives an empty entry, and polling goes on.
        viewer = probe::FindTopWindow("#32770", "Zentrix HELP");
        entry = viewer ? probe::SelectedTreeText(probe::FindChild(viewer, TreeId)) : "";
        return !entry.empty();
    }, Patience);
    if (viewer) {
        PostMessageA(viewer, WM_CLOSE, 0, 0);
        // Waiting until it is gone keeps a later call from finding this viewer and reading its old
        // entry.
        probe::WaitUntil([&] { return !IsWindow(viewer); }, Patience);
    }
    return entry;
}

}  // namespace ztxtest
