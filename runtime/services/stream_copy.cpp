/*
 * Copies whole streams by two routes. Loading a file goes through a fixed block and so needs
 * little memory, while copying between streams holds the entire source in memory first. Saving to
 * a file is the second route with a newly created file as target.
 */
#include "runtime/services/stream_copy.h"

#include <cstdint>
#include <new>
#include <vector>

#include "framework/file.h"

bool ReadFileToStream(const std::string& path, CStreamFile& target)
{
    CDiskFile file;
    if (!file.Open(path, CDiskFile::ModeRead)) return false;
    std::vector<char> block(64 * 1024);
    for (;;) {
        size_t got = file.Read(block.data(), block.size());
        if (got == 0) break;
        if (!target.Write(block.data(), got)) return false;
    }
    // Read gives 0 at the end and also when it cannot go on; only a position equal to the length
    // shows that everything was read.
    return file.GetPosition() == file.GetLength();
}

bool CopyWholeStream(CStreamFile& source, CStreamFile& target)
{
    int64_t position = source.GetPosition();
    int64_t length = source.GetLength();
    // A 64-bit length may not fit size_t in a 32-bit build, where the cast below would cut it
    // short.
    if (length < 0 || static_cast<uint64_t>(length) > SIZE_MAX) return false;
    bool copied = true;
    if (length > 0) {
        std::vector<char> block;
        try {
            block.resize(static_cast<size_t>(length));
        } catch (const std::bad_alloc&) {
            return false;
        }
        // Reading from the start leaves the position at the end, so a 10-byte stream copied into
        // itself is written at offset 10 and becomes 20 bytes.
        source.SeekToBegin();
        size_t got = source.Read(block.data(), block.size());
        copied = got == block.size() && target.Write(block.data(), got);
    }
    // Reached after a short read or failed write too, so the source's position is put back either
    // way.
    source.Seek(position, CStreamFile::FromBegin);
    return copied;
}

bool WriteStreamToFile(CStreamFile& source, const std::string& path)
{
    CDiskFile file;
    if (!file.Open(path, CDiskFile::ModeCreate | CDiskFile::ModeWrite)) return false;
    return CopyWholeStream(source, file);
}
