// The IniFile object: settings in an INI file named by IniFile_Open. The object holds only the
// path (its one text; none before the first open, empty after a close); every action reads the
// whole file and an edit writes it all again, so changes made meanwhile by other programs are
// seen. Names are compared exactly.
#pragma once
#include "runtime/engine/action_dispatcher.h"

void IniFile_Close(const ActionCall& call);
void IniFile_ReadValue(const ActionCall& call);
void IniFile_Open(const ActionCall& call);
void IniFile_DeleteSection(const ActionCall& call);
void IniFile_DeleteSectionKeepFirstRow(const ActionCall& call);
void IniFile_DeleteKey(const ActionCall& call);
void IniFile_WriteValue(const ActionCall& call);
