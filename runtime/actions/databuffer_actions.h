// The DataBuffer object: raw bytes in a memory file (the object's m_pMemFile) with a position,
// which projects fill from files, embedded items and other objects, read and write value by
// value, convert to and from Base64 text and through the additive cipher, and hand to other
// objects by id. A buffer has no memory file until a load, a reset or a save into it gives it
// one; the write actions do not make one.
#pragma once
#include "runtime/engine/action_dispatcher.h"

void DataBuffer_Close(const ActionCall& call);
void DataBuffer_Decrypt(const ActionCall& call);
void DataBuffer_Encrypt(const ActionCall& call);
void DataBuffer_FromBase64(const ActionCall& call);
void DataBuffer_GetLength(const ActionCall& call);
void DataBuffer_GetPosition(const ActionCall& call);
void DataBuffer_LoadFile(const ActionCall& call);
void DataBuffer_LoadFromBuffer(const ActionCall& call);
void DataBuffer_LoadEmbedded(const ActionCall& call);
void DataBuffer_Reset(const ActionCall& call);
void DataBuffer_ReadText(const ActionCall& call);
void DataBuffer_ReadByte(const ActionCall& call);
void DataBuffer_ReadToByteArray(const ActionCall& call);
void DataBuffer_ReadChar(const ActionCall& call);
void DataBuffer_ReadLine(const ActionCall& call);
void DataBuffer_ReadUntil(const ActionCall& call);
void DataBuffer_SaveFile(const ActionCall& call);
void DataBuffer_SaveToBuffer(const ActionCall& call);
void DataBuffer_Seek(const ActionCall& call);
void DataBuffer_ToBase64(const ActionCall& call);
void DataBuffer_WriteText(const ActionCall& call);
void DataBuffer_WriteByte(const ActionCall& call);
void DataBuffer_WriteByteArray(const ActionCall& call);
void DataBuffer_WriteLine(const ActionCall& call);
void DataBuffer_WriteBuffer(const ActionCall& call);
