// The Keyboard object's actions: synthesised key presses and the state of keys, both by key
// name ("RETURN", "A", "F5"; any case).
#pragma once
#include "runtime/engine/action_dispatcher.h"

void Keyboard_PressKey(const ActionCall& call);
void Keyboard_KeyDown(const ActionCall& call);
void Keyboard_KeyUp(const ActionCall& call);
void Keyboard_IsKeyDown(const ActionCall& call);
