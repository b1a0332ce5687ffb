// The Application object's actions: identity of the program, arguments and result of the run,
// conversions, formatting, the clipboard, waiting. Its actions 0 to 2 are statements that the
// dispatcher answers itself.
#pragma once
#include <string>

#include "runtime/engine/action_dispatcher.h"

// The arguments part of a process command line: what follows a quoted program path (and one
// blank), else what follows the first blank, else the whole line.
std::string CommandLineArguments(const std::string& line);

void Application_Format(const ActionCall& call);
void Application_GetAuthor(const ActionCall& call);
void Application_GetExeFolder(const ActionCall& call);
void Application_GetName(const ActionCall& call);
void Application_GetExePath(const ActionCall& call);
void Application_ToBinary(const ActionCall& call);
void Application_GetBlue(const ActionCall& call);
void Application_Chr(const ActionCall& call);
void Application_NewLine(const ActionCall& call);
void Application_Asc(const ActionCall& call);
void Application_GetClipboardText(const ActionCall& call);
void Application_GetCommandLine(const ActionCall& call);
void Application_FromBinary(const ActionCall& call);
void Application_FromHex(const ActionCall& call);
void Application_GetGreen(const ActionCall& call);
void Application_ToHex(const ActionCall& call);
void Application_GetArgument(const ActionCall& call);
void Application_GetArgumentCount(const ActionCall& call);
void Application_GetRed(const ActionCall& call);
void Application_WindowFromPoint(const ActionCall& call);
void Application_Return(const ActionCall& call);
void Application_Rgb(const ActionCall& call);
void Application_SetClipboardText(const ActionCall& call);
void Application_Wait(const ActionCall& call);
