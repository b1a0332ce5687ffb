#include "runtime/actions/filesystem_actions.h"

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <direct.h>

#include <string>
#include <vector>

#include "framework/file.h"
#include "framework/text.h"
#include "runtime/actions/list_editing.h"
#include "runtime/engine/folder_utils.h"
#include "runtime/engine/path_utils.h"
#include "runtime/engine/runtime_engine.h"
#include "runtime/engine/shell_utils.h"
#include "runtime/engine/text_number.h"
#include "runtime/engine/text_splitter.h"
#include "runtime/services/image_bitmap.h"
#include "runtime/services/rle_code.h"

namespace {

constexpr size_t CopyPiece = 64 * 1024;
constexpr int TempNameCount = 10000;

void SetDone(const ActionCall& call, bool done)
{
    call.SetResult(done ? "1" : "0");
}

// Owns a file handle opened by CreateFileA; the attribute queries need rights the stream
// files do not ask for.
class FileHandle {
public:
    FileHandle(const std::string& path, DWORD access, DWORD share)
        : handle_(CreateFileA(path.c_str(), access, share, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr))
    {
    }
    ~FileHandle()
    {
        if (IsOpen()) CloseHandle(handle_);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return handle_; }

private:
    HANDLE handle_;
};

constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Copies length bytes from the source's position to the target's; false when a write fails
// or the source ends early.
bool CopyBytes(CDiskFile& source, CDiskFile& target, int64_t length)
{
    std::vector<unsigned char> piece(CopyPiece);
    while (length > 0) {
        const size_t wanted = length < static_cast<int64_t>(CopyPiece) ? static_cast<size_t>(length)
                                                                        : CopyPiece;
        const size_t got = source.Read(piece.data(), wanted);
        if (got == 0 || !target.Write(piece.data(), got)) return false;
        length -= static_cast<int64_t>(got);
    }
    return true;
}

// The two paths of the run-length actions: only a source that exists is coded, only into a
// name under which nothing exists yet. A destination left unfinished is removed.
template <int (*Code)(const std::string&, const std::string&)>
void CodeFile(const ActionCall& call)
{
    PooledText source(call.Texts());
    PooledText target(call.Texts());
    call.Read(*source);
    call.Read(*target);
    if (!FileExists(*source) || target->empty() || !PathIsFree(*target)) {
        SetDone(call, false);
        return;
    }
    const int result = Code(*source, *target);
    if (result == RleOutputNotWritten) DeleteFileA(target->c_str());
    SetDone(call, result == RleDone);
}

// The folder without one trailing backslash; "" stays "".
std::string WithoutTrailingBackslash(std::string folder)
{
    if (!folder.empty() && folder.back() == '\\') folder.pop_back();
    return folder;
}

template <std::string (*Part)(const std::string&)>
void AnswerPathPart(const ActionCall& call)
{
    PooledText path(call.Texts());
    call.Read(*path);
    call.SetResult(Part(*path));
}

// The folder part of a listing pattern, its last separator included; npos when it has none.
size_t LastSeparator(const std::string& path)
{
    size_t at = path.rfind('\\');
    return at != std::string::npos ? at : path.rfind('/');
}

struct ShowName {
    const char* name;
    int show;
};

constexpr ShowName ShowNames[] = {
    {"HIDE", SW_HIDE},
    {"MINIMIZE", SW_MINIMIZE},
    {"MAXIMIZE", SW_MAXIMIZE},
};

int ShowOfName(const std::string& name)
{
    for (const ShowName& entry : ShowNames)
        if (name == entry.name) return entry.show;
    return SW_SHOWNORMAL;
}

// "month/day/year hour:minute:second" in the current time zone; "" when it cannot be made.
std::string LocalTimeText(const FILETIME& time)
{
    SYSTEMTIME universal, local;
    if (!FileTimeToSystemTime(&time, &universal) ||
        !SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local))
        return std::string();
    return FormatText("%02u/%02u/%u %02u:%02u:%02u", local.wMonth, local.wDay, local.wYear,
                      local.wHour, local.wMinute, local.wSecond);
}

