// The StringList object: an ordered list of texts (the object's m_texts) that projects fill,
// search, reorder and load from files, data buffers and embedded items.
#pragma once
#include "runtime/engine/action_dispatcher.h"

void StringList_Add(const ActionCall& call);
void StringList_Find(const ActionCall& call);
void StringList_FindPattern(const ActionCall& call);
void StringList_Get(const ActionCall& call);
void StringList_GetCount(const ActionCall& call);
void StringList_Insert(const ActionCall& call);
void StringList_LoadFile(const ActionCall& call);
void StringList_LoadFromBuffer(const ActionCall& call);
void StringList_LoadEmbedded(const ActionCall& call);
void StringList_Move(const ActionCall& call);
void StringList_Shift(const ActionCall& call);
void StringList_Shuffle(const ActionCall& call);
void StringList_Remove(const ActionCall& call);
void StringList_Clear(const ActionCall& call);
void StringList_Set(const ActionCall& call);
void StringList_SetSize(const ActionCall& call);
void StringList_Sort(const ActionCall& call);
void StringList_Swap(const ActionCall& call);
