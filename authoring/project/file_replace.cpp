/*
 * Replaces a file in stages: refuse targets that cannot be replaced, write the new contents to a
 * scratch file, copy the old contents to another, then move both into place. Until the first move,
 * neither the target nor the backup has been touched. Each early return relies on the ScratchFile
 * destructors to remove what was made so far.
 */
#include "authoring/project/file_replace.h"

#include <windows.h>

#include "authoring/shell/language_table.h"
#include "framework/file.h"

namespace {

std::string FolderOf(const std::string& path)
{
    // The slash stays on the folder, since "C:" alone would mean the drive's current folder and
    // not its root. A bare file name gives ".".
    size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

// A new empty file of a unique name in the folder; "" when none can be made there (or no
// folder is given).
std::string CreateScratchFile(const std::string& folder)
{
    char name[MAX_PATH + 16];
    // With 0 as its number GetTempFileNameA picks a free name and creates the file, which reserves
    // the name.
    if (folder.empty() || !GetTempFileNameA(folder.c_str(), "ztx", 0, name)) return std::string();
    return name;
}

bool WriteWholeFile(const std::string& path, const std::string& contents)
{
    CDiskFile file;
    if (!file.Open(path, CDiskFile::ModeWrite | CDiskFile::ModeCreate)) return false;
    // Empty contents need no write, as opening has already created the file empty. The length is
    // compared at the end to catch a file that came out short.
    bool written = contents.empty() || file.Write(contents.data(), contents.size());
    return written && file.Flush() && file.GetLength() == static_cast<int64_t>(contents.size());
}

// A file that a move cannot replace: read-only, or a folder.
bool IsUnreplaceable(DWORD attributes)
{
    // The value for a missing file has all bits set, so it must be ruled out before single bits
    // are tested.
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY));
}

bool MoveOver(const std::string& from, const std::string& to)
{
    return MoveFileExA(from.c_str(), to.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

// A file of our own beside the target, deleted unless it was moved into place.
class ScratchFile {
public:
    explicit ScratchFile(const std::string& folder) : path_(CreateScratchFile(folder)) {}
    ~ScratchFile()
    {
        if (!path_.empty()) DeleteFileA(path_.c_str());
    }
    // Two owners of one path would both delete the file.
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    bool Made() const { return !path_.empty(); }
    const std::string& Path() const { return path_; }
    bool MoveTo(const std::string& target)
    {
        if (!MoveOver(path_, target)) return false;
        // The file now belongs to the target's name; forgetting the path keeps the destructor from
        // looking for it.
        path_.clear();
        return true;
    }
    void Keep() { path_.clear(); }

private:
    std::string path_;
};

}  // namespace

FileReplaceResult ReplaceFileContents(const std::string& path, const std::string& contents,
                                      const std::string& backupPath)
{
    FileReplaceResult result;
    DWORD existing = GetFileAttributesA(path.c_str());
    if (IsUnreplaceable(existing)) {
        result.error = LanguageFormat("MSG", "REPLACE_READ_ONLY", {path});
        return result;
    }
    bool hasPrevious = existing != INVALID_FILE_ATTRIBUTES && !backupPath.empty();
    if (hasPrevious && IsUnreplaceable(GetFileAttributesA(backupPath.c_str()))) {
        result.error = LanguageFormat("MSG", "REPLACE_BACKUP_READ_ONLY", {backupPath});
        return result;
    }

    // The scratch files share the target's folder, so the move onto the target is a rename and not
    // a copy across volumes.
    std::string folder = FolderOf(path);
    ScratchFile fresh(folder);
    if (!fresh.Made() || !WriteWholeFile(fresh.Path(), contents)) {
        result.error = LanguageFormat("MSG", "REPLACE_NOT_WRITTEN", {folder});
        return result;
    }
    // Without a previous file the empty folder makes an empty ScratchFile, which has nothing to
    // delete.
    ScratchFile backup(hasPrevious ? folder : std::string());
    // The old file is copied, not moved, so path keeps its contents until the new file takes its
    // place. FALSE lets the copy overwrite the empty scratch file.
    if (hasPrevious && (!backup.Made() || !CopyFileA(path.c_str(), backup.Path().c_str(), FALSE))) {
        result.error = LanguageFormat("MSG", "REPLACE_NOT_COPIED", {path});
        return result;
    }
    // The new contents go in before the backup does: if this move fails, backupPath still holds
    // its earlier file.
    if (!fresh.MoveTo(path)) {
        result.error = LanguageFormat("MSG", "REPLACE_NOT_REPLACED", {path});
        return result;
    }
    result.replaced = true;
    if (hasPrevious && !backup.MoveTo(backupPath)) {
        // The scratch file is now the one copy this function has of the previous contents, so it
        // is kept and the message names it. The message must be built first, because Keep clears
        // the path.
        result.error = LanguageFormat("MSG", "REPLACE_BACKUP_KEPT", {backupPath, backup.Path()});
        backup.Keep();
    }
    return result;
}
