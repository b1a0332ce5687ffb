// Seekable byte streams: a disk file and a growable memory file behind one interface, so that
// image, table and text readers take either.
#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CStreamFile {
public:
    enum SeekFrom { FromBegin, FromCurrent, FromEnd };

    virtual ~CStreamFile() = default;
    // Bytes read; fewer than asked at the end of the stream.
    virtual size_t Read(void* buffer, size_t count) = 0;
    virtual bool Write(const void* buffer, size_t count) = 0;
    // The new position, or -1 (position unchanged) when it would be negative or the seek failed.
    virtual int64_t Seek(int64_t offset, SeekFrom from) = 0;
    virtual int64_t GetPosition() const = 0;
    virtual int64_t GetLength() const = 0;
    virtual bool SetLength(int64_t length) = 0;

    void SeekToBegin() { Seek(0, FromBegin); }
    int64_t SeekToEnd() { return Seek(0, FromEnd); }
};

class CDiskFile : public CStreamFile {
public:
    enum OpenMode : unsigned {
        ModeRead = 1,       // open an existing file for reading
        ModeWrite = 2,      // open for writing
        ModeReadWrite = 3,
        ModeCreate = 4,     // create, truncating an existing file
        ModeNoTruncate = 8, // with ModeCreate: open an existing file as it stands
        ShareDenyWrite = 16,
        ShareExclusive = 32,  // nobody else may open it meanwhile, nor have it open already
    };

    CDiskFile() = default;
    ~CDiskFile() override { Close(); }
    CDiskFile(const CDiskFile&) = delete;
    CDiskFile& operator=(const CDiskFile&) = delete;

    bool Open(const std::string& path, unsigned mode);
    void Close();
    bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
    const std::string& GetPath() const { return path_; }
    bool Flush();

    size_t Read(void* buffer, size_t count) override;
    bool Write(const void* buffer, size_t count) override;
    int64_t Seek(int64_t offset, SeekFrom from) override;
    int64_t GetPosition() const override;
    int64_t GetLength() const override;
    bool SetLength(int64_t length) override;

    // Both are open on one and the same file, whatever names they were opened by.
    bool IsSameFile(const CDiskFile& other) const;

    static bool Remove(const std::string& path);

private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
    std::string path_;
};

// Grows in steps of growStep bytes; seeking beyond the end is allowed and a write there fills
// the gap with zeros, as a disk file does.
class CMemoryFile : public CStreamFile {
public:
    explicit CMemoryFile(size_t growStep = 1024) : growStep_(growStep ? growStep : 1) {}

    size_t Read(void* buffer, size_t count) override;
    bool Write(const void* buffer, size_t count) override;
    int64_t Seek(int64_t offset, SeekFrom from) override;
    int64_t GetPosition() const override { return position_; }
    int64_t GetLength() const override { return static_cast<int64_t>(length_); }
    bool SetLength(int64_t length) override;

    // The contents (GetLength bytes); valid until the next write or SetLength.
    const unsigned char* Data() const { return data_.data(); }
    size_t Capacity() const { return data_.size(); }

private:
    bool Reserve(size_t length);

    size_t growStep_;
    std::vector<unsigned char> data_;  // capacity, a multiple of the grow step
    size_t length_ = 0;
    int64_t position_ = 0;
};

// The whole of a file; false when it does not open, is longer than largest or cannot be read
// to its end.
bool ReadWholeFile(const std::string& path, std::string& bytes, int64_t largest = INT64_MAX);
