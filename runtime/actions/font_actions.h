// The Font object's actions: a GDI font made from a face and a point size, its attributes read
// and changed one at a time (each change makes a new font), and a private font file added to the
// system for a face that is not installed. Windows that were given the font keep their share of
// it (GiveFontToWindow), so replacing it never leaves them with a deleted one.
#pragma once
#include "runtime/engine/action_dispatcher.h"

void Font_Create(const ActionCall& call);          // 2
void Font_GetFaceName(const ActionCall& call);     // 3
void Font_GetQuality(const ActionCall& call);      // 4
void Font_GetSize(const ActionCall& call);         // 5
void Font_IsBold(const ActionCall& call);          // 6
void Font_IsItalic(const ActionCall& call);        // 7
void Font_IsStrikeOut(const ActionCall& call);     // 8
void Font_IsUnderline(const ActionCall& call);     // 9
void Font_LoadFontFile(const ActionCall& call);    // 10
void Font_SetBold(const ActionCall& call);         // 11
void Font_SetItalic(const ActionCall& call);       // 12
void Font_SetQuality(const ActionCall& call);      // 13
void Font_SetSize(const ActionCall& call);         // 14
void Font_SetStrikeOut(const ActionCall& call);    // 15
void Font_SetUnderline(const ActionCall& call);    // 16
void Font_RemoveFontFile(const ActionCall& call);  // 17

// The font a Font object of the dialog holds: null when the id names no Font object or the
// object has no usable font.
HFONT FontOfObject(const ActionCall& call, double fontId);
