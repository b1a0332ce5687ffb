// Fonts for controls and printing, and the common font dialog.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "framework/gdi.h"
#include "runtime/engine/engine_records.h"

// With sizeInPoints the size is a point size turned into a character height for the screen;
// otherwise it is the font height itself. Null when the font cannot be made; Release() hands
// the font on (to a control that keeps it, for instance).
CFontHandle CreateFontEx(const std::string& face, int size, int weight, bool italic,
                         bool strikeOut, bool underline, bool sizeInPoints);
// Sends the object's window WM_SETFONT with the font (redrawn) and keeps a share of the font
// with the object until its window goes. Every action that hands a Font object's or a dialog's
// font to a window goes through here: the owner may then replace or release its font at any
// time without leaving the window with a deleted one. A null font gives the window the system
// font. Nothing happens while the object has no window.
void GiveFontToWindow(ObjectRecord& object, const SharedFont& font);

// A normal-weight font of the given point size for this device context (a printer's, say).
CFontHandle CreateFontForDC(HDC dc, const std::string& face, int points);

struct ChosenFont {
    std::string face;
    int pointSizeTenths = 0;  // as the dialog reports it: 12 pt gives 120
    bool bold = false;        // exactly weight 700
    bool italic = false;
    bool strikeOut = false;
    bool underline = false;
};
// The common font dialog with screen fonts, strike-out and underline (no colour); false when
// cancelled or no face was chosen.
bool ChooseFontDialog(HWND parent, ChosenFont& chosen);

// Appends the family name of every installed font of any character set to list, then sorts the
// whole list without regard to case and drops each entry equal to the one before it, so that
// every family (and every name the list held before) stands there once.
void EnumerateFontFamilies(std::vector<std::string>& list);
