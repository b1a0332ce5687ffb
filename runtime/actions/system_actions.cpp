/*
 * Answers questions about the Windows system by calling the Win32 and shell functions and turning
 * their output into result texts. Folder actions go through SpecialFolderPath or AnswerSystemPath,
 * and their answers end with a backslash so that a file name can be appended directly. When a
 * folder or name cannot be had, the result is left untouched, while the numeric actions write a
 * fallback number. Colour actions share SysColorIndex to turn a name into a display-element index.
 * Font listing writes into another object's list, and font installation copies an embedded item
 * into the fonts folder.
 */
#include "runtime/actions/system_actions.h"

#include <windows.h>
#include <shlobj.h>

#include <memory>

#include "framework/gdi.h"
#include "runtime/engine/engine_records.h"
#include "runtime/engine/folder_utils.h"
#include "runtime/engine/font_utils.h"
#include "runtime/engine/runtime_engine.h"

namespace {

// One entry of the name table: index is the number that GetSysColor and SetSysColors take for the
// element.
struct SysColorName {
    const char* name;
    int index;
};

// Two names each for the button face; the others one.
constexpr SysColorName SysColorNames[] = {
    {"3DDKSHADOW", COLOR_3DDKSHADOW},
    {"3DFACE", COLOR_BTNFACE},
    {"BTNFACE", COLOR_BTNFACE},
    {"3DHILIGHT", COLOR_BTNHIGHLIGHT},
    {"3DLIGHT", COLOR_3DLIGHT},
    {"3DSHADOW", COLOR_BTNSHADOW},
    {"ACTIVEBORDER", COLOR_ACTIVEBORDER},
    {"ACTIVECAPTION", COLOR_ACTIVECAPTION},
    {"APPWORKSPACE", COLOR_APPWORKSPACE},
    {"DESKTOP", COLOR_BACKGROUND},
    {"BTNTEXT", COLOR_BTNTEXT},
    {"CAPTIONTEXT", COLOR_CAPTIONTEXT},
    {"GRAYTEXT", COLOR_GRAYTEXT},
    {"HIGHLIGHT", COLOR_HIGHLIGHT},
    {"HIGHLIGHTTEXT", COLOR_HIGHLIGHTTEXT},
    {"INACTIVEBORDER", COLOR_INACTIVEBORDER},
    {"INACTIVECAPTION", COLOR_INACTIVECAPTION},
    {"INACTIVECAPTIONTEXT", COLOR_INACTIVECAPTIONTEXT},
    {"INFOBK", COLOR_INFOBK},
    {"INFOTEXT", COLOR_INFOTEXT},
    {"MENU", COLOR_MENU},
    {"MENUTEXT", COLOR_MENUTEXT},
    {"SCROLLBAR", COLOR_SCROLLBAR},
    {"WINDOW", COLOR_WINDOW},
    {"WINDOWFRAME", COLOR_WINDOWFRAME},
    {"WINDOWTEXT", COLOR_WINDOWTEXT},
};

// Has no leading backslash, so whoever joins it to a folder must supply the separator; it brings
// the trailing one itself.
const char QuickLaunchTail[] = "Microsoft\\Internet Explorer\\Quick Launch\\";

std::string WithBackslash(const char* path)
{
    return std::string(path) + '\\';
}

// The shell allocates the item list with the COM task allocator, so it has to be released with
// CoTaskMemFree and not with delete.
struct ItemListFree {
    void operator()(ITEMIDLIST* list) const { CoTaskMemFree(list); }
};

// The path of a shell folder, without a trailing separator; "" when the shell has no such
// folder or it is not on the file system.
std::string SpecialFolderPath(int csidl)
{
    ITEMIDLIST* raw = nullptr;
    if (FAILED(SHGetSpecialFolderLocation(nullptr, csidl, &raw)) || !raw) return {};
    // Owned from here on, so the list is released on both the failing and the successful return
    // below.
    std::unique_ptr<ITEMIDLIST, ItemListFree> list(raw);
    char path[MAX_PATH + 1] = {};
    if (!SHGetPathFromIDListA(list.get(), path)) return {};
    return path;
}

void AnswerSpecialFolder(const ActionCall& call, int csidl)
{
    std::string path = SpecialFolderPath(csidl);
    // The separator is added only to a path that was found; otherwise a missing folder would be
    // answered as a lone backslash, which names the root of the current drive.
    if (!path.empty()) call.SetResult(path + '\\');
}

// GetSystemDirectoryA and GetWindowsDirectoryA answer the length, 0 on failure, or the size
// needed when the buffer is too small.
template <typename Reader>
void AnswerSystemPath(const ActionCall& call, Reader read)
{
    char path[MAX_PATH + 1] = {};
    UINT length = read(path, MAX_PATH);
    // Both ends of the range matter: 0 is a failure, and a value above MAX_PATH is a required
    // size, with no usable path in the buffer.
    if (length > 0 && length <= MAX_PATH) call.SetResult(WithBackslash(path));
}

// Edge picks one side of the work area; "-1" when the area cannot be read.
void AnswerWorkArea(const ActionCall& call, LONG RECT::*edge)
{
    // The work area is that of the primary monitor, without the taskbar. The pointer to member
    // lets the four edge actions share this one query.
    RECT area;
    if (SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0))
        call.SetResultInt(area.*edge);
    else
        call.SetResult("-1");
}

}  // namespace

