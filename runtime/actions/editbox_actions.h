// EditBox actions (type 51): editing commands, selection, lines, limits, and the text loaded
// from and saved to files, data buffers and embedded items. The editing commands and the line
// questions that a rich edit control answers alike serve the RichEdit type too.
#pragma once
#include <windows.h>

#include <string>

#include "runtime/engine/action_dispatcher.h"

void EditBox_Clear(const ActionCall& call);                // 31, RichEdit 31
void EditBox_Copy(const ActionCall& call);                 // 32, RichEdit 32
void EditBox_Cut(const ActionCall& call);                  // 33, RichEdit 33
void EditBox_GetSelEnd(const ActionCall& call);            // 34
void EditBox_GetFirstVisibleLine(const ActionCall& call);  // 35, RichEdit 37
void EditBox_GetLimitText(const ActionCall& call);         // 36, RichEdit 38
void EditBox_GetLine(const ActionCall& call);              // 37
void EditBox_GetLineCount(const ActionCall& call);         // 38, RichEdit 40
void EditBox_GetLineLength(const ActionCall& call);        // 39
void EditBox_GetSelStart(const ActionCall& call);          // 40
void EditBox_ScrollLines(const ActionCall& call);          // 41, RichEdit 49
void EditBox_LoadFile(const ActionCall& call);             // 42
void EditBox_LoadFromBuffer(const ActionCall& call);       // 43
void EditBox_LoadEmbedded(const ActionCall& call);         // 44
void EditBox_Paste(const ActionCall& call);                // 45, RichEdit 53
void EditBox_ReplaceSel(const ActionCall& call);           // 46, RichEdit 55
void EditBox_SaveFile(const ActionCall& call);             // 47
void EditBox_SaveToBuffer(const ActionCall& call);         // 48
void EditBox_SetLimitText(const ActionCall& call);         // 49
void EditBox_SetSel(const ActionCall& call);               // 50
void EditBox_Undo(const ActionCall& call);                 // 51, RichEdit 65

// The text of a line of an edit or rich edit control, by at most max characters that
// EM_GETLINE copies; empty for a line the control does not have.
std::string LineOfEdit(HWND window, int line, int max);
// The line length of EM_LINELENGTH for the first character of the line.
int LengthOfEditLine(HWND window, int line);
