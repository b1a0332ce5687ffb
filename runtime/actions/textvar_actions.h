// Text variables: TextVar keeps its text in the object, LocalTextVar in the running event's frame.
// Both answer the same actions under the same numbers.
#pragma once
#include "runtime/engine/action_dispatcher.h"

// These handlers share one signature: each takes the ActionCall by const reference and returns
// nothing, so an answer cannot come back as a return value. The first group serves TextVar, and
// the second repeats it name for name for LocalTextVar.
void TextVar_Add(const ActionCall& call);
void TextVar_FindChar(const ActionCall& call);
void TextVar_FindString(const ActionCall& call);
void TextVar_Get(const ActionCall& call);
void TextVar_GetChar(const ActionCall& call);
void TextVar_GetLength(const ActionCall& call);
void TextVar_Replace(const ActionCall& call);
void TextVar_ReverseFindChar(const ActionCall& call);
void TextVar_Set(const ActionCall& call);
void TextVar_SetChar(const ActionCall& call);
void TextVar_Split(const ActionCall& call);
void TextVar_SubString(const ActionCall& call);
void TextVar_ToLower(const ActionCall& call);
void TextVar_ToUpper(const ActionCall& call);

// This group matches the one above one for one and in the same order. Because both objects answer
// the same numbers, an action added, removed or renumbered in one group needs the same change in
// the other.
void LocalTextVar_Add(const ActionCall& call);
void LocalTextVar_FindChar(const ActionCall& call);
void LocalTextVar_FindString(const ActionCall& call);
void LocalTextVar_Get(const ActionCall& call);
void LocalTextVar_GetChar(const ActionCall& call);
void LocalTextVar_GetLength(const ActionCall& call);
void LocalTextVar_Replace(const ActionCall& call);
void LocalTextVar_ReverseFindChar(const ActionCall& call);
void LocalTextVar_Set(const ActionCall& call);
void LocalTextVar_SetChar(const ActionCall& call);
void LocalTextVar_Split(const ActionCall& call);
void LocalTextVar_SubString(const ActionCall& call);
void LocalTextVar_ToLower(const ActionCall& call);
void LocalTextVar_ToUpper(const ActionCall& call);
