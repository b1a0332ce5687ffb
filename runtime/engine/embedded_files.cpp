// The embedded files of a project: read from the program file the first time they are asked
// for, served from memory by lower-case name, and DLLs written out to temporary files that can
// be loaded as libraries.
#include <windows.h>

#include <algorithm>
#include <random>

#include "framework/file.h"
#include "framework/text.h"
#include "runtime/engine/embedded_image.h"
#include "runtime/engine/project_data_format.h"
#include "runtime/engine/runtime_engine.h"

namespace {

constexpr size_t ReadPiece = 200;
constexpr size_t WritePiece = 100;

// Owns a file handle made for writing.
class WriteHandle {
public:
    explicit WriteHandle(HANDLE handle) : handle_(handle) {}
    ~WriteHandle() { Close(); }
    WriteHandle(const WriteHandle&) = delete;
    WriteHandle& operator=(const WriteHandle&) = delete;
    bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
    bool Write(const void* bytes, size_t count)
    {
        DWORD written = 0;
        return WriteFile(handle_, bytes, static_cast<DWORD>(count), &written, nullptr) &&
               written == count;
    }
    bool Close()
    {
        bool closed = !IsOpen() || CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE handle_;
};

// Copies the whole memory file to the open handle, from its start; false on any failed write.
bool CopyToHandle(CMemoryFile& file, WriteHandle& target)
{
    file.SeekToBegin();
    unsigned char piece[WritePiece];
    for (;;) {
        size_t got = file.Read(piece, sizeof piece);
        if (got && !target.Write(piece, got)) return false;
        if (got < sizeof piece) return true;
    }
}

std::string TempFolder()
{
    char folder[MAX_PATH + 1];
    DWORD length = GetTempPathA(sizeof folder, folder);
    if (length == 0 || length > MAX_PATH) return ".\\";
    std::string path(folder, length);
    if (path.back() != '\\') path += '\\';
    return path;
}

// Creates a new temporary file that did not exist before, under a name nobody can guess in
// advance, so that what is later loaded as a library is only ever what was written here.
HANDLE CreateNewTempFile(std::string& path)
{
    static std::random_device random;
    const std::string folder = TempFolder();
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = folder + "~ztxtmp" + std::to_string(random()) + ".tmp";
        HANDLE handle = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE) return handle;
        if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) break;
    }
    path.clear();
    return INVALID_HANDLE_VALUE;
}

}  // namespace

bool RuntimeEngine::LoadEmbeddedFile(int index)
{
    if (index < 0 || index >= static_cast<int>(EmbeddedFiles.size())) return false;
    EmbeddedItem& item = EmbeddedFiles[index];
#ifdef ZTX_AUTHORING
    // The authoring program lists the project folder's files; items read from a built program
    // (its own tests) carry no disk path.
    if (!item.diskPath.empty()) return LoadEmbeddedFileFromDisk(index);
#endif
    CMemoryFile& file = *item.file;
    if (file.GetLength() != 0) return true;

    CDiskFile source;
    if (!source.Open(ExecutablePath, CDiskFile::ModeRead)) return false;
    if (source.Seek(item.offset, CStreamFile::FromBegin) < 0) return false;
    if (!file.SetLength(item.size)) return false;
    file.SeekToBegin();

    // A program file cut short leaves the rest of the item zero; its length stays the size.
    int64_t left = item.size;
    unsigned char piece[ReadPiece];
    while (left > 0) {
        size_t wanted = static_cast<size_t>(std::min<int64_t>(left, ReadPiece));
        size_t got = source.Read(piece, wanted);
        for (size_t i = 0; i < got; ++i) piece[i] = UnshiftByte(piece[i], AppendedDataShift);
        file.Write(piece, got);
        left -= static_cast<int64_t>(got);
        if (got < ReadPiece) break;
    }
    return ConvertEmbeddedImage(item.name, file);
}

int RuntimeEngine::FindEmbeddedFile(const std::string& name)
{
    std::string wanted = ToLowerText(name);
    for (size_t i = 0; i < EmbeddedFiles.size(); ++i) {
        if (EmbeddedFiles[i].name != wanted) continue;
        return LoadEmbeddedFile(static_cast<int>(i)) ? static_cast<int>(i) : -1;
    }
    return -1;
}

CMemoryFile* RuntimeEngine::OpenEmbeddedFile(const std::string& name)
{
    int index = FindEmbeddedFile(name);
    if (index < 0) return nullptr;
    CMemoryFile* file = EmbeddedFiles[index].file.get();
    file->SeekToBegin();
    return file;
}

bool RuntimeEngine::SaveEmbeddedFile(CMemoryFile* file, const std::string& path)
{
    if (!file) return false;
    for (size_t i = 0; i < EmbeddedFiles.size(); ++i)
        if (EmbeddedFiles[i].file.get() == file) LoadEmbeddedFile(static_cast<int>(i));
    if (file->GetLength() == 0) return false;

    WriteHandle target(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!target.IsOpen()) return false;
    bool written = CopyToHandle(*file, target);
    written = target.Close() && written;
    file->SeekToBegin();
    return written;
}

void RuntimeEngine::PreloadEmbeddedFiles()
{
    for (size_t i = 0; i < EmbeddedFiles.size(); ++i) {
        EmbeddedItem& item = EmbeddedFiles[i];
        if (item.kind != PackedDll) continue;
        if (!LoadEmbeddedFile(static_cast<int>(i)) || item.file->GetLength() == 0) continue;

        std::string path;
        WriteHandle target(CreateNewTempFile(path));
        if (!target.IsOpen()) continue;
        bool written = CopyToHandle(*item.file, target);
        written = target.Close() && written;
        item.file->SeekToBegin();
        // A DLL only partly written must never be loaded: no path, no file.
        if (written) item.tempPath = path;
        else DeleteFileA(path.c_str());
    }
}
