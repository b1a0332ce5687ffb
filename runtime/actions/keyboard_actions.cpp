/*
 * Synthesises key events and answers key states, turning names into virtual key codes. A press is
 * a down event followed at once by its up event; a separate key down needs a matching key up, or
 * the key stays held.
 */
#include "runtime/actions/keyboard_actions.h"

#include <windows.h>

#include "runtime/engine/key_names.h"

namespace {

// A name outside the table gives code 0, which is synthesised as it stands.
BYTE ReadKeyCode(const ActionCall& call)
{
    PooledText name(call.Texts());
    call.Read(*name);
    return static_cast<BYTE>(KeyNameToCode(*name));
}

bool IsDown(int virtualKey)
{
    return (GetAsyncKeyState(virtualKey) & 0x8000) != 0;
}

bool AnyKeyDown()
{
    // Codes 1 and 2 are mouse buttons, so a held button counts too.
    for (int key = 1; key <= 255; ++key)
        if (IsDown(key)) return true;
    return false;
}

}  // namespace

void Keyboard_PressKey(const ActionCall& call)
{
    BYTE code = ReadKeyCode(call);
    keybd_event(code, 0, 0, 0);
    keybd_event(code, 0, KEYEVENTF_KEYUP, 0);
}

void Keyboard_KeyDown(const ActionCall& call)
{
    keybd_event(ReadKeyCode(call), 0, 0, 0);
}

void Keyboard_KeyUp(const ActionCall& call)
{
    keybd_event(ReadKeyCode(call), 0, KEYEVENTF_KEYUP, 0);
}

void Keyboard_IsKeyDown(const ActionCall& call)
{
    PooledText name(call.Texts());
    call.Read(*name);
    // An empty name asks about any key.
    bool down = name->empty() ? AnyKeyDown() : IsDown(KeyNameToCode(*name));
    call.SetResult(down ? "1" : "0");
}
