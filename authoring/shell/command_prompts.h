// What the status bar and the toolbars say of a command: its prompt (section STATUS_PROMPT of
// the language table) and its tooltip (section TOOLTIP), both under the command's key.
#pragma once
#include <windows.h>

#include <string>

// "" for a command without a key or without a text in the language table.
std::string CommandStatusPrompt(UINT id);
std::string CommandTooltip(UINT id);
// The status bar's text while nothing is pointed at.
std::string IdlePrompt();
