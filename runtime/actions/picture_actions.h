// Picture actions (type 56): the picture's colours, alignments and stretching, and new pictures
// from files, DataBuffers, embedded items and Image objects. Without a window the getters answer
// their "none" value and the loads "0".
#pragma once
#include "runtime/engine/action_dispatcher.h"

void Picture_GetBackColor(const ActionCall& call);         // 31
void Picture_GetTransparentColor(const ActionCall& call);  // 32
void Picture_LoadFile(const ActionCall& call);             // 33
void Picture_LoadFromBuffer(const ActionCall& call);       // 34
void Picture_LoadEmbedded(const ActionCall& call);         // 35
void Picture_CopyFromImage(const ActionCall& call);        // 36
void Picture_SetBackColor(const ActionCall& call);         // 37
void Picture_SetHorizontalAlign(const ActionCall& call);   // 38
void Picture_SetStretch(const ActionCall& call);           // 39
void Picture_SetTransparentColor(const ActionCall& call);  // 40
void Picture_SetVerticalAlign(const ActionCall& call);     // 41
