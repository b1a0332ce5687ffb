// Dialog windows of the runtime.
#pragma once
#include <windows.h>

#include "runtime/engine/engine_records.h"

// Suspends the dialog's events: its window's procedure is replaced by SuspendedDialogWndProc
// (the one it had is kept with the window) and the flag is set. Nothing when already suspended
// or without a window.
void SuspendDialogEvents(DialogRecord& dialog);
// Gives the window back the procedure it had and clears the flag. Nothing when not suspended.
void ResumeDialogEvents(DialogRecord& dialog);

// The procedure of a suspended dialog's window: it fires no event; a close request resumes the
// events and goes to the procedure that handles them.
LRESULT CALLBACK SuspendedDialogWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
