// Action numbers of the data object types, for programs built in memory (program_builder.h).
#pragma once
#include "framework/file.h"
#include "tests/engine/program_builder.h"

namespace data {

namespace StringList {
enum Action : int {
    Add = 2, Find, FindPattern, Get, GetCount, Insert, LoadFile, LoadFromBuffer, LoadEmbedded,
    Move, Shift, Shuffle, Remove, Clear, Set, SetSize, Sort, Swap,
};
}
namespace NumberList {
enum Action : int {
    Add = 2, Find, Get, GetCount, GetInteger, Insert, Move, Shift, Shuffle, Remove, Clear, Set,
    SetSize, Sort, Swap,
};
}
namespace ByteArray {
enum Action : int {
    GetByte = 2, GetAddress, GetSize, LoadFile, LoadFromBuffer, LoadEmbedded, SetByte, Fill, Resize,
};
}
namespace ObjectRef {
enum Action : int { Run = 2, GetDialog, GetObjectId, Set };
}
namespace ObjectList {
enum Action : int {
    Add = 2, Run, GetCount, GetDialog, GetObjectId, Insert, Move, Shift, Shuffle, Remove, Clear,
    Set, SetSize, Swap,
};
}
namespace Table {
enum Action : int {
    DeleteColumn = 2, DeleteRow, Find, GetColumnCount, FindColumn, GetColumnName, GetRowCount,
    GetCellData, FindRow, GetCell, Create, InsertColumn, InsertRow, LoadFile, LoadFromBuffer,
    LoadEmbedded, CombineResults, Clear, DeleteAllRows, SaveFile, SaveToBuffer, SetColumnName,
    SetCellData, SetCell,
};
}
namespace DataBuffer {
enum Action : int {
    Close = 2, Decrypt, Encrypt, FromBase64, GetLength, GetPosition, LoadFile, LoadFromBuffer,
    LoadEmbedded, Reset, ReadText, ReadByte, ReadToByteArray, ReadChar, ReadLine, ReadUntil,
    SaveFile, SaveToBuffer, Seek, ToBase64, WriteText, WriteByte, WriteByteArray, WriteLine,
    WriteBuffer,
};
}
namespace File {
enum Action : int {
    Close = 2, GetLength, GetPosition, Open, ReadText, ReadByte, ReadToByteArray, ReadChar,
    ReadLine, ReadUntil, Seek, WriteText, WriteByte, WriteByteArray, WriteLine, WriteBuffer,
};
}

// The id of an object as a parameter.
inline std::string Id(program::Obj object)
{
    return std::to_string(object.id);
}

// A text holding bytes that cannot stand in a literal parameter (the codes of calls and
// operators, among them TAB, LF and CR): the Application's character action makes each of them.
inline std::string Bytes(const program::Program& p, const std::string& bytes)
{
    std::vector<std::string> parts;
    std::string plain;
    for (char c : bytes) {
        bool code = (c >= 1 && c <= 6) || c == '\t' || c == '\n' || c == '\r' || c == 14 || c == 15;
        if (!code) {
            plain += c;
            continue;
        }
        if (!plain.empty()) parts.push_back(plain);
        plain.clear();
        parts.push_back(p.App()(program::Application::Chr, {std::to_string(c)}));
    }
    if (!plain.empty() || parts.empty()) parts.push_back(plain);
    return program::Cat(parts);
}

// Puts an item into the engine's embedded files, already read into memory.
inline void Embed(program::Program& p, const std::string& name, const std::string& bytes)
{
    EmbeddedItem item;
    item.name = name;
    item.file = std::make_unique<CMemoryFile>();
    item.file->Write(bytes.data(), bytes.size());
    item.size = static_cast<int64_t>(bytes.size());
    p.engine.EmbeddedFiles.push_back(std::move(item));
}

// The contents of a DataBuffer's memory file, or "(none)".
inline std::string BufferText(const program::Program& p, program::Obj buffer)
{
    const CMemoryFile* file = p.Object(buffer)->m_pMemFile.get();
    if (!file) return "(none)";
    return std::string(reinterpret_cast<const char*>(file->Data()),
                       static_cast<size_t>(file->GetLength()));
}

inline void SetBuffer(program::Program& p, program::Obj buffer, const std::string& bytes,
                      int64_t position = 0)
{
    auto file = std::make_unique<CMemoryFile>();
    file->Write(bytes.data(), bytes.size());
    file->Seek(position, CStreamFile::FromBegin);
    p.Object(buffer)->m_pMemFile = std::move(file);
}

}  // namespace data
