/* An extension library for the dialog editor's tests: its preview is a red picture. */
#include <windows.h>

__declspec(dllexport) int __cdecl DrawPreview(HDC dc, int width, int height)
{
    RECT all = {0, 0, width, height};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    int done = FillRect(dc, &all, red);
    DeleteObject(red);
    return done;
}

/* Its script functions, as the instruction wizard lists them: 21 names "Step0" to "Step20",
   each with one parameter, a text named after the function. */
#include <stdio.h>

#define FUNCTION_COUNT 21

__declspec(dllexport) int __cdecl GetFunctionCount(void)
{
    return FUNCTION_COUNT;
}

__declspec(dllexport) int __cdecl GetFunctionName(int function, char* out)
{
    if (function < 0 || function >= FUNCTION_COUNT) return 0;
    sprintf(out, "Step%d", function);
    return 1;
}

__declspec(dllexport) int __cdecl GetParamCount(int function)
{
    return function >= 0 && function < FUNCTION_COUNT ? 1 : 0;
}

__declspec(dllexport) int __cdecl GetParamName(int function, int param, char* out)
{
    if (GetParamCount(function) <= param || param < 0) return 0;
    sprintf(out, "Text of step %d", function);
    return 1;
}

__declspec(dllexport) int __cdecl GetParamType(int function, int param)
{
    return GetParamCount(function) > param && param >= 0 ? 3 : 0;
}
