// The Time object's actions: the local date and time, elapsed milliseconds, duration texts and
// the window timers of the dialog, whose every tick fires the Time object's event 0.
#pragma once
#include <cstdint>
#include <string>

#include "runtime/engine/action_dispatcher.h"

// Hours (without leading zeros), then two-digit minutes and seconds and three-digit
// milliseconds, separated by colons.
std::string DurationText(uint32_t milliseconds);

void Time_FormatDuration(const ActionCall& call);
void Time_GetAppRunTime(const ActionCall& call);
void Time_GetDay(const ActionCall& call);
void Time_GetDialogRunTime(const ActionCall& call);
void Time_GetHour(const ActionCall& call);
void Time_GetMinute(const ActionCall& call);
void Time_GetMonth(const ActionCall& call);
void Time_GetSecond(const ActionCall& call);
void Time_GetTickCount(const ActionCall& call);
void Time_GetYear(const ActionCall& call);
void Time_SetLocalTime(const ActionCall& call);
void Time_SetTimer(const ActionCall& call);
void Time_KillTimer(const ActionCall& call);
