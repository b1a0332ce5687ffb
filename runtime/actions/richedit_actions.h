// RichEdit actions (type 65) of its own: search, lines and selection by characters, character
// formats and fonts, undo and redo, flags, and rich or plain text loaded from and saved to
// files, data buffers and embedded items. Its editing commands and line questions shared with
// the edit box are EditBox handlers.
#pragma once
#include "runtime/engine/action_dispatcher.h"

void RichEdit_FindText(const ActionCall& call);       // 34
void RichEdit_LineIndex(const ActionCall& call);      // 35
void RichEdit_GetSelEnd(const ActionCall& call);      // 36
void RichEdit_GetLine(const ActionCall& call);        // 39
void RichEdit_LineFromChar(const ActionCall& call);   // 41
void RichEdit_GetModify(const ActionCall& call);      // 43
void RichEdit_GetSelFont(const ActionCall& call);     // 44
void RichEdit_GetSelText(const ActionCall& call);     // 45
void RichEdit_GetSelLength(const ActionCall& call);   // 46
void RichEdit_GetSelStart(const ActionCall& call);    // 47
void RichEdit_GetTextLength(const ActionCall& call);  // 48
void RichEdit_LoadFile(const ActionCall& call);       // 50
void RichEdit_LoadFromBuffer(const ActionCall& call); // 51
void RichEdit_LoadEmbedded(const ActionCall& call);   // 52
void RichEdit_Redo(const ActionCall& call);           // 54
void RichEdit_SaveFile(const ActionCall& call);       // 56
void RichEdit_SaveToBuffer(const ActionCall& call);   // 57
void RichEdit_SetBackColor(const ActionCall& call);   // 58
void RichEdit_SetLimitText(const ActionCall& call);   // 59
void RichEdit_SetModify(const ActionCall& call);      // 60
void RichEdit_SetReadOnly(const ActionCall& call);    // 61
void RichEdit_SetSel(const ActionCall& call);         // 62
void RichEdit_SetSelFont(const ActionCall& call);     // 63
void RichEdit_SetCharFormat(const ActionCall& call);  // 64
