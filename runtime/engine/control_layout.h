// How a dialog's controls follow a resize of the dialog (anchors), and the radio-group rule.
#pragma once
#include <windows.h>

struct DialogRecord;
struct ObjectRecord;

// The rectangle (left, top, width, height) of a control designed at `design` once its dialog
// has grown by dx, dy. The mode is 4 x H + V, each direction 0 keep, 1 move by half the
// growth, 2 move by all of it, 3 grow with the dialog; halves are truncated toward zero.
struct LayoutRect {
    int x, y, width, height;
    bool operator==(const LayoutRect&) const = default;
};
LayoutRect AnchoredRect(int mode, const LayoutRect& design, int dx, int dy);

// Lays out every anchored window control of the dialog for its current client size, always
// from the design values, so a layout never accumulates rounding.
void ApplyAnchors(const DialogRecord* dialog);

// Checks the radio button and unchecks the other radio buttons of its group (its first
// number value; -1, or no value, is no group).
void CheckRadioInGroup(const DialogRecord* dialog, ObjectRecord* radio);
