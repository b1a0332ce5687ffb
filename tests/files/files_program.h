// Action numbers of the file system, INI file, registry and DLL call objects, for programs
// built in memory (program_builder.h), and the test folder's fixtures.
#pragma once
#include <windows.h>

#include <string>

#include "tests/engine/program_builder.h"
#include "tests/support/test_support.h"

namespace files {

namespace FileSystem {
enum Action : int {
    AppendFile = 0, ConvertBmpToJpeg, CompressFile, CopyFile, ExtractEmbedded, CreateShortcut,
    ExpandFile, DeleteFile, RemoveFolder, EmptyRecycleBin, Execute, FileExists, ListFolder,
    GetTempFileName, GetCurrentFolder, GetDiskFree, GetDiskSize, GetDrive, GetExtension,
    GetFolderNoDrive, GetListedName, GetListedCount, GetFileTitle, GetFileName, GetFileSize,
    GetFileTime, GetShortPath, FolderExists, CreateFile, CreateFolder, Rename, SetCurrentFolder,
};
}
namespace DllCall {
enum Action : int { Call = 2, GetConvention, DeclareFunction, IsLoaded, Load, LoadEmbedded,
                    SetConvention, Free };
}
namespace IniFile {
enum Action : int { Close = 2, ReadValue, Open, DeleteSection, DeleteSectionKeepFirstRow,
                    DeleteKey, WriteValue };
}
namespace Registry {
enum Action : int { ReadString = 2, DeleteKey, DeleteValue, WriteValue };
}

// Holds a file open without sharing it, as another program may: nobody else can open it.
class LockedFile {
public:
    explicit LockedFile(const std::string& path)
        : handle_(CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr))
    {
    }
    ~LockedFile()
    {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    }
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;
    bool IsLocked() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

// What stands under a path: "(none)", "(folder)" or the file's bytes.
inline std::string StateOf(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return "(none)";
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return "(folder)";
    return testing_support::ReadFileBytes(path);
}

inline bool MakeReadOnly(const std::string& path)
{
    return SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY) != 0;
}

}  // namespace files
