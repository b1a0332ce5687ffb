// The one record that crosses between the runtime and an extension library on every script
// call. Both sides are built apart, so the layout is fixed: the fields are pointer-sized where
// they hold an address, and the 32-bit build keeps the historical 28-byte offsets.
#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>

// What a library reports for a parameter of one of its functions; any other value means the
// parameter is not passed.
enum ExtensionParamType : int32_t {
    ExtensionParamInt = 1,     // points to an int32
    ExtensionParamDouble = 2,  // points to a double
    ExtensionParamString = 3,  // points to a NUL-terminated text
};

enum ExtensionResultKind : int32_t {
    ExtensionNumberResult = 0,
    ExtensionTextResult = 1,
    ExtensionNoResult = 2,  // what the host presets
};

struct ExtensionCallBlock {
    int32_t nextArgument;   // the library advances it as it takes arguments
    int32_t argumentCount;  // no argument is taken at or past this index
    void* const* arguments;
    const char* textResult;  // owned by the library, valid until its next call
    double numberResult;
    int32_t resultKind;
};

#if defined(__i386__)
static_assert(offsetof(ExtensionCallBlock, arguments) == 8);
static_assert(offsetof(ExtensionCallBlock, textResult) == 12);
static_assert(offsetof(ExtensionCallBlock, numberResult) == 16);
static_assert(offsetof(ExtensionCallBlock, resultKind) == 24);
#endif

// Exports every extension library offers (C calling convention, bound by name).
using CreateExtensionProc = int(__cdecl*)(const char* executablePath, HWND dialogWindow,
                                          HWND hostWindow, int dialogId, int objectId);
using DestroyExtensionProc = int(__cdecl*)();
using GetFunctionCountProc = int(__cdecl*)();
using GetParamTypeFromStringProc = int(__cdecl*)(const char* functionName, int param);
using ExtensionFunctionProc = void(__cdecl*)(ExtensionCallBlock* block);

// Script functions are exported under this prefix followed by their name.
constexpr const char ExtensionFunctionPrefix[] = "ZTX_";
// Function names have room for this many characters.
constexpr size_t ExtensionNameLimit = 127;