int SysColorIndex(const std::string& name)
{
    for (const SysColorName& entry : SysColorNames)
        if (name == entry.name) return entry.index;
    // Cannot be 0, because 0 is the real index of SCROLLBAR; callers therefore test for a negative
    // value.
    return -1;
}

void System_GetComputerName(const ActionCall& call)
{
    char name[101] = {};
    // One less than the buffer, which starts zeroed, so a terminating zero remains after the
    // longest name.
    DWORD size = 100;
    if (GetComputerNameA(name, &size)) call.SetResult(name);
}

void System_GetWorkAreaBottom(const ActionCall& call)
{
    AnswerWorkArea(call, &RECT::bottom);
}

void System_GetDesktopFolder(const ActionCall& call)
{
    AnswerSpecialFolder(call, CSIDL_DESKTOP);
}

void System_GetWorkAreaLeft(const ActionCall& call)
{
    AnswerWorkArea(call, &RECT::left);
}

void System_GetWorkAreaRight(const ActionCall& call)
{
    AnswerWorkArea(call, &RECT::right);
}

void System_GetWorkAreaTop(const ActionCall& call)
{
    AnswerWorkArea(call, &RECT::top);
}

void System_GetVolumeSerial(const ActionCall& call)
{
    PooledText root(call.Texts());
    // The parameter is the drive letter alone: "C" becomes "C:\", since the function wants a root
    // path with its trailing backslash.
    call.Read(*root);
    *root += ":\\";
    // The serial is an unsigned 32-bit number and the answer a signed one, so values from
    // 0x80000000 up come out negative: 0xFFFFFFFF is answered as -1.
    DWORD serial = 0;
    if (GetVolumeInformationA(root->c_str(), nullptr, 0, &serial, nullptr, nullptr, nullptr, 0))
        call.SetResultInt(static_cast<int>(serial));
    else
        call.SetResult("0");
}

void System_GetFontsFolder(const ActionCall& call)
{
    AnswerSpecialFolder(call, CSIDL_FONTS);
}

void System_ListFonts(const ActionCall& call)
{
    int id = call.ReadInt();
    ObjectRecord* list = call.engine.FindObject(&call.dialog, id);
    // The type is tested before m_texts is filled, so an id that belongs to another kind of
    // object, or to none, changes nothing.
    if (list && list->m_type == TypeStringList) EnumerateFontFamilies(list->m_texts);
}

