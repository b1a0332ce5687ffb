/*
 * Carries out list view actions by sending common-control messages to the window behind the called
 * object. Except for the drop-target clearing, a handler reads its parameters in order, resolves
 * the control through ListOf and stops when there is none. Answers go back through the call, often
 * as a failure value set before the checks and overwritten on success. Moving and sorting share
 * MoveListItem, which copies an item and deletes the old one, and both refuse lists that keep
 * their own order. The image list and the number list live in the object's record, not in the
 * control, so resetting has to clear both sides.
 */
#include "runtime/actions/listview_actions.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "framework/controls.h"
#include "runtime/actions/control_image_list.h"
#include "runtime/engine/multibyte_text.h"
#include "runtime/engine/runtime_engine.h"

namespace {

// Gives the handlers a single test for everything that can be absent: a null result covers an
// object without a control, a control of another class and one whose window does not exist.
CListViewControl* ListOf(const ActionCall& call)
{
    auto* list = dynamic_cast<CListViewControl*>(call.object.m_pWindow.get());
    return list && list->GetHwnd() ? list : nullptr;
}

// Uses the ANSI entry point, so messages and structures that carry text must be the A variants,
// such as LVITEMA with LVM_GETITEMA.
LRESULT Send(const CListViewControl& list, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return SendMessageA(list.GetHwnd(), message, wParam, lParam);
}

int ItemCount(const CListViewControl& list)
{
    return static_cast<int>(Send(list, LVM_GETITEMCOUNT));
}

// The lower bound matters as much as the upper one: LVM_SETITEMSTATE takes index -1 as every item,
// so without this test selecting item -1 would address the whole list. In an empty list no index
// passes.
bool IsItem(const CListViewControl& list, int index)
{
    return index >= 0 && index < ItemCount(list);
}

// The header's columns; -1 without a header.
int HeaderColumns(const CListViewControl& list)
{
    auto header = reinterpret_cast<HWND>(Send(list, LVM_GETHEADER));
    // Keeps a missing header (-1) apart from a header with no columns (0). ListView_GetColumnCount
    // reports both as 0, while ColumnCount turns only the first into 1.
    return header ? static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)) : -1;
}

// A list without a header still has its one column.
int ColumnCount(const CListViewControl& list)
{
    int columns = HeaderColumns(list);
    return columns < 0 ? 1 : columns;
}

// The mask names the bits to change and state gives their new values, so a bit in the mask but not
// in state is cleared and bits outside the mask stay. Index -1 applies the change to every item.
void SetItemState(const CListViewControl& list, int index, UINT state, UINT mask)
{
    LVITEMA change{};
    change.state = state;
    change.stateMask = mask;
    Send(list, LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
}

// Selected, and without the focus mark.
void SelectItem(const CListViewControl& list, int index)
{
    // LVIS_FOCUSED is in the mask but not in the state, which is what takes the focus mark away.
    // No other item is addressed, so in a multiple-selection list the earlier selection remains.
    SetItemState(list, index, LVIS_SELECTED, LVIS_SELECTED | LVIS_FOCUSED);
}

// The caller sets the mask and iItem first; the control fills in only the fields the mask asks
// for. False means that the item could not be read, for instance because the index does not exist.
bool QueryItem(const CListViewControl& list, LVITEMA& item)
{
    return Send(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)) != FALSE;
}

// Lists that sort or arrange their items themselves keep their order.
bool KeepsOwnOrder(const CListViewControl& list)
{
    // Read from the window, so the test follows the style the control has now. MoveListItem first
    // inserts its copy with an empty text, which a sorting list would file by that text instead of
    // at the wanted index.
    LONG_PTR style = GetWindowLongPtrA(list.GetHwnd(), GWL_STYLE);
    return (style & (LVS_SORTASCENDING | LVS_SORTDESCENDING | LVS_AUTOARRANGE)) != 0;
}

