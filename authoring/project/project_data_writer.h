// Writes a project in the runtime's field format: the executable variant that follows the
// runtime image, or the sub-application variant that starts an ".app" file. The dialog and
// object ids in the engine must equal their positions, as in an engine freshly read from the
// project file: instruction lines name dialogs and objects by id and readers hand ids out in
// reading order.
#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>

class RuntimeEngine;

// Appends to the file (which must be creatable or exist); false when the path is empty, the
// file does not open, or a write fails.
bool WriteProjectData(const RuntimeEngine& engine, const std::string& path, bool executable);
bool WriteProjectData(const RuntimeEngine& engine, std::ostream& out, bool executable);

// Appends the last bytes of a generated program: the offset of its project data. False when
// the offset cannot be held in the trailer's eight digits, or the file does not open or take
// the bytes.
bool AppendOffsetTrailer(const std::string& path, int64_t dataOffset);
