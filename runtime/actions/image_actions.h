// The Image object's actions: an off-screen picture without a window that a project creates,
// fills from files, embedded items, data buffers, the clipboard, the screen or another Image
// object, turns, masks and saves as BMP, JPEG or PNG. Canvas objects draw into it; pictures,
// buttons and digit displays copy theirs from it.
#pragma once
#include "runtime/engine/action_dispatcher.h"

void Image_Create(const ActionCall& call);              // 2
void Image_Reset(const ActionCall& call);               // 3
void Image_GetBackColor(const ActionCall& call);        // 4
void Image_GetHandle(const ActionCall& call);           // 5
void Image_GetHeight(const ActionCall& call);           // 6
void Image_GetWidth(const ActionCall& call);            // 7
void Image_PasteFromClipboard(const ActionCall& call);  // 8
void Image_LoadFile(const ActionCall& call);            // 9
void Image_LoadFromBuffer(const ActionCall& call);      // 10
void Image_LoadEmbedded(const ActionCall& call);        // 11
void Image_Capture(const ActionCall& call);             // 12
void Image_CopyFromImage(const ActionCall& call);       // 13
void Image_MakeMask(const ActionCall& call);            // 14
void Image_Rotate(const ActionCall& call);              // 15
void Image_SaveBmpFile(const ActionCall& call);         // 16
void Image_SaveBmpToBuffer(const ActionCall& call);     // 17
void Image_SaveJpegFile(const ActionCall& call);        // 18
void Image_SaveJpegToBuffer(const ActionCall& call);    // 19
void Image_SavePngFile(const ActionCall& call);         // 20
void Image_SavePngToBuffer(const ActionCall& call);     // 21
void Image_SetBackColor(const ActionCall& call);        // 22
