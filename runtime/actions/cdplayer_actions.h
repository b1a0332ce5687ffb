// The CdPlayer object: the audio CD drive through the system's media control interface (the
// object's m_pCdAudio, made by the open action). Times cross the actions in hundredths of a
// second; the device counts milliseconds. Without a device every answer is "0".
#pragma once
#include "runtime/engine/action_dispatcher.h"

void CdPlayer_OpenDoor(const ActionCall& call);
void CdPlayer_GetPosition(const ActionCall& call);
void CdPlayer_GetCurrentTrack(const ActionCall& call);
void CdPlayer_GetTrackPosition(const ActionCall& call);
void CdPlayer_GetLength(const ActionCall& call);
void CdPlayer_GetTrackCount(const ActionCall& call);
void CdPlayer_GetTrackLength(const ActionCall& call);
void CdPlayer_GetTrackStart(const ActionCall& call);
void CdPlayer_Open(const ActionCall& call);
void CdPlayer_Pause(const ActionCall& call);
void CdPlayer_PlayTrack(const ActionCall& call);
void CdPlayer_Play(const ActionCall& call);
void CdPlayer_Resume(const ActionCall& call);
void CdPlayer_Stop(const ActionCall& call);
