// The control object behind an object's window, for the actions of the runtime's own control
// classes.
#pragma once
#include "framework/window.h"
#include "runtime/engine/action_dispatcher.h"

// The object's control when it has a live window made by that class; null otherwise (no window
// yet, its dialog closed, or a window of another class, as when another type's action routes
// to the same handler).
template <typename Control>
Control* ControlOf(const ActionCall& call)
{
    auto* control = dynamic_cast<Control*>(call.object.m_pWindow.get());
    return control && control->GetHwnd() ? control : nullptr;
}
