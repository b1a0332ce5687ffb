/*
 * Ties a Canvas's stored settings to a device context for one action. The constructor goes from
 * settings to target id to object to bitmap and stops at the first that is missing, which leaves
 * the drawing false. Finish lets the bitmap go and then repaints a dialog target.
 */
#include "runtime/actions/canvas_surface.h"

#include <utility>

#include "runtime/actions/font_actions.h"
#include "runtime/engine/runtime_engine.h"

std::vector<double>* CanvasSettings(ObjectRecord& canvas)
{
    // Only a list of exactly CanvasSlotCount numbers counts as settings, so indexing the result
    // with a CanvasSlot stays in range.
    return canvas.m_numbers.size() == CanvasSlotCount ? &canvas.m_numbers : nullptr;
}

RECT ReadCanvasRect(const ActionCall& call)
{
    int x = call.ReadInt();
    int y = call.ReadInt();
    int width = call.ReadInt();
    int height = call.ReadInt();
    return {x, y, x + width, y + height};
}

RECT Grown(RECT rect, int by)
{
    // A negative amount shrinks the rectangle instead: by -1, sides 10 and 20 become 11 and 19.
    InflateRect(&rect, by, by);
    return rect;
}

RECT Normalized(RECT rect)
{
    if (rect.left > rect.right) std::swap(rect.left, rect.right);
    if (rect.top > rect.bottom) std::swap(rect.top, rect.bottom);
    return rect;
}

CanvasDrawing::CanvasDrawing(const ActionCall& call) : call_(call), settings_(CanvasSettings(call.object))
{
    if (!settings_) return;
    ObjectRecord* target = call.engine.FindObject(&call.dialog, static_cast<int>((*settings_)[CanvasTarget]));
    if (!target || !target->m_pImage || target->m_pImage->IsEmpty()) return;
    target_ = target;
    bitmapDc_.emplace(nullptr, target->m_pImage->GetHandle());
}

RECT CanvasDrawing::Extent() const
{
    RECT extent{};
    if (IntSetting(CanvasTarget) == DialogTargetId) {
        GetClientRect(call_.dialog.GetHwnd(), &extent);
    } else {
        SIZE size = Image().GetSize();
        extent = {0, 0, size.cx, size.cy};
    }
    return extent;
}

HPEN CanvasDrawing::MakePen() const
{
    return CreatePen(PS_SOLID, IntSetting(CanvasPenWidth), static_cast<COLORREF>(IntSetting(CanvasColour)));
}

HFONT CanvasDrawing::Font() const
{
    if (Setting(CanvasFont) != -1)
        if (HFONT font = FontOfObject(call_, Setting(CanvasFont))) return font;
    return call_.engine.m_defaultFont.Get();
}

void CanvasDrawing::Finish(const RECT* changed)
{
    // The dialog paints from this very bitmap, which must be free before it can.
    bitmapDc_.reset();
    // The target_ test must come first: it is set only when settings_ is, and IntSetting reads
    // through settings_.
    if (!target_ || IntSetting(CanvasTarget) != DialogTargetId) return;
    if (HWND window = call_.dialog.GetHwnd())
        RedrawWindow(window, changed, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}
