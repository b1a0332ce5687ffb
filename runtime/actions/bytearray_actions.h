// The ByteArray object: a block of raw bytes (the object's m_bytes; its size is the block's
// size), loaded whole from files, data buffers and embedded items and read byte by byte.
#pragma once
#include "runtime/engine/action_dispatcher.h"

void ByteArray_GetByte(const ActionCall& call);
void ByteArray_GetAddress(const ActionCall& call);
void ByteArray_GetSize(const ActionCall& call);
void ByteArray_LoadFile(const ActionCall& call);
void ByteArray_LoadFromBuffer(const ActionCall& call);
void ByteArray_LoadEmbedded(const ActionCall& call);
void ByteArray_SetByte(const ActionCall& call);
void ByteArray_Fill(const ActionCall& call);
void ByteArray_Resize(const ActionCall& call);
