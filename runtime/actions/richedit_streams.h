// Moving a rich edit control's contents from and to a file object (a disk file, or a data
// buffer's or an embedded item's memory file) through the control's stream messages.
#pragma once
#include <windows.h>

class CStreamFile;

// The stream format an action's format parameter asks for: rich text for any non-zero value,
// plain text for 0.
UINT RichEditFormat(int format);

// EDITSTREAM callbacks whose cookie is the CStreamFile. Reading gives what the file has at its
// position (nothing at the end); a write that fails is reported to the control, which stops.
DWORD CALLBACK RichEditStreamIn(DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* read);
DWORD CALLBACK RichEditStreamOut(DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* written);

// The control's contents replaced by what the file holds from its position on.
void StreamFileIntoRichEdit(HWND richEdit, CStreamFile& file, UINT format);
// The control's contents written at the file's position; false when a write failed.
bool StreamRichEditIntoFile(HWND richEdit, CStreamFile& file, UINT format);
