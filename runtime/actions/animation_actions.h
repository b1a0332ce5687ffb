// The Animation object's actions, on its animation window: frames edited one at a time or
// loaded and saved whole (files, data buffers, embedded items), questions about the frames and
// the playing state, and the playing itself. Without a window every action does nothing and
// answers its failure.
#pragma once
#include "runtime/engine/action_dispatcher.h"

void Animation_DeleteAllFrames(const ActionCall& call);        // 31
void Animation_DeleteFrame(const ActionCall& call);            // 32
void Animation_GetBackColor(const ActionCall& call);           // 33
void Animation_GetCurrentFrame(const ActionCall& call);        // 34
void Animation_GetFrameHeight(const ActionCall& call);         // 35
void Animation_GetFrameWidth(const ActionCall& call);          // 36
void Animation_SaveFrameToBuffer(const ActionCall& call);      // 37
void Animation_GetFrameCount(const ActionCall& call);          // 38
void Animation_GetDelay(const ActionCall& call);               // 39
void Animation_GetTransparentColor(const ActionCall& call);    // 40
void Animation_InsertFrameFromBuffer(const ActionCall& call);  // 41
void Animation_IsLoop(const ActionCall& call);                 // 42
void Animation_IsPlaying(const ActionCall& call);              // 43
void Animation_LoadFile(const ActionCall& call);               // 44
void Animation_LoadFromBuffer(const ActionCall& call);         // 45
void Animation_LoadEmbedded(const ActionCall& call);           // 46
void Animation_MoveFrame(const ActionCall& call);              // 47
void Animation_Pause(const ActionCall& call);                  // 48
void Animation_PlayForward(const ActionCall& call);            // 49
void Animation_PlayBackward(const ActionCall& call);           // 50
void Animation_SaveFile(const ActionCall& call);               // 51
void Animation_SaveToBuffer(const ActionCall& call);           // 52
void Animation_SetBackColor(const ActionCall& call);           // 53
void Animation_GotoFrame(const ActionCall& call);              // 54
void Animation_SetLoop(const ActionCall& call);                // 55
void Animation_SetDelay(const ActionCall& call);               // 56
void Animation_SetTransparentColor(const ActionCall& call);    // 57
void Animation_Stop(const ActionCall& call);                   // 58
