/*
 * Turns scroll-bar messages into a bounded offset: ScrollPreview finds the thumb, computes the new
 * offset, updates the bar and returns the offset, which the caller must keep.
 */
#include "authoring/shell/preview_scroll.h"

#include <algorithm>

int ScrolledOffset(int offset, UINT code, int position, ScrollSteps steps, int limit)
{
    switch (code) {
    case SB_LINEUP: offset -= steps.line; break;
    case SB_LINEDOWN: offset += steps.line; break;
    case SB_PAGEUP: offset -= steps.page; break;
    case SB_PAGEDOWN: offset += steps.page; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: offset = position; break;
    default: break;
    }
    // A negative limit counts as 0, since std::clamp needs its low bound not above the high one.
    // From 95, a page of 10 with limit 100 stops at 100.
    return std::clamp(offset, 0, std::max(limit, 0));
}

int ThumbPosition(HWND view, int bar, UINT code, UINT position)
{
    if (code != SB_THUMBPOSITION && code != SB_THUMBTRACK) return static_cast<int>(position);
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_TRACKPOS;
    // A thumb at 70000 arrives in the message as 4464.
    if (view && GetScrollInfo(view, bar, &info)) return info.nTrackPos;
    return static_cast<int>(position);
}

void SetPreviewScrollBar(HWND view, int bar, int limit, int offset)
{
    if (!view) return;
    // No redraw here; SetScrollPos repaints once.
    SetScrollRange(view, bar, 0, std::max(limit, 0), FALSE);
    SetScrollPos(view, bar, offset, TRUE);
}

int ScrollPreview(HWND view, int bar, int offset, UINT code, UINT position, ScrollSteps steps, int limit)
{
    const int moved = ScrolledOffset(offset, code, ThumbPosition(view, bar, code, position), steps, limit);
    SetPreviewScrollBar(view, bar, limit, moved);
    return moved;
}
