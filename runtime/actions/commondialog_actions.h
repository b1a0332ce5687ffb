// CommonDialog actions (type 35): the system's colour, folder, font, open and save dialogs shown
// for a project, owned by the window of the dialog that runs the instruction, and the paths
// chosen in the last file dialog.
#pragma once
#include "runtime/engine/action_dispatcher.h"

void CommonDialog_ChooseColor(const ActionCall& call);       // 2
void CommonDialog_BrowseFolder(const ActionCall& call);      // 3
void CommonDialog_ChooseFont(const ActionCall& call);        // 4
void CommonDialog_GetFileExtension(const ActionCall& call);  // 6
void CommonDialog_GetFileName(const ActionCall& call);       // 7
void CommonDialog_GetFilePath(const ActionCall& call);       // 8
void CommonDialog_OpenFile(const ActionCall& call);          // 9
void CommonDialog_SaveFile(const ActionCall& call);          // 10
