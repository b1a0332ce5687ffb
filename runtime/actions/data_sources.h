// Where the data actions find bytes: another object given by id (a DataBuffer's memory file, a
// ByteArray), a disk file or an embedded item. Objects given by id are looked up in the dialog
// of the handler only, and must be of the type the action takes.
#pragma once
#include <string>
#include <string_view>

#include "runtime/engine/action_dispatcher.h"

class CMemoryFile;

// The object with this id in the handler's dialog when it is of this type; otherwise null.
ObjectRecord* FindObjectOfType(const ActionCall& call, int id, int type);
// The memory file of the DataBuffer with this id; null when there is no such buffer or it has
// no memory file.
CMemoryFile* FindBufferFile(const ActionCall& call, int id);

// A memory file's bytes, whatever its position (which stays as it is).
std::string_view ContentsOf(const CMemoryFile& file);

// The whole contents of a source for the actions that load everything at once. False when
// the source is missing (a file that does not open, no such buffer or buffer without a memory
// file, no such embedded item); an empty source gives true and no bytes.
// The disk file is opened shared, so that files other programs hold open can be read, unless
// sharing names CDiskFile::ShareExclusive.
bool ReadWholeDiskFile(const std::string& path, std::string& bytes, unsigned sharing = 0);
bool ReadWholeBuffer(const ActionCall& call, int id, std::string& bytes);
bool ReadWholeEmbedded(const ActionCall& call, const std::string& name, std::string& bytes);
