/*
 * Answers and sets a frame panel's back colour as a plain number; without a panel the answer is 0
 * and setting does nothing.
 */
#include "runtime/actions/frame_actions.h"

#include "runtime/actions/control_access.h"
#include "runtime/services/frame_panel.h"

void Frame_GetBackColor(const ActionCall& call)
{
    CFramePanel* frame = ControlOf<CFramePanel>(call);
    call.SetResultInt(frame ? static_cast<int>(frame->GetBackColor()) : 0);
}

void Frame_SetBackColor(const ActionCall& call)
{
    int colour = call.ReadInt();
    if (CFramePanel* frame = ControlOf<CFramePanel>(call)) {
        frame->SetBackColor(static_cast<COLORREF>(colour));
        frame->Redraw();
    }
}
