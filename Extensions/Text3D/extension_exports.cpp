// Everything the library exports: the lifecycle of its one object, the description of its
// script functions for the authoring program, the dialog editor's preview, and the script
// functions themselves, which the runtime calls by name.
#include <windows.h>

#include <cstring>
#include <memory>

#include "Extensions/Text3D/extension_object.h"
#include "Extensions/Text3D/function_table.h"

namespace {

// DllMain stores the handle here for CreateExtension, which passes it on for the window class and
// its icon.
HMODULE Module = nullptr;
std::unique_ptr<CExtensionObject> Extension;

}  // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE module, DWORD, LPVOID)
{
    Module = module;
    return TRUE;
}

// Only one object can exist at a time, so a second call returns 0 until DestroyExtension has run.
// A result of 1 means that the object exists; whether the scene found a usable device is not part
// of it.
int __cdecl CreateExtension(const char* appPath, HWND dialogWnd, HWND hostWnd, int dialogId, int objectId)
{
    if (Extension) return 0;
    ForgetStringResult();
    Extension = std::make_unique<CExtensionObject>(appPath, Module, dialogWnd, hostWnd, dialogId, objectId);
    Extension->CreateScene();
    return 1;
}

int __cdecl DestroyExtension()
{
    if (!Extension) return 0;
    // The object goes first and the kept text after it. A text pointer handed out by GetText is
    // invalid from here on.
    Extension.reset();
    FreeStringResult();
    return 1;
}

int __cdecl GetFunctionCount()
{
    return Text3DFunctionCount();
}

int __cdecl GetParamCount(int function)
{
    return Text3DParamCount(function);
}

// No buffer size is passed, so out must have room for the name and its terminating null. Without a
// name or a buffer nothing is written and the result is 0.
int __cdecl GetFunctionName(int function, char* out)
{
    const char* name = Text3DFunctionName(function);
    if (!name || !out) return 0;
    std::memcpy(out, name, std::strlen(name) + 1);
    return 1;
}

int __cdecl GetParamName(int function, int param, char* out)
{
    const std::string name = Text3DParamName(function, param);
    // An empty name counts as not found and leaves out untouched.
    if (name.empty() || !out) return 0;
    std::memcpy(out, name.c_str(), name.size() + 1);
    return 1;
}

int __cdecl GetParamType(int function, int param)
{
    return Text3DParamType(function, param);
}

// Looks up the number by name first; a null name gives 0 without a lookup.
int __cdecl GetParamTypeFromString(const char* functionName, int param)
{
    return functionName ? Text3DParamType(Text3DFunctionNumber(functionName), param) : 0;
}

int __cdecl DrawPreview(HDC dc, int width, int height)
{
    RECT rect{0, 0, width, height};
    HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    FillRect(dc, &rect, face);
    DeleteObject(face);
    SetBkMode(dc, TRANSPARENT);
    DrawEdge(dc, &rect, EDGE_RAISED, BF_RECT);
    // DrawTextA returns 0 on failure, and with DT_VCENTER otherwise the distance from the top of
    // the rectangle to the bottom of the text.
    return DrawTextA(dc, "Text3D Extension", -1, &rect, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
}

// Each script function acts only while the object exists and is created.
#define TEXT3D_SCRIPT_FUNCTION(name)                                              \
    BYTE __cdecl ZTX_##name(ExtensionCallBlock* block)                            \
    {                                                                             \
        if (!Extension || !Extension->IsCreated() || !block) return 0;            \
        Extension->name(block);                                                   \
        return 1;                                                                 \
    }

// This line defines ZTX_Refresh, which calls Extension->Refresh(block), so a name listed here must
// also be a method of CExtensionObject. A result of 1 means the method was called, even if it
// ignored an incomplete argument list.
TEXT3D_SCRIPT_FUNCTION(Refresh)
TEXT3D_SCRIPT_FUNCTION(SetText)
TEXT3D_SCRIPT_FUNCTION(GetText)
TEXT3D_SCRIPT_FUNCTION(SetSize)
TEXT3D_SCRIPT_FUNCTION(SetPosition)
TEXT3D_SCRIPT_FUNCTION(GetX)
TEXT3D_SCRIPT_FUNCTION(GetY)
TEXT3D_SCRIPT_FUNCTION(GetWidth)
TEXT3D_SCRIPT_FUNCTION(GetHeight)
TEXT3D_SCRIPT_FUNCTION(SetTextColor)
TEXT3D_SCRIPT_FUNCTION(GetTextColor)
TEXT3D_SCRIPT_FUNCTION(SetSpeed)
TEXT3D_SCRIPT_FUNCTION(GetSpeed)
TEXT3D_SCRIPT_FUNCTION(SetTextFont)
TEXT3D_SCRIPT_FUNCTION(EnableXRotation)
TEXT3D_SCRIPT_FUNCTION(EnableYRotation)
TEXT3D_SCRIPT_FUNCTION(EnableZRotation)
TEXT3D_SCRIPT_FUNCTION(SetTextPosition)
TEXT3D_SCRIPT_FUNCTION(GetTextX)
TEXT3D_SCRIPT_FUNCTION(GetTextY)
TEXT3D_SCRIPT_FUNCTION(GetTextZ)

}  // extern "C"
