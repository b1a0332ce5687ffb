/*
 * Actions here share a path: take any parameters from the call in order, find the live list
 * through ListOf, act on it and write an answer back into the call. Helpers carry the repeated
 * shapes, with a member pointer or a lambda naming the field or query. The three adding actions go
 * through AddItem and differ only in how they load the picture. The state lives in CThumbnailList;
 * colours and sizes are written straight into its fields, so the action itself has to ask for the
 * redraw and, for sizes, the scroll bar update.
 */
#include "runtime/actions/thumbnaillist_actions.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "framework/file.h"
#include "runtime/actions/data_sources.h"
#include "runtime/actions/window_actions.h"
#include "runtime/engine/runtime_engine.h"
#include "runtime/services/thumbnail_list.h"

namespace {

// Null covers three cases at once: the object has no window object, it holds one of another class
// (dynamic_cast gives null for both), or the list has no window handle. Callers need just one
// test. The pointer is borrowed from the object and must not be deleted.
CThumbnailList* ListOf(const ActionCall& call)
{
    auto* list = dynamic_cast<CThumbnailList*>(call.object.m_pWindow.get());
    return list && list->GetHwnd() ? list : nullptr;
}

// Getters of one value, with the answer for a missing window.
void Answer(const ActionCall& call, int withoutWindow, int (*read)(const CThumbnailList&))
{
    CThumbnailList* list = ListOf(call);
    call.SetResultInt(list ? read(*list) : withoutWindow);
}

// The member pointer picks the field, so the colour getters share this body. Without a window the
// answer is 0, the same number as black.
void AnswerColour(const ActionCall& call, COLORREF CThumbnailList::*colour)
{
    CThumbnailList* list = ListOf(call);
    call.SetResultInt(list ? static_cast<int>(list->*colour) : 0);
}

// The number is taken unchanged as a COLORREF, with red in the lowest byte, so 255 is pure red.
// The field is plain data and assigning it paints nothing, hence the Redraw.
void SetColour(const ActionCall& call, COLORREF CThumbnailList::*colour)
{
    auto value = static_cast<COLORREF>(call.ReadInt());
    if (CThumbnailList* list = ListOf(call)) {
        list->*colour = value;
        list->Redraw();
    }
}

// SwitchedOn receives the present flag along with the number, so the new state may depend on the
// old one. That is why the list has to be found before the number can be interpreted.
void SetSwitch(const ActionCall& call, bool CThumbnailList::*flag)
{
    int value = call.ReadInt();
    if (CThumbnailList* list = ListOf(call)) list->*flag = SwitchedOn(value, list->*flag);
}

void SetTruth(const ActionCall& call, bool truth)
{
    call.SetResult(truth ? "1" : "0");
}

// The three ways of adding: read the index, the caption and the source; load the source into
// the list; caption the item; a sorted list then sorts it in with its caption, after the equal
// captions already there. The answer is where the item ends up.
void AddItem(const ActionCall& call, int (*insert)(const ActionCall&, CThumbnailList&,
                                                   const std::string& source, int index))
{
    int index = call.ReadInt();
    PooledText caption(call.Texts());
    PooledText source(call.Texts());
    call.Read(*caption);
    call.Read(*source);
    // This stands as the answer for a missing window and for a picture that does not load; it is
    // replaced at the end, once an item is in.
    call.SetResult("-1");
    CThumbnailList* list = ListOf(call);
    if (!list) return;
    // The flag stays down while the item goes in and gets its caption, so neither step can sort by
    // a caption that is not set yet and make the index in added point at another item.
    bool sorted = std::exchange(list->sorted, false);
    int added = insert(call, *list, *source, index);
    if (added >= 0) list->SetItemCaption(added, *caption);
    // Restored before the failure return, so a picture that does not load still leaves a sorted
    // list marked as sorted.
    list->sorted = sorted;
    if (added < 0) return;
    if (sorted) {
        // The image's address identifies the item across the sort, since captions may repeat and
        // the index may change. Say c is added at index 2 behind b and d: if the sort puts it
        // between them, the scan finds its image at 1 and the answer is 1. This relies on
        // SortItems leaving each image object at its address.
        const CImageBitmap* image = list->GetItemImage(added);
        list->SortItems();
        for (int i = 0; i < list->GetItemCount(); ++i)
            if (list->GetItemImage(i) == image) added = i;
    }
    call.SetResultInt(added);
}

}  // namespace

void ThumbnailList_SelectItem(const ActionCall& call)
{
    int index = call.ReadInt();
    CThumbnailList* list = ListOf(call);
    bool selected = list && list->SelectItem(index, true);
    SetTruth(call, selected);
    // An item out of view changes nothing on screen, so it needs no redraw. The list cannot be
    // null here, because selected is true only with a list.
    if (selected && list->IsItemVisible(index)) list->Redraw();
}

void ThumbnailList_DeleteItem(const ActionCall& call)
{
    int index = call.ReadInt();
    CThumbnailList* list = ListOf(call);
    SetTruth(call, list && list->DeleteItem(index));
}