// Free bytes for the user or total bytes of the drive holding folder, in kilobytes; "0" when
// the system cannot tell. Large drives hold more kilobytes than a 32-bit number can count.
void AnswerDiskKilobytes(const ActionCall& call, bool total)
{
    PooledText folder(call.Texts());
    call.Read(*folder);
    ULARGE_INTEGER available, size;
    if (!GetDiskFreeSpaceExA(folder->c_str(), &available, &size, nullptr)) {
        call.SetResult("0");
        return;
    }
    call.SetResult(Int64ToText(static_cast<int64_t>((total ? size : available).QuadPart >> 10)));
}

}  // namespace

// The destination must exist. A file appended to itself is appended once: only the length it
// had before is copied.
void FileSystem_AppendFile(const ActionCall& call)
{
    PooledText source(call.Texts());
    PooledText target(call.Texts());
    call.Read(*source);
    call.Read(*target);
    CDiskFile from, to;
    if (!from.Open(*source, CDiskFile::ModeRead) || !to.Open(*target, CDiskFile::ModeWrite) ||
        to.SeekToEnd() < 0) {
        SetDone(call, false);
        return;
    }
    SetDone(call, CopyBytes(from, to, from.GetLength()));
}

void FileSystem_ConvertBmpToJpeg(const ActionCall& call)
{
    PooledText bmp(call.Texts());
    PooledText jpeg(call.Texts());
    call.Read(*bmp);
    call.Read(*jpeg);
    const int quality = call.ReadInt();
    CImageBitmap image;
    SetDone(call, image.LoadBmpFromFile(*bmp) && image.SaveJpegToFile(*jpeg, quality));
}

void FileSystem_CompressFile(const ActionCall& call)
{
    CodeFile<RleCompressFile>(call);
}

// Only a source with content is copied. The destination is opened before it is emptied, so
// that a file copied onto itself (by any of its names) is refused instead of emptied.
void FileSystem_CopyFile(const ActionCall& call)
{
    PooledText source(call.Texts());
    PooledText target(call.Texts());
    call.Read(*source);
    call.Read(*target);
    call.SetResult("0");
    CDiskFile from, to;
    if (!from.Open(*source, CDiskFile::ModeRead)) return;
    const int64_t length = from.GetLength();
    if (length <= 0) return;
    if (!to.Open(*target, CDiskFile::ModeWrite | CDiskFile::ModeCreate | CDiskFile::ModeNoTruncate) ||
        to.IsSameFile(from) || !to.SetLength(0))
        return;
    SetDone(call, CopyBytes(from, to, length));
}

void FileSystem_ExtractEmbedded(const ActionCall& call)
{
    PooledText name(call.Texts());
    PooledText target(call.Texts());
    call.Read(*name);
    call.Read(*target);
    CMemoryFile* file = call.engine.OpenEmbeddedFile(*name);
    SetDone(call, file && call.engine.SaveEmbeddedFile(file, *target));
}

void FileSystem_CreateShortcut(const ActionCall& call)
{
    PooledText target(call.Texts());
    PooledText link(call.Texts());
    PooledText description(call.Texts());
    call.Read(*target);
    call.Read(*link);
    call.Read(*description);
    SetDone(call, CreateShellLink(*target, *link, *description));
}

void FileSystem_ExpandFile(const ActionCall& call)
{
    CodeFile<RleExpandFile>(call);
}

// A file that cannot be opened for reading (locked, or a folder) stays.
void FileSystem_DeleteFile(const ActionCall& call)
{
    PooledText file(call.Texts());
    call.Read(*file);
    SetDone(call, FileExists(*file) && DeleteFileA(file->c_str()));
}

