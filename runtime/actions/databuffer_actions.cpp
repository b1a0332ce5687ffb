#include "runtime/actions/databuffer_actions.h"

#include <memory>

#include "framework/file.h"
#include "runtime/actions/data_sources.h"
#include "runtime/actions/stream_actions.h"
#include "runtime/engine/runtime_engine.h"
#include "runtime/services/base64_text.h"
#include "runtime/services/buffer_cipher.h"
#include "runtime/services/stream_copy.h"

namespace {

constexpr size_t GrowStep = 1024;

std::unique_ptr<CMemoryFile> NewMemoryFile()
{
    return std::make_unique<CMemoryFile>(GrowStep);
}

// A new memory file holding bytes, at position 0. Null when the memory cannot be had.
std::unique_ptr<CMemoryFile> MemoryFileOf(std::string_view bytes)
{
    auto file = NewMemoryFile();
    if (!file->Write(bytes.data(), bytes.size())) return nullptr;
    file->SeekToBegin();
    return file;
}

CMemoryFile* Own(const ActionCall& call)
{
    return call.object.m_pMemFile.get();
}

void SetWritten(const ActionCall& call, bool written)
{
    call.SetResult(written ? "1" : "0");
}

void Cipher(const ActionCall& call, std::string (*apply)(std::string_view, std::string_view))
{
    int keyId = call.ReadInt();
    CMemoryFile* key = FindBufferFile(call, keyId);
    CMemoryFile* data = Own(call);
    if (!key || !data || key->GetLength() == 0 || data->GetLength() == 0) return;
    // The key is read from its start and left where it was; a buffer may be its own key.
    std::string transformed = apply(ContentsOf(*data), ContentsOf(*key));
    if (auto file = MemoryFileOf(transformed)) call.object.m_pMemFile = std::move(file);
}

}  // namespace

void DataBuffer_Close(const ActionCall& call)
{
    call.object.m_pMemFile.reset();
}

void DataBuffer_Decrypt(const ActionCall& call)
{
    Cipher(call, SubtractKey);
}

void DataBuffer_Encrypt(const ActionCall& call)
{
    Cipher(call, AddKey);
}

// A text that is not Base64 leaves the buffer as it was.
void DataBuffer_FromBase64(const ActionCall& call)
{
    CMemoryFile* file = Own(call);
    if (!file || file->GetLength() == 0) return;
    std::string bytes;
    if (!DecodeBase64(ContentsOf(*file), bytes)) return;
    if (auto decoded = MemoryFileOf(bytes)) call.object.m_pMemFile = std::move(decoded);
}

void DataBuffer_ToBase64(const ActionCall& call)
{
    CMemoryFile* file = Own(call);
    if (!file) return;
    if (auto encoded = MemoryFileOf(EncodeBase64(ContentsOf(*file))))
        call.object.m_pMemFile = std::move(encoded);
}

void DataBuffer_GetLength(const ActionCall& call)
{
    StreamGetLength(call, Own(call));
}

void DataBuffer_GetPosition(const ActionCall& call)
{
    StreamGetPosition(call, Own(call));
}

// A file that does not open leaves the buffer as it was; an empty one leaves it empty.
void DataBuffer_LoadFile(const ActionCall& call)
{
    PooledText path(call.Texts());
    call.Read(*path);
    call.SetResult("0");
    CDiskFile disk;
    if (!disk.Open(*path, CDiskFile::ModeRead)) return;
    auto file = NewMemoryFile();
    bool copied = CopyWholeStream(disk, *file) && file->GetLength() > 0;
    file->SeekToBegin();
    call.object.m_pMemFile = std::move(file);
    if (copied) call.SetResult("1");
}

// Loading a buffer from itself keeps its contents (at position 0).
void DataBuffer_LoadFromBuffer(const ActionCall& call)
{
    int id = call.ReadInt();
    call.SetResult("0");
    CMemoryFile* source = FindBufferFile(call, id);
    if (!source) return;
    auto file = NewMemoryFile();
    bool copied = source->GetLength() > 0 && CopyWholeStream(*source, *file);
    file->SeekToBegin();
    call.object.m_pMemFile = std::move(file);
    if (copied) call.SetResult("1");
}

void DataBuffer_LoadEmbedded(const ActionCall& call)
{
    PooledText name(call.Texts());
    call.Read(*name);
    call.SetResult("0");
    CMemoryFile* item = call.engine.OpenEmbeddedFile(*name);
    if (!item) return;
    auto file = MemoryFileOf(ContentsOf(*item));
    if (!file) return;
    call.object.m_pMemFile = std::move(file);
    call.SetResult("1");
}

void DataBuffer_Reset(const ActionCall& call)
{
    call.object.m_pMemFile = NewMemoryFile();
}

void DataBuffer_ReadText(const ActionCall& call)
{
    StreamReadText(call, Own(call));
}

void DataBuffer_ReadByte(const ActionCall& call)
{
    StreamReadByte(call, Own(call));
}

void DataBuffer_ReadToByteArray(const ActionCall& call)
{
    StreamReadToByteArray(call, Own(call));
}

void DataBuffer_ReadChar(const ActionCall& call)
{
    StreamReadChar(call, Own(call));
}

void DataBuffer_ReadLine(const ActionCall& call)
{
    StreamReadLine(call, Own(call));
}

void DataBuffer_ReadUntil(const ActionCall& call)
{
    StreamReadUntil(call, Own(call));
}

void DataBuffer_SaveFile(const ActionCall& call)
{
    PooledText path(call.Texts());
    call.Read(*path);
    call.SetResult("0");
    CMemoryFile* file = Own(call);
    if (!file || file->GetLength() == 0) return;
    SetWritten(call, WriteStreamToFile(*file, *path));
}

// The other buffer gets a new memory file: a copy of this one's contents when this buffer has
// a memory file, otherwise an empty one. Saving a buffer into itself keeps its contents.
void DataBuffer_SaveToBuffer(const ActionCall& call)
{
    int id = call.ReadInt();
    call.SetResult("0");
    ObjectRecord* target = FindObjectOfType(call, id, TypeDataBuffer);
    if (!target) return;
    CMemoryFile* source = Own(call);
    auto file = NewMemoryFile();
    bool copied = source && file->SetLength(source->GetLength()) &&
                  CopyWholeStream(*source, *file);
    file->SeekToBegin();
    target->m_pMemFile = std::move(file);
    if (copied) call.SetResult("1");
}

void DataBuffer_Seek(const ActionCall& call)
{
    StreamSeek(call, Own(call));
}

void DataBuffer_WriteText(const ActionCall& call)
{
    StreamWriteText(call, Own(call));
}

// An empty parameter writes the byte 0.
void DataBuffer_WriteByte(const ActionCall& call)
{
    auto byte = static_cast<unsigned char>(call.ReadInt());
    CMemoryFile* file = Own(call);
    SetWritten(call, file && file->Write(&byte, 1));
}

void DataBuffer_WriteByteArray(const ActionCall& call)
{
    StreamWriteByteArray(call, Own(call));
}

void DataBuffer_WriteLine(const ActionCall& call)
{
    StreamWriteLine(call, Own(call));
}

// Naming the buffer itself appends a copy of its contents at its end.
void DataBuffer_WriteBuffer(const ActionCall& call)
{
    StreamWriteBuffer(call, Own(call));
}