// Re-creates the item at from at index to, with its image, data, state and column texts; the
// old item goes. False, with the list unchanged, when either step fails.
bool MoveListItem(CListViewControl& list, int from, int to)
{
    LVITEMA item{};
    item.mask = LVIF_IMAGE | LVIF_PARAM | LVIF_STATE;
    item.iItem = from;
    item.stateMask = static_cast<UINT>(-1);  // every state travels with the item
    if (!QueryItem(list, item)) return false;
    // The text joins the mask only after the query, because no buffer was supplied to read it
    // into. The copy starts with an empty text, and the loop below fills in column 0 together with
    // the others.
    item.mask |= LVIF_TEXT;
    item.iItem = to;
    item.pszText = const_cast<char*>("");
    // Inserting before deleting means that a failed insert leaves the old item where it was.
    auto placed = static_cast<int>(Send(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
    if (placed == -1) return false;
    // A copy placed at or above the old item pushes that item down by one. Moving 4 to 1 leaves
    // the old item at 5; moving 1 to 4 leaves it at 1, and once it is deleted the copy ends at 3.
    // The test uses the index the control answered, which can differ from to when to lies beyond
    // the end.
    int source = placed <= from ? from + 1 : from;
    for (int column = 0, columns = ColumnCount(list); column < columns; ++column)
        list.SetItemText(placed, column, list.GetItemText(source, column));
    // Deleted last, because the column texts are read from the old item until here.
    Send(list, LVM_DELETEITEM, static_cast<WPARAM>(source));
    return true;
}

// The result has at least one piece, so callers may take pieces[0] without a test. Empty pieces
// are kept: "a||b" gives "a", "" and "b", and an empty text gives one empty piece.
std::vector<std::string> SplitAtBars(const std::string& text)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t bar; (bar = text.find('|', start)) != std::string::npos; start = bar + 1)
        pieces.push_back(text.substr(start, bar - start));
    // What follows the last bar, or the whole text when there is no bar.
    pieces.push_back(text.substr(start));
    return pieces;
}

void DetachImageList(const ActionCall& call, const CListViewControl& list)
{
    // A report view shows the list in the small slot: neither slot may keep a list that goes.
    Send(list, LVM_SETIMAGELIST, LVSIL_NORMAL, 0);
    Send(list, LVM_SETIMAGELIST, LVSIL_SMALL, 0);
    // Released only after both slots are empty, so that the control does not hold the handle of a
    // list that has gone.
    call.object.m_pImageList.reset();
}

}  // namespace

void ListView_AddImage(const ActionCall& call)
{
    PooledText name(call.Texts());
    call.Read(*name);
    // Stands as the answer unless the image is added; each early return below relies on it.
    call.SetResult("-1");
    CListViewControl* list = ListOf(call);
    if (!list) return;
    int count = AddEmbeddedImage(call, *name, 0);
    if (count < 0) return;
    // Only the icon view draws from the normal slot; the report, small icon and list views all
    // take the small one.
    WPARAM slot = (call.object.m_style & LVS_TYPEMASK) != LVS_ICON ? LVSIL_SMALL : LVSIL_NORMAL;
    Send(*list, LVM_SETIMAGELIST, slot, reinterpret_cast<LPARAM>(call.object.m_pImageList->Get()));
    // The count includes the new image, so its index is one less: with a count of 3 the answer is
    // 2.
    call.SetResultInt(count - 1);
}

void ListView_SelectItem(const ActionCall& call)
{
    int index = call.ReadInt();
    CListViewControl* list = ListOf(call);
    // Adds to the selection without clearing it first, unlike ListView_SetSelection.
    if (list && IsItem(*list, index)) SelectItem(*list, index);
}

void ListView_Arrange(const ActionCall& call)
{
    PooledText word(call.Texts());
    call.Read(*word);
    CListViewControl* list = ListOf(call);
    if (!list) return;
    struct Arrangement {
        const char* word;
        WPARAM code;
    };
    constexpr Arrangement Arrangements[] = {
        {"SNAPTOGRID", LVA_SNAPTOGRID}, {"LEFT", LVA_ALIGNLEFT}, {"TOP", LVA_ALIGNTOP},
    };
    // A word that matches no entry, including one in lower case, leaves the default arrangement in
    // force.
    WPARAM code = LVA_DEFAULT;
    for (const Arrangement& arrangement : Arrangements)
        if (*word == arrangement.word) code = arrangement.code;
    Send(*list, LVM_ARRANGE, code);
}

void ListView_DeleteColumn(const ActionCall& call)
{
    int column = call.ReadInt();
    // The index goes out unchecked; the control refuses a column it does not have.
    if (CListViewControl* list = ListOf(call)) Send(*list, LVM_DELETECOLUMN, static_cast<WPARAM>(column));
}

