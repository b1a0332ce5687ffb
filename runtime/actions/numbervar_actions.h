// Number variables: NumberVar keeps its number in the object, LocalNumberVar in the running
// event's frame. Both answer the same actions under the same numbers.
#pragma once
#include "runtime/engine/action_dispatcher.h"

void NumberVar_Add(const ActionCall& call);
void NumberVar_AddOne(const ActionCall& call);
void NumberVar_Divide(const ActionCall& call);
void NumberVar_Get(const ActionCall& call);
void NumberVar_GetInteger(const ActionCall& call);
void NumberVar_Multiply(const ActionCall& call);
void NumberVar_Set(const ActionCall& call);
void NumberVar_Subtract(const ActionCall& call);
void NumberVar_SubtractOne(const ActionCall& call);

void LocalNumberVar_Add(const ActionCall& call);
void LocalNumberVar_AddOne(const ActionCall& call);
void LocalNumberVar_Divide(const ActionCall& call);
void LocalNumberVar_Get(const ActionCall& call);
void LocalNumberVar_GetInteger(const ActionCall& call);
void LocalNumberVar_Multiply(const ActionCall& call);
void LocalNumberVar_Set(const ActionCall& call);
void LocalNumberVar_Subtract(const ActionCall& call);
void LocalNumberVar_SubtractOne(const ActionCall& call);
