#include "runtime/engine/dialog_window.h"

#include "runtime/engine/runtime_engine.h"

namespace {

// The procedure a suspended window had, kept with the window itself.
const char ResumeProcedureProperty[] = "ZtxResumeProcedure";

WNDPROC RestoreProcedure(HWND window)
{
    auto procedure = reinterpret_cast<WNDPROC>(RemovePropA(window, ResumeProcedureProperty));
    if (procedure) SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
    return procedure;
}

}  // namespace

void SuspendDialogEvents(DialogRecord& dialog)
{
    HWND window = dialog.GetHwnd();
    if (dialog.m_eventsSuspended || !window) return;
    LONG_PTR current = GetWindowLongPtrA(window, GWLP_WNDPROC);
    SetPropA(window, ResumeProcedureProperty, reinterpret_cast<HANDLE>(current));
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SuspendedDialogWndProc));
    dialog.m_eventsSuspended = 1;
}

void ResumeDialogEvents(DialogRecord& dialog)
{
    if (!dialog.m_eventsSuspended) return;
    dialog.m_eventsSuspended = 0;
    if (HWND window = dialog.GetHwnd()) RestoreProcedure(window);
}

LRESULT CALLBACK SuspendedDialogWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    DialogRecord* dialog = theRunEngine.FindDialogByWindow(window);
    switch (message) {
    case WM_SIZE:
    case WM_SIZING:
        return 0;
    case WM_CLOSE: {
        if (dialog) dialog->m_eventsSuspended = 0;
        if (WNDPROC procedure = RestoreProcedure(window))
            CallWindowProcA(procedure, window, message, wParam, lParam);
        return 0;
    }
    case WM_NCDESTROY: {
        // Destroyed while suspended: the window's own procedure still sees its last message.
        if (dialog) dialog->m_eventsSuspended = 0;
        if (WNDPROC procedure = RestoreProcedure(window))
            return CallWindowProcA(procedure, window, message, wParam, lParam);
        break;
    }
    default:
        break;
    }
    ObjectRecord* self = dialog ? dialog->DialogObject() : nullptr;
    if (self && self->m_runState2 != 0) return DefMDIChildProcA(window, message, wParam, lParam);
    return DefWindowProcA(window, message, wParam, lParam);
}
