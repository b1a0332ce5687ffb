// The File object: one disk file at a time, read or written sequentially: texts, CR LF lines,
// bytes, byte arrays and data buffers. While a file is open the object holds the file (its
// m_pFile) and two texts, the path and the mode as the project gave them (its m_strings). The
// mode decides what the actions allow: one beginning with R reads, any other writes.
#pragma once
#include "runtime/engine/action_dispatcher.h"

void File_Close(const ActionCall& call);
void File_GetLength(const ActionCall& call);
void File_GetPosition(const ActionCall& call);
void File_Open(const ActionCall& call);
void File_ReadText(const ActionCall& call);
void File_ReadByte(const ActionCall& call);
void File_ReadToByteArray(const ActionCall& call);
void File_ReadChar(const ActionCall& call);
void File_ReadLine(const ActionCall& call);
void File_ReadUntil(const ActionCall& call);
void File_Seek(const ActionCall& call);
void File_WriteText(const ActionCall& call);
void File_WriteByte(const ActionCall& call);
void File_WriteByteArray(const ActionCall& call);
void File_WriteLine(const ActionCall& call);
void File_WriteBuffer(const ActionCall& call);
