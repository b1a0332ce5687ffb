// What the system itself reports, for tests that hold the System object's answers against it.
#pragma once
#include <windows.h>
#include <shlobj.h>

#include <string>

namespace testing_support {

// A special folder with a trailing backslash; "" when the system has none.
inline std::string ShellFolder(int csidl)
{
    char path[MAX_PATH + 1] = {};
    return SHGetSpecialFolderPathA(nullptr, path, csidl, FALSE) ? std::string(path) + "\\" : "";
}

struct SystemFacts {
    std::string computer, user;
    std::string windowsFolder, systemFolder, tempFolder;  // each ends with a backslash
    RECT workArea{};
    int colourDepth = 0;
};

// False when the system cannot say one of them.
inline bool ReadSystemFacts(SystemFacts& facts)
{
    char text[MAX_PATH + 1] = {};
    DWORD size = sizeof text;
    if (!GetComputerNameA(text, &size)) return false;
    facts.computer = text;
    size = sizeof text;
    if (!GetUserNameA(text, &size)) return false;
    facts.user = text;
    if (!GetWindowsDirectoryA(text, MAX_PATH)) return false;
    facts.windowsFolder = std::string(text) + "\\";
    if (!GetSystemDirectoryA(text, MAX_PATH)) return false;
    facts.systemFolder = std::string(text) + "\\";
    if (!GetTempPathA(MAX_PATH, text)) return false;
    facts.tempFolder = text;
    if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &facts.workArea, 0)) return false;
    HDC screen = GetDC(nullptr);
    facts.colourDepth = GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(nullptr, screen);
    return true;
}

}  // namespace testing_support
