// The library's script functions: names, parameter names and parameter types by number.
#pragma once
#include <string>

int Text3DFunctionCount();
// Null for a number out of range.
const char* Text3DFunctionName(int function);
// The number of the function of exactly that name (case counts); -1 when there is none.
int Text3DFunctionNumber(const char* name);
int Text3DParamCount(int function);
// "" and 0 for a function or parameter out of range.
std::string Text3DParamName(int function, int param);
int Text3DParamType(int function, int param);