void ThumbnailList_EnableDragAndDrop(const ActionCall& call)
{
    SetSwitch(call, &CThumbnailList::dragEnabled);
}

void ThumbnailList_EnableExSelection(const ActionCall& call)
{
    SetSwitch(call, &CThumbnailList::extendedSelection);
}

void ThumbnailList_ShowLabels(const ActionCall& call)
{
    SetSwitch(call, &CThumbnailList::showCaptions);
}

void ThumbnailList_EnableSelection(const ActionCall& call)
{
    SetSwitch(call, &CThumbnailList::selectionEnabled);
}

// A missing window answers 0 here, while GetSelectedItem answers -1 in the same case.
void ThumbnailList_FindSelected(const ActionCall& call)
{
    int index = call.ReadInt();
    CThumbnailList* list = ListOf(call);
    call.SetResultInt(list ? list->FindSelected(index) : 0);
}

void ThumbnailList_GetBackColor(const ActionCall& call)
{
    AnswerColour(call, &CThumbnailList::backColour);
}

void ThumbnailList_GetTopIndex(const ActionCall& call)
{
    Answer(call, -1, [](const CThumbnailList& list) { return list.GetTopIndex(); });
}

// A buffer without a memory file gets an empty one even when nothing is written into it.
void ThumbnailList_SaveItemToBuffer(const ActionCall& call)
{
    int index = call.ReadInt();
    int id = call.ReadInt();
    // Set first, so that each early return below leaves the failure answer in place.
    call.SetResult("0");
    ObjectRecord* buffer = FindObjectOfType(call, id, TypeDataBuffer);
    if (!buffer) return;
    if (!buffer->m_pMemFile) buffer->m_pMemFile = std::make_unique<CMemoryFile>(1024);
    CThumbnailList* list = ListOf(call);
    const CImageBitmap* image = list ? list->GetItemImage(index) : nullptr;
    if (!image || !image->SaveBmpToStream(buffer->m_pMemFile.get())) return;
    // Writing leaves the position behind the picture; rewinding lets the next reader start at its
    // first byte.
    buffer->m_pMemFile->SeekToBegin();
    call.SetResult("1");
}

void ThumbnailList_GetItemCount(const ActionCall& call)
{
    Answer(call, 0, [](const CThumbnailList& list) { return list.GetItemCount(); });
}

void ThumbnailList_GetItemTag(const ActionCall& call)
{
    int index = call.ReadInt();
    CThumbnailList* list = ListOf(call);
    call.SetResult(list ? list->GetItemTag(index) : "0");
}

void ThumbnailList_GetItemHeight(const ActionCall& call)
{
    Answer(call, 0, [](const CThumbnailList& list) { return list.itemHeight; });
}

// Without a window no result is written, so the call keeps whatever result it had.
void ThumbnailList_GetItemCaption(const ActionCall& call)
{
    int index = call.ReadInt();
    if (CThumbnailList* list = ListOf(call)) call.SetResult(list->GetItemCaption(index));
}

void ThumbnailList_GetItemWidth(const ActionCall& call)
{
    Answer(call, 0, [](const CThumbnailList& list) { return list.itemWidth; });
}

void ThumbnailList_HitTest(const ActionCall& call)
{
    int x = call.ReadInt();
    int y = call.ReadInt();
    CThumbnailList* list = ListOf(call);
    call.SetResultInt(list ? list->HitTest(x, y) : -1);
}

void ThumbnailList_GetTextColor(const ActionCall& call)
{
    AnswerColour(call, &CThumbnailList::textColour);
}

void ThumbnailList_GetCaptionHeight(const ActionCall& call)
{
    Answer(call, 0, [](const CThumbnailList& list) { return list.captionHeight; });
}

void ThumbnailList_GetSelectedTextColor(const ActionCall& call)
{
    AnswerColour(call, &CThumbnailList::selectedTextColour);
}

void ThumbnailList_GetSelectedItem(const ActionCall& call)
{
    int n = call.ReadInt();
    CThumbnailList* list = ListOf(call);
    call.SetResultInt(list ? list->GetSelectedItem(n) : -1);
}

void ThumbnailList_GetSelectionColor(const ActionCall& call)
{
    AnswerColour(call, &CThumbnailList::selectionColour);
}

void ThumbnailList_GetSelectedCount(const ActionCall& call)
{
    Answer(call, 0, [](const CThumbnailList& list) { return list.GetSelectedCount(); });
}

// The lambda must stay without captures, because AddItem takes a plain function pointer; what it
// needs arrives as arguments.
void ThumbnailList_AddFile(const ActionCall& call)
{
    AddItem(call, [](const ActionCall&, CThumbnailList& list, const std::string& path, int index) {
        return list.AddImageFromFile(path, index);
    });
}

