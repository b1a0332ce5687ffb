/*
 * Appends to an existing output either a count field or a file record, made of kind, name and size
 * as shifted text fields and then the file's bytes in pieces. Both functions open the output
 * through the same helper. They judge success after closing it, since buffered bytes may fail only
 * then.
 */
#include "authoring/project/packed_file_records.h"

#include <cstdint>
#include <fstream>

#include "runtime/engine/project_data_format.h"
#include "runtime/engine/text_number.h"

namespace {

constexpr size_t CopyPiece = 100;
constexpr int64_t MaxRecordSize = INT32_MAX;   // the size field is read as a 32-bit number

// The output must already exist: a record never starts a file.
bool OpenForAppend(std::fstream& out, const std::string& path)
{
    // Opening with in and out together keeps the contents and fails for a missing file; out alone
    // would empty or create it.
    out.open(path, std::ios::binary | std::ios::in | std::ios::out);
    return out && out.seekp(0, std::ios::end);
}

}  // namespace

bool AppendPackedFile(const std::string& outputPath, const std::string& sourcePath,
                      const std::string& name, int kind)
{
    std::ifstream source(sourcePath, std::ios::binary);
    if (!source) return false;
    source.seekg(0, std::ios::end);
    int64_t size = static_cast<int64_t>(source.tellg());
    if (size < 0 || size > MaxRecordSize || !source.seekg(0)) return false;

    std::fstream out;
    if (!OpenForAppend(out, outputPath)) return false;
    WriteField(IntToText(kind), out, FieldTerminator, AppendedDataShift);
    WriteField(name, out, FieldTerminator, AppendedDataShift);
    WriteField(Int64ToText(size), out, FieldTerminator, AppendedDataShift);

    // A sub-application file is project data already: its bytes carry the shift.
    const unsigned char shift = kind == PackedApplication ? 0 : AppendedDataShift;
    char piece[CopyPiece];
    int64_t copied = 0;
    for (;;) {
        source.read(piece, sizeof piece);
        std::streamsize got = source.gcount();
        for (std::streamsize i = 0; i < got; ++i)
            piece[i] = static_cast<char>(ShiftByte(static_cast<unsigned char>(piece[i]), shift));
        if (!out.write(piece, got)) return false;
        copied += got;
        // A short piece marks the end: 250 bytes come as 100, 100 and 50, while 200 bytes end with
        // an empty third piece.
        if (got < static_cast<std::streamsize>(sizeof piece)) break;
    }
    out.close();
    // The size field was written first, so a source that gave more or fewer bytes than measured
    // makes the record wrong.
    return copied == size && !out.fail();
}

bool AppendPackedFileCount(const std::string& outputPath, int count)
{
    std::fstream out;
    if (!OpenForAppend(out, outputPath)) return false;
    WriteField(IntToText(count), out, FieldTerminator, AppendedDataShift);
    out.close();
    return !out.fail();
}
