// The TreeView object's own actions. Items are named by the decimal value of their handles, as
// the tree gives them; a number that names no item of the tree is never handed to the control:
// the action then does nothing and answers its failure result. 0 names no item, except where
// an action gives it a meaning of its own (all items, no selection, the top level).
#pragma once
#include <windows.h>
#include <commctrl.h>

#include "runtime/engine/action_dispatcher.h"

// The common controls' header defines helper macros under some of these names.
#undef TreeView_AddDropTarget
#undef TreeView_AddImage
#undef TreeView_CopyItem
#undef TreeView_DeleteItem
#undef TreeView_Expand
#undef TreeView_SetRootFolder
#undef TreeView_GetChildCount
#undef TreeView_GetCount
#undef TreeView_GetSelection
#undef TreeView_GetItemData
#undef TreeView_GetItemPath
#undef TreeView_GetChild
#undef TreeView_GetItemImage
#undef TreeView_GetChildIndex
#undef TreeView_GetItemText
#undef TreeView_GetLevel
#undef TreeView_GetNextInTree
#undef TreeView_GetParent
#undef TreeView_GetPreviousInTree
#undef TreeView_InsertItem
#undef TreeView_IsExpanded
#undef TreeView_LoadFile
#undef TreeView_LoadFromBuffer
#undef TreeView_LoadEmbedded
#undef TreeView_MoveItem
#undef TreeView_DeleteAllItems
#undef TreeView_RemoveImageList
#undef TreeView_SaveFile
#undef TreeView_SaveToBuffer
#undef TreeView_FindChildItem
#undef TreeView_SelectItem
#undef TreeView_SetItemData
#undef TreeView_SetItemImages
#undef TreeView_SetItemText
#undef TreeView_SortChildren

void TreeView_AddDropTarget(const ActionCall& call);    // 31, also ListView 31
void TreeView_AddImage(const ActionCall& call);         // 32
void TreeView_CopyItem(const ActionCall& call);         // 33
void TreeView_DeleteItem(const ActionCall& call);       // 34
void TreeView_Expand(const ActionCall& call);           // 35
void TreeView_SetRootFolder(const ActionCall& call);    // 36
void TreeView_GetChildCount(const ActionCall& call);    // 37
void TreeView_GetCount(const ActionCall& call);         // 38
void TreeView_GetSelection(const ActionCall& call);     // 39
void TreeView_GetItemData(const ActionCall& call);      // 40
void TreeView_GetItemPath(const ActionCall& call);      // 41
void TreeView_GetChild(const ActionCall& call);         // 42
void TreeView_GetItemImage(const ActionCall& call);     // 43
void TreeView_GetChildIndex(const ActionCall& call);    // 44
void TreeView_GetItemText(const ActionCall& call);      // 45
void TreeView_GetLevel(const ActionCall& call);         // 46
void TreeView_GetNextInTree(const ActionCall& call);    // 47
void TreeView_GetParent(const ActionCall& call);        // 48
void TreeView_GetPreviousInTree(const ActionCall& call);  // 49
void TreeView_InsertItem(const ActionCall& call);       // 50
void TreeView_IsExpanded(const ActionCall& call);       // 51
void TreeView_LoadFile(const ActionCall& call);         // 52
void TreeView_LoadFromBuffer(const ActionCall& call);   // 53
void TreeView_LoadEmbedded(const ActionCall& call);     // 54
void TreeView_MoveItem(const ActionCall& call);         // 55
void TreeView_DeleteAllItems(const ActionCall& call);   // 56
void TreeView_RemoveImageList(const ActionCall& call);  // 58
void TreeView_SaveFile(const ActionCall& call);         // 59
void TreeView_SaveToBuffer(const ActionCall& call);     // 60
void TreeView_FindChildItem(const ActionCall& call);    // 61
void TreeView_SelectItem(const ActionCall& call);       // 62
void TreeView_SetItemData(const ActionCall& call);      // 63
void TreeView_SetItemImages(const ActionCall& call);    // 64
void TreeView_SetItemText(const ActionCall& call);      // 65
void TreeView_SortChildren(const ActionCall& call);     // 66
