/*
 * Takes texts, bytes, lines and blocks from a stream's position. Lines and terminated runs share
 * ScanRun, which reads ahead in blocks and then corrects the position. Text and block reads size
 * their memory by the request, so they catch a failed allocation and report it to the caller.
 */
#include "runtime/actions/stream_values.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#include "framework/file.h"

namespace {

constexpr size_t ScanBlock = 512;

// Bytes from the position up to (not including) the first byte that stop accepts, which is
// consumed together with `after` more bytes. Read in blocks; what was read beyond is given
// back by seeking. False when nothing at all was left.
template <typename Stop>
bool ScanRun(CStreamFile& stream, std::string& run, Stop stop, size_t after)
{
    run.clear();
    char block[ScanBlock];
    bool any = false;
    for (;;) {
        size_t got = stream.Read(block, sizeof block);
        // Data that ends without a stop byte still counts as a run: "abc" gives true, and the next
        // call gives false.
        if (got == 0) return any;
        any = true;
        const char* begin = block;
        const char* end = block + got;
        const char* found = std::find_if(begin, end, stop);
        run.append(begin, found);
        if (found == end) continue;
        // For "ab\r\ncd" with one byte after the CR, found is at 2 and consumed is 4 of the 6
        // bytes read, so the seek goes back 2, to "c".
        size_t consumed = static_cast<size_t>(found - block) + 1 + after;
        if (consumed <= got) {
            stream.Seek(-static_cast<int64_t>(got - consumed), CStreamFile::FromCurrent);
        } else {
            char skipped;
            // The stop was too near the block's end: a CR as byte 512 makes consumed 513, and the
            // missing byte is read singly.
            for (size_t i = got; i < consumed; ++i) stream.Read(&skipped, 1);
        }
        return true;
    }
}

}  // namespace

std::string ReadTextValue(CStreamFile& stream, int count)
{
    int64_t available = stream.GetLength() - stream.GetPosition();
    if (available <= 0) return std::string();
    int64_t wanted = count >= 0 && count <= available ? count : available;
    std::string text;
    try {
        // The cap is applied before the cast, so a 64-bit length is not reduced to its low bits
        // where size_t has 32.
        text.resize(static_cast<size_t>(std::min<int64_t>(wanted, SIZE_MAX / 2)));
    } catch (const std::bad_alloc&) {
        return std::string();
    }
    text.resize(stream.Read(text.data(), text.size()));
    size_t zero = text.find('\0');
    if (zero != std::string::npos) text.resize(zero);
    return text;
}

bool ReadByteValue(CStreamFile& stream, unsigned char& value)
{
    return stream.Read(&value, 1) == 1;
}

bool ReadLineValue(CStreamFile& stream, std::string& line)
{
    return ScanRun(stream, line, [](char c) { return c == '\r'; }, 1);
}

std::string ReadUntilValue(CStreamFile& stream, unsigned char terminator)
{
    std::string run;
    auto isTerminator = [terminator](char c) {
        // char may be signed: byte 200 would then be -56 and never equal the terminator without
        // the cast.
        return static_cast<unsigned char>(c) == terminator;
    };
    ScanRun(stream, run, isTerminator, 0);
    return run;
}

int ReadBlockValue(CStreamFile& stream, int count, std::vector<unsigned char>& bytes)
{
    std::vector<unsigned char> block;
    try {
        block.assign(static_cast<size_t>(count), 0);
    } catch (const std::bad_alloc&) {
        return -1;
    }
    const size_t read = stream.Read(block.data(), block.size());
    bytes.swap(block);
    return static_cast<int>(read);
}
