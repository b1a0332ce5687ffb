// The ListView object's own actions. Items and columns are named by their indexes from 0; the
// drop targets are those of the TreeView (its action 31 serves both types).
#pragma once
#include <windows.h>
#include <commctrl.h>

#include "runtime/engine/action_dispatcher.h"

// The common controls' header defines helper macros under some of these names.
#undef ListView_AddImage
#undef ListView_SelectItem
#undef ListView_Arrange
#undef ListView_DeleteColumn
#undef ListView_DeleteItem
#undef ListView_FindItem
#undef ListView_GetColumnCount
#undef ListView_GetColumnWidth
#undef ListView_GetItemCount
#undef ListView_GetFirstSelected
#undef ListView_GetTopIndex
#undef ListView_GetItemImage
#undef ListView_GetItemData
#undef ListView_GetSelectedCount
#undef ListView_GetSelectedItem
#undef ListView_GetItemText
#undef ListView_InsertColumn
#undef ListView_InsertItem
#undef ListView_MoveItem
#undef ListView_DeleteAllItems
#undef ListView_Reset
#undef ListView_ClearDropTargets
#undef ListView_RemoveImageList
#undef ListView_SetColumnWidth
#undef ListView_SetSelection
#undef ListView_SetItemImage
#undef ListView_SetItemData
#undef ListView_SetItemText
#undef ListView_SortItems

// Declares the handlers for actions 32 to 60, each taking the call and returning nothing. The
// names collide with function-like macros of commctrl.h, so that header has to come in first, the
// macros go next and the declarations follow; in another order a macro would expand inside a
// declaration. Its include guard keeps a later include from bringing the macros back. Code that
// includes this header therefore gets these functions under those names and sends LVM_ messages
// itself where it wants the control's own operation.
void ListView_AddImage(const ActionCall& call);          // 32
void ListView_SelectItem(const ActionCall& call);        // 33
void ListView_Arrange(const ActionCall& call);           // 34
void ListView_DeleteColumn(const ActionCall& call);      // 35
void ListView_DeleteItem(const ActionCall& call);        // 36
void ListView_FindItem(const ActionCall& call);          // 37
void ListView_GetColumnCount(const ActionCall& call);    // 38
void ListView_GetColumnWidth(const ActionCall& call);    // 39
void ListView_GetItemCount(const ActionCall& call);      // 40
void ListView_GetFirstSelected(const ActionCall& call);  // 41
void ListView_GetTopIndex(const ActionCall& call);       // 42
void ListView_GetItemImage(const ActionCall& call);      // 43
void ListView_GetItemData(const ActionCall& call);       // 44
// Its answer bounds the numbers that ListView_GetSelectedItem accepts: with 3 items selected these
// are 0 to 2, and 0 gives the same item as ListView_GetFirstSelected.
void ListView_GetSelectedCount(const ActionCall& call);  // 45
void ListView_GetSelectedItem(const ActionCall& call);   // 46
void ListView_GetItemText(const ActionCall& call);       // 47
void ListView_InsertColumn(const ActionCall& call);      // 48
void ListView_InsertItem(const ActionCall& call);        // 49
void ListView_MoveItem(const ActionCall& call);          // 50
void ListView_DeleteAllItems(const ActionCall& call);    // 51
void ListView_Reset(const ActionCall& call);             // 52
void ListView_ClearDropTargets(const ActionCall& call);  // 53, also TreeView 57
void ListView_RemoveImageList(const ActionCall& call);   // 54
void ListView_SetColumnWidth(const ActionCall& call);    // 55
// Replaces the selection, where ListView_SelectItem adds to it.
void ListView_SetSelection(const ActionCall& call);      // 56
void ListView_SetItemImage(const ActionCall& call);      // 57
void ListView_SetItemData(const ActionCall& call);       // 58
void ListView_SetItemText(const ActionCall& call);       // 59
// Takes a column and a direction, where 0 means descending and any other value ascending.
void ListView_SortItems(const ActionCall& call);         // 60