void System_GetQuickLaunchFolder(const ActionCall& call)
{
    std::string base = SpecialFolderPath(CSIDL_LOCAL_APPDATA);
    if (!base.empty()) {
        call.SetResult(base + '\\' + QuickLaunchTail);
        return;
    }
    char windows[MAX_PATH + 1] = {};
    UINT length = GetWindowsDirectoryA(windows, MAX_PATH);
    if (length > 0 && length <= MAX_PATH)
        call.SetResult(std::string(windows) + "\\Application Data\\" + QuickLaunchTail);
}

void System_GetRecentFolder(const ActionCall& call)
{
    AnswerSpecialFolder(call, CSIDL_RECENT);
}

void System_GetColorDepth(const ActionCall& call)
{
    // A null window asks for the device context of the whole screen; without one the depth is
    // answered as 0.
    CClientDc screen(nullptr);
    call.SetResultInt(screen.Get() ? GetDeviceCaps(screen.Get(), BITSPIXEL) : 0);
}

void System_GetScreenHeight(const ActionCall& call)
{
    call.SetResultInt(GetSystemMetrics(SM_CYSCREEN));
}

void System_GetScreenWidth(const ActionCall& call)
{
    call.SetResultInt(GetSystemMetrics(SM_CXSCREEN));
}

void System_GetProgramsFolder(const ActionCall& call)
{
    AnswerSpecialFolder(call, CSIDL_PROGRAMS);
}

void System_GetStartupFolder(const ActionCall& call)
{
    AnswerSpecialFolder(call, CSIDL_STARTUP);
}

void System_GetSysColor(const ActionCall& call)
{
    PooledText name(call.Texts());
    call.Read(*name);
    int index = SysColorIndex(*name);
    // Red is in the lowest byte: pure red is 255 and pure blue 16711680. An unknown name gives 0,
    // which is also the value of black.
    call.SetResultInt(index < 0 ? 0 : static_cast<int>(GetSysColor(index)));
}

void System_GetSystemFolder(const ActionCall& call)
{
    AnswerSystemPath(call, GetSystemDirectoryA);
}

void System_GetTempFolder(const ActionCall& call)
{
    char path[MAX_PATH + 1] = {};
    DWORD length = GetTempPathA(MAX_PATH, path);
    if (length == 0 || length > MAX_PATH) return;
    call.SetResult(path);
    // The zero length was turned away above, so length - 1 is a valid index. The separator is
    // added only when missing, to avoid doubling it.
    char last = path[length - 1];
    if (last != '\\' && last != '/') call.Result() += '\\';
}

void System_GetUserName(const ActionCall& call)
{
    char name[101] = {};
    DWORD size = 100;
    if (GetUserNameA(name, &size)) call.SetResult(name);
}

void System_GetWindowsFolder(const ActionCall& call)
{
    AnswerSystemPath(call, GetWindowsDirectoryA);
}

// Writes no result on any path, so the project is not told whether the font was copied. The item
// and the folder must both be found before a target name is built.
void System_InstallFont(const ActionCall& call)
{
    PooledText name(call.Texts());
    call.Read(*name);
    CMemoryFile* file = call.engine.OpenEmbeddedFile(*name);
    if (!file) return;
    std::string folder = SpecialFolderPath(CSIDL_FONTS);
    if (folder.empty()) return;
    // Embedded names carry their resource folder first: "font/Title.ttf".
    size_t slash = name->find('/');
    // Only the part up to the first slash is dropped; a name without a slash is used whole.
    std::string target = folder + '\\';
    target += slash == std::string::npos ? *name : name->substr(slash + 1);
    // The font is only copied, never registered; a file already there is left as it is.
    if (FileExists(target)) return;
    call.engine.SaveEmbeddedFile(file, target);
}

void System_SetSysColor(const ActionCall& call)
{
    PooledText name(call.Texts());
    call.Read(*name);
    // Uses the same byte order as the value from System_GetSysColor, so a colour read there can be
    // put back here.
    COLORREF colour = static_cast<COLORREF>(call.ReadInt());
    int index = SysColorIndex(*name);
    // This changes the element for the whole desktop, not just for this program. An unknown name
    // is ignored.
    if (index >= 0) SetSysColors(1, &index, &colour);
}
