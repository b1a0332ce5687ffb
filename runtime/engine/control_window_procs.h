// Controls that turn their own messages into object events: the MDI client (a subclass), the
// video window (its own class) and the thumbnail list (a notification callback).
#pragma once
#include <windows.h>

#include "framework/window.h"

// The window of an MdiClient object: paints its own colour and reports mouse buttons as the
// object's events. It finds its records by id, so a record that goes away is never reached.
class CMdiClientWindow : public CWindow {
public:
    CMdiClientWindow(int dialogId, int objectId) : dialogId_(dialogId), objectId_(objectId) {}
    bool CreateClient(DWORD exStyle, DWORD style, const RECT& rect, HWND dialogWindow, int controlId);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    int dialogId_;
    int objectId_;
};

// The class "ZENTRIXVIDEO" of Video objects, with VideoWndProc as its procedure.
ATOM RegisterVideoClass(HINSTANCE instance);
LRESULT CALLBACK VideoWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// What a thumbnail list reports to its dialog: the list's window, a code (a mouse or focus
// message, or 1025 selection changed, 1026 drag start, 1027 drop) and two values.
int ThumbListNotify(HWND dialogWindow, HWND listWindow, UINT code, int value1, int value2);
