// The MidiPlayer object: a standard MIDI file played through the system's MIDI stream (the
// object's m_pMidiPlayer). Each load makes a new player; one whose load failed stays with the
// object, empty, and answers as such.
#pragma once
#include "runtime/engine/action_dispatcher.h"

void MidiPlayer_Close(const ActionCall& call);
void MidiPlayer_GetTempo(const ActionCall& call);
void MidiPlayer_GetVolume(const ActionCall& call);
void MidiPlayer_IsPaused(const ActionCall& call);
void MidiPlayer_IsPlaying(const ActionCall& call);
void MidiPlayer_LoadFile(const ActionCall& call);
void MidiPlayer_LoadFromBuffer(const ActionCall& call);
void MidiPlayer_LoadEmbedded(const ActionCall& call);
void MidiPlayer_Pause(const ActionCall& call);
void MidiPlayer_Play(const ActionCall& call);
void MidiPlayer_Resume(const ActionCall& call);
void MidiPlayer_Rewind(const ActionCall& call);
void MidiPlayer_SetLoop(const ActionCall& call);
void MidiPlayer_SetTempo(const ActionCall& call);
void MidiPlayer_SetVolume(const ActionCall& call);
void MidiPlayer_Stop(const ActionCall& call);