void FileSystem_RemoveFolder(const ActionCall& call)
{
    PooledText folder(call.Texts());
    call.Read(*folder);
    const std::string path = WithoutTrailingBackslash(*folder);
    SetDone(call, !path.empty() && RemoveDirectoryA(path.c_str()));
}

void FileSystem_EmptyRecycleBin(const ActionCall& call)
{
    const DWORD quietly = SHERB_NOCONFIRMATION | SHERB_NOPROGRESSUI | SHERB_NOSOUND;
    SetDone(call, SHEmptyRecycleBinA(call.dialog.GetHwnd(), nullptr, quietly) == S_OK);
}

void FileSystem_Execute(const ActionCall& call)
{
    PooledText file(call.Texts());
    PooledText arguments(call.Texts());
    PooledText show(call.Texts());
    call.Read(*file);
    call.Read(*arguments);
    call.Read(*show);
    auto answer = reinterpret_cast<INT_PTR>(ShellExecuteA(
        nullptr, "open", file->c_str(), arguments->empty() ? nullptr : arguments->c_str(), nullptr,
        ShowOfName(*show)));
    SetDone(call, answer > 32);
}

void FileSystem_FileExists(const ActionCall& call)
{
    PooledText file(call.Texts());
    call.Read(*file);
    SetDone(call, FileExists(*file));
}

// Lists the pattern, then the same folder with each further pattern, into a new list that
// replaces the object's texts. A pattern without a folder lists nothing and keeps the old list.
void FileSystem_ListFolder(const ActionCall& call)
{
    PooledText pattern(call.Texts());
    call.Read(*pattern);
    const bool recurse = call.ReadInt() != 0;
    PooledText mode(call.Texts());
    PooledText morePatterns(call.Texts());
    call.Read(*mode);
    call.Read(*morePatterns);
    const size_t separator = LastSeparator(*pattern);
    if (separator == std::string::npos) return;
    const bool folders = *mode == "FILESDIRS" || *mode == "ONLYDIRS";
    const bool files = *mode != "ONLYDIRS";

    std::vector<std::string> names;
    ListFolderRecursive(*pattern, names, recurse, folders, files);
    const std::string folder = pattern->substr(0, separator + 1);
    CTextSplitter splitter;
    splitter.SplitText(*morePatterns, ",", '"', CTextSplitter::Trim);
    for (const std::string& more : splitter.GetTokens())
        ListFolderRecursive(folder + more, names, recurse, folders, files);
    call.object.m_strings = std::move(names);
    call.SetResultInt(static_cast<int>(call.object.m_strings.size()));
}

// The first of "~tmp0.tmp" to "~tmp9999.tmp" in the folder under which nothing stands; the
// last of them when all are taken. The file is not created.
void FileSystem_GetTempFileName(const ActionCall& call)
{
    PooledText folder(call.Texts());
    call.Read(*folder);
    std::string base = *folder;
    if (base.empty() || base.back() != '\\') base += '\\';
    std::string name;
    for (int n = 0; n < TempNameCount; ++n) {
        name = base + "~tmp" + IntToText(n) + ".tmp";
        if (PathIsFree(name)) break;
    }
    call.SetResult(name);
}

// The folder ends with one backslash, also at a drive's root.
void FileSystem_GetCurrentFolder(const ActionCall& call)
{
    char folder[MAX_PATH];
    if (!_getcwd(folder, sizeof folder)) return;
    std::string text = folder;
    if (text.empty() || text.back() != '\\') text += '\\';
    call.SetResult(text);
}

void FileSystem_GetDiskFree(const ActionCall& call)
{
    AnswerDiskKilobytes(call, false);
}

void FileSystem_GetDiskSize(const ActionCall& call)
{
    AnswerDiskKilobytes(call, true);
}

void FileSystem_GetDrive(const ActionCall& call)
{
    AnswerPathPart<GetDriveOfPath>(call);
}

void FileSystem_GetExtension(const ActionCall& call)
{
    AnswerPathPart<GetExtensionOfPath>(call);
}