void ListView_DeleteItem(const ActionCall& call)
{
    int index = call.ReadInt();
    CListViewControl* list = ListOf(call);
    // Items after the deleted one move up by one, so indexes held from before no longer fit them.
    if (list && IsItem(*list, index)) Send(*list, LVM_DELETEITEM, static_cast<WPARAM>(index));
}

void ListView_FindItem(const ActionCall& call)
{
    PooledText text(call.Texts());
    call.Read(*text);
    call.SetResult("-1");
    CListViewControl* list = ListOf(call);
    if (!list) return;
    LVFINDINFOA find{};
    // Without the partial flag the whole item text has to match, not just its beginning.
    find.flags = LVFI_STRING;
    find.psz = text->c_str();
    // Start index -1 searches from the first item. The control answers -1 when nothing matches,
    // the same value as for a missing control.
    call.SetResultInt(static_cast<int>(
        Send(*list, LVM_FINDITEMA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find))));
}

void ListView_GetColumnCount(const ActionCall& call)
{
    CListViewControl* list = ListOf(call);
    // The clamp turns the -1 of a list without a header into 0.
    call.SetResultInt(list ? std::max(HeaderColumns(*list), 0) : 0);
}

void ListView_GetColumnWidth(const ActionCall& call)
{
    int column = call.ReadInt();
    CListViewControl* list = ListOf(call);
    call.SetResultInt(list ? static_cast<int>(Send(*list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column))) : 0);
}

void ListView_GetItemCount(const ActionCall& call)
{
    CListViewControl* list = ListOf(call);
    call.SetResultInt(list ? ItemCount(*list) : 0);
}

void ListView_GetFirstSelected(const ActionCall& call)
{
    CListViewControl* list = ListOf(call);
    // The search leaves out the item it starts from, so it starts at -1 to take in item 0.
    call.SetResultInt(list ? static_cast<int>(Send(*list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED))
                           : -1);
}

void ListView_GetTopIndex(const ActionCall& call)
{
    CListViewControl* list = ListOf(call);
    // The control answers 0 in the icon and small icon views, which have no top index.
    call.SetResultInt(list ? static_cast<int>(Send(*list, LVM_GETTOPINDEX)) : -1);
}

// -1 for an index that names no item.
void ListView_GetItemImage(const ActionCall& call)
{
    int index = call.ReadInt();
    call.SetResult("0");
    CListViewControl* list = ListOf(call);
    if (!list) return;
    LVITEMA item{};
    item.mask = LVIF_IMAGE;
    item.iItem = index;
    // The range needs no separate test because the query itself fails for a missing item. A
    // missing control keeps the "0" set above, so the two failures answer differently.
    call.SetResultInt(QueryItem(*list, item) ? item.iImage : -1);
}

void ListView_GetItemData(const ActionCall& call)
{
    int index = call.ReadInt();
    call.SetResult("0");
    CListViewControl* list = ListOf(call);
    // A missing item answers "0", which cannot be told from an item whose stored value is 0.
    if (!list || !IsItem(*list, index)) return;
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = index;
    // Narrowed to an int; values stored by ListView_SetItemData were ints to begin with and come
    // back unchanged.
    if (QueryItem(*list, item)) call.SetResultInt(static_cast<int>(item.lParam));
}

void ListView_GetSelectedCount(const ActionCall& call)
{
    CListViewControl* list = ListOf(call);
    call.SetResultInt(list ? static_cast<int>(Send(*list, LVM_GETSELECTEDCOUNT)) : 0);
}

// Finds the n-th selected item, counting from 0, by walking the selection from the top. With items
// 2, 5 and 7 selected, n = 1 steps to 2 and then to 5, and answers 5.
void ListView_GetSelectedItem(const ActionCall& call)
{
    int n = call.ReadInt();
    call.SetResult("-1");
    CListViewControl* list = ListOf(call);
    if (!list || n < 0 || n >= static_cast<int>(Send(*list, LVM_GETSELECTEDCOUNT))) return;
    int item = -1;
    for (int step = 0; step <= n; ++step) {
        item = static_cast<int>(Send(*list, LVM_GETNEXTITEM, static_cast<WPARAM>(item), LVNI_SELECTED));
        // Going on from -1 would start the search again at the top and answer a wrong item.
        if (item == -1) return;
    }
    call.SetResultInt(item);
}

