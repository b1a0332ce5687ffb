/*
 * Runs the project held by theRunEngine from its start event to the end of its message loop.
 * RunApplication first makes sure that the main dialog exists, then prepares the events, registers
 * the window classes and creates the window, in that order, because each step relies on the ones
 * before it. The start event runs before the loop and can keep it from being entered. Afterwards
 * the flags are cleared and ResetRunState drops what the run had prepared.
 */
#include "runtime/engine/run_application.h"

#include <winsock2.h>
#include <windows.h>
#include <commctrl.h>

#include "framework/app.h"
#include "framework/message_box.h"
#include "runtime/engine/control_window_procs.h"
#include "runtime/engine/debug_window.h"
#include "runtime/engine/dialog_window.h"
#include "runtime/engine/dialog_window_proc.h"
#include "runtime/engine/object_events.h"
#include "runtime/engine/socket_window.h"
#include "runtime/engine/sockets_scope.h"
#include "runtime/engine/window_messages.h"

namespace {

constexpr int StartEvent = 16;

// Looks only at slots from BuiltInObjectCount on and stops at the first object whose type passes
// the test.
template <typename Test>
bool AnyObject(const RuntimeEngine& engine, Test test)
{
    for (int i = 0; i < engine.DialogCount(); ++i) {
        const DialogRecord* dialog = engine.DialogAt(i);
        for (int slot = BuiltInObjectCount; slot < dialog->ObjectCount(); ++slot)
            if (test(dialog->Slot(slot)->m_type)) return true;
    }
    return false;
}

void RegisterWindowClasses(HINSTANCE instance)
{
    RegisterDialogClass(instance);
    RegisterNoCloseDialogClass(instance);
    RegisterEmptyClass(instance);
    RegisterSocketClass(instance);
    RegisterVideoClass(instance);
}

// The runtime's own loop: tooltips see every message, the active dialog may swallow a key
// (-1) and sees every mouse move, then the message goes its usual way.
void RunMessageLoop(bool relayToToolTips)
{
    RuntimeEngine& engine = theRunEngine;
    MSG message;
    // GetMessageA gives 0 for WM_QUIT and -1 for an error; comparing with > 0 ends the loop on
    // both.
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (relayToToolTips) {
            for (size_t i = 0; i < engine.ToolTipWindows.size(); ++i)
                SendMessageA(engine.ToolTipWindows[i], TTM_RELAYEVENT, 0,
                             reinterpret_cast<LPARAM>(&message));
        }
        // A swallowed key skips TranslateMessage too, so no WM_CHAR follows it.
        if (message.message == WM_KEYDOWN &&
            SendMessageA(GetActiveWindow(), UM_KEY_PREVIEW, message.wParam, message.lParam) == -1)
            continue;
        if (message.message == WM_MOUSEMOVE)
            SendMessageA(GetActiveWindow(), UM_MOUSE_PREVIEW, message.wParam, message.lParam);
        // Keys for a hosted ActiveX control go to its accelerators first.
        if (message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST &&
            PreTranslateThroughWindows(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

}  // namespace

void PrepareDialogsForRun()
{
    RuntimeEngine& engine = theRunEngine;
    for (int i = 0; i < engine.DialogCount(); ++i) {
        DialogRecord* dialog = engine.DialogAt(i);
        // Starts from zero so that preparing the same dialogs again does not add to the old
        // counts.
        dialog->m_localNumberCount = 0;
        dialog->m_localTextCount = 0;
        for (int slot = BuiltInObjectCount; slot < dialog->ObjectCount(); ++slot) {
            int type = dialog->Slot(slot)->m_type;
            if (type == TypeLocalNumberVar) ++dialog->m_localNumberCount;
            if (type == TypeLocalTextVar) ++dialog->m_localTextCount;
        }
        // Starts at slot 0, unlike the count above: built-in objects have events to prepare as
        // well. Both counts of the dialog are final by now.
        for (int slot = 0; slot < dialog->ObjectCount(); ++slot)
            PrepareEvents(engine, *dialog->Slot(slot));
    }
}

void ResetRunState()
{
    RuntimeEngine& engine = theRunEngine;
    for (int i = 0; i < engine.DialogCount(); ++i) {
        DialogRecord* dialog = engine.DialogAt(i);
        dialog->m_localNumberCount = 0;
        dialog->m_localTextCount = 0;
        for (int slot = 0; slot < dialog->ObjectCount(); ++slot)
            for (EventRecord& event : dialog->Slot(slot)->m_events) {
                // clear() alone would keep the capacity. The event's lines stay, so it can be
                // prepared again.
                event.prepared.clear();
                event.prepared.shrink_to_fit();
            }
    }
#ifndef ZTX_AUTHORING
    // The authoring program's engine keeps them: they are its catalogue's action names.
    for (auto& names : engine.ActionNames) names.clear();
#endif
    engine.ExecutablePath.clear();
    engine.ExecutableFolder.clear();
}

void RunApplication()
{
    RuntimeEngine& engine = theRunEngine;
    engine.m_running = 0;
    engine.m_loopActive = 0;
    // Declared before the other scope objects and so destroyed after them, when the function
    // returns.
    SocketsScope sockets(AnyObject(engine, [](int type) {
        return type == TypeInternet || type == TypeSocketClient || type == TypeSocketServer;
    }));

    DialogRecord* main = engine.FindDialogByName("MAIN");
    if (!main) {
        ShowMessageBox(nullptr, "MAIN Not Found", "ZTX", MB_ICONWARNING);
        return;
    }
    CDebugWindowScope debugWindow;
    if (!debugWindow.Ready()) return;

    PrepareDialogsForRun();
    // Worked out once before the loop, so a project with neither type spends no time relaying
    // messages.
    bool relay = AnyObject(engine, [](int type) { return type == TypeToolTip || type == TypeToolbar; });
    RegisterWindowClasses(engine.m_hInstance);
    CPostedRequestFilter requestFilter;

    CreateDialogWindow(main->m_id, -1, 0);
    engine.m_running = 1;
    ObjectRecord* self = main->DialogObject();
    FireEvent(main, self, StartEvent, {""});

    // Read only after the start event: if m_running is 0 by then or there is no window, the loop
    // is left out rather than waiting for messages.
    HWND window = self->GetHwnd();
    if (engine.m_running && window) {
        // Without DialogShownFlag the window is left as it is, and the loop runs all the same.
        if ((self->m_style & DialogShownFlag) && !IsWindowVisible(window)) {
            ShowWindow(window, SW_SHOW);
            UpdateWindow(window);
        }
        engine.m_loopActive = 1;
        RunMessageLoop(relay);
    }
    engine.m_running = 0;
    engine.m_loopActive = 0;
    ResetRunState();
}
