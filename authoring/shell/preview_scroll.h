// Scrolling of the previews (the image viewer and the hex view): an offset moved by the
// scroll-bar codes, kept within its limit, and the view's scroll bar set to match.
#pragma once
#include <windows.h>

struct ScrollSteps {
    int line;   // SB_LINEUP, SB_LINEDOWN
    int page;   // SB_PAGEUP, SB_PAGEDOWN
};

// The offset after the code: a line or a page up or down, the thumb's position for
// SB_THUMBPOSITION and SB_THUMBTRACK, unchanged for any other code; then clamped to 0 .. limit.
int ScrolledOffset(int offset, UINT code, int position, ScrollSteps steps, int limit);

// The thumb's position for a thumb code: the message carries 16 bits, the bar knows all 32.
int ThumbPosition(HWND view, int bar, UINT code, UINT position);

// The view's bar (SB_HORZ or SB_VERT) runs from 0 to limit and stands at offset.
void SetPreviewScrollBar(HWND view, int bar, int limit, int offset);

// A scroll message of the view's bar: the offset it moves to, with the bar set to match.
int ScrollPreview(HWND view, int bar, int offset, UINT code, UINT position, ScrollSteps steps, int limit);
