/*
 * Asks a project's extension library which functions it offers and how one parameter of a function
 * is titled. Both queries resolve the path against the project folder, open the library, bind its
 * exports by name and walk the function numbers from 0 up to the count it reports. Without a path
 * or a needed export they return an empty list or a default result.
 */
#include "authoring/eventeditor/extension_functions.h"

#include <windows.h>

#include "authoring/dialogeditor/extension_preview.h"

namespace {

using CountProc = int(__cdecl*)();
using NameProc = int(__cdecl*)(int, char*);
using ParamCountProc = int(__cdecl*)(int);
using ParamNameProc = int(__cdecl*)(int, int, char*);
using ParamTypeProc = int(__cdecl*)(int, int);

// The cast checks nothing, so Proc must match the export's real signature and calling convention;
// callers test the result for null before using it.
template <class Proc>
Proc Bind(const CLibrary& library, const char* name)
{
    return reinterpret_cast<Proc>(reinterpret_cast<void*>(library.Export(name)));
}

// The name of function n; false when the library refuses it. The buffer is one byte larger
// than the library is told and always ends, so a name that runs long is never read past it.
bool FunctionName(NameProc name, int n, std::string& out)
{
    char buffer[129] = {};
    if (!name(n, buffer)) return false;
    buffer[128] = '\0';
    out = buffer;
    return true;
}

}  // namespace

std::vector<std::string> ExtensionFunctionNames(const std::string& projectFolder, const std::string& library)
{
    std::vector<std::string> names;
    const std::string path = ConfinedProjectPath(projectFolder, library);
    if (path.empty()) return names;
    CLibrary module(path);
    const auto count = Bind<CountProc>(module, "GetFunctionCount");
    const auto name = Bind<NameProc>(module, "GetFunctionName");
    if (!count || !name) return names;
    const int total = count();
    std::string text;
    // Refused names are skipped, so a place in the list need not be the function's number: if
    // function 1 of 0 to 2 is refused, function 2 lands at place 1.
    for (int n = 0; n < total; ++n)
        if (FunctionName(name, n, text)) names.push_back(text);
    return names;
}

ExtensionParameter ExtensionParameterOf(const std::string& projectFolder, const std::string& library,
                                        const std::string& functionName, int param)
{
    ExtensionParameter result;
    const std::string path = ConfinedProjectPath(projectFolder, library);
    if (path.empty()) return result;
    CLibrary module(path);
    const auto count = Bind<CountProc>(module, "GetFunctionCount");
    const auto name = Bind<NameProc>(module, "GetFunctionName");
    const auto paramCount = Bind<ParamCountProc>(module, "GetParamCount");
    const auto paramName = Bind<ParamNameProc>(module, "GetParamName");
    const auto paramType = Bind<ParamTypeProc>(module, "GetParamType");
    if (!count || !name || !paramCount || !paramName || !paramType) return result;
    const int total = count();
    std::string candidate;
    for (int n = 0; n < total; ++n) {
        if (!FunctionName(name, n, candidate) || candidate != functionName) continue;
        // Set before the parameter is asked for, so a known function is reported with its count
        // even when the library gives no name for param.
        result.found = true;
        result.count = paramCount(n);
        char text[257] = {};
        if (paramName(n, param, text)) {
            text[256] = '\0';
            static const char* const TypeNames[] = {"", "INT", "DOUBLE", "STRING"};
            const int type = paramType(n, param);
            // A parameter Speed of type 2 becomes "Speed (DOUBLE)"; a type outside 1 to 3 leaves
            // the brackets empty instead of indexing past the table.
            result.title = std::string(text) + " (" + (type >= 1 && type <= 3 ? TypeNames[type] : "") + ")";
        }
        return result;
    }
    return result;
}
