// Files and folders on disk: existence, folder creation and listing, temporary files, and the
// case-insensitive sort used for name lists.
#pragma once
#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

// A search of the file system (FindFirstFile), closed when it goes; found holds the first match
// when it is valid.
class FindHandle {
public:
    FindHandle(const std::string& pattern, WIN32_FIND_DATAA& found)
        : handle_(FindFirstFileA(pattern.c_str(), &found)) {}
    ~FindHandle()
    {
        if (handle_ != INVALID_HANDLE_VALUE) FindClose(handle_);
    }
    FindHandle(const FindHandle&) = delete;
    FindHandle& operator=(const FindHandle&) = delete;
    bool IsValid() const { return handle_ != INVALID_HANDLE_VALUE; }
    bool Next(WIN32_FIND_DATAA& found) { return FindNextFileA(handle_, &found) != FALSE; }

private:
    HANDLE handle_;
};

// The file can be opened for reading (folders cannot).
bool FileExists(const std::string& path);
// Nothing at all, file or folder, stands under this name (and its folder could be looked at).
bool PathIsFree(const std::string& path);

// Creates the folder and any missing parents (only backslashes separate parents; one trailing
// backslash is ignored). True when the folder exists afterwards.
bool CreateFolderPath(const std::string& folder);

// Appends the matches of "folder\mask" to list and returns how many were appended. Folders
// are never filtered by the mask (each is listed as its path with a trailing backslash, and
// its content follows it when recursing); files always are. A folder that is a link or a
// junction is listed but not entered, and no folder is entered twice. A path without any
// separator lists nothing.
int ListFolderRecursive(const std::string& pathWithMask, std::vector<std::string>& list,
                        bool recurse, bool includeFolders, bool includeFiles);

// A name "~ztxtmp<n>.tmp" in the temporary folder under which nothing exists yet; the file is
// not created, so another process may take the name first. Anything that will be loaded or
// run from disk must use CreateTempFile instead.
std::string MakeTempFileName();
// Creates a new file "~ztxtmp<n>.tmp" under a number nobody can guess, failing rather than
// opening a file that already exists, writes size bytes of data into it and returns its path;
// "" on failure (and nothing is left behind).
std::string CreateTempFile(const void* data = nullptr, size_t size = 0);

// Ascending by the code page's case-insensitive comparison; equal names keep their order.
void SortStringsNoCase(std::vector<std::string>& list);
