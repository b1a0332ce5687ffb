// An extension library for the runtime's host tests: its functions report what the host
// passed them. Built twice: once with DestroyExtension, once without (NO_DESTROY).
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "runtime/engine/extension_call_block.h"

#define EXPORT extern "C" __declspec(dllexport)

namespace {

HMODULE Module = nullptr;
std::string Created;       // what CreateExtension was given
std::string TextResult;    // the text last handed back; overwritten by every call
bool Exists = false;

struct Function {
    const char* name;
    int kinds[4];  // parameter kinds, ended by 0
};

// Describe: INT, DOUBLE, STRING. Count: one INT. Created, ModulePath, Silent: none.
const Function Functions[] = {
    {"Describe", {1, 2, 3, 0}},
    {"Count", {1, 0}},
    {"Created", {0}},
    {"ModulePath", {0}},
    {"Silent", {0}},
};

void SetText(ExtensionCallBlock* block, const std::string& text)
{
    TextResult = text;
    block->textResult = TextResult.c_str();
    block->resultKind = ExtensionTextResult;
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE module, DWORD, LPVOID)
{
    Module = module;
    return TRUE;
}

EXPORT int __cdecl CreateExtension(const char* path, HWND dialog, HWND host, int dialogId, int objectId)
{
    if (Exists) return 0;
    Exists = true;
    char text[512];
    const char* file = std::strrchr(path, '\\');
    std::snprintf(text, sizeof text, "%s %d %d %d %d", file ? file + 1 : path, IsWindow(dialog),
                  GetParent(host) == dialog, dialogId, objectId);
    Created = text;
    return 1;
}

#ifndef NO_DESTROY
EXPORT int __cdecl DestroyExtension()
{
    Exists = false;
    return 1;
}
#endif

EXPORT int __cdecl GetFunctionCount()
{
    return static_cast<int>(sizeof Functions / sizeof Functions[0]);
}

EXPORT int __cdecl GetParamTypeFromString(const char* name, int param)
{
    for (const Function& function : Functions) {
        if (std::strcmp(function.name, name) != 0) continue;
        for (int i = 0; i <= param && i < 4; ++i)
            if (function.kinds[i] == 0) return 0;
        return param >= 0 && param < 4 ? function.kinds[param] : 0;
    }
    return 0;
}

// "int|double|text", read as the host passed them.
EXPORT void __cdecl ZTX_Describe(ExtensionCallBlock* block)
{
    if (block->argumentCount != 3) return SetText(block, "wrong count");
    char text[512];
    std::snprintf(text, sizeof text, "%d|%g|%s", *static_cast<const int32_t*>(block->arguments[0]),
                  *static_cast<const double*>(block->arguments[1]),
                  static_cast<const char*>(block->arguments[2]));
    SetText(block, text);
}

EXPORT void __cdecl ZTX_Count(ExtensionCallBlock* block)
{
    block->numberResult = block->argumentCount + 0.5;
    block->resultKind = ExtensionNumberResult;
    TextResult = "overwritten";
}

EXPORT void __cdecl ZTX_Created(ExtensionCallBlock* block)
{
    SetText(block, Created);
}

EXPORT void __cdecl ZTX_ModulePath(ExtensionCallBlock* block)
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(Module, path, MAX_PATH);
    SetText(block, path);
}

EXPORT void __cdecl ZTX_Silent(ExtensionCallBlock*)
{
    TextResult = "overwritten";
}
