// The MediaPlayer object (a media file played without a picture, its notifications to the
// dialog) and the Video object (the picture in its own window) on the DirectShow player. The
// player is made by the open actions; the other actions do nothing without it.
#pragma once
#include "runtime/engine/action_dispatcher.h"

// Shared by both types (Video actions 31, 34, 37, 40, 41, 43, 44, 45, 48).
void MediaPlayer_Close(const ActionCall& call);
void MediaPlayer_GetPosition(const ActionCall& call);
void MediaPlayer_GetDuration(const ActionCall& call);
void MediaPlayer_IsPaused(const ActionCall& call);
void MediaPlayer_IsPlaying(const ActionCall& call);
void MediaPlayer_Pause(const ActionCall& call);
void MediaPlayer_Play(const ActionCall& call);
void MediaPlayer_SetPosition(const ActionCall& call);
void MediaPlayer_Stop(const ActionCall& call);
void MediaPlayer_Open(const ActionCall& call);

void Video_Open(const ActionCall& call);
void Video_SetMute(const ActionCall& call);
void Video_SetKeepAspect(const ActionCall& call);
void Video_GetVideoHeight(const ActionCall& call);
void Video_GetVideoWidth(const ActionCall& call);
void Video_GetRate(const ActionCall& call);
void Video_IsFullScreen(const ActionCall& call);
void Video_SetFullScreen(const ActionCall& call);
void Video_SetRate(const ActionCall& call);
