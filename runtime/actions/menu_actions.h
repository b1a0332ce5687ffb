// MenuBar (type 22) and PopupMenu (type 23) actions: owner-drawn menus built item by item, with
// images, submenus, colours, check and enable states; the menu bar attached to its dialog and
// the pop-up menu shown at a point. Actions the two types share run one handler.
#pragma once
#include <windows.h>

#include "runtime/engine/action_dispatcher.h"

// The command identifier of the item appended at this position of a menu object's menu. Bit 15
// marks it as a menu's, so it never looks like a control's; the event itself learns the item's
// position from the menu (every menu of these objects reports by position), so neither a long
// menu nor a large object id loses anything.
UINT MenuCommandId(int position, int objectId);

void MenuBar_Attach(const ActionCall& call);            // MenuBar 2
void MenuBar_AddItemImage(const ActionCall& call);      // MenuBar 3
void MenuBar_AddSubmenu(const ActionCall& call);        // MenuBar 4
void MenuBar_AddSeparator(const ActionCall& call);      // MenuBar 5
void MenuBar_GetColor(const ActionCall& call);          // MenuBar 6, PopupMenu 5
void MenuBar_GetItemText(const ActionCall& call);       // MenuBar 7, PopupMenu 6
void MenuBar_IsChecked(const ActionCall& call);         // MenuBar 8, PopupMenu 7
void MenuBar_IsEnabled(const ActionCall& call);         // MenuBar 9, PopupMenu 8
void MenuBar_RemoveAllItems(const ActionCall& call);    // MenuBar 10, PopupMenu 9
void MenuBar_SetChecked(const ActionCall& call);        // MenuBar 11, PopupMenu 10
void MenuBar_SetColor(const ActionCall& call);          // MenuBar 12
void MenuBar_SetEnabled(const ActionCall& call);        // MenuBar 13, PopupMenu 12
void PopupMenu_AddItemImage(const ActionCall& call);    // PopupMenu 2
void PopupMenu_AddSubmenu(const ActionCall& call);      // PopupMenu 3
void PopupMenu_AddSeparator(const ActionCall& call);    // PopupMenu 4
void PopupMenu_SetColor(const ActionCall& call);        // PopupMenu 11
void PopupMenu_Show(const ActionCall& call);            // PopupMenu 13
