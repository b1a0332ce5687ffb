// The DllCall object: one library at a time, loaded from a path or from a DLL the program
// carries, and calls of its exports by name. The object's library handle is the loaded
// library, its number the calling convention (DllConvention) and its numbers the declared
// types: the return type first, then one per parameter (DllValueType). A declaration belongs
// to the object, not to a function, and outlives freeing and loading libraries.
#pragma once
#include "runtime/engine/action_dispatcher.h"

void DllCall_Call(const ActionCall& call);
void DllCall_GetConvention(const ActionCall& call);
void DllCall_DeclareFunction(const ActionCall& call);
void DllCall_IsLoaded(const ActionCall& call);
void DllCall_Load(const ActionCall& call);
void DllCall_LoadEmbedded(const ActionCall& call);
void DllCall_SetConvention(const ActionCall& call);
void DllCall_Free(const ActionCall& call);
