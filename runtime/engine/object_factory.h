// The object factory: turns an object record of a dialog into its live counterpart (a control,
// a hidden notification window or a service object) when the dialog's window is created.
#pragma once

class CWindow;
struct ObjectRecord;

// Creates the object's window (a child of the dialog window, control identifier id + 3000)
// or service object from its stored geometry, styles, colours and properties, and stores it in
// the record.
void CreateObjectWindow(int dialogId, ObjectRecord* object, CWindow* dialogWindow);
