/*
 * Translates between an action's parameters and result and the stream it works on. Parameters are
 * read before the stream is tested. Reads are handed to the functions of stream_values, while
 * writes report through SetWritten. Apart from the byte array read, a read without a stream leaves
 * the result untouched.
 */
#include "runtime/actions/stream_actions.h"

#include "framework/file.h"
#include "runtime/actions/data_sources.h"
#include "runtime/actions/stream_values.h"
#include "runtime/engine/action_dispatcher.h"
#include "runtime/engine/text_number.h"
#include "runtime/engine/text_scan.h"
#include "runtime/services/stream_copy.h"

namespace {

void SetWritten(const ActionCall& call, bool written)
{
    call.SetResult(written ? "1" : "0");
}

}  // namespace

void StreamGetLength(const ActionCall& call, CStreamFile* stream)
{
    // Lengths are 64-bit, so they go out as text instead of through the int result.
    call.SetResult(stream ? Int64ToText(stream->GetLength()) : "0");
}

void StreamGetPosition(const ActionCall& call, CStreamFile* stream)
{
    call.SetResult(stream ? Int64ToText(stream->GetPosition()) : "0");
}

void StreamSeek(const ActionCall& call, CStreamFile* stream)
{
    int position = call.ReadInt();
    if (stream) stream->Seek(position, CStreamFile::FromBegin);
}

void StreamReadText(const ActionCall& call, CStreamFile* stream)
{
    int count = call.ReadInt();
    if (stream) call.SetResult(ReadTextValue(*stream, count));
}

void StreamReadByte(const ActionCall& call, CStreamFile* stream)
{
    unsigned char byte;
    if (stream && ReadByteValue(*stream, byte)) call.SetResultInt(byte);
}

void StreamReadToByteArray(const ActionCall& call, CStreamFile* stream)
{
    int count = call.ReadInt();
    int id = call.ReadInt();
    call.SetResult("0");
    ObjectRecord* array = FindObjectOfType(call, id, TypeByteArray);
    if (!stream || !array || count <= 0) return;
    // With 10 asked for and 4 left, the array gets 10 bytes and the result is 4. A failed
    // allocation gives -1, which leaves the "0" set above.
    const int read = ReadBlockValue(*stream, count, array->m_bytes);
    if (read >= 0) call.SetResultInt(read);
}

void StreamReadChar(const ActionCall& call, CStreamFile* stream)
{
    unsigned char byte;
    // A zero byte sets no result, yet the read has already moved the position past it.
    if (stream && ReadByteValue(*stream, byte) && byte != 0)
        call.Result().assign(1, static_cast<char>(byte));
}

void StreamReadLine(const ActionCall& call, CStreamFile* stream)
{
    // The line is built directly in the result, which is cleared first; at the end of the data it
    // is therefore empty.
    if (stream) ReadLineValue(*stream, call.Result());
}

void StreamReadUntil(const ActionCall& call, CStreamFile* stream)
{
    PooledText terminator(call.Texts());
    call.Read(*terminator);
    if (!stream || terminator->empty()) return;
    // The terminator is given as a number in text form: "10" stops at a line feed. The cast keeps
    // the low 8 bits, so "266" means the same byte.
    call.SetResult(ReadUntilValue(*stream, static_cast<unsigned char>(TextToInt(*terminator))));
}

void StreamWriteText(const ActionCall& call, CStreamFile* stream)
{
    PooledText text(call.Texts());
    call.Read(*text);
    SetWritten(call, stream && stream->Write(text->data(), text->size()));
}

void StreamWriteByteArray(const ActionCall& call, CStreamFile* stream)
{
    int id = call.ReadInt();
    ObjectRecord* array = FindObjectOfType(call, id, TypeByteArray);
    // The tests run from left to right, so the array is touched only once it is known to exist; an
    // empty one answers "0".
    SetWritten(call, stream && array && !array->m_bytes.empty() &&
                         stream->Write(array->m_bytes.data(), array->m_bytes.size()));
}

void StreamWriteLine(const ActionCall& call, CStreamFile* stream)
{
    PooledText text(call.Texts());
    call.Read(*text);
    SetWritten(call,
               stream && stream->Write(text->data(), text->size()) && stream->Write("\r\n", 2));
}

void StreamWriteBuffer(const ActionCall& call, CStreamFile* stream)
{
    int id = call.ReadInt();
    CMemoryFile* source = FindBufferFile(call, id);
    SetWritten(call, source && stream && CopyWholeStream(*source, *stream));
}
