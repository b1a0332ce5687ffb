// The System object's actions: the computer and user names, special and system folders, screen
// metrics and work area, volume serial numbers, system colours by name, the installed font
// families and the installation of an embedded font file.
#pragma once
#include <string>

#include "runtime/engine/action_dispatcher.h"

// The display-element index of a system colour name ("BTNFACE", "WINDOW"...), compared exactly;
// -1 for any other name.
int SysColorIndex(const std::string& name);

void System_GetComputerName(const ActionCall& call);
void System_GetWorkAreaBottom(const ActionCall& call);
void System_GetDesktopFolder(const ActionCall& call);
void System_GetWorkAreaLeft(const ActionCall& call);
void System_GetWorkAreaRight(const ActionCall& call);
void System_GetWorkAreaTop(const ActionCall& call);
void System_GetVolumeSerial(const ActionCall& call);
void System_GetFontsFolder(const ActionCall& call);
void System_ListFonts(const ActionCall& call);
void System_GetQuickLaunchFolder(const ActionCall& call);
void System_GetRecentFolder(const ActionCall& call);
void System_GetColorDepth(const ActionCall& call);
void System_GetScreenHeight(const ActionCall& call);
void System_GetScreenWidth(const ActionCall& call);
void System_GetProgramsFolder(const ActionCall& call);
void System_GetStartupFolder(const ActionCall& call);
void System_GetSysColor(const ActionCall& call);
void System_GetSystemFolder(const ActionCall& call);
void System_GetTempFolder(const ActionCall& call);
void System_GetUserName(const ActionCall& call);
void System_GetWindowsFolder(const ActionCall& call);
void System_InstallFont(const ActionCall& call);
void System_SetSysColor(const ActionCall& call);
