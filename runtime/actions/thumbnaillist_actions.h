// The ThumbnailList object: a list of images with captions (CThumbnailList). Its actions add
// items from files, data buffers and embedded files, delete, move, swap and sort them, read
// and change captions, tags, the selection, the scrolling and the look. Without a window every
// action does nothing and getters answer their failure result.
#pragma once
#include "runtime/engine/action_dispatcher.h"

void ThumbnailList_SelectItem(const ActionCall& call);
void ThumbnailList_DeleteItem(const ActionCall& call);
void ThumbnailList_EnableDragAndDrop(const ActionCall& call);
void ThumbnailList_EnableExSelection(const ActionCall& call);
void ThumbnailList_ShowLabels(const ActionCall& call);
void ThumbnailList_EnableSelection(const ActionCall& call);
void ThumbnailList_FindSelected(const ActionCall& call);
void ThumbnailList_GetBackColor(const ActionCall& call);
void ThumbnailList_GetTopIndex(const ActionCall& call);
void ThumbnailList_SaveItemToBuffer(const ActionCall& call);
void ThumbnailList_GetItemCount(const ActionCall& call);
void ThumbnailList_GetItemTag(const ActionCall& call);
void ThumbnailList_GetItemHeight(const ActionCall& call);
void ThumbnailList_GetItemCaption(const ActionCall& call);
void ThumbnailList_GetItemWidth(const ActionCall& call);
void ThumbnailList_HitTest(const ActionCall& call);
void ThumbnailList_GetTextColor(const ActionCall& call);
void ThumbnailList_GetCaptionHeight(const ActionCall& call);
void ThumbnailList_GetSelectedTextColor(const ActionCall& call);
void ThumbnailList_GetSelectedItem(const ActionCall& call);
void ThumbnailList_GetSelectionColor(const ActionCall& call);
void ThumbnailList_GetSelectedCount(const ActionCall& call);
void ThumbnailList_AddFile(const ActionCall& call);
void ThumbnailList_AddFromBuffer(const ActionCall& call);
void ThumbnailList_AddEmbedded(const ActionCall& call);
void ThumbnailList_MoveItem(const ActionCall& call);
void ThumbnailList_DeselectItem(const ActionCall& call);
void ThumbnailList_DeleteAllItems(const ActionCall& call);
void ThumbnailList_SetBackColor(const ActionCall& call);
void ThumbnailList_SetTopIndex(const ActionCall& call);
void ThumbnailList_SetItemTag(const ActionCall& call);
void ThumbnailList_SetItemCaption(const ActionCall& call);
void ThumbnailList_SetItemSize(const ActionCall& call);
void ThumbnailList_SetTextColor(const ActionCall& call);
void ThumbnailList_SetCaptionHeight(const ActionCall& call);
void ThumbnailList_SetSelectedTextColor(const ActionCall& call);
void ThumbnailList_SetSelection(const ActionCall& call);
void ThumbnailList_SetSelectionColor(const ActionCall& call);
void ThumbnailList_SortItems(const ActionCall& call);
void ThumbnailList_SwapItems(const ActionCall& call);
