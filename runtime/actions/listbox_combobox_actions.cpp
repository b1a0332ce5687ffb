#include "runtime/actions/listbox_combobox_actions.h"

#include <windows.h>

#include <vector>

#include "framework/controls.h"
#include "runtime/engine/text_number.h"

namespace {

// The messages by which a list box and a combo box do the same things.
struct ListMessages {
    UINT addString, deleteString, dir, findStringExact, getCount, getTextLength, getText,
        insertString, resetContent;
};

constexpr ListMessages ListBoxMessages{
    LB_ADDSTRING, LB_DELETESTRING, LB_DIR, LB_FINDSTRINGEXACT, LB_GETCOUNT, LB_GETTEXTLEN,
    LB_GETTEXT, LB_INSERTSTRING, LB_RESETCONTENT,
};

constexpr ListMessages ComboBoxMessages{
    CB_ADDSTRING, CB_DELETESTRING, CB_DIR, CB_FINDSTRINGEXACT, CB_GETCOUNT, CB_GETLBTEXTLEN,
    CB_GETLBTEXT, CB_INSERTSTRING, CB_RESETCONTENT,
};

int Send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return static_cast<int>(SendMessageA(window, message, wParam, lParam));
}

int SendText(HWND window, UINT message, WPARAM wParam, const std::string& text)
{
    return Send(window, message, wParam, reinterpret_cast<LPARAM>(text.c_str()));
}

bool InList(HWND window, const ListMessages& m, int index)
{
    return index >= 0 && index < Send(window, m.getCount);
}

// Answers the count minus one after the addition: the new item's index only where a sorted
// control put it last.
void AddString(const ActionCall& call, const ListMessages& m)
{
    PooledText text(call.Texts());
    call.Read(*text);
    HWND window = call.object.GetHwnd();
    if (!window) return call.SetResult("-1");
    SendText(window, m.addString, 0, *text);
    call.SetResultInt(Send(window, m.getCount) - 1);
}

// Lists the read-write files that match the pattern.
void Dir(const ActionCall& call, const ListMessages& m)
{
    PooledText pattern(call.Texts());
    call.Read(*pattern);
    HWND window = call.object.GetHwnd();
    if (!window) return call.SetResult("-1");
    SendText(window, m.dir, 0, *pattern);
}

// The search starts after item 0 and wraps round, ignoring case.
void FindStringExact(const ActionCall& call, const ListMessages& m)
{
    PooledText text(call.Texts());
    call.Read(*text);
    HWND window = call.object.GetHwnd();
    call.SetResultInt(window ? SendText(window, m.findStringExact, 0, *text) : -1);
}

void Answer(const ActionCall& call, UINT message, int withoutWindow)
{
    HWND window = call.object.GetHwnd();
    call.SetResultInt(window ? Send(window, message) : withoutWindow);
}

void GetItemText(const ActionCall& call, const ListMessages& m)
{
    int index = call.ReadInt();
    HWND window = call.object.GetHwnd();
    if (window && InList(window, m, index))
        call.SetResult(ItemTextOf(window, m.getTextLength, m.getText, index));
}

void ResetContent(const ActionCall& call, const ListMessages& m)
{
    if (HWND window = call.object.GetHwnd()) Send(window, m.resetContent);
}

// Delete and insert: the item's data word and selection go with the old text.
void SetItemText(const ActionCall& call, const ListMessages& m)
{
    int index = call.ReadInt();
    PooledText text(call.Texts());
    call.Read(*text);
    HWND window = call.object.GetHwnd();
    if (!window || !InList(window, m, index)) return;
    Send(window, m.deleteString, static_cast<WPARAM>(index));
    SendText(window, m.insertString, static_cast<WPARAM>(index), *text);
}

// What the controls check themselves: the index goes to them as it is.
void SendIndex(const ActionCall& call, UINT message)
{
    int index = call.ReadInt();
    if (HWND window = call.object.GetHwnd()) Send(window, message, static_cast<WPARAM>(index));
}

// Only within the list.
void SendListedIndex(const ActionCall& call, UINT message)
{
    int index = call.ReadInt();
    HWND window = call.object.GetHwnd();
    if (window && InList(window, ListBoxMessages, index)) Send(window, message, static_cast<WPARAM>(index));
}

bool IsMultipleSelection(const ObjectRecord& object)
{
    return (object.m_style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
}

}  // namespace

void ListBox_AddString(const ActionCall& call)
{
    AddString(call, ListBoxMessages);
}

void ListBox_DeleteString(const ActionCall& call)
{
    SendListedIndex(call, LB_DELETESTRING);
}

void ListBox_Dir(const ActionCall& call)
{
    Dir(call, ListBoxMessages);
}

void ListBox_FindStringExact(const ActionCall& call)
{
    FindStringExact(call, ListBoxMessages);
}

void ListBox_GetCount(const ActionCall& call)
{
    Answer(call, LB_GETCOUNT, 0);
}

void ListBox_GetCurSel(const ActionCall& call)
{
    Answer(call, LB_GETCURSEL, -1);
}

void ListBox_GetTopIndex(const ActionCall& call)
{
    Answer(call, LB_GETTOPINDEX, -1);
}

void ListBox_GetItemData(const ActionCall& call)
{
    int index = call.ReadInt();
    call.SetResult("0");
    HWND window = call.object.GetHwnd();
    // The data word is 32 bits wide in the project's terms.
    if (window && InList(window, ListBoxMessages, index))
        call.SetResultInt(static_cast<int>(SendMessageA(window, LB_GETITEMDATA, static_cast<WPARAM>(index), 0)));
}

