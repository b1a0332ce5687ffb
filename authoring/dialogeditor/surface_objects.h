// Which object of a dialog lies where on the design surface (dialog coordinates): only window
// controls and the dialog itself are there, later controls in the list lie on top, and a
// drop-down combo box covers its closed field only.
#pragma once
#include <windows.h>

struct DialogRecord;
struct ObjectRecord;

// A window control (types 45 to 73).
bool IsControlObject(const ObjectRecord* record);
// The record's rectangle; a drop-down combo box with a window is as high as that window.
RECT CoveredRect(const ObjectRecord& record);
// The dialog's own area, from (0, 0) to its size: what the program shows of its controls.
RECT DialogArea(const DialogRecord& dialog);
// The topmost control containing the point (edges included), else the dialog object when the
// point is inside the dialog, else null.
ObjectRecord* ObjectAt(const DialogRecord& dialog, POINT point);
