// Whole-stream copies between disk files and streams: what every load from and save to a file,
// and every copy between data buffers, comes down to.
#pragma once
#include <string>

class CStreamFile;

// Appends the whole file at target's position. False when the file does not open for reading
// (it is opened shared, so files other programs hold open can be read) or a byte is lost.
bool ReadFileToStream(const std::string& path, CStreamFile& target);

// Writes the whole of source (from its first byte, whatever its position, which is restored) at
// target's position. The copy is taken in one block before it is written, so a stream copied
// into itself gets its contents once more at its end. False when not every byte arrived.
bool CopyWholeStream(CStreamFile& source, CStreamFile& target);

// Creates or empties the file and writes the whole of source into it (source's position is
// restored). False when the file cannot be created or not every byte was written.
bool WriteStreamToFile(CStreamFile& source, const std::string& path);
