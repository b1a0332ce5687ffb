// The common window actions 2 to 30 that the Dialog object and every window control answer;
// each works on the object's window whatever its type, and does nothing (answering "0", or an
// empty text where the action says so) while the object has no window.
#pragma once
#include "runtime/engine/action_dispatcher.h"

void Window_SetEnabled(const ActionCall& call);        // 2
void Window_SetRedraw(const ActionCall& call);         // 3
void Window_GetHeight(const ActionCall& call);         // 4
void Window_GetClientHeight(const ActionCall& call);   // 5
void Window_GetClientWidth(const ActionCall& call);    // 6
void Window_GetClientOffsetX(const ActionCall& call);  // 7
void Window_GetClientOffsetY(const ActionCall& call);  // 8
void Window_GetText(const ActionCall& call);           // 9
void Window_GetUserValue(const ActionCall& call);      // 10
void Window_GetWidth(const ActionCall& call);          // 11
void Window_GetHandle(const ActionCall& call);         // 12
void Window_GetX(const ActionCall& call);              // 13
void Window_GetY(const ActionCall& call);              // 14
void Window_HasFocus(const ActionCall& call);          // 15
void Window_IsEnabled(const ActionCall& call);         // 16
void Window_IsVisible(const ActionCall& call);         // 17
void Window_Redraw(const ActionCall& call);            // 18
void Window_SetFocus(const ActionCall& call);          // 19
void Window_SetFont(const ActionCall& call);           // 20
void Window_SetPosition(const ActionCall& call);       // 21
void Window_SetSize(const ActionCall& call);           // 22
void Window_SetClientSize(const ActionCall& call);     // 23
void Window_SetText(const ActionCall& call);           // 24
void Window_SetUserValue(const ActionCall& call);      // 25
void Window_SetVisible(const ActionCall& call);        // 26
void Window_ClientToScreenX(const ActionCall& call);   // 27
void Window_ScreenToClientX(const ActionCall& call);   // 28
void Window_ClientToScreenY(const ActionCall& call);   // 29
void Window_ScreenToClientY(const ActionCall& call);   // 30

// Invalidates the whole window and repaints it before returning.
void RedrawWindowNow(HWND window);

// A switch parameter: 0 off, a positive value on, a negative value the opposite of now.
bool SwitchedOn(int value, bool now);