void ListView_GetItemText(const ActionCall& call)
{
    int index = call.ReadInt();
    int subItem = call.ReadInt();
    CListViewControl* list = ListOf(call);
    // Column -1 stands for the item's own text in column 0. For an index that names no item the
    // result is not written at all.
    if (list && IsItem(*list, index)) call.SetResult(list->GetItemText(index, subItem == -1 ? 0 : subItem));
}

void ListView_InsertColumn(const ActionCall& call)
{
    int index = call.ReadInt();
    PooledText title(call.Texts());
    PooledText alignment(call.Texts());
    // The reads have to follow the parameters' order: index, title, width, alignment.
    call.Read(*title);
    int width = call.ReadInt();
    call.Read(*alignment);
    call.SetResult("-1");
    CListViewControl* list = ListOf(call);
    if (!list) return;
    LVCOLUMNA column{};
    // Width -1 leaves the width flag out, so the control ignores cx and chooses the width itself.
    column.mask = LVCF_FMT | LVCF_TEXT | (width != -1 ? LVCF_WIDTH : 0);
    // Any word other than CENTER or RIGHT, in exactly that spelling, aligns left.
    column.fmt = *alignment == "CENTER" ? LVCFMT_CENTER : *alignment == "RIGHT" ? LVCFMT_RIGHT : LVCFMT_LEFT;
    column.pszText = title->data();
    column.cx = width;
    // Index -1 appends: with three columns the new one goes to position 3.
    WPARAM position = static_cast<WPARAM>(index == -1 ? ColumnCount(*list) : index);
    call.SetResultInt(static_cast<int>(Send(*list, LVM_INSERTCOLUMNA, position, reinterpret_cast<LPARAM>(&column))));
}

// The text carries the whole row, its columns parted by bars: "Red|Large|12" makes an item Red
// with Large in column 1 and 12 in column 2.
void ListView_InsertItem(const ActionCall& call)
{
    int index = call.ReadInt();
    PooledText texts(call.Texts());
    call.Read(*texts);
    int image = call.ReadInt();
    call.SetResult("-1");
    CListViewControl* list = ListOf(call);
    if (!list) return;
    std::vector<std::string> pieces = SplitAtBars(*texts);
    // Index -1 appends after the last item.
    int inserted = list->InsertItem(index == -1 ? ItemCount(*list) : index, pieces[0], image);
    call.SetResultInt(inserted);
    if (inserted == -1) return;
    // Uses the index the control gave, not the requested one, because a sorting list may put the
    // item elsewhere.
    for (size_t column = 1; column < pieces.size(); ++column)
        list->SetItemText(inserted, static_cast<int>(column), pieces[column]);
}

void ListView_MoveItem(const ActionCall& call)
{
    int from = call.ReadInt();
    int to = call.ReadInt();
    call.SetResult("0");
    CListViewControl* list = ListOf(call);
    if (!list || KeepsOwnOrder(*list)) return;
    // The target is counted while the old item is still in the list, so the item count means after
    // the last one; the moved item then ends at count - 1.
    if (to == -1) to = ItemCount(*list);
    if (MoveListItem(*list, from, to)) call.SetResult("1");
}

void ListView_DeleteAllItems(const ActionCall& call)
{
    // The columns and the image list stay; ListView_Reset removes those too.
    if (CListViewControl* list = ListOf(call)) Send(*list, LVM_DELETEALLITEMS);
}

void ListView_Reset(const ActionCall& call)
{
    CListViewControl* list = ListOf(call);
    if (!list) return;
    Send(*list, LVM_DELETEALLITEMS);
    // Deleting column 0 moves the next one into its place, so this repeats until the control
    // reports that there is none left.
    while (Send(*list, LVM_DELETECOLUMN, 0)) {}
    if (call.object.m_pImageList) DetachImageList(call, *list);
    // Swapping with an empty vector gives back the memory as well, where clear would usually keep
    // the capacity.
    std::vector<double>().swap(call.object.m_numberList);
}

// The TreeView's clearing action too.
void ListView_ClearDropTargets(const ActionCall& call)
{
    // Asks only for a window and not for a list view, which is what lets another control type
    // share this handler.
    if (call.object.GetHwnd()) std::vector<double>().swap(call.object.m_numberList);
}