// A single-selection list box answers LB_ERR.
void ListBox_GetSelCount(const ActionCall& call)
{
    Answer(call, LB_GETSELCOUNT, 0);
}

void ListBox_GetSelItem(const ActionCall& call)
{
    int n = call.ReadInt();
    call.SetResult("-1");
    HWND window = call.object.GetHwnd();
    if (!window) return;
    int count = Send(window, LB_GETSELCOUNT);
    if (n < 0 || n >= count) return;
    std::vector<int> selected(static_cast<size_t>(count));
    int got = Send(window, LB_GETSELITEMS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(selected.data()));
    if (n < got) call.SetResultInt(selected[static_cast<size_t>(n)]);
}

void ListBox_GetItemText(const ActionCall& call)
{
    GetItemText(call, ListBoxMessages);
}

// An index below 0 or past the end appends; a sorted list box puts the text in its place.
void ListBox_InsertString(const ActionCall& call)
{
    int index = call.ReadInt();
    PooledText text(call.Texts());
    call.Read(*text);
    HWND window = call.object.GetHwnd();
    if (!window) return;
    int count = Send(window, LB_GETCOUNT);
    if (index < 0 || index > count) index = count;
    int answer = call.object.m_style & LBS_SORT ? SendText(window, LB_ADDSTRING, 0, *text)
                                                 : SendText(window, LB_INSERTSTRING, static_cast<WPARAM>(index), *text);
    call.SetResultInt(answer < 0 ? -1 : answer);
}

void ListBox_ResetContent(const ActionCall& call)
{
    ResetContent(call, ListBoxMessages);
}

// -1 deselects everything; in a multiple-selection list box any other index is added to the
// selection.
void ListBox_SetCurSel(const ActionCall& call)
{
    int index = call.ReadInt();
    HWND window = call.object.GetHwnd();
    if (!window || index < -1 || index >= Send(window, LB_GETCOUNT)) return;
    if (IsMultipleSelection(call.object))
        SendMessageA(window, LB_SETSEL, index != -1, static_cast<LPARAM>(index));
    else
        Send(window, LB_SETCURSEL, static_cast<WPARAM>(index));
}

// A negative count reaches to the last item; state 1 selects, anything else deselects.
void ListBox_SelectRange(const ActionCall& call)
{
    int first = call.ReadInt();
    int count = call.ReadInt();
    int state = call.ReadInt();
    HWND window = call.object.GetHwnd();
    if (!window || !IsMultipleSelection(call.object)) return;
    int items = Send(window, LB_GETCOUNT);
    if (first < 0 || first > items) return;
    if (count < 0) count = items - first;
    // An empty range would reach the control reversed, which deselects the items around it.
    if (count == 0) return;
    int last = first + count - 1;
    if (state == 1) Send(window, LB_SELITEMRANGEEX, static_cast<WPARAM>(first), last);
    else Send(window, LB_SELITEMRANGEEX, static_cast<WPARAM>(last), first);
}

void ListBox_SetTopIndex(const ActionCall& call)
{
    SendListedIndex(call, LB_SETTOPINDEX);
}

void ListBox_SetItemData(const ActionCall& call)
{
    int index = call.ReadInt();
    int value = call.ReadInt();
    HWND window = call.object.GetHwnd();
    if (window && InList(window, ListBoxMessages, index))
        SendMessageA(window, LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(value));
}

void ListBox_SetItemText(const ActionCall& call)
{
    SetItemText(call, ListBoxMessages);
}

void ComboBox_AddString(const ActionCall& call)
{
    AddString(call, ComboBoxMessages);
}

void ComboBox_DeleteString(const ActionCall& call)
{
    SendIndex(call, CB_DELETESTRING);
}

void ComboBox_Dir(const ActionCall& call)
{
    Dir(call, ComboBoxMessages);
}

void ComboBox_FindStringExact(const ActionCall& call)
{
    FindStringExact(call, ComboBoxMessages);
}

void ComboBox_GetCount(const ActionCall& call)
{
    Answer(call, CB_GETCOUNT, 0);
}

void ComboBox_GetCurSel(const ActionCall& call)
{
    Answer(call, CB_GETCURSEL, -1);
}

void ComboBox_GetTopIndex(const ActionCall& call)
{
    Answer(call, CB_GETTOPINDEX, -1);
}

void ComboBox_GetItemText(const ActionCall& call)
{
    GetItemText(call, ComboBoxMessages);
}

// A sorted combo box puts the text in its place whatever the index; -1 appends.
void ComboBox_InsertString(const ActionCall& call)
{
    int index = call.ReadInt();
    PooledText text(call.Texts());
    call.Read(*text);
    HWND window = call.object.GetHwnd();
    if (!window) return;
    if (call.object.m_style & CBS_SORT) SendText(window, CB_ADDSTRING, 0, *text);
    else SendText(window, CB_INSERTSTRING, static_cast<WPARAM>(index), *text);
}

void ComboBox_ResetContent(const ActionCall& call)
{
    ResetContent(call, ComboBoxMessages);
}

void ComboBox_SetCurSel(const ActionCall& call)
{
    SendIndex(call, CB_SETCURSEL);
}

void ComboBox_SetTopIndex(const ActionCall& call)
{
    SendIndex(call, CB_SETTOPINDEX);
}

void ComboBox_SetItemText(const ActionCall& call)
{
    SetItemText(call, ComboBoxMessages);
}
