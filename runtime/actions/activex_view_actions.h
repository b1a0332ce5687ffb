// The actions of the three ActiveX views: the Flash movie, the web browser and the PDF document.
// Each forwards one command to its view's host. Without a window (the control is not installed
// here) commands do nothing and getters answer their failure result: "-1" for the current
// frame, "0" for the frame count and for busy, "" for texts.
#pragma once
#include "runtime/engine/action_dispatcher.h"

void FlashPlayer_Back(const ActionCall& call);
void FlashPlayer_Forward(const ActionCall& call);
void FlashPlayer_GetCurrentFrame(const ActionCall& call);
void FlashPlayer_GetTotalFrames(const ActionCall& call);
void FlashPlayer_LoadMovie(const ActionCall& call);
void FlashPlayer_Play(const ActionCall& call);
void FlashPlayer_GotoFrame(const ActionCall& call);
void FlashPlayer_SetLoop(const ActionCall& call);
void FlashPlayer_Zoom(const ActionCall& call);
void FlashPlayer_Stop(const ActionCall& call);

void WebBrowser_GoBack(const ActionCall& call);
void WebBrowser_GoForward(const ActionCall& call);
void WebBrowser_GetLocationName(const ActionCall& call);
void WebBrowser_GetLocationUrl(const ActionCall& call);
void WebBrowser_GetStatusText(const ActionCall& call);
void WebBrowser_IsBusy(const ActionCall& call);
void WebBrowser_Navigate(const ActionCall& call);
void WebBrowser_PrintPreview(const ActionCall& call);
void WebBrowser_Refresh(const ActionCall& call);
void WebBrowser_SetResizable(const ActionCall& call);
void WebBrowser_SetStatusText(const ActionCall& call);
void WebBrowser_SetAddressBar(const ActionCall& call);
void WebBrowser_SetMenuBar(const ActionCall& call);
void WebBrowser_SetToolBar(const ActionCall& call);
void WebBrowser_Stop(const ActionCall& call);

void PdfViewer_LoadFile(const ActionCall& call);
