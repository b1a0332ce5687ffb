// The window of a dialog: its two classes (with and without a close box), its creation from the
// Dialog object's settings with every object's window, its background picture, and the window
// procedure that stands in while the dialog's events are suspended.
#pragma once
#include <windows.h>

#include "runtime/engine/engine_records.h"

// Resource number of the program icon that every dialog shows.
constexpr int ProgramIconResource = 108;

// The dialog flag word's bit that makes a dialog show itself once it has been opened.
constexpr DWORD DialogShownFlag = WS_VISIBLE;

// The special image name of a shaped dialog: its magenta pixels are cut out of the window.
constexpr const char* ShapedDialogImage = "image/58465954204.png";

// Indexes of the eight DialogWindowSettings in the Dialog object's number values.
enum DialogSetting {
    SettingMinTrackWidth, SettingMinTrackHeight, SettingMaxTrackWidth, SettingMaxTrackHeight,
    SettingHorzLineStep, SettingHorzPageStep, SettingVertLineStep, SettingVertPageStep,
    DialogSettingCount
};

// A window class of the program: its icon, the arrow cursor and a system colour (COLOR_...) as
// background.
ATOM RegisterProgramClass(HINSTANCE instance, const char* name, UINT style, WNDPROC procedure,
                          int background = COLOR_BTNFACE);
void RegisterDialogClass(HINSTANCE instance);         // "ZENTRIX"
void RegisterNoCloseDialogClass(HINSTANCE instance);  // "ZENTRIXNOCLOSE"
void RegisterEmptyClass(HINSTANCE instance);          // "ZENTRIXEMPTY": paints nothing

// Creates the dialog's window and its objects' windows, hidden, when the dialog exists and has
// no window. Mode 0: a child of the parent dialog's window; 1: a pop-up owned by it; 2 or more:
// an MDI child inside the parent's MdiClient object whose id is the mode. Parent -1: a pop-up
// without owner.
void CreateDialogWindow(int dialogId, int parentDialogId, int mode);

// Puts the region back and rebuilds the background for a changed client size.
void PaintDialogBackground(DialogRecord* dialog);

// The window style that the dialog flag word asks for (without WS_POPUP or WS_CHILD).
DWORD DialogStyleFromFlags(DWORD flags);

// Suspends the dialog's events: its window's procedure is replaced by SuspendedDialogWndProc
// (the one it had is kept with the window) and the flag is set. Nothing when already suspended
// or without a window.
void SuspendDialogEvents(DialogRecord& dialog);
// Gives the window back the procedure it had and clears the flag. Nothing when not suspended.
void ResumeDialogEvents(DialogRecord& dialog);

// The procedure of a suspended dialog's window: it fires no event, but the window still lays
// itself out; a close request (or the window's destruction) resumes the events and goes to the
// procedure that handles them.
LRESULT CALLBACK SuspendedDialogWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
