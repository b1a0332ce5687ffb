// The NumberList object: an ordered list of doubles (the object's m_numberList). Its count and
// clear handlers also serve the ObjectList, whose dialog ids live in the same list.
#pragma once
#include "runtime/engine/action_dispatcher.h"

void NumberList_Add(const ActionCall& call);
void NumberList_Find(const ActionCall& call);
void NumberList_Get(const ActionCall& call);
void NumberList_GetCount(const ActionCall& call);  // also ObjectList_GetCount
void NumberList_GetInteger(const ActionCall& call);
void NumberList_Insert(const ActionCall& call);
void NumberList_Move(const ActionCall& call);
void NumberList_Shift(const ActionCall& call);
void NumberList_Shuffle(const ActionCall& call);
void NumberList_Remove(const ActionCall& call);
void NumberList_Clear(const ActionCall& call);  // also ObjectList_Clear
void NumberList_Set(const ActionCall& call);
void NumberList_SetSize(const ActionCall& call);
void NumberList_Sort(const ActionCall& call);
void NumberList_Swap(const ActionCall& call);
