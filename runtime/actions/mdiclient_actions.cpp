/*
 * Arranges, opens, closes and steps through the child windows of an MDI client, and sets its
 * colour and window menu. Plain requests go through SendToClient, which drops them when the client
 * has no window. Children are named by their dialogs: DialogNamed turns a name into a record, and
 * the active child's window is turned back into a name. The background colour is kept in the
 * object's record, which the handlers read and write.
 */
#include "runtime/actions/mdiclient_actions.h"

#include <windows.h>

#include <cstdlib>
#include <string>

#include "runtime/actions/dialog_actions.h"
#include "runtime/engine/dialog_window.h"
#include "runtime/engine/runtime_engine.h"
#include "runtime/services/owner_draw_menu.h"

namespace {

HWND ClientOf(const ActionCall& call)
{
    return call.object.GetHwnd();
}

void SendToClient(const ActionCall& call, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    if (HWND client = ClientOf(call)) SendMessageA(client, message, wParam, lParam);
}

// Goes from the name to an id and from the id to the record; callers test the result for null
// before using it.
DialogRecord* DialogNamed(const ActionCall& call, const std::string& name)
{
    return call.engine.FindDialog(call.engine.FindDialogIdByName(name, call.dialog));
}

}  // namespace

void MdiClient_Cascade(const ActionCall& call)
{
    // Disabled children are left out of the arrangement.
    SendToClient(call, WM_MDICASCADE, MDITILE_SKIPDISABLED);
}

// The dialog need not be a child of this client; its close event may refuse.
void MdiClient_CloseChild(const ActionCall& call)
{
    std::string name;
    call.Read(name);
    DialogRecord* dialog = DialogNamed(call, name);
    HWND window = dialog ? dialog->GetHwnd() : nullptr;
    if (ClientOf(call) && window) SendMessageA(window, WM_CLOSE, 0, 0);
}

void MdiClient_GetActiveChild(const ActionCall& call)
{
    HWND client = ClientOf(call);
    if (!client) return;
    auto active = reinterpret_cast<HWND>(SendMessageA(client, WM_MDIGETACTIVE, 0, 0));
    DialogRecord* dialog = active ? call.engine.FindDialogByWindow(active) : nullptr;
    // Without an active child, or when its window belongs to no known dialog, the result is not
    // written.
    if (dialog) call.SetResult(dialog->DialogObject()->m_name);
}

void MdiClient_GetBackColor(const ActionCall& call)
{
    if (ClientOf(call)) call.SetResultInt(call.object.m_color1);
}

void MdiClient_IconArrange(const ActionCall& call)
{
    SendToClient(call, WM_MDIICONARRANGE);
}

void MdiClient_OpenChild(const ActionCall& call)
{
    std::string name, x, y, argument;
    call.Read(name);
    call.Read(x);
    call.Read(y);
    call.Read(argument);
    HWND client = ClientOf(call);
    DialogRecord* child = DialogNamed(call, name);
    // A dialog that already has a window is not opened a second time, nor moved.
    if (!client || !child || child->GetHwnd()) return;
    CreateDialogWindow(child->m_id, call.dialog.m_id, call.object.m_id);
    // Creation is judged by whether the record now has a window.
    HWND window = child->GetHwnd();
    if (!window) return;
    // Only the position changes; size and stacking order stay. Text that is not a number counts as
    // 0.
    SetWindowPos(window, nullptr, std::atoi(x.c_str()), std::atoi(y.c_str()), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER);
    SendMessageA(client, WM_MDIREFRESHMENU, 0, 0);
    SetFocus(client);
    SetFocus(window);
    // Runs once the window is placed and has been given the focus, so what it starts finds the
    // child in position.
    RunOpenedDialog(call, *child, argument);
    UpdateWindow(client);
}

void MdiClient_RefreshMenu(const ActionCall& call)
{
    SendToClient(call, WM_MDIREFRESHMENU);
}

// -1 is the system's colour; the client paints its background with it.
void MdiClient_SetBackColor(const ActionCall& call)
{
    int colour = call.ReadInt();
    HWND client = ClientOf(call);
    if (!client) return;
    // Stored before the redraw, which paints at once and needs the new value.
    call.object.m_color1 = colour;
    RedrawWindow(client, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// A menu bar of the same dialog that has made its menu becomes the client's window menu, where
// the children's titles are listed; the dialog keeps its own menu bar.
void MdiClient_SetMenu(const ActionCall& call)
{
    const int id = call.ReadInt();
    HWND client = ClientOf(call);
    const ObjectRecord* bar = call.engine.FindObjectInDialog(call.dialog.m_id, id);
    if (!client || !bar || bar->m_type != TypeMenuBar || !bar->m_pMenu) return;
    // The zero WPARAM leaves the frame's menu alone; only the window menu is replaced.
    SendMessageA(client, WM_MDISETMENU, 0, reinterpret_cast<LPARAM>(bar->m_pMenu->MenuHandle()));
    // Windows does not redraw the menu bar after this message by itself.
    if (HWND window = call.dialog.GetHwnd()) DrawMenuBar(window);
}

void MdiClient_Next(const ActionCall& call)
{
    // A zero WPARAM steps from the active child; the last argument gives the direction, 0 for next
    // and 1 for previous.
    SendToClient(call, WM_MDINEXT, 0, 0);
}

void MdiClient_Previous(const ActionCall& call)
{
    SendToClient(call, WM_MDINEXT, 0, 1);
}
