/* A library for the DllCall tests: exports of every declared type, in both conventions, and
   one with more arguments than the registers of the x64 convention hold. Exported without
   decoration, as the tests name them. */
#include <stdio.h>
#include <string.h>

#define EXPORT __declspec(dllexport)

static int counter;
static char description[512];

EXPORT int __stdcall AddInts(int a, int b)
{
    return a + b;
}

EXPORT int __cdecl SubtractInts(int a, int b)
{
    return a - b;
}

EXPORT double __stdcall SameDouble(double x)
{
    return x;
}

EXPORT float __cdecl HalfFloat(float x)
{
    return x / 2;
}

EXPORT const char* __stdcall SameText(const char* text)
{
    return text;
}

EXPORT const char* __stdcall NoText(void)
{
    return NULL;
}

EXPORT void __stdcall Bump(int by)
{
    counter += by;
}

EXPORT int __stdcall Counter(void)
{
    return counter;
}

/* Every argument as it arrived, so that each register and stack slot is seen. */
EXPORT const char* __stdcall Describe(int a, float b, double c, const char* d, int e, double f,
                                      float g, const char* h)
{
    snprintf(description, sizeof description, "%d|%g|%g|%s|%d|%g|%g|%s", a, (double)b, c, d, e,
             f, (double)g, h);
    return description;
}

EXPORT double __stdcall SumOfSix(double a, int b, float c, double d, int e, float f)
{
    return a + b + c + d + e + f;
}
