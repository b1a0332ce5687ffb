#pragma once
// COM for the calling thread while a scope lives, and an owning interface pointer.
#include <objbase.h>

// A thread that already chose another apartment model keeps it; only our own successful
// initialisation is undone.
class ComScope {
public:
    ComScope() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComScope()
    {
        if (SUCCEEDED(result_)) CoUninitialize();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    HRESULT result_;
};

template <typename T>
class ComPtr {
public:
    ComPtr() = default;
    ~ComPtr()
    {
        if (ptr_) ptr_->Release();
    }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ComPtr(ComPtr&& other) noexcept : ptr_(other.ptr_) { other.ptr_ = nullptr; }
    ComPtr& operator=(ComPtr&& other) noexcept
    {
        if (this != &other) {
            Reset();
            ptr_ = other.ptr_;
            other.ptr_ = nullptr;
        }
        return *this;
    }
    T* operator->() const { return ptr_; }
    T* Get() const { return ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }
    // Releases what it held first, so that a pointer received twice leaks nothing.
    T** Receive()
    {
        Reset();
        return &ptr_;
    }
    void** ReceiveVoid() { return reinterpret_cast<void**>(Receive()); }
    // Holds another reference to pointer (which may be null) in place of its own.
    void Assign(T* pointer)
    {
        if (pointer) pointer->AddRef();
        Reset();
        ptr_ = pointer;
    }
    void Reset()
    {
        if (T* old = ptr_) {
            ptr_ = nullptr;
            old->Release();
        }
    }

private:
    T* ptr_ = nullptr;
};
