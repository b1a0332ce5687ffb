// A lock on a block of global memory (the clipboard's data, the print dialogs' settings), given
// back on scope exit.
#pragma once
#include <windows.h>

class CGlobalLock {
public:
    explicit CGlobalLock(HGLOBAL block) : block_(block), data_(block ? GlobalLock(block) : nullptr) {}
    ~CGlobalLock()
    {
        if (data_) GlobalUnlock(block_);
    }
    CGlobalLock(const CGlobalLock&) = delete;
    CGlobalLock& operator=(const CGlobalLock&) = delete;

    void* Data() const { return data_; }
    template <typename T>
    T* As() const
    {
        return static_cast<T*>(data_);
    }

private:
    HGLOBAL block_;
    void* data_;
};
