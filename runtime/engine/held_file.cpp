#include "runtime/engine/held_file.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "runtime/engine/folder_utils.h"

HeldFile::HeldFile(const std::string& path, const void* bytes, size_t size)
{
    // Reading shared, nothing else: not writing, not renaming, not deleting.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    handle_ = file;
    LARGE_INTEGER length{};
    if (!GetFileSizeEx(file, &length) || static_cast<uint64_t>(length.QuadPart) != size) {
        Release();
        return;
    }
    // Compared piece by piece: what is held is what was written.
    const char* expected = static_cast<const char*>(bytes);
    char piece[65536];
    for (size_t done = 0; done < size;) {
        DWORD wanted = static_cast<DWORD>(std::min(size - done, sizeof piece));
        DWORD got = 0;
        if (!ReadFile(file, piece, wanted, &got, nullptr) || got != wanted ||
            std::memcmp(piece, expected + done, got) != 0) {
            Release();
            return;
        }
        done += got;
    }
}

HeldFile::HeldFile(HeldFile&& other) noexcept
    : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE))
{
}

HeldFile& HeldFile::operator=(HeldFile&& other) noexcept
{
    if (this != &other) {
        Release();
        handle_ = std::exchange(other.handle_, INVALID_HANDLE_VALUE);
    }
    return *this;
}

void HeldFile::Release()
{
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
}

std::string CreateHeldTempFile(const void* data, size_t size, HeldFile& hold)
{
    hold.Release();
    std::string path = CreateTempFile(data, size);
    if (path.empty()) return path;
    hold = HeldFile(path, data, size);
    if (hold.IsHeld()) return path;
    DeleteFileA(path.c_str());
    return std::string();
}
