// Actions of the controls that show a position within a range: the ScrollBar (type 66), the
// Slider (type 67) and the ProgressBar (type 63, by the progress bar's own messages, which the
// bar answers whatever it paints). Positions set are clamped by the controls; the answers that
// give a new position read it back.
#pragma once
#include "runtime/engine/action_dispatcher.h"

void ScrollBar_AddPos(const ActionCall& call);        // 31
void ScrollBar_GetLineStep(const ActionCall& call);   // 32
void ScrollBar_GetMax(const ActionCall& call);        // 33
void ScrollBar_GetMin(const ActionCall& call);        // 34
void ScrollBar_GetPageStep(const ActionCall& call);   // 35
void ScrollBar_GetPos(const ActionCall& call);        // 36
void ScrollBar_SetLineStep(const ActionCall& call);   // 37
void ScrollBar_SetRange(const ActionCall& call);      // 39
void ScrollBar_SetPos(const ActionCall& call);        // 40
void ScrollBar_SubtractPos(const ActionCall& call);   // 41

void Slider_AddPos(const ActionCall& call);           // 31
void Slider_GetMax(const ActionCall& call);           // 33
void Slider_GetMin(const ActionCall& call);           // 34
void Slider_GetPos(const ActionCall& call);           // 36
void Slider_SetRange(const ActionCall& call);         // 39
void Slider_SetPos(const ActionCall& call);           // 40
void Slider_SubtractPos(const ActionCall& call);      // 41

void ProgressBar_AddPos(const ActionCall& call);      // 31
void ProgressBar_GetMax(const ActionCall& call);      // 33
void ProgressBar_GetMin(const ActionCall& call);      // 34
void ProgressBar_GetPos(const ActionCall& call);      // 35
void ProgressBar_SetRange(const ActionCall& call);    // 41
void ProgressBar_SetPos(const ActionCall& call);      // 42
void ProgressBar_SubtractPos(const ActionCall& call); // 43
