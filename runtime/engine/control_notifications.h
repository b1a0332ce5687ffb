// The controls' half of the dialog window procedure: which command, notification or private
// message of each control type fires which event of its object, with which arguments, and what
// the event's result does to the window's answer.
#pragma once
#include <windows.h>

#include <optional>

struct DialogRecord;
struct ObjectRecord;

// WM_COMMAND from a control or an owner-drawn menu item.
void OnControlCommand(DialogRecord* dialog, WPARAM wParam, LPARAM lParam);
// WM_MENUCOMMAND: the item at this position of this menu was chosen.
void OnMenuCommand(DialogRecord* dialog, WPARAM position, HMENU menu);
// The dialog's MenuBar or PopupMenu object whose menu this is, or null.
ObjectRecord* FindMenuObject(DialogRecord* dialog, HMENU menu);
// WM_NOTIFY; an answer when the event decides the message's result, else default processing.
std::optional<LRESULT> OnControlNotify(DialogRecord* dialog, const NMHDR* header);
// UM_CONTROL_INPUT from push buttons, edit boxes and toolbars.
void OnControlInput(DialogRecord* dialog, WPARAM wParam, LPARAM lParam);
// UM_TRAY_NOTIFY from a TrayIcon object.
void OnTrayNotify(DialogRecord* dialog, WPARAM wParam, LPARAM lParam);
// UM_MEDIA_EVENT for a MediaPlayer object.
void OnMediaEvent(DialogRecord* dialog, WPARAM wParam, LPARAM lParam);
// WM_HSCROLL / WM_VSCROLL of a ScrollBar or Slider object (scroll codes up to SB_ENDSCROLL).
void OnControlScroll(DialogRecord* dialog, ObjectRecord* object, WPARAM wParam);

// The position a scroll code asks for, from the old one, the range and the steps; it may lie
// outside the range (the bar keeps its position within it).
int ScrollPosition(int code, int thumb, int position, int minimum, int maximum, int lineStep,
                   int pageStep);

// Decodes the command identifier of an owner-drawn menu item: 0x8000 + position x 256 + the
// low 8 bits of the menu object's id. False for identifiers of controls.
struct MenuCommand {
    int objectId;
    int position;
};
std::optional<MenuCommand> DecodeMenuCommand(WPARAM wParam, LPARAM lParam);
