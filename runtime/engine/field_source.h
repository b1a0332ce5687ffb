// The bytes that project fields are read from: a text in memory, or a region of a file read
// through a buffer of its own (the project data appended to a program ends where its trailer
// begins, so that the trailer is never taken for a field of cut data).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

class CStreamFile;

class CFieldSource {
public:
    explicit CFieldSource(std::string_view bytes) : data_(bytes.data()), size_(bytes.size()) {}
    // From the file's current position up to end (a position of the file).
    CFieldSource(CStreamFile& file, int64_t end);
    CFieldSource(const CFieldSource&) = delete;
    CFieldSource& operator=(const CFieldSource&) = delete;

    // The next byte, or -1 at the end of the data.
    int Next()
    {
        if (at_ == size_ && !Refill()) return -1;
        return static_cast<unsigned char>(data_[at_++]);
    }
    // Where the next byte lies: a position of the file, or an offset into the text.
    int64_t Position() const { return base_ + static_cast<int64_t>(at_); }
    bool AtEnd() const { return Position() >= (file_ ? end_ : static_cast<int64_t>(size_)); }
    // Moves count bytes on; beyond the end of the data, every further read meets the end.
    void Skip(int64_t count);
    // Copies up to count bytes on into out; fewer at the end of the data.
    size_t Read(void* out, size_t count);
    int64_t Remaining() const
    {
        const int64_t end = file_ ? end_ : static_cast<int64_t>(size_);
        return end > Position() ? end - Position() : 0;
    }

private:
    bool Refill();

    CStreamFile* file_ = nullptr;
    int64_t end_ = 0;
    int64_t base_ = 0;   // position of data_[0]
    const char* data_ = nullptr;
    size_t size_ = 0;
    size_t at_ = 0;
    char buffer_[4096];
};
