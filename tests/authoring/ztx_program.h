// ztx.exe started for a test and driven from outside as its users drive it: its main window,
// its dialogs, and the buttons of its toolbars.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "tools/winprobe.h"

namespace ztxtest {

constexpr char FrameClass[] = "ZtxFrame128";
constexpr DWORD Patience = 20000;

// ztx.exe (the one built, or a copy of it) started on a command line; ended when the test ends
// unless it ended itself.
class Ztx {
public:
    explicit Ztx(const std::string& arguments);
    Ztx(const std::string& arguments, const std::string& program);
    HWND Frame() const { return frame_; }
    // Brings the main window to the front and waits until it is there, so that keys reach it.
    bool Activate() const;
    // Ctrl+S in the main window, and the wait until the project file at path has been replaced
    // (its time of writing changed). The file is not opened meanwhile: a reader holding it open
    // would make ztx's save fail.
    bool SaveWithTheKeys(const std::string& path) const;
    std::string Title() const { return probe::TextOf(frame_); }
    // A dialog box of ztx with this title.
    HWND WaitForDialog(const std::string& title, DWORD timeoutMs = Patience);
    // Names the file in ztx's open dialog, as often as it takes, until the dialog with this title
    // comes; that dialog, or null.
    HWND AnswerOpenDialog(const std::string& path, const std::string& nextTitle);
    probe::Process& Process() { return process_; }
    // The window in the middle of the frame that the editors draw in.
    HWND View() const;
    // The rectangle of a toolbar button in the toolbar's client coordinates; empty when the
    // toolbar has no such button.
    RECT ToolbarButtonRect(HWND toolbar, UINT command);
    // The text of the selected item of a tree view of ztx; "" when none is selected.
    std::string SelectedTreeText(HWND tree);
    // The text of an item of a tree view of ztx; empty for a null item.
    std::string TreeItemText(HWND tree, HTREEITEM item);
    // The middle of a tree item's text, or of a tab, in the control's client coordinates;
    // {-1, -1} when it is not shown (a tree item under a collapsed parent).
    POINT TreeItemCenter(HWND tree, HTREEITEM item);
    POINT TabCenter(HWND tabs, int index);
    // Opens the project's first dialog in the dialog editor from the project tree, as an author
    // does: its "Dialog" folder, then the dialog. False when the tree did not take the keys.
    bool OpenFirstDialog();
    // The popup menus ztx shows: a context menu and its open submenus.
    size_t MenusShown();
    // Waits until ztx shows at least this many popup menus.
    bool WaitForMenus(size_t count, DWORD timeoutMs = Patience);

private:
    probe::Process process_;
    HWND frame_ = nullptr;
};

std::string Quoted(const std::string& path);

// The entry that the help viewer started by ztx selects, once it has selected one ("" when no
// viewer came); the viewer is closed again.
std::string TakeHelpViewerEntry();

// Keys go to the window with the focus, in the thread that owns it.
bool HasFocus(HWND window);
bool WaitForFocus(HWND window);

// Waits until the window itself is what shows at its client point, so that a click there
// reaches it: ztx's splash stays above every window for its first two seconds.
bool WaitUntilUncovered(HWND window, POINT client);

}  // namespace ztxtest
