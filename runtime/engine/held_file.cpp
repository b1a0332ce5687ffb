/*
 * Takes a file only when its bytes are the expected ones, then keeps it open with writers shut
 * out. CreateHeldTempFile writes the file, opens it again through HeldFile and compares, so a
 * change made between the two steps shows up as a mismatch.
 */
#include "runtime/engine/held_file.h"

#include <algorithm>
#include <cstring>

#include "runtime/engine/folder_utils.h"

HeldFile::HeldFile(const std::string& path, const void* bytes, size_t size)
{
    // Reading shared, nothing else: not writing, not renaming, not deleting.
    auto file = std::make_unique<CDiskFile>();
    // The length is compared too, because the loop below looks at size bytes and would miss extra
    // ones at the end.
    if (!file->Open(path, CDiskFile::ModeRead | CDiskFile::ShareDenyWrite) ||
        file->GetLength() != static_cast<int64_t>(size))
        return;
    // Compared piece by piece: what is held is what was written.
    const char* expected = static_cast<const char*>(bytes);
    char piece[65536];
    for (size_t done = 0; done < size;) {
        const size_t wanted = std::min(size - done, sizeof piece);
        if (file->Read(piece, wanted) != wanted || std::memcmp(piece, expected + done, wanted) != 0) return;
        done += wanted;
    }
    file_ = std::move(file);
}

std::string CreateHeldTempFile(const void* data, size_t size, HeldFile& hold)
{
    hold.Release();
    std::string path = CreateTempFile(data, size);
    if (path.empty()) return path;
    hold = HeldFile(path, data, size);
    if (hold.IsHeld()) return path;
    // hold is empty here, so it has no open handle that would stand in the way of the deletion.
    DeleteFileA(path.c_str());
    return std::string();
}
