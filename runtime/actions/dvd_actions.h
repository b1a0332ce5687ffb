// The DvdPlayer object: a DVD-Video disc played in the window of the object's dialog (the
// object's m_pDvdPlayer, made by the open action when the system can build the DVD graph).
#pragma once
#include "runtime/engine/action_dispatcher.h"

void DvdPlayer_Open(const ActionCall& call);
void DvdPlayer_Close(const ActionCall& call);
void DvdPlayer_Action4(const ActionCall& call);
void DvdPlayer_GetVideoHeight(const ActionCall& call);
void DvdPlayer_GetVideoWidth(const ActionCall& call);
void DvdPlayer_IsFullScreen(const ActionCall& call);
void DvdPlayer_NextChapter(const ActionCall& call);
void DvdPlayer_Pause(const ActionCall& call);
void DvdPlayer_Play(const ActionCall& call);
void DvdPlayer_PlayChapter(const ActionCall& call);
void DvdPlayer_PreviousChapter(const ActionCall& call);
void DvdPlayer_ShowMenu(const ActionCall& call);
void DvdPlayer_ToggleFullScreen(const ActionCall& call);
