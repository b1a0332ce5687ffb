#include "runtime/actions/bytearray_actions.h"

#include <algorithm>
#include <cstdint>

#include "runtime/actions/data_sources.h"
#include "runtime/actions/list_editing.h"
#include "runtime/engine/text_number.h"

namespace {

using Bytes = std::vector<unsigned char>;

// The data becomes the whole source when it exists and is not empty: "1"; else "0" and the
// old data stays.
void LoadBytes(const ActionCall& call, bool found, const std::string& bytes)
{
    call.SetResult("0");
    if (!found || bytes.empty()) return;
    call.object.m_bytes.assign(bytes.begin(), bytes.end());
    call.SetResult("1");
}

}  // namespace

void ByteArray_GetByte(const ActionCall& call)
{
    int index = call.ReadInt();
    const Bytes& bytes = call.object.m_bytes;
    call.SetResultInt(IsListIndex(index, bytes.size()) ? bytes[static_cast<size_t>(index)] : -1);
}

// For a DLL that takes a pointer: the address of the first byte, valid until the array is
// loaded or resized again. A 32-bit program writes it as a signed 32-bit number, a 64-bit
// program in full.
void ByteArray_GetAddress(const ActionCall& call)
{
    const Bytes& bytes = call.object.m_bytes;
    if (bytes.empty()) {
        call.SetResult("0");
        return;
    }
    call.SetResult(Int64ToText(static_cast<int64_t>(reinterpret_cast<intptr_t>(bytes.data()))));
}

void ByteArray_GetSize(const ActionCall& call)
{
    call.SetResultInt(static_cast<int>(std::min<size_t>(call.object.m_bytes.size(), INT32_MAX)));
}

void ByteArray_LoadFile(const ActionCall& call)
{
    PooledText path(call.Texts());
    call.Read(*path);
    std::string bytes;
    bool found = ReadWholeDiskFile(*path, bytes);
    LoadBytes(call, found, bytes);
}

void ByteArray_LoadFromBuffer(const ActionCall& call)
{
    int id = call.ReadInt();
    std::string bytes;
    bool found = ReadWholeBuffer(call, id, bytes);
    LoadBytes(call, found, bytes);
}

void ByteArray_LoadEmbedded(const ActionCall& call)
{
    PooledText name(call.Texts());
    call.Read(*name);
    std::string bytes;
    bool found = ReadWholeEmbedded(call, *name, bytes);
    LoadBytes(call, found, bytes);
}

void ByteArray_SetByte(const ActionCall& call)
{
    int index = call.ReadInt();
    int value = call.ReadInt();
    Bytes& bytes = call.object.m_bytes;
    if (IsListIndex(index, bytes.size()))
        bytes[static_cast<size_t>(index)] = static_cast<unsigned char>(value);
}

void ByteArray_Fill(const ActionCall& call)
{
    int value = call.ReadInt();
    Bytes& bytes = call.object.m_bytes;
    std::fill(bytes.begin(), bytes.end(), static_cast<unsigned char>(value));
}

// New bytes beyond the old size are 0. A size that cannot be had leaves the array as it was.
void ByteArray_Resize(const ActionCall& call)
{
    int size = call.ReadInt();
    Bytes& bytes = call.object.m_bytes;
    if (ResizeList(bytes, size, static_cast<unsigned char>(0)) && bytes.empty())
        Bytes().swap(bytes);
}
