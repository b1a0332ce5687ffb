/*
 * Turns build-time roots and names into Windows paths, and gives tests temporary folders and
 * whole-file reads and writes. SourcePath and ProgramPath both end in ToWindowsPath. A TempFolder
 * creates its directory when constructed, and its destructor passes the path to RemoveTree, which
 * empties it depth first.
 */
#include "tests/support/test_support.h"

#include <windows.h>

#include <fstream>
#include <sstream>

namespace testing_support {
namespace {

std::string ToWindowsPath(std::string unixPath)
{
    // Wine maps Z: to the host's root by default: "/src/a.txt" becomes "Z:\src\a.txt".
    for (char& c : unixPath)
        if (c == '/') c = '\\';
    return "Z:" + unixPath;
}

void RemoveTree(const std::string& folder)
{
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            std::string name = found.cFileName;
            if (name == "." || name == "..") continue;
            std::string path = folder + "\\" + name;
            // A link is never followed: what it leads to is not the test's to delete.
            if (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
                // The first call removes a link to a folder, the second a link to a file; the one
                // of the wrong kind just fails.
                RemoveDirectoryA(path.c_str());
                DeleteFileA(path.c_str());
            } else if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(path);
            } else {
                // DeleteFileA refuses a read-only file, so the attribute goes first.
                SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileA(path.c_str());
            }
        } while (FindNextFileA(find, &found));
        // Closed before the removal below, since an open search handle can keep the folder alive.
        FindClose(find);
    }
    RemoveDirectoryA(folder.c_str());
}

}  // namespace

std::string SourcePath(const std::string& relative)
{
    return ToWindowsPath(std::string(ZTX_SOURCE_DIR) + "/" + relative);
}

std::string ProgramPath(const std::string& exeName)
{
    return ToWindowsPath(std::string(ZTX_BINARY_DIR) + "/bin/" + exeName);
}

TempFolder::TempFolder()
{
    char base[MAX_PATH];
    GetTempPathA(MAX_PATH, base);
    static unsigned counter = 0;
    for (;;) {
        // The process id keeps test programs running side by side apart, the counter the folders
        // within one; a name already taken moves on to the next number.
        path_ = std::string(base) + "ztxtest" + std::to_string(GetCurrentProcessId()) + "_" +
                std::to_string(++counter);
        if (CreateDirectoryA(path_.c_str(), nullptr)) break;
    }
}

TempFolder::~TempFolder()
{
    RemoveTree(path_);
}

std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    // A file that cannot be opened reads as "", just like an empty one.
    out << in.rdbuf();
    return out.str();
}

bool WriteFileBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushed before the state is read, so that an error in writing out buffered bytes counts too.
    return static_cast<bool>(out.flush());
}

bool OpensForWriting(const std::string& path)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
}

}  // namespace testing_support
