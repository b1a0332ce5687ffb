#include "runtime/actions/dllcall_actions.h"

#include <windows.h>

#include <string>
#include <vector>

#include "framework/text.h"
#include "runtime/engine/runtime_engine.h"
#include "runtime/services/dll_function_call.h"

namespace {

struct TypeName {
    const char* name;
    DllValueType type;
};

// Declaration words, compared after upper-casing. An unknown return word declares a result
// that is not read; an unknown parameter word (INT among them) declares an integer.
constexpr TypeName TypeNames[] = {
    {"INT", DllInt},
    {"FLOAT", DllFloat},
    {"DOUBLE", DllDouble},
    {"STRING", DllString},
};

DllValueType TypeOfWord(const std::string& word, DllValueType otherwise)
{
    const std::string upper = ToUpperText(word);
    for (const TypeName& entry : TypeNames)
        if (upper == entry.name) return entry.type;
    return otherwise;
}

void SetLoaded(const ActionCall& call, const std::string& path)
{
    call.SetResult("0");
    if (call.object.m_hLibrary || path.empty()) return;
    call.object.m_hLibrary = LoadLibraryA(path.c_str());
    if (call.object.m_hLibrary) call.SetResult("1");
}

}  // namespace

// Only with a library and a declaration are the values read; their number must match it.
void DllCall_Call(const ActionCall& call)
{
    PooledText name(call.Texts());
    call.Read(*name);
    ObjectRecord& object = call.object;
    if (!object.m_hLibrary || object.m_numbers.empty()) return;
    std::vector<std::string> values;
    for (std::string value; call.Read(value);) values.push_back(value);
    if (values.size() != object.m_numbers.size() - 1) return;
    FARPROC function = GetProcAddress(object.m_hLibrary, name->c_str());
    if (!function) return;

    std::vector<DllValueType> parameters;
    for (size_t i = 1; i < object.m_numbers.size(); ++i)
        parameters.push_back(static_cast<DllValueType>(static_cast<int>(object.m_numbers[i])));
    std::string result;
    if (CallDllFunction(function, static_cast<DllConvention>(object.m_value),
                        static_cast<DllValueType>(static_cast<int>(object.m_numbers[0])),
                        parameters, values, result))
        call.SetResult(result);
}

void DllCall_GetConvention(const ActionCall& call)
{
    call.SetResult(call.object.m_value != DllStdCall ? "CDECL" : "STDCALL");
}

// Without a library nothing is declared, and the parameter types are not even read.
void DllCall_DeclareFunction(const ActionCall& call)
{
    PooledText returned(call.Texts());
    call.Read(*returned);
    ObjectRecord& object = call.object;
    if (!object.m_hLibrary) return;
    std::vector<double> types{static_cast<double>(TypeOfWord(*returned, DllIgnored))};
    for (std::string word; call.Read(word);)
        types.push_back(static_cast<double>(TypeOfWord(word, DllInt)));
    object.m_numbers = std::move(types);
}

void DllCall_IsLoaded(const ActionCall& call)
{
    call.SetResult(call.object.m_hLibrary ? "1" : "0");
}

// A loaded library is never replaced: the project frees it first.
void DllCall_Load(const ActionCall& call)
{
    PooledText path(call.Texts());
    call.Read(*path);
    SetLoaded(call, *path);
}

// Loads the copy of an embedded DLL written out when the program started; items of other kinds
// have none.
void DllCall_LoadEmbedded(const ActionCall& call)
{
    PooledText name(call.Texts());
    call.Read(*name);
    call.SetResult("0");
    if (call.object.m_hLibrary) return;
    const int index = call.engine.FindEmbeddedFile(*name);
    if (index < 0) return;
    SetLoaded(call, call.engine.EmbeddedFiles[static_cast<size_t>(index)].tempPath);
}

// Exactly "STDCALL" selects stdcall; any other word, lower-case stdcall among them, cdecl.
void DllCall_SetConvention(const ActionCall& call)
{
    PooledText word(call.Texts());
    call.Read(*word);
    call.object.m_value = *word == "STDCALL" ? DllStdCall : DllCdecl;
}

void DllCall_Free(const ActionCall& call)
{
    call.SetResult("0");
    ObjectRecord& object = call.object;
    if (!object.m_hLibrary || !FreeLibrary(object.m_hLibrary)) return;
    object.m_hLibrary = nullptr;
    call.SetResult("1");
}
