// Running a loaded project: the dialog "MAIN" with its objects, its start event, and the
// runtime's own message loop until "MAIN" is destroyed.
#pragma once

// Runs the loaded project until "MAIN" closes; says "MAIN Not Found" when it has no such dialog.
void RunApplication();

// Counts every dialog's local variables and prepares every object's events.
void PrepareDialogsForRun();
// Frees the prepared events and local counts after the run, empties the action-name lists and
// the executable's path.
void ResetRunState();
