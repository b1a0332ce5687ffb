// A file held unchanged: kept open for reading while nobody else may change it. What the
// temporary copies of libraries are loaded from.
#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "framework/file.h"

// A file kept open for reading only, so that nobody else can write, rename or delete it while
// it is held; taken only when it holds exactly the bytes expected. What a library is loaded
// from: the loader, which only reads, still opens it, and nobody can put code of their own in
// its place first.
class HeldFile {
public:
    HeldFile() = default;
    // Not held when the file does not open so or holds other bytes.
    HeldFile(const std::string& path, const void* bytes, size_t size);
    bool IsHeld() const { return file_ != nullptr; }
    void Release() { file_.reset(); }

private:
    std::unique_ptr<CDiskFile> file_;
};

// CreateTempFile, then held by hold from the moment it is written: its path, or "" with
// nothing left behind when it cannot be made or someone changed it before it was held.
std::string CreateHeldTempFile(const void* data, size_t size, HeldFile& hold);
