#include "runtime/actions/progressbar_actions.h"

#include "runtime/actions/control_access.h"
#include "runtime/services/bitmap_progress.h"

void ProgressBar_SetBackColor(const ActionCall& call)
{
    int colour = call.ReadInt();
    if (CBitmapProgress* bar = ControlOf<CBitmapProgress>(call))
        bar->m_backColour = colour < 0 ? GetSysColor(COLOR_WINDOW) : static_cast<COLORREF>(colour);
}
