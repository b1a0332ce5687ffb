// The Mouse object's actions: synthesised button presses (they go wherever the cursor is), the
// cursor's position, shape and visibility, the buttons' state and the mouse capture.
#pragma once
#include <string>

#include "runtime/engine/action_dispatcher.h"

// The resource number of the system cursor of a name ("ARROW" gives IDC_ARROW...), compared
// exactly; 0 for any other name.
int SystemCursorId(const std::string& name);

void Mouse_LeftClick(const ActionCall& call);
void Mouse_LeftDoubleClick(const ActionCall& call);
void Mouse_LeftDown(const ActionCall& call);
void Mouse_LeftUp(const ActionCall& call);
void Mouse_MiddleClick(const ActionCall& call);
void Mouse_MiddleDoubleClick(const ActionCall& call);
void Mouse_MiddleDown(const ActionCall& call);
void Mouse_MiddleUp(const ActionCall& call);
void Mouse_RightClick(const ActionCall& call);
void Mouse_RightDoubleClick(const ActionCall& call);
void Mouse_RightDown(const ActionCall& call);
void Mouse_RightUp(const ActionCall& call);
void Mouse_GetScreenX(const ActionCall& call);
void Mouse_GetX(const ActionCall& call);
void Mouse_GetScreenY(const ActionCall& call);
void Mouse_GetY(const ActionCall& call);
void Mouse_HasCapture(const ActionCall& call);
void Mouse_IsLeftDown(const ActionCall& call);
void Mouse_IsMiddleDown(const ActionCall& call);
void Mouse_IsRightDown(const ActionCall& call);
void Mouse_SetCapture(const ActionCall& call);
void Mouse_SetCursor(const ActionCall& call);
void Mouse_SetScreenPos(const ActionCall& call);
void Mouse_SetPos(const ActionCall& call);
void Mouse_ShowCursor(const ActionCall& call);
