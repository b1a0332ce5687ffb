// The ObjectRef and ObjectList objects: references to other objects by (dialog id, object id),
// and running an action of the referenced object by its name, with the rest of the instruction's
// parameters as that action's own. References hold ids, never records, so they stay valid while
// their dialog is closed and work again when it is opened.
//   ObjectRef: the object's m_numbers holds the dialog id and the object id while it is set.
//   ObjectList: element i is (m_numberList[i], the object id written in m_texts[i]); an unset
//   element is (-1, "-1"). Its count and clear actions are the NumberList's handlers.
#pragma once
#include "runtime/engine/action_dispatcher.h"

void ObjectRef_Run(const ActionCall& call);
void ObjectRef_GetDialog(const ActionCall& call);
void ObjectRef_GetObjectId(const ActionCall& call);
void ObjectRef_Set(const ActionCall& call);

void ObjectList_Add(const ActionCall& call);
void ObjectList_Run(const ActionCall& call);
void ObjectList_GetDialog(const ActionCall& call);
void ObjectList_GetObjectId(const ActionCall& call);
void ObjectList_Insert(const ActionCall& call);
void ObjectList_Move(const ActionCall& call);
void ObjectList_Shift(const ActionCall& call);
void ObjectList_Shuffle(const ActionCall& call);
void ObjectList_Remove(const ActionCall& call);
void ObjectList_Set(const ActionCall& call);
void ObjectList_SetSize(const ActionCall& call);
void ObjectList_Swap(const ActionCall& call);
