// The runtime's private window messages between controls, dialogs, sockets and players. This
// is their one definition: the numbers are what the controls, services and window procedures
// agree on.
#pragma once
#include <windows.h>

// wParam socket, lParam network event (low word) and error (high word).
constexpr UINT UM_SOCKET_SERVER = WM_USER + 5;  // a server's listening socket
constexpr UINT UM_SOCKET_CLIENT = WM_USER + 6;  // a connected or accepted socket
// Sent by the message loop to the active window for every key-down: wParam the virtual-key
// code, lParam the key message's lParam. A result of -1 swallows the key.
constexpr UINT UM_KEY_PREVIEW = WM_USER + 7;
// Sent by the message loop to the active window for every mouse move (the message's wParam
// and lParam); the result is not used.
constexpr UINT UM_MOUSE_PREVIEW = WM_USER + 8;
// From the tray icon: wParam the TrayIcon object's control identifier, lParam's low word the
// mouse message.
constexpr UINT UM_TRAY_NOTIFY = WM_USER + 10;
// From push buttons, edit boxes and toolbars: wParam (code << 16) | control identifier, lParam
// the virtual-key code (key codes), the button index (toolbar) or 0.
constexpr UINT UM_CONTROL_INPUT = WM_USER + 11;
// From DirectShow: lParam the object's id (not its control identifier).
constexpr UINT UM_MEDIA_EVENT = WM_USER + 12;
// Posted by the MIDI player's callback: wParam the player, lParam (volume % << 16) | channel.
constexpr UINT UM_MIDI_VOLUME = WM_USER + 23;
// From the DVD player's graph.
constexpr UINT UM_DVD_EVENT = WM_USER + 100;

// Codes of UM_CONTROL_INPUT (high word of wParam).
constexpr int ControlInputKeyDown = 0x100;
constexpr int ControlInputKeyUp = 0x101;
constexpr int ControlInputMouseMove = 0x200;
constexpr int ControlInputTab = 0x409;

// Control identifier of an object's window: its id + 3000.
constexpr int ControlIdBase = 3000;
