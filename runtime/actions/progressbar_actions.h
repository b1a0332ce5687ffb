// ProgressBar actions (type 63) of the bar's picture form: the colour of the unfilled part and
// the tile picture of the filled part.
#pragma once
#include "runtime/engine/action_dispatcher.h"

void ProgressBar_GetBackColor(const ActionCall& call);     // 32
void ProgressBar_LoadFile(const ActionCall& call);         // 36
void ProgressBar_LoadFromBuffer(const ActionCall& call);   // 37
void ProgressBar_LoadEmbedded(const ActionCall& call);     // 38
void ProgressBar_LoadFromImage(const ActionCall& call);    // 39
void ProgressBar_SetBackColor(const ActionCall& call);     // 40
