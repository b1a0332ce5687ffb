// TrayIcon actions (type 42): the object's icon in the taskbar's notification area, made,
// refreshed, shown or hidden, with its tip and its picture. Mouse messages on the icon reach the
// dialog window, which fires the object's events.
#pragma once
#include "runtime/engine/action_dispatcher.h"

void TrayIcon_Create(const ActionCall& call);           // 2
void TrayIcon_Refresh(const ActionCall& call);          // 3
void TrayIcon_SetIconEmbedded(const ActionCall& call);  // 4
void TrayIcon_SetToolTip(const ActionCall& call);       // 5
void TrayIcon_SetVisible(const ActionCall& call);       // 6
