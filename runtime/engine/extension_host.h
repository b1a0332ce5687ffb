// The runtime's side of an Extension object: its library, embedded in the program, is written
// to a temporary file of its own, loaded, and asked to fill the object's host window; script
// functions are then called by name through one call block.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "runtime/engine/engine_records.h"

// Loads the library that the object's "Extension" property names into its host window (the
// object's window, made already). Every failure is silent and leaves the object without a
// library and without a temporary file.
void LoadExtension(ObjectRecord& object, int dialogId, HWND dialogWindow);

// Calls the library's function name with the parameter texts: each converted by the kind the
// library gives for its index, and left out when the library passes nothing for it. True and
// the function's result (a number as text, a copy of its text, or nothing) when the function
// was called.
bool CallExtension(HMODULE library, const std::string& name, const std::vector<std::string>& parameters,
                   std::string& result);

// The library's function count; 0 without a library or the export.
int ExtensionFunctionCount(HMODULE library);

// Lets the object's library go. A library may only go once it has let go of its content: one
// without DestroyExtension stays loaded, and so does its temporary file, which it may still be
// using. The caller forgets the handle either way.
void ReleaseExtension(ObjectRecord& object);
