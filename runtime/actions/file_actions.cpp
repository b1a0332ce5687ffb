#include "runtime/actions/file_actions.h"

#include <memory>

#include "framework/file.h"
#include "runtime/actions/data_sources.h"
#include "runtime/actions/stream_values.h"
#include "runtime/engine/text_number.h"
#include "runtime/engine/text_scan.h"
#include "runtime/services/stream_copy.h"

namespace {

constexpr size_t PathSlot = 0;
constexpr size_t ModeSlot = 1;

// How each mode text opens the file; every mode lets other programs read and write it too.
unsigned OpenFlags(const std::string& mode)
{
    if (mode == "ADD") return CDiskFile::ModeWrite;
    if (mode == "WRITE") return CDiskFile::ModeCreate | CDiskFile::ModeWrite;
    return CDiskFile::ModeRead;
}

// The open file, or null.
CStreamFile* OpenFile(const ActionCall& call)
{
    ObjectRecord& object = call.object;
    return object.m_strings.size() == 2 ? object.m_pFile.get() : nullptr;
}

bool IsReadMode(const ActionCall& call)
{
    const std::string& mode = call.object.m_strings[ModeSlot];
    return !mode.empty() && mode[0] == 'R';
}

// The file when it is open in read (or write) mode.
CStreamFile* Reading(const ActionCall& call)
{
    CStreamFile* file = OpenFile(call);
    return file && IsReadMode(call) ? file : nullptr;
}

CStreamFile* Writing(const ActionCall& call)
{
    CStreamFile* file = OpenFile(call);
    return file && !IsReadMode(call) ? file : nullptr;
}

void CloseFile(ObjectRecord& object)
{
    object.m_strings.clear();
    object.m_pFile.reset();
}

void SetWritten(const ActionCall& call, bool written)
{
    call.SetResult(written ? "1" : "0");
}

}  // namespace

void File_Close(const ActionCall& call)
{
    if (OpenFile(call)) CloseFile(call.object);
}

void File_GetLength(const ActionCall& call)
{
    CStreamFile* file = OpenFile(call);
    call.SetResult(file ? Int64ToText(file->GetLength()) : "0");
}

void File_GetPosition(const ActionCall& call)
{
    CStreamFile* file = OpenFile(call);
    call.SetResult(file ? Int64ToText(file->GetPosition()) : "0");
}

// A file open before is closed first, also when the new one does not open.
void File_Open(const ActionCall& call)
{
    PooledText path(call.Texts());
    PooledText mode(call.Texts());
    call.Read(*path);
    call.Read(*mode);
    call.SetResult("0");
    ObjectRecord& object = call.object;
    object.m_strings.assign({*path, *mode});
    object.m_pFile.reset();
    auto file = std::make_unique<CDiskFile>();
    if (!file->Open(*path, OpenFlags(*mode))) {
        CloseFile(object);
        return;
    }
    if (*mode == "ADD") file->SeekToEnd();
    object.m_pFile = std::move(file);
    call.SetResult("1");
}

void File_ReadText(const ActionCall& call)
{
    int count = call.ReadInt();
    if (CStreamFile* file = Reading(call)) call.SetResult(ReadTextValue(*file, count));
}

void File_ReadByte(const ActionCall& call)
{
    unsigned char byte;
    if (CStreamFile* file = Reading(call); file && ReadByteValue(*file, byte))
        call.SetResultInt(byte);
}

// The array holds exactly the bytes that were read.
void File_ReadToByteArray(const ActionCall& call)
{
    int count = call.ReadInt();
    int id = call.ReadInt();
    call.SetResult("0");
    CStreamFile* file = Reading(call);
    ObjectRecord* array = FindObjectOfType(call, id, TypeByteArray);
    if (!file || !array || count <= 0) return;
    ReadBlockValue(*file, count, array->m_bytes);
    call.SetResultInt(static_cast<int>(array->m_bytes.size()));
}

void File_ReadChar(const ActionCall& call)
{
    unsigned char byte;
    if (CStreamFile* file = Reading(call); file && ReadByteValue(*file, byte) && byte != 0)
        call.Result().assign(1, static_cast<char>(byte));
}

void File_ReadLine(const ActionCall& call)
{
    if (CStreamFile* file = Reading(call)) ReadLineValue(*file, call.Result());
}

void File_ReadUntil(const ActionCall& call)
{
    PooledText terminator(call.Texts());
    call.Read(*terminator);
    CStreamFile* file = Reading(call);
    if (!file || terminator->empty()) return;
    call.SetResult(ReadUntilValue(*file, static_cast<unsigned char>(TextToInt(*terminator))));
}

void File_Seek(const ActionCall& call)
{
    int position = call.ReadInt();
    if (CStreamFile* file = OpenFile(call)) file->Seek(position, CStreamFile::FromBegin);
}

// A write the system refuses (a mode text that opened the file for reading) answers "0".
void File_WriteText(const ActionCall& call)
{
    PooledText text(call.Texts());
    call.Read(*text);
    CStreamFile* file = Writing(call);
    SetWritten(call, file && file->Write(text->data(), text->size()));
}

void File_WriteByte(const ActionCall& call)
{
    PooledText number(call.Texts());
    call.Read(*number);
    CStreamFile* file = Writing(call);
    auto byte = static_cast<unsigned char>(TextToInt(*number));
    SetWritten(call, file && !number->empty() && file->Write(&byte, 1));
}

void File_WriteByteArray(const ActionCall& call)
{
    int id = call.ReadInt();
    CStreamFile* file = Writing(call);
    ObjectRecord* array = FindObjectOfType(call, id, TypeByteArray);
    SetWritten(call, file && array && !array->m_bytes.empty() &&
                         file->Write(array->m_bytes.data(), array->m_bytes.size()));
}

void File_WriteLine(const ActionCall& call)
{
    PooledText text(call.Texts());
    call.Read(*text);
    CStreamFile* file = Writing(call);
    SetWritten(call, file && file->Write(text->data(), text->size()) && file->Write("\r\n", 2));
}

// Whatever the mode: the buffer's whole contents at the file's position.
void File_WriteBuffer(const ActionCall& call)
{
    int id = call.ReadInt();
    CMemoryFile* buffer = FindBufferFile(call, id);
    CStreamFile* file = call.object.m_pFile.get();
    SetWritten(call, buffer && file && CopyWholeStream(*buffer, *file));
}
