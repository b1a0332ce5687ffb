#include "runtime/actions/file_actions.h"

#include <memory>

#include "framework/file.h"
#include "runtime/actions/data_sources.h"
#include "runtime/actions/stream_actions.h"
#include "runtime/engine/text_scan.h"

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
    StreamGetLength(call, OpenFile(call));
}

void File_GetPosition(const ActionCall& call)
{
    StreamGetPosition(call, OpenFile(call));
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
    StreamReadText(call, Reading(call));
}

void File_ReadByte(const ActionCall& call)
{
    StreamReadByte(call, Reading(call));
}

void File_ReadToByteArray(const ActionCall& call)
{
    StreamReadToByteArray(call, Reading(call));
}

void File_ReadChar(const ActionCall& call)
{
    StreamReadChar(call, Reading(call));
}

void File_ReadLine(const ActionCall& call)
{
    StreamReadLine(call, Reading(call));
}

void File_ReadUntil(const ActionCall& call)
{
    StreamReadUntil(call, Reading(call));
}

void File_Seek(const ActionCall& call)
{
    StreamSeek(call, OpenFile(call));
}

// A write the system refuses (a mode text that opened the file for reading) answers "0".
void File_WriteText(const ActionCall& call)
{
    StreamWriteText(call, Writing(call));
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
    StreamWriteByteArray(call, Writing(call));
}

void File_WriteLine(const ActionCall& call)
{
    StreamWriteLine(call, Writing(call));
}

// Whatever the mode: the buffer's whole contents at the file's position.
void File_WriteBuffer(const ActionCall& call)
{
    StreamWriteBuffer(call, call.object.m_pFile.get());
}
