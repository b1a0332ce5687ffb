/*
 * Describes the script functions in one constant table and answers queries about it by number. A
 * caller can turn a name into a number, then ask for the parameter count and for each parameter's
 * name and type. Bad numbers are caught by range checks, so lookups by number accept any integer.
 */
#include "Extensions/Text3D/function_table.h"

#include <cstring>

#include "runtime/engine/extension_call_block.h"

namespace {

constexpr int Int = ExtensionParamInt;
constexpr int Double = ExtensionParamDouble;
constexpr int String = ExtensionParamString;

// Each parameter name is followed by "\n"; the types end with 0.
struct ScriptFunction {
    const char* name;
    const char* paramNames;
    // Room for three parameters and the closing 0; a fourth parameter needs a larger array, or the
    // count would run past its end.
    int types[4];
};

// A function's number is its position here, so a row inserted in the middle renumbers those after
// it.
const ScriptFunction Functions[] = {
    {"Refresh", "", {0}},
    {"SetText", "Text\n", {String, 0}},
    {"GetText", "", {0}},
    {"SetSize", "Width\nHeight\n", {Int, Int, 0}},
    {"SetPosition", "X\nY\n", {Int, Int, 0}},
    {"GetX", "", {0}},
    {"GetY", "", {0}},
    {"GetWidth", "", {0}},
    {"GetHeight", "", {0}},
    {"SetTextColor", "Color\n", {Int, 0}},
    {"GetTextColor", "", {0}},
    {"SetSpeed", "Speed\n", {Double, 0}},
    {"GetSpeed", "", {0}},
    {"SetTextFont", "Facename\nSize\n", {String, Int, 0}},
    {"EnableXRotation", "Bool (1 or 0)\n", {Int, 0}},
    {"EnableYRotation", "Bool (1 or 0)\n", {Int, 0}},
    {"EnableZRotation", "Bool (1 or 0)\n", {Int, 0}},
    {"SetTextPosition", "X\nY\nZ\n", {Double, Double, Double, 0}},
    {"GetTextX", "", {0}},
    {"GetTextY", "", {0}},
    {"GetTextZ", "", {0}},
};

constexpr int FunctionCount = static_cast<int>(sizeof Functions / sizeof Functions[0]);

bool InRange(int function, int param)
{
    // An unknown function has a count of 0, so this one test also rejects a bad function number.
    return param >= 0 && param < Text3DParamCount(function);
}

}  // namespace

int Text3DFunctionCount()
{
    return FunctionCount;
}

const char* Text3DFunctionName(int function)
{
    return function >= 0 && function < FunctionCount ? Functions[function].name : nullptr;
}

int Text3DFunctionNumber(const char* name)
{
    for (int n = 0; n < FunctionCount; ++n)
        if (std::strcmp(Functions[n].name, name) == 0) return n;
    return -1;
}

int Text3DParamCount(int function)
{
    if (function < 0 || function >= FunctionCount) return 0;
    int count = 0;
    while (Functions[function].types[count] != 0) ++count;
    return count;
}

std::string Text3DParamName(int function, int param)
{
    if (!InRange(function, param)) return "";
    const char* start = Functions[function].paramNames;
    // Skips one name per step: for SetSize and param 1 it passes "Width\n" and stops at
    // "Height\n". InRange has made sure that the newline is there.
    for (int i = 0; i < param; ++i) start = std::strchr(start, '\n') + 1;
    const char* end = std::strchr(start, '\n');
    return std::string(start, static_cast<size_t>(end - start));
}

int Text3DParamType(int function, int param)
{
    return InRange(function, param) ? Functions[function].types[param] : 0;
}
