// DigitDisplay actions (type 50): the value, the digit strip and its cells, the transparent
// colour and leading zeros. Without a window every action answers "0" ("-1" for the
// transparent colour) and changes nothing.
#pragma once
#include "runtime/engine/action_dispatcher.h"

void DigitDisplay_AddValue(const ActionCall& call);             // 31
void DigitDisplay_GetDigitCount(const ActionCall& call);        // 32
void DigitDisplay_GetCellHeight(const ActionCall& call);        // 33
void DigitDisplay_GetCellWidth(const ActionCall& call);         // 34
void DigitDisplay_GetTransparentColor(const ActionCall& call);  // 35
void DigitDisplay_GetValue(const ActionCall& call);             // 36
void DigitDisplay_LoadEmbedded(const ActionCall& call);         // 37 and 39
void DigitDisplay_LoadFromBuffer(const ActionCall& call);       // 38
void DigitDisplay_LoadFromImage(const ActionCall& call);        // 40
void DigitDisplay_SetTransparentColor(const ActionCall& call);  // 41
void DigitDisplay_SetValue(const ActionCall& call);             // 42
void DigitDisplay_SetLeadingZeros(const ActionCall& call);      // 43
void DigitDisplay_SubtractValue(const ActionCall& call);        // 44