void FileSystem_GetFolderNoDrive(const ActionCall& call)
{
    AnswerPathPart<GetFolderWithoutDrive>(call);
}

void FileSystem_GetListedName(const ActionCall& call)
{
    const int index = call.ReadInt();
    const std::vector<std::string>& names = call.object.m_strings;
    if (IsListIndex(index, names.size())) call.SetResult(names[static_cast<size_t>(index)]);
}

void FileSystem_GetListedCount(const ActionCall& call)
{
    call.SetResultInt(static_cast<int>(call.object.m_strings.size()));
}

void FileSystem_GetFileTitle(const ActionCall& call)
{
    AnswerPathPart<GetFileTitleOfPath>(call);
}

void FileSystem_GetFileName(const ActionCall& call)
{
    AnswerPathPart<GetFileNameOfPath>(call);
}

void FileSystem_GetFileSize(const ActionCall& call)
{
    PooledText path(call.Texts());
    call.Read(*path);
    FileHandle file(*path, GENERIC_READ, ShareAll);
    LARGE_INTEGER size;
    if (!file.IsOpen() || !GetFileSizeEx(file.Get(), &size)) {
        call.SetResult("0");
        return;
    }
    call.SetResult(Int64ToText(size.QuadPart));
}

// Creation, last write and last access, separated by ";".
void FileSystem_GetFileTime(const ActionCall& call)
{
    PooledText path(call.Texts());
    call.Read(*path);
    if (path->empty()) return;
    FileHandle file(*path, 0, FILE_SHARE_READ);
    FILETIME times[3];
    if (!file.IsOpen() || !GetFileTime(file.Get(), &times[0], &times[2], &times[1])) return;
    std::string text;
    for (const FILETIME& time : times) {
        const std::string part = LocalTimeText(time);
        if (part.empty()) return;
        text += (text.empty() ? "" : ";") + part;
    }
    call.SetResult(text);
}

void FileSystem_GetShortPath(const ActionCall& call)
{
    PooledText path(call.Texts());
    call.Read(*path);
    std::string shortPath(MAX_PATH, '\0');
    DWORD length = GetShortPathNameA(path->c_str(), shortPath.data(), MAX_PATH);
    if (length >= MAX_PATH) {  // too long for the first buffer: length is the size it needs
        shortPath.assign(length, '\0');
        length = GetShortPathNameA(path->c_str(), shortPath.data(), length);
        if (length >= shortPath.size()) length = 0;
    }
    shortPath.resize(length);
    call.SetResult(shortPath);
}

// A drive's root counts as a folder.
void FileSystem_FolderExists(const ActionCall& call)
{
    PooledText folder(call.Texts());
    call.Read(*folder);
    std::string path = WithoutTrailingBackslash(*folder);
    if (path.size() == 2 && path[1] == ':') path += '\\';
    const DWORD attributes = path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesA(path.c_str());
    SetDone(call, attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY));
}

// Creates the file, or empties it when it exists.
void FileSystem_CreateFile(const ActionCall& call)
{
    PooledText path(call.Texts());
    call.Read(*path);
    CDiskFile file;
    SetDone(call, file.Open(*path, CDiskFile::ModeWrite | CDiskFile::ModeCreate));
}

// Missing parents are made too.
void FileSystem_CreateFolder(const ActionCall& call)
{
    PooledText folder(call.Texts());
    call.Read(*folder);
    SetDone(call, !folder->empty() && CreateFolderPath(*folder));
}

// Never onto an existing name.
void FileSystem_Rename(const ActionCall& call)
{
    PooledText from(call.Texts());
    PooledText to(call.Texts());
    call.Read(*from);
    call.Read(*to);
    SetDone(call, MoveFileA(from->c_str(), to->c_str()));
}

// A failure is not reported.
void FileSystem_SetCurrentFolder(const ActionCall& call)
{
    PooledText folder(call.Texts());
    call.Read(*folder);
    if (!folder->empty()) SetCurrentDirectoryA(folder->c_str());
}
