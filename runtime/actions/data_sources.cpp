/*
 * Finds objects by id and type, and copies whole disk files, buffers and embedded items into a
 * string. The readers clear the string first, so a missing source leaves no old bytes in it.
 * Memory files are viewed in place through ContentsOf and then copied by AssignBytes.
 */
#include "runtime/actions/data_sources.h"

#include <cstdint>
#include <new>

#include "framework/file.h"
#include "runtime/engine/runtime_engine.h"

namespace {

bool AssignBytes(std::string& bytes, std::string_view contents)
{
    // Running out of memory becomes an ordinary false with no bytes.
    try {
        bytes.assign(contents);
    } catch (const std::bad_alloc&) {
        bytes.clear();
        return false;
    }
    return true;
}

}  // namespace

ObjectRecord* FindObjectOfType(const ActionCall& call, int id, int type)
{
    ObjectRecord* object = call.engine.FindObject(&call.dialog, id);
    return object && object->m_type == type ? object : nullptr;
}

CMemoryFile* FindBufferFile(const ActionCall& call, int id)
{
    ObjectRecord* buffer = FindObjectOfType(call, id, TypeDataBuffer);
    return buffer ? buffer->m_pMemFile.get() : nullptr;
}

std::string_view ContentsOf(const CMemoryFile& file)
{
    // The view borrows the file's memory, so it must not outlive the file or a change to it.
    return {reinterpret_cast<const char*>(file.Data()), static_cast<size_t>(file.GetLength())};
}

bool ReadWholeDiskFile(const std::string& path, std::string& bytes, unsigned sharing)
{
    bytes.clear();
    CDiskFile file;
    if (!file.Open(path, CDiskFile::ModeRead | sharing)) return false;
    int64_t length = file.GetLength();
    // Length 0 succeeds with no bytes; a negative length fails.
    if (length <= 0) return length == 0;
    // Keeps the cast to size_t below from cutting off a huge length.
    if (static_cast<uint64_t>(length) >= SIZE_MAX / 2) return false;
    try {
        bytes.resize(static_cast<size_t>(length));
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Shrinks the string to what Read delivered.
    bytes.resize(file.Read(bytes.data(), bytes.size()));
    return true;
}

bool ReadWholeBuffer(const ActionCall& call, int id, std::string& bytes)
{
    bytes.clear();
    CMemoryFile* file = FindBufferFile(call, id);
    return file && AssignBytes(bytes, ContentsOf(*file));
}

bool ReadWholeEmbedded(const ActionCall& call, const std::string& name, std::string& bytes)
{
    bytes.clear();
    CMemoryFile* file = call.engine.OpenEmbeddedFile(name);
    return file && AssignBytes(bytes, ContentsOf(*file));
}
