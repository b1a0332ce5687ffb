// The embedded files of a project: read from the program file (in the authoring program, from
// the project folder) the first time they are asked for, served from memory by lower-case
// name, and DLLs written out to temporary files, held unchanged, that can be loaded as
// libraries.
#include <windows.h>

#include <algorithm>

#include "framework/file.h"
#include "framework/text.h"
#include "runtime/engine/embedded_image.h"
#include "runtime/engine/field_source.h"
#include "runtime/engine/held_file.h"
#include "runtime/engine/project_data_format.h"
#include "runtime/engine/runtime_engine.h"

namespace {

constexpr size_t ReadPiece = 4096;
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

}  // namespace

bool RuntimeEngine::ReadItemContents(CFieldSource& in, int64_t count, bool shifted,
                                     CMemoryFile& file)
{
    if (!file.SetLength(count)) return false;
    file.SeekToBegin();
    unsigned char piece[ReadPiece];
    for (int64_t left = count; left > 0;) {
        const size_t got = in.Read(piece, static_cast<size_t>(std::min<int64_t>(left, ReadPiece)));
        if (got == 0) {
            file.SetLength(0);
            return false;
        }
        if (shifted)
            for (size_t i = 0; i < got; ++i) piece[i] = UnshiftByte(piece[i], AppendedDataShift);
        file.Write(piece, got);
        left -= static_cast<int64_t>(got);
    }
    file.SeekToBegin();
    return true;
}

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

    // The size holds no more than the program held when the project was read (the loader
    // caps it), so a short read here means the file changed since.
    CDiskFile source;
    if (!source.Open(ExecutablePath, CDiskFile::ModeRead) ||
        source.Seek(item.offset, CStreamFile::FromBegin) < 0)
        return false;
    CFieldSource in(source, item.offset + item.size);
    return ReadItemContents(in, item.size, true, file) && ConvertEmbeddedImage(item.name, file);
}

#ifdef ZTX_AUTHORING
bool RuntimeEngine::LoadEmbeddedFileFromDisk(int index)
{
    if (index < 0 || index >= static_cast<int>(EmbeddedFiles.size())) return false;
    EmbeddedItem& item = EmbeddedFiles[index];
    CMemoryFile& file = *item.file;
    if (file.GetLength() != 0) return true;

    CDiskFile source;
    if (!source.Open(item.diskPath, CDiskFile::ModeRead)) return false;
    const int64_t length = source.GetLength();
    if (length <= 0) return false;
    CFieldSource in(source, length);
    return ReadItemContents(in, length, false, file) && ConvertEmbeddedImage(item.name, file);
}
#endif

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

        // A DLL only partly written, or changed before it was held, is never loaded: the file
        // is gone and the path stays empty. Held, nobody can change it until the project goes.
        const auto size = static_cast<size_t>(item.file->GetLength());
        item.tempPath = CreateHeldTempFile(item.file->Data(), size, item.tempHold);
    }
}
