#include "runtime/engine/folder_utils.h"

#include "runtime/engine/text_number.h"

#include <windows.h>

#include <mbstring.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <set>
#include <tuple>

namespace {

constexpr int TempNameCount = 10000;

bool IsFolder(const std::string& path)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsDotEntry(const char* name)
{
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

std::string TempFolder()
{
    DWORD needed = GetTempPathA(0, nullptr);
    std::string folder(needed, '\0');
    DWORD length = needed ? GetTempPathA(needed, folder.data()) : 0;
    folder.resize(length < needed ? length : 0);
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
    return folder;
}

std::string TempFileName(const std::string& folder, int number)
{
    return folder + "~ztxtmp" + IntToText(number) + ".tmp";
}

bool WriteAll(HANDLE file, const void* data, size_t size)
{
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        DWORD chunk = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
        DWORD written = 0;
        if (!WriteFile(file, bytes, chunk, &written, nullptr) || written == 0) return false;
        bytes += written;
        size -= written;
    }
    return true;
}

// The names of the files (not folders) that match the pattern.
std::vector<std::string> MatchingFileNames(const std::string& pattern)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    FindHandle find(pattern, found);
    if (!find.IsValid()) return names;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !IsDotEntry(found.cFileName))
            names.push_back(found.cFileName);
    } while (find.Next(found));
    return names;
}

// Where a folder lives, whatever path leads to it: the volume's serial number and the
// folder's index on that volume. False when the folder cannot be opened to ask.
using FolderIdentity = std::tuple<DWORD, DWORD, DWORD>;
bool IdentifyFolder(const std::string& folder, FolderIdentity& identity)
{
    HANDLE handle = CreateFileA(folder.c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = GetFileInformationByHandle(handle, &info) != FALSE;
    CloseHandle(handle);
    if (known) identity = {info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
    return known;
}

// One listing with its wants and the folders it has entered. A link or junction is listed but
// never entered, and no folder is entered twice, so a link that leads back up (or a folder
// mounted inside itself) cannot make the listing go round for ever.
struct FolderListing {
    std::vector<std::string>& list;
    bool recurse, includeFolders, includeFiles;
    std::set<FolderIdentity> entered;

    int List(const std::string& pathWithMask)
    {
        size_t separator = pathWithMask.rfind('\\');
        if (separator == std::string::npos) separator = pathWithMask.rfind('/');
        if (separator == std::string::npos) return 0;
        const std::string folder = pathWithMask.substr(0, separator + 1);
        const std::string mask = pathWithMask.substr(separator + 1);
        FolderIdentity identity;
        if (IdentifyFolder(folder, identity) && !entered.insert(identity).second) return 0;

        std::vector<std::string> matching = MatchingFileNames(pathWithMask);
        int count = 0;
        WIN32_FIND_DATAA found;
        FindHandle find(folder + "*.*", found);
        if (!find.IsValid()) return 0;
        do {
            if (IsDotEntry(found.cFileName)) continue;
            std::string path = folder + found.cFileName;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                if (includeFolders) {
                    list.push_back(path + "\\");
                    ++count;
                }
                if (recurse && !(found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
                    count += List(path + "\\" + mask);
            } else if (includeFiles) {
                auto match = std::find(matching.begin(), matching.end(), found.cFileName);
                if (match != matching.end()) {
                    list.push_back(path);
                    ++count;
                    matching.erase(match);
                }
            }
        } while (find.Next(found));
        return count;
    }
};

}  // namespace

bool FileExists(const std::string& path)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
}

bool PathIsFree(const std::string& path)
{
    if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) return false;
    DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

bool CreateFolderPath(const std::string& folder)
{
    if (folder.empty()) return false;
    std::string path = folder;
    if (path.back() == '\\') path.pop_back();
    if (path.empty()) return false;
    if (CreateDirectoryA(path.c_str(), nullptr)) return true;
    if (GetLastError() == ERROR_PATH_NOT_FOUND) {  // a parent is missing
        size_t separator = path.rfind('\\');
        if (separator == std::string::npos) return false;
        if (!CreateFolderPath(path.substr(0, separator))) return false;
        if (CreateDirectoryA(path.c_str(), nullptr)) return true;
    }
    // Already there, or made by someone else meanwhile; a file of that name is no folder.
    return IsFolder(path);
}

int ListFolderRecursive(const std::string& pathWithMask, std::vector<std::string>& list,
                        bool recurse, bool includeFolders, bool includeFiles)
{
    FolderListing listing{list, recurse, includeFolders, includeFiles, {}};
    return listing.List(pathWithMask);
}

std::string MakeTempFileName()
{
    const std::string folder = TempFolder();
    for (int n = 0; n < TempNameCount; ++n) {
        std::string name = TempFileName(folder, n);
        if (PathIsFree(name)) return name;
    }
    return TempFileName(folder, TempNameCount - 1);
}

std::string CreateTempFile(const void* data, size_t size)
{
    // The number comes from the system's random source, so nobody can create the file first
    // under the name it will get and have it loaded as a library.
    static std::random_device random;
    const std::string folder = TempFolder();
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = folder + "~ztxtmp" + std::to_string(random()) + ".tmp";
        HANDLE file = CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            DWORD error = GetLastError();
            // Taken by a file, a folder or a file being deleted: try another number.
            if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ||
                error == ERROR_ACCESS_DENIED)
                continue;
            return std::string();
        }
        bool written = size == 0 || (data != nullptr && WriteAll(file, data, size));
        written = CloseHandle(file) && written;
        if (written) return name;
        DeleteFileA(name.c_str());
        return std::string();
    }
    return std::string();
}

void SortStringsNoCase(std::vector<std::string>& list)
{
    std::stable_sort(list.begin(), list.end(), [](const std::string& a, const std::string& b) {
        return _mbsicmp(reinterpret_cast<const unsigned char*>(a.c_str()),
                        reinterpret_cast<const unsigned char*>(b.c_str())) < 0;
    });
}
