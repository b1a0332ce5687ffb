// The Sound object: a wave sound in a DirectSound buffer (the object's m_pWaveSound) with its
// loop switch (the object's m_value), loaded whole from a file, a DataBuffer or an embedded
// item. A load that fails leaves an empty sound, which plays nothing.
#pragma once
#include "runtime/engine/action_dispatcher.h"

void Sound_Close(const ActionCall& call);
void Sound_LoadFile(const ActionCall& call);
void Sound_LoadFromBuffer(const ActionCall& call);
void Sound_LoadEmbedded(const ActionCall& call);
void Sound_SetLoop(const ActionCall& call);
void Sound_Play(const ActionCall& call);
void Sound_Stop(const ActionCall& call);