void ListView_RemoveImageList(const ActionCall& call)
{
    CListViewControl* list = ListOf(call);
    // With no image list in the record the control's slots are left untouched.
    if (list && call.object.m_pImageList) DetachImageList(call, *list);
}

// Answers the width the column had.
void ListView_SetColumnWidth(const ActionCall& call)
{
    int column = call.ReadInt();
    int width = call.ReadInt();
    call.SetResult("0");
    CListViewControl* list = ListOf(call);
    if (!list) return;
    // Read before the change, since afterwards the old width is gone.
    call.SetResultInt(static_cast<int>(Send(*list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column))));
    // Only the low 16 bits of the width travel in the message.
    Send(*list, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), MAKELPARAM(width, 0));
}

void ListView_SetSelection(const ActionCall& call)
{
    int index = call.ReadInt();
    CListViewControl* list = ListOf(call);
    if (!list) return;
    // Index -1 clears the selection and the focus of every item, so an index that names no item,
    // such as -1, serves to select nothing.
    SetItemState(*list, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    if (IsItem(*list, index)) SelectItem(*list, index);
}

void ListView_SetItemImage(const ActionCall& call)
{
    int index = call.ReadInt();
    int image = call.ReadInt();
    CListViewControl* list = ListOf(call);
    if (!list) return;
    LVITEMA item{};
    item.mask = LVIF_IMAGE;
    item.iItem = index;
    item.iImage = image;
    // No range test here: the control refuses the change for an item that does not exist.
    Send(*list, LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item));
}

void ListView_SetItemData(const ActionCall& call)
{
    int index = call.ReadInt();
    int value = call.ReadInt();
    CListViewControl* list = ListOf(call);
    if (!list || !IsItem(*list, index)) return;
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = index;
    // Widening to LPARAM keeps the sign, so negative values survive the round trip.
    item.lParam = value;
    Send(*list, LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item));
}

void ListView_SetItemText(const ActionCall& call)
{
    int index = call.ReadInt();
    int subItem = call.ReadInt();
    PooledText text(call.Texts());
    call.Read(*text);
    CListViewControl* list = ListOf(call);
    if (list && IsItem(*list, index)) list->SetItemText(index, subItem, *text);
}

// The order is that of a stable sort of the column's upper-cased texts (equal texts keep their
// order); each item is re-created once at its place instead of moving one step at a time.
void ListView_SortItems(const ActionCall& call)
{
    int column = call.ReadInt();
    int ascending = call.ReadInt();
    CListViewControl* list = ListOf(call);
    // Checked before anything moves. A column outside the list would give no keys to sort by.
    if (!list || KeepsOwnOrder(*list) || column < 0 || column >= ColumnCount(*list)) return;
    int count = ItemCount(*list);
    std::vector<std::string> keys;
    keys.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int item = 0; item < count; ++item) {
        keys.push_back(list->GetItemText(item, column));
        // Upper-casing the copies makes the comparison ignore case without touching the shown
        // texts.
        ToUpperText(keys.back());
    }
    // After the sort, order[p] is the original index of the item that belongs at place p.
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        // Equal keys give false in both directions, as a strict ordering requires; descending
        // flips the test instead of reversing the result.
        int comparison = CompareText(keys[a], keys[b]);
        return ascending != 0 ? comparison < 0 : comparison > 0;
    });
    std::vector<int> current(order.size());  // the original index of the item at each place
    std::iota(current.begin(), current.end(), 0);
    for (int place = 0; place < count; ++place) {
        // Places before this one are settled, so the search starts here. With the keys C, A, B the
        // order is 1, 2, 0: item 1 moves to place 0, item 2 moves from 2 to 1, and C is then
        // already in place.
        auto at = std::find(current.begin() + place, current.end(), order[place]);
        int from = static_cast<int>(at - current.begin());
        if (from == place) continue;
        // from lies after place here, so the copy lands exactly at place. A failure stops the sort
        // with the earlier places in order and no item lost.
        if (!MoveListItem(*list, from, place)) return;
        // Repeats the list's move in the index table: the items from place up to from - 1 slide
        // down by one.
        std::rotate(current.begin() + place, at, at + 1);
    }
}
