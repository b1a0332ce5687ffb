/*
 * Implements the stream interface twice: over a Windows file handle, and over a vector whose size
 * is the capacity while length_ marks the end of the contents. Both keep a 64-bit position that
 * reads and writes advance, and both report failure through return values. ReadWholeFile uses the
 * disk version to load a file in one step.
 */
#include "framework/file.h"

#include <algorithm>
#include <cstring>

namespace {

bool IsReadOnlyFile(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, so it must be ruled out before single bits are
    // tested.
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) &&
           (attributes & FILE_ATTRIBUTE_READONLY);
}

}  // namespace

bool CDiskFile::Open(const std::string& path, unsigned mode)
{
    // One object can open several files in turn; after a failed open it is closed and its path is
    // empty.
    Close();
    // Windows never writes a read-only file; Wine run by root would, as the owner's rights
    // decide there.
    if ((mode & ModeWrite) && IsReadOnlyFile(path)) {
        // Callers that ask GetLastError see the error a refused CreateFileA would give.
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    DWORD access = 0;
    if (mode & ModeRead) access |= GENERIC_READ;
    if (mode & ModeWrite) access |= GENERIC_WRITE;
    DWORD share = FILE_SHARE_READ | ((mode & ShareDenyWrite) ? 0 : FILE_SHARE_WRITE);
    // ShareExclusive overrides whatever ShareDenyWrite chose.
    if (mode & ShareExclusive) share = 0;
    DWORD disposition = OPEN_EXISTING;
    // ModeNoTruncate counts only together with ModeCreate; without ModeCreate the file must exist
    // and is never truncated.
    if (mode & ModeCreate) disposition = (mode & ModeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
    handle_ = CreateFileA(path.c_str(), access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL,
                          nullptr);
    if (handle_ == INVALID_HANDLE_VALUE) return false;
    path_ = path;
    return true;
}

void CDiskFile::Close()
{
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
    path_.clear();
}

bool CDiskFile::Flush()
{
    return IsOpen() && FlushFileBuffers(handle_);
}

size_t CDiskFile::Read(void* buffer, size_t count)
{
    size_t total = 0;
    auto* bytes = static_cast<unsigned char*>(buffer);
    while (IsOpen() && total < count) {
        // ReadFile takes a 32-bit count, so large reads go in pieces of at most 1 GiB: 2.5 GiB
        // takes pieces of 1, 1 and 0.5.
        DWORD piece = static_cast<DWORD>(std::min<size_t>(count - total, 1u << 30));
        DWORD got = 0;
        // End of file and a read error both end the loop; the caller sees just the smaller count.
        if (!ReadFile(handle_, bytes + total, piece, &got, nullptr) || got == 0) break;
        total += got;
    }
    return total;
}

bool CDiskFile::Write(const void* buffer, size_t count)
{
    size_t total = 0;
    auto* bytes = static_cast<const unsigned char*>(buffer);
    while (IsOpen() && total < count) {
        DWORD piece = static_cast<DWORD>(std::min<size_t>(count - total, 1u << 30));
        DWORD put = 0;
        if (!WriteFile(handle_, bytes + total, piece, &put, nullptr) || put == 0) return false;
        total += put;
    }
    return total == count;
}

int64_t CDiskFile::Seek(int64_t offset, SeekFrom from)
{
    if (!IsOpen()) return -1;
    // Indexed by SeekFrom, so the order must match that enum.
    static const DWORD methods[] = {FILE_BEGIN, FILE_CURRENT, FILE_END};
    LARGE_INTEGER move, result;
    move.QuadPart = offset;
    if (!SetFilePointerEx(handle_, move, &result, methods[from])) return -1;
    return result.QuadPart;
}

int64_t CDiskFile::GetPosition() const
{
    if (!IsOpen()) return -1;
    LARGE_INTEGER zero{}, result;
    if (!SetFilePointerEx(handle_, zero, &result, FILE_CURRENT)) return -1;
    return result.QuadPart;
}

int64_t CDiskFile::GetLength() const
{
    LARGE_INTEGER size;
    if (!IsOpen() || !GetFileSizeEx(handle_, &size)) return -1;
    return size.QuadPart;
}

bool CDiskFile::SetLength(int64_t length)
{
    if (!IsOpen() || length < 0) return false;
    // SetEndOfFile cuts or extends at the file pointer, so the pointer is moved there and then put
    // back, but not past the new end: position 500 with a new length of 200 ends at 200.
    int64_t position = GetPosition();
    if (Seek(length, FromBegin) < 0 || !SetEndOfFile(handle_)) return false;
    Seek(std::min(position, length), FromBegin);
    return true;
}

bool CDiskFile::IsSameFile(const CDiskFile& other) const
{
    BY_HANDLE_FILE_INFORMATION mine, theirs;
    if (!IsOpen() || !other.IsOpen() || !GetFileInformationByHandle(handle_, &mine) ||
        !GetFileInformationByHandle(other.handle_, &theirs))
        return false;
    // Volume serial number and file index together identify a file, while both handles are open.
    return mine.dwVolumeSerialNumber == theirs.dwVolumeSerialNumber &&
           mine.nFileIndexHigh == theirs.nFileIndexHigh && mine.nFileIndexLow == theirs.nFileIndexLow;
}

bool CDiskFile::Remove(const std::string& path)
{
    return DeleteFileA(path.c_str()) != 0;
}

bool CMemoryFile::Reserve(size_t length)
{
    if (length <= data_.size()) return true;
    // Rounds up to whole steps: 1025 bytes with a step of 1024 need 2 steps, so 2048 bytes.
    size_t steps = (length + growStep_ - 1) / growStep_;
    if (steps > SIZE_MAX / growStep_) return false;
    try {
        data_.resize(steps * growStep_);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

size_t CMemoryFile::Read(void* buffer, size_t count)
{
    // Besides ending reads at the end, this keeps length_ - start below from wrapping when the
    // position lies beyond it.
    if (position_ >= static_cast<int64_t>(length_)) return 0;
    size_t start = static_cast<size_t>(position_);
    size_t n = std::min(count, length_ - start);
    if (n) std::memcpy(buffer, data_.data() + start, n);
    position_ += static_cast<int64_t>(n);
    return n;
}

bool CMemoryFile::Write(const void* buffer, size_t count)
{
    if (count == 0) return true;
    if (static_cast<uint64_t>(position_) > SIZE_MAX - count) return false;
    size_t start = static_cast<size_t>(position_);
    size_t end = start + count;
    if (!Reserve(end)) return false;
    // The gap may hold old bytes from before a SetLength that shortened the contents, so it is
    // cleared here. With length 10 and position 15, writing 3 bytes clears bytes 10 to 14 and
    // makes the length 18.
    if (start > length_) std::memset(data_.data() + length_, 0, start - length_);
    std::memcpy(data_.data() + start, buffer, count);
    length_ = std::max(length_, end);
    position_ = static_cast<int64_t>(end);
    return true;
}

int64_t CMemoryFile::Seek(int64_t offset, SeekFrom from)
{
    int64_t base = from == FromBegin ? 0 : from == FromCurrent ? position_ : static_cast<int64_t>(length_);
    // The range is tested before adding: base 10 with offset -11 is refused and the position
    // stays. A position past the end is accepted.
    if ((offset < 0 && base < -offset) || (offset > 0 && base > INT64_MAX - offset)) return -1;
    position_ = base + offset;
    return position_;
}

bool CMemoryFile::SetLength(int64_t length)
{
    if (length < 0 || static_cast<uint64_t>(length) > SIZE_MAX) return false;
    size_t n = static_cast<size_t>(length);
    if (!Reserve(n)) return false;
    if (n > length_) std::memset(data_.data() + length_, 0, n - length_);
    length_ = n;
    // Shortening pulls the position back to the new end; lengthening leaves it alone.
    if (position_ > length) position_ = length;
    return true;
}

bool ReadWholeFile(const std::string& path, std::string& bytes, int64_t largest)
{
    bytes.clear();
    CDiskFile file;
    if (!file.Open(path, CDiskFile::ModeRead)) return false;
    const int64_t length = file.GetLength();
    // The size is checked before memory is taken for it, so the limit also bounds the allocation.
    if (length < 0 || length > largest || static_cast<uint64_t>(length) > bytes.max_size())
        return false;
    bytes.resize(static_cast<size_t>(length));
    return file.Read(bytes.data(), bytes.size()) == bytes.size();
}
