// ImageButton actions (type 47): its colours, alignment, check state and hover, and new
// pictures from files, data buffers, embedded images and Image objects.
#pragma once
#include "runtime/engine/action_dispatcher.h"

void ImageButton_GetColor(const ActionCall& call);                // 31
void ImageButton_GetCheck(const ActionCall& call);                // 32
void ImageButton_GetAlign(const ActionCall& call);                // 33
void ImageButton_GetTextColor(const ActionCall& call);            // 34
void ImageButton_IsMouseOver(const ActionCall& call);             // 35
void ImageButton_SetImagesFromFiles(const ActionCall& call);      // 36
void ImageButton_SetImagesFromBuffers(const ActionCall& call);    // 37
void ImageButton_SetImagesEmbedded(const ActionCall& call);       // 38
void ImageButton_SetImagesFromObjects(const ActionCall& call);    // 39
void ImageButton_SetColor(const ActionCall& call);                // 40
void ImageButton_SetCheck(const ActionCall& call);                // 41
void ImageButton_SetDefaultColors(const ActionCall& call);        // 42
void ImageButton_SetAlign(const ActionCall& call);                // 43
void ImageButton_SetTextColor(const ActionCall& call);            // 44
