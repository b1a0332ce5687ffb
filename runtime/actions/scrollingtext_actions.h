// ScrollingText actions (type 70): colours, the background picture, the text's position and
// speed. Without a window the getters answer "0" and the loads "0".
#pragma once
#include "runtime/engine/action_dispatcher.h"

void ScrollingText_ShowImage(const ActionCall& call);        // 31
void ScrollingText_GetBackColor(const ActionCall& call);     // 32
void ScrollingText_GetTextColor(const ActionCall& call);     // 33
void ScrollingText_GetTextHeight(const ActionCall& call);    // 34
void ScrollingText_GetTextWidth(const ActionCall& call);     // 35
void ScrollingText_LoadFile(const ActionCall& call);         // 36
void ScrollingText_LoadFromBuffer(const ActionCall& call);   // 37
void ScrollingText_LoadEmbedded(const ActionCall& call);     // 38
void ScrollingText_SetPosition(const ActionCall& call);      // 39
void ScrollingText_SetSpeed(const ActionCall& call);         // 40
void ScrollingText_SetBackColor(const ActionCall& call);     // 41
void ScrollingText_SetTextColor(const ActionCall& call);     // 42
