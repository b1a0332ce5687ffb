// The Canvas object's actions: it draws into the bitmap of its target, the dialog's background
// picture or an Image object, chosen by SetTarget, with the pen, colour, font and image
// settings its setters change. Drawing on the dialog repaints the changed part at once. Every
// action reads all its parameters first, and draws nothing without settings or target.
#pragma once
#include "runtime/engine/action_dispatcher.h"

// Shapes, text, pixels and settings (canvas_actions.cpp).
void Canvas_Clear(const ActionCall& call);                // 2
void Canvas_DrawText(const ActionCall& call);             // 3
void Canvas_InvertFrames(const ActionCall& call);         // 4
void Canvas_DrawEdge(const ActionCall& call);             // 5
void Canvas_DrawTextAt(const ActionCall& call);           // 10
void Canvas_DrawEllipse(const ActionCall& call);          // 11
void Canvas_FloodFill(const ActionCall& call);            // 12
void Canvas_FillRect(const ActionCall& call);             // 14
void Canvas_GetPixel(const ActionCall& call);             // 20
void Canvas_GetTextHeight(const ActionCall& call);        // 21
void Canvas_GetTextWidth(const ActionCall& call);         // 22
void Canvas_GetTransparentColor(const ActionCall& call);  // 23
void Canvas_InvertRect(const ActionCall& call);           // 24
void Canvas_DrawLine(const ActionCall& call);             // 25
void Canvas_DrawDot(const ActionCall& call);              // 27
void Canvas_DrawRectangle(const ActionCall& call);        // 30
void Canvas_RefreshScreen(const ActionCall& call);        // 31
void Canvas_DrawRoundRect(const ActionCall& call);        // 32
void Canvas_Scroll(const ActionCall& call);               // 33
void Canvas_SetFont(const ActionCall& call);              // 34
void Canvas_SetColor(const ActionCall& call);             // 35
// Slot 1 of the object's number values: the Canvas's pen width, and also a ScrollBar's page
// step (its action 38), which the scroll bar keeps in the same place.
void Canvas_SetPenWidth(const ActionCall& call);          // 36
void Canvas_SetPixel(const ActionCall& call);             // 37
void Canvas_SetStretch(const ActionCall& call);           // 38
void Canvas_SetTransparentColor(const ActionCall& call);  // 39
void Canvas_SetTarget(const ActionCall& call);            // 40
void Canvas_Release(const ActionCall& call);              // 41

// Pictures, bitmap edits, effects, the clipboard and the screen (canvas_picture_actions.cpp).
void Canvas_DrawImageFile(const ActionCall& call);        // 6
void Canvas_DrawImageFromBuffer(const ActionCall& call);  // 7
void Canvas_DrawImageEmbedded(const ActionCall& call);    // 8
void Canvas_DrawImageObject(const ActionCall& call);      // 9
void Canvas_FillGradient(const ActionCall& call);         // 13
void Canvas_FlipVertical(const ActionCall& call);         // 15
void Canvas_Diffuse(const ActionCall& call);              // 16
void Canvas_OilPaint(const ActionCall& call);             // 17
void Canvas_Blur(const ActionCall& call);                 // 18
void Canvas_Wave(const ActionCall& call);                 // 19
void Canvas_FlipHorizontal(const ActionCall& call);       // 26
void Canvas_CopyToClipboard(const ActionCall& call);      // 28
void Canvas_DrawOnScreen(const ActionCall& call);         // 29
