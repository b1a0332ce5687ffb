/*
 * Carries out the actions on a dialog's own window: opening and closing it, placing it, its scroll
 * bars, colour, font and icon. Handlers read their parameters first and then fetch the window;
 * without one they answer a default or do nothing. Track sizes and scroll steps are kept as
 * entries of the object's m_numbers, reached through Settings. Opening looks for a closed dialog
 * by name, creates its window, positions it and hands over to RunOpenedDialog, which runs the
 * start event and then shows the window if that is still needed.
 */
#include "runtime/actions/dialog_actions.h"

#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <string>

#include "framework/controls.h"
#include "framework/file.h"
#include "framework/gdi.h"
#include "framework/window.h"
#include "runtime/actions/window_actions.h"
#include "runtime/engine/dialog_window.h"
#include "runtime/engine/event_runner.h"
#include "runtime/engine/font_utils.h"
#include "runtime/engine/runtime_engine.h"
#include "runtime/engine/text_number.h"
#include "runtime/services/image_bitmap.h"

namespace {

// The event RunOpenedDialog runs on the opened dialog's own object.
constexpr int StartEvent = 16;

HWND WindowOf(const ActionCall& call)
{
    return call.dialog.GetHwnd();
}

// The dialog's own scroll bar a bar name selects: exactly "HORZ" is the horizontal one.
int BarOf(const std::string& name)
{
    // The comparison is case-sensitive, so "horz" or an empty name selects the vertical bar.
    return name == "HORZ" ? SB_HORZ : SB_VERT;
}

// The DialogWindowSettings of an open dialog (every open dialog has them).
std::vector<double>* Settings(const ActionCall& call)
{
    std::vector<double>& numbers = call.object.m_numbers;
    // The size test lets callers index any slot below DialogSettingCount without a check of their
    // own; they must still test for null.
    return numbers.size() >= DialogSettingCount ? &numbers : nullptr;
}

// Answers "-1" when the dialog has no window or no settings.
void AnswerSetting(const ActionCall& call, int slot)
{
    std::vector<double>* settings = WindowOf(call) ? Settings(call) : nullptr;
    call.SetResult(settings ? NumberToText((*settings)[slot]) : "-1");
}

// The bar name is read first and picks one of the two slots; a missing window or missing settings
// answer 0, not the -1 of AnswerSetting.
void AnswerStep(const ActionCall& call, int horizontalSlot, int verticalSlot)
{
    std::string bar;
    call.Read(bar);
    std::vector<double>* settings = WindowOf(call) ? Settings(call) : nullptr;
    int slot = BarOf(bar) == SB_HORZ ? horizontalSlot : verticalSlot;
    call.SetResultInt(settings ? static_cast<int>((*settings)[slot]) : 0);
}

// Stores two parameters in the order they are read. Both are consumed even when there is nowhere
// to store them.
void SetSettings(const ActionCall& call, int firstSlot, int secondSlot)
{
    int first = call.ReadInt();
    int second = call.ReadInt();
    std::vector<double>* settings = WindowOf(call) ? Settings(call) : nullptr;
    if (!settings) return;
    (*settings)[firstSlot] = first;
    (*settings)[secondSlot] = second;
}

void SetStep(const ActionCall& call, int horizontalSlot, int verticalSlot)
{
    std::string bar;
    call.Read(bar);
    int step = call.ReadInt();
    std::vector<double>* settings = WindowOf(call) ? Settings(call) : nullptr;
    if (settings) (*settings)[BarOf(bar) == SB_HORZ ? horizontalSlot : verticalSlot] = step;
}

// Takes the show state from the window placement. The structure starts zeroed, so if the call
// fails the value is 0, which is neither the maximized nor the minimized state.
int ShowCommand(HWND window)
{
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    GetWindowPlacement(window, &placement);
    return static_cast<int>(placement.showCmd);
}

void Place(const ActionCall& call, UINT showCommand)
{
    HWND window = WindowOf(call);
    if (!window) return;
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    // The present placement is fetched first because SetWindowPlacement writes the whole
    // structure: with only showCmd changed, the restored rectangle stays as it was.
    GetWindowPlacement(window, &placement);
    placement.showCmd = showCommand;
    SetWindowPlacement(window, &placement);
}

// Objects with a lower type number are left out when controls are counted and indexed.
bool IsWindowControl(const ObjectRecord& object)
{
    return object.m_type >= FirstControlType;
}

// A dialog named so that has no window yet, for the opening actions.
DialogRecord* ClosedDialogNamed(const ActionCall& call, const std::string& name)
{
    DialogRecord* dialog = call.engine.FindDialog(call.engine.FindDialogIdByName(name, call.dialog));
    return dialog && !dialog->GetHwnd() ? dialog : nullptr;
}

// Places the new dialog, then starts it.
void StartOpenedDialog(const ActionCall& call, DialogRecord& opened, int x, int y,
                       const std::string& argument)
{
    // x and y are screen coordinates for a top-level window and relative to the parent's client
    // area for a child; the two zeros are ignored because of SWP_NOSIZE.
    SetWindowPos(opened.GetHwnd(), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    RunOpenedDialog(call, opened, argument);
}

// The icon a dialog was given by Dialog_SetIcon, kept with the window so that it is destroyed
// when replaced (the class's icon is shared and never destroyed).
const char OwnIconProperty[] = "ZtxSmallIcon";

}  // namespace

// Runs the start event with the argument as its caller value and makes the event's answer the
// result of the opening action. The window is shown afterwards, so the event runs before this
// function makes it visible.
void RunOpenedDialog(const ActionCall& call, DialogRecord& opened, const std::string& argument)
{
    ObjectRecord* self = opened.DialogObject();
    call.SetResult(RunEvent(call.engine, &opened, self, StartEvent, CallerValue{argument}));
    // Fetched only after the event, which may have closed the dialog; a null handle then skips the
    // showing.
    HWND window = opened.GetHwnd();
    // A dialog without DialogShownFlag stays hidden, and one the event has already shown is not
    // shown again.
    if (window && (self->m_style & DialogShownFlag) && !IsWindowVisible(window)) {
        ShowWindow(window, SW_SHOW);
        UpdateWindow(window);
    }
}

// A nonzero parameter leaves the centring to CenterWindowOver; 0 centres the window on the
// desktop.
void Dialog_Center(const ActionCall& call)
{
    int over = call.ReadInt();
    HWND window = WindowOf(call);
    if (!window) return;
    if (over != 0) {
        CenterWindowOver(window);
        return;
    }
    RECT desktop;
    GetWindowRect(GetDesktopWindow(), &desktop);
    RECT rect;
    GetWindowRect(window, &rect);
    HWND parent = (GetWindowLongPtrA(window, GWL_STYLE) & WS_CHILD) ? GetParent(window) : nullptr;
    // SetWindowPos takes a child's position in its parent's client coordinates, so the desktop
    // rectangle is converted to them. For a top-level dialog the parent is null and the rectangle
    // stays in screen coordinates.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&desktop), 2);
    int width = rect.right - rect.left, height = rect.bottom - rect.top;
    // On a 1920 by 1080 desktop a 400 by 300 dialog goes to x = (0 + 1920 - 400) / 2 = 760 and y =
    // (0 + 1080 - 300) / 2 = 390.
    SetWindowPos(window, nullptr, (desktop.left + desktop.right - width) / 2,
                 (desktop.top + desktop.bottom - height) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Dialog_Close(const ActionCall& call)
{
    HWND window = WindowOf(call);
    // SendMessageA returns only after the close message is handled, so the handler's answer is
    // known here; -1 counts as not closed and gives "0".
    call.SetResult(window && SendMessageA(window, WM_CLOSE, 0, 0) != -1 ? "1" : "0");
}

void Dialog_SetAcceptFiles(const ActionCall& call)
{
    int value = call.ReadInt();
    HWND window = WindowOf(call);
    if (!window) return;
    // DragAcceptFiles sets and clears this style bit, so the bit serves as the current state that
    // SwitchedOn needs beside the parameter.
    bool accepting = (GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_ACCEPTFILES) != 0;
    DragAcceptFiles(window, SwitchedOn(value, accepting) ? TRUE : FALSE);
}

void Dialog_EnableEvents(const ActionCall& call)
{
    int value = call.ReadInt();
    if (!WindowOf(call)) return;
    // The record stores whether events are suspended, the opposite of what the parameter switches,
    // hence the negation.
    if (SwitchedOn(value, !call.dialog.m_eventsSuspended)) ResumeDialogEvents(call.dialog);
    else SuspendDialogEvents(call.dialog);
}

void Dialog_GetBackColor(const ActionCall& call)
{
    if (!WindowOf(call)) {
        call.SetResult("-1");
        return;
    }
    int colour = call.object.m_color1;
    // A stored -1 means no colour of its own, so the system's button face colour is answered. A
    // result of "-1" therefore comes from the missing window above.
    call.SetResultInt(colour == -1 ? static_cast<int>(GetSysColor(COLOR_BTNFACE)) : colour);
}

void Dialog_GetControlCount(const ActionCall& call)
{
    // Counting starts after the built-in slots and stays 0 when the dialog has no window.
    int count = 0;
    if (WindowOf(call))
        for (int slot = BuiltInObjectCount; slot < call.dialog.ObjectCount(); ++slot)
            if (IsWindowControl(*call.dialog.Slot(slot))) ++count;
    call.SetResultInt(count);
}

// Turns a zero-based index among the window controls into an object id, walking the same slots as
// Dialog_GetControlCount, so valid indexes run from 0 to that count less one.
void Dialog_GetControlId(const ActionCall& call)
{
    int index = call.ReadInt();
    // Set up front, so a missing window, a negative index and one past the last control all answer
    // "-1".
    call.SetResult("-1");
    if (!WindowOf(call) || index < 0) return;
    for (int slot = BuiltInObjectCount; slot < call.dialog.ObjectCount(); ++slot) {
        const ObjectRecord& object = *call.dialog.Slot(slot);
        if (!IsWindowControl(object)) continue;
        // The index falls only at window controls. With a button, a non-window object and an edit
        // box, index 1 drops to 0 at the button, skips the second object and matches the edit box.
        if (index-- == 0) {
            call.SetResultInt(object.m_id);
            return;
        }
    }
}

void Dialog_GetMaxHeight(const ActionCall& call) { AnswerSetting(call, SettingMaxTrackHeight); }
void Dialog_GetMaxWidth(const ActionCall& call) { AnswerSetting(call, SettingMaxTrackWidth); }
void Dialog_GetMinHeight(const ActionCall& call) { AnswerSetting(call, SettingMinTrackHeight); }
void Dialog_GetMinWidth(const ActionCall& call) { AnswerSetting(call, SettingMinTrackWidth); }

void Dialog_GetScrollLineStep(const ActionCall& call)
{
    AnswerStep(call, SettingHorzLineStep, SettingVertLineStep);
}

void Dialog_GetScrollPageStep(const ActionCall& call)
{
    AnswerStep(call, SettingHorzPageStep, SettingVertPageStep);
}

void Dialog_GetScrollMax(const ActionCall& call)
{
    std::string bar;
    call.Read(bar);
    int minimum = 0, maximum = 0;
    // Without a window both limits keep their zeros, so the answer is 0.
    if (HWND window = WindowOf(call)) GetScrollRange(window, BarOf(bar), &minimum, &maximum);
    call.SetResultInt(maximum);
}

void Dialog_GetScrollMin(const ActionCall& call)
{
    std::string bar;
    call.Read(bar);
    int minimum = 0, maximum = 0;
    if (HWND window = WindowOf(call)) GetScrollRange(window, BarOf(bar), &minimum, &maximum);
    call.SetResultInt(minimum);
}

void Dialog_GetScrollPos(const ActionCall& call)
{
    std::string bar;
    call.Read(bar);
    HWND window = WindowOf(call);
    call.SetResultInt(window ? GetScrollPos(window, BarOf(bar)) : 0);
}

void Dialog_IsActive(const ActionCall& call)
{
    HWND window = WindowOf(call);
    // The foreground window is system-wide, so the answer is "0" while another program is in
    // front.
    call.SetResult(window && GetForegroundWindow() == window ? "1" : "0");
}

void Dialog_IsMaximized(const ActionCall& call)
{
    HWND window = WindowOf(call);
    call.SetResult(window && ShowCommand(window) == SW_SHOWMAXIMIZED ? "1" : "0");
}

void Dialog_IsMinimized(const ActionCall& call)
{
    HWND window = WindowOf(call);
    call.SetResult(window && ShowCommand(window) == SW_SHOWMINIMIZED ? "1" : "0");
}

void Dialog_IsOpen(const ActionCall& call)
{
    std::string name;
    call.Read(name);
    // The name may be that of another dialog, so the window tested is the found dialog's and not
    // the caller's.
    DialogRecord* dialog = call.engine.FindDialog(call.engine.FindDialogIdByName(name, call.dialog));
    call.SetResult(dialog && dialog->GetHwnd() ? "1" : "0");
}

void Dialog_Maximize(const ActionCall& call) { Place(call, SW_SHOWMAXIMIZED); }
void Dialog_Minimize(const ActionCall& call) { Place(call, SW_SHOWMINIMIZED); }
void Dialog_Restore(const ActionCall& call) { Place(call, SW_RESTORE); }

void Dialog_Open(const ActionCall& call)
{
    std::string name, placement, argument;
    call.Read(name);
    int x = call.ReadInt();
    int y = call.ReadInt();
    call.Read(placement);
    call.Read(argument);
    DialogRecord* opened = ClosedDialogNamed(call, name);
    // A name that is unknown or belongs to a dialog already open ends the action with no result
    // set and no second window.
    if (!WindowOf(call) || !opened) return;
    // Only the exact text "OUT" passes 1; any other placement passes 0.
    CreateDialogWindow(opened->m_id, call.dialog.m_id, placement == "OUT" ? 1 : 0);
    // Success is judged by the handle in the record, not by a value returned from the creation.
    if (!opened->GetHwnd()) return;
    StartOpenedDialog(call, *opened, x, y, argument);
}

// Opens the dialog with its opener disabled, so the opener takes no mouse or keyboard input
// meanwhile. Within this function the opener is enabled again only on the failure path.
void Dialog_OpenModal(const ActionCall& call)
{
    std::string name, argument;
    call.Read(name);
    int x = call.ReadInt();
    int y = call.ReadInt();
    call.Read(argument);
    HWND opener = WindowOf(call);
    DialogRecord* opened = ClosedDialogNamed(call, name);
    if (!opener || !opened) return;
    EnableWindow(opener, FALSE);
    // Recorded before the window is created, so code that runs during creation can already find
    // the opener.
    opened->m_openerId = call.dialog.m_id;
    CreateDialogWindow(opened->m_id, call.dialog.m_id, 1);
    if (!opened->GetHwnd()) {
        // Nothing opened: the opener must not stay disabled for a window that never comes.
        opened->m_openerId = -1;
        EnableWindow(opener, TRUE);
        return;
    }
    StartOpenedDialog(call, *opened, x, y, argument);
}

void Dialog_RedrawAll(const ActionCall& call)
{
    // RDW_UPDATENOW paints before the call returns instead of waiting for the next paint message,
    // child windows included.
    if (HWND window = WindowOf(call))
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void Dialog_Scroll(const ActionCall& call)
{
    int dx = call.ReadInt();
    int dy = call.ReadInt();
    // With no rectangles given, the whole client area moves together with the child windows;
    // positive values move it right and down. The scroll bar positions are not changed.
    if (HWND window = WindowOf(call)) ScrollWindow(window, dx, dy, nullptr, nullptr);
}

void Dialog_SetBackColor(const ActionCall& call)
{
    int colour = call.ReadInt();
    HWND window = WindowOf(call);
    if (!window) return;
    // Storing -1 makes Dialog_GetBackColor answer the system colour again.
    call.object.m_color1 = colour;
    // A dialog that has an image gets the image itself filled with the new colour over the client
    // area, which replaces what was drawn there.
    if (call.object.m_pImage && !call.object.m_pImage->IsEmpty()) {
        RECT client;
        GetClientRect(window, &client);
        CMemoryDc dc(nullptr);
        // FillRect reaches the bitmap only while it is selected into the memory DC. Locals are
        // destroyed in reverse order, so this scope ends before the DC does.
        CSelectScope select(dc.Get(), call.object.m_pImage->GetHandle());
        CBrushHandle brush(CreateSolidBrush(static_cast<COLORREF>(colour)));
        FillRect(dc.Get(), &client, brush.Get());
    }
    RedrawWindowNow(window);
}

void Dialog_SetFont(const ActionCall& call)
{
    int fontId = call.ReadInt();
    ObjectRecord* font = call.engine.FindObject(&call.dialog, fontId);
    // The id must name a Font object that currently holds a made font; otherwise no window is
    // touched.
    if (!WindowOf(call) || !font || font->m_type != TypeFont || !font->m_pFont || !*font->m_pFont)
        return;
    // Begins at slot 0, unlike the control counting, so the built-in objects are offered the font
    // too.
    for (int slot = 0; slot < call.dialog.ObjectCount(); ++slot)
        GiveFontToWindow(*call.dialog.Slot(slot), font->m_pFont);
}

void Dialog_SetIcon(const ActionCall& call)
{
    std::string name;
    call.Read(name);
    HWND window = WindowOf(call);
    if (!window) return;
    CMemoryFile* file = call.engine.OpenEmbeddedFile(name);
    CImageBitmap image;
    // This and the later early returns come before WM_SETICON, so a failure leaves the present
    // icon in place.
    if (!file || !image.LoadBmpFromStream(file)) return;
    // The bitmap is cut into 16-pixel images from its top rows; the first is the icon.
    CImageListHandle list;
    if (!list.Create(16, 16, ILC_COLORDDB, 1, 1)) return;
    ImageList_Add(list.Get(), image.GetHandle(), image.GetHandle());
    // ImageList_GetIcon creates a separate icon that does not depend on the list, so the list may
    // go when the function ends; the icon must be destroyed by its user.
    HICON icon = ImageList_GetIcon(list.Get(), 0, ILD_NORMAL);
    if (!icon) return;
    auto previous = reinterpret_cast<HICON>(
        SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
    // WM_SETICON answers the icon it replaced. It is destroyed only when it matches the handle
    // kept in the property, so an icon set by other means survives.
    if (previous && previous == GetPropA(window, OwnIconProperty)) DestroyIcon(previous);
    // Must follow the comparison above, since it overwrites the handle that the comparison needs.
    SetPropA(window, OwnIconProperty, icon);
}

void Dialog_SetMaxSize(const ActionCall& call)
{
    // Width is the first parameter and height the second: 800 and 600 limit the width to 800.
    SetSettings(call, SettingMaxTrackWidth, SettingMaxTrackHeight);
}

void Dialog_SetMinSize(const ActionCall& call)
{
    SetSettings(call, SettingMinTrackWidth, SettingMinTrackHeight);
}

void Dialog_SetScrollLineStep(const ActionCall& call)
{
    SetStep(call, SettingHorzLineStep, SettingVertLineStep);
}

void Dialog_SetScrollPageStep(const ActionCall& call)
{
    SetStep(call, SettingHorzPageStep, SettingVertPageStep);
}

void Dialog_SetScrollPos(const ActionCall& call)
{
    std::string bar;
    call.Read(bar);
    int position = call.ReadInt();
    // Moves only the bar's thumb; the contents stay where they are until Dialog_Scroll moves them.
    if (HWND window = WindowOf(call)) SetScrollPos(window, BarOf(bar), position, TRUE);
}

void Dialog_SetScrollRange(const ActionCall& call)
{
    std::string bar;
    call.Read(bar);
    int minimum = call.ReadInt();
    int maximum = call.ReadInt();
    if (HWND window = WindowOf(call)) SetScrollRange(window, BarOf(bar), minimum, maximum, TRUE);
}

void Dialog_SetTopMost(const ActionCall& call)
{
    int topMost = call.ReadInt();
    HWND window = WindowOf(call);
    if (!window) return;
    // Position and size stay as they are (also for a child dialog, whose window rectangle is
    // not in its parent's coordinates).
    UINT show = IsWindowVisible(window) ? SWP_SHOWWINDOW : SWP_HIDEWINDOW;
    // The show flag repeats the present visibility, so a hidden dialog changes its topmost state
    // without appearing.
    SetWindowPos(window, topMost != 0 ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | show);
}

void Dialog_ShowScrollBar(const ActionCall& call)
{
    std::string bar;
    call.Read(bar);
    int show = call.ReadInt();
    HWND window = WindowOf(call);
    if (!window) return;
    // Unlike BarOf, a name that is neither "HORZ" nor "VERT" selects both bars.
    int which = bar == "HORZ" ? SB_HORZ : bar == "VERT" ? SB_VERT : SB_BOTH;
    // Only 1 shows the bar; 0, 2 or -1 hide it.
    ShowScrollBar(window, which, show == 1 ? TRUE : FALSE);
}