void ThumbnailList_AddFromBuffer(const ActionCall& call)
{
    AddItem(call, [](const ActionCall& c, CThumbnailList& list, const std::string& id, int index) {
        // The source text is a buffer's id here: "12" becomes 12, and text that does not start
        // with a number becomes 0. A buffer that is not found gives -1, which AddItem treats as
        // nothing added.
        CMemoryFile* buffer = FindBufferFile(c, std::atoi(id.c_str()));
        return buffer ? list.AddImageFromStream(buffer, index) : -1;
    });
}

void ThumbnailList_AddEmbedded(const ActionCall& call)
{
    AddItem(call, [](const ActionCall& c, CThumbnailList& list, const std::string& name, int index) {
        CMemoryFile* item = c.engine.OpenEmbeddedFile(name);
        // A null stream becomes -1, so AddItem keeps its failure answer and does not sort.
        return item ? list.AddImageFromStream(item, index) : -1;
    });
}

// A sorted list keeps its order: moving and swapping are refused. What moved shows at once.
void ThumbnailList_MoveItem(const ActionCall& call)
{
    int from = call.ReadInt();
    int to = call.ReadInt();
    call.SetResult("-1");
    CThumbnailList* list = ListOf(call);
    if (!list || list->sorted) return;
    int moved = list->MoveItem(from, to);
    // The answer is the index MoveItem reports, which need not be the one asked for; a negative
    // one means nothing moved and skips the redraw.
    call.SetResultInt(moved);
    if (moved >= 0) list->Redraw();
}

void ThumbnailList_DeselectItem(const ActionCall& call)
{
    int position = call.ReadInt();
    CThumbnailList* list = ListOf(call);
    if (list && list->DeselectAt(position)) list->Redraw();
}

void ThumbnailList_DeleteAllItems(const ActionCall& call)
{
    if (CThumbnailList* list = ListOf(call)) {
        list->DeleteAllItems();
        list->Redraw();
    }
}

void ThumbnailList_SetBackColor(const ActionCall& call)
{
    SetColour(call, &CThumbnailList::backColour);
}

void ThumbnailList_SetTopIndex(const ActionCall& call)
{
    int index = call.ReadInt();
    if (CThumbnailList* list = ListOf(call)) list->SetTopIndex(index);
}

void ThumbnailList_SetItemTag(const ActionCall& call)
{
    int index = call.ReadInt();
    PooledText tag(call.Texts());
    call.Read(*tag);
    if (CThumbnailList* list = ListOf(call)) list->SetItemTag(index, *tag);
}

void ThumbnailList_SetItemCaption(const ActionCall& call)
{
    int index = call.ReadInt();
    PooledText caption(call.Texts());
    call.Read(*caption);
    if (CThumbnailList* list = ListOf(call)) list->SetItemCaption(index, *caption);
}

// Sizes below one pixel are taken as one: a cell of no size lays nothing out.
void ThumbnailList_SetItemSize(const ActionCall& call)
{
    int width = call.ReadInt();
    int height = call.ReadInt();
    CThumbnailList* list = ListOf(call);
    if (!list) return;
    list->itemWidth = std::max(width, 1);
    list->itemHeight = std::max(height, 1);
    // The cell size decides how much there is to scroll, so the scroll bar is brought up to date
    // before painting. A width of 0 and a height of -5 arrive here as 1 and 1.
    list->UpdateScrollBar();
    list->Redraw();
}

void ThumbnailList_SetTextColor(const ActionCall& call)
{
    SetColour(call, &CThumbnailList::textColour);
}

void ThumbnailList_SetCaptionHeight(const ActionCall& call)
{
    int height = call.ReadInt();
    CThumbnailList* list = ListOf(call);
    if (!list) return;
    // Unlike the item size, zero is allowed here; -3 becomes 0.
    list->captionHeight = std::max(height, 0);
    list->UpdateScrollBar();
    list->Redraw();
}

void ThumbnailList_SetSelectedTextColor(const ActionCall& call)
{
    SetColour(call, &CThumbnailList::selectedTextColour);
}

void ThumbnailList_SetSelection(const ActionCall& call)
{
    int index = call.ReadInt();
    CThumbnailList* list = ListOf(call);
    if (!list) return;
    // The old selection goes first, so at most the given item ends up selected. The result of
    // SelectItem is not looked at: if it refuses the index, the old selection is gone all the
    // same.
    list->ClearSelection();
    list->SelectItem(index, true);
    list->Redraw();
}

void ThumbnailList_SetSelectionColor(const ActionCall& call)
{
    SetColour(call, &CThumbnailList::selectionColour);
}

// The sorted flag is not consulted, so a list that is not kept sorted can be sorted on request
// too.
void ThumbnailList_SortItems(const ActionCall& call)
{
    if (CThumbnailList* list = ListOf(call)) list->SortItems();
}

void ThumbnailList_SwapItems(const ActionCall& call)
{
    int a = call.ReadInt();
    int b = call.ReadInt();
    CThumbnailList* list = ListOf(call);
    // The tests run from left to right, so a missing window or a sorted list answers 0 without
    // SwapItems being called.
    bool swapped = list && !list->sorted && list->SwapItems(a, b);
    SetTruth(call, swapped);
    if (swapped) list->Redraw();
}
