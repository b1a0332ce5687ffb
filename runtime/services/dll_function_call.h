// Calls a function of a library loaded at run time, from a declaration made at run time: the
// return type and the parameter types come as numbers, the arguments as texts. The call follows
// the target's own conventions (stdcall or cdecl on 32-bit x86, the one x64 convention on
// 64-bit Windows); the caller answers for the declaration matching the function.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

enum DllValueType : int {
    DllIgnored = 0,  // as a return type: the function runs and its result is not read
    DllInt = 1,      // 32-bit signed integer; as an argument atoi of the text
    DllFloat = 2,    // 32-bit float; as an argument atof of the text, narrowed
    DllDouble = 3,   // 64-bit double
    DllString = 4,   // address of a zero-terminated text; as an argument a copy living for the
                     // call, as a result copied and never freed (it belongs to the library)
};

enum DllConvention : int { DllStdCall = 0, DllCdecl = 1 };

// Calls function with one argument per text of values, each converted by the type of the same
// position in parameters (which must be as long). The result is the return value as text:
// integers as "%d", floats and doubles in the runtime's number form, texts as they are; ""
// for DllIgnored and a null text. False, and nothing called, when the call cannot be made.
bool CallDllFunction(FARPROC function, DllConvention convention, DllValueType returned,
                     const std::vector<DllValueType>& parameters,
                     const std::vector<std::string>& values, std::string& result);
