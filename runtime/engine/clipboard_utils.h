// Text and bitmaps on the clipboard, opened without an owner window.
#pragma once
#include <windows.h>

#include <string>

// False when the clipboard could not be opened or the text could not be put on it.
bool SetClipboardText(const std::string& text);
// The CF_TEXT contents up to the first NUL, "" when there is none.
std::string GetClipboardText();
// On success the clipboard owns the bitmap; on failure the caller still does.
bool SetClipboardBitmap(HBITMAP bitmap);
// The clipboard's own CF_BITMAP handle (null when there is none): copy it at once and never
// delete it, for the clipboard may drop it as soon as another program writes there.
HBITMAP GetClipboardBitmap();
