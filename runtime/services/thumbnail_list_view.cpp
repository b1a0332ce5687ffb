// The thumbnail list on screen: the cells painted through one off-screen bitmap, and the
// horizontal scroll bar that scrolls by items.
#include "runtime/services/thumbnail_list.h"

#include <algorithm>

#include "framework/gdi.h"
#include "runtime/engine/text_number.h"

// Paints the visible cells into a memory bitmap and copies it to the window in one step, so no
// half-drawn state shows. Paint walks the cells as HitTest does, from topIndex_ with NextItemRect,
// so a click meets the item drawn there, and has PaintItem draw each. UpdateScrollBar sets the bar
// from the same topIndex_; ScrollBarChanged posts a message that leads to it, and RefreshArea
// calls it after reading a new area_.
void CThumbnailList::Paint(HDC dc) const
{
    int width = area_.right - area_.left, height = area_.bottom - area_.top;
    if (width <= 0 || height <= 0) return;
    CImageBitmap work;
    if (!work.CreateCompatible(dc, width, height)) return;
    CBitmapDc memory = work.GetMemoryDC(dc);
    if (!memory) return;
    RECT all = {0, 0, width, height};
    SetDCBrushColor(memory.Get(), backColour);
    FillRect(memory.Get(), &all, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    SetBkMode(memory.Get(), TRANSPARENT);
    CSelectScope font(memory.Get(), font_ ? static_cast<HGDIOBJ>(font_) : GetStockObject(DEFAULT_GUI_FONT));
    RECT cell{};
    for (int i = topIndex_; i < GetItemCount() && NextItemRect(cell); ++i) PaintItem(memory.Get(), i, cell);
    BitBlt(dc, area_.left, area_.top, width, height, memory.Get(), 0, 0, SRCCOPY);
}

void CThumbnailList::PaintItem(HDC dc, int index, const RECT& cell) const
{
    const Item& item = items_[static_cast<size_t>(index)];
    int caption = CaptionSpace();
    int cellWidth = cell.right - cell.left, cellHeight = cell.bottom - cell.top;
    bool selected = selectionEnabled && FindSelected(index) >= 0;
    if (selected) {
        // The back fills the gaps round the cell too: a cell from 110 to 210 gets 105 to 215, up
        // to its neighbours' edges.
        RECT back = {cell.left - HSpacing, cell.top - VSpacing, cell.right + HSpacing,
                     cell.bottom + caption + VSpacing};
        SetDCBrushColor(dc, selectionColour);
        FillRect(dc, &back, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    }
    if (imageMode == 1) {
        item.image->Draw(dc, cell.left, cell.top, cellWidth, cellHeight, true);
    } else {
        SIZE size = item.image->GetSize();
        FittedSize fitted = FitSizeToBox(cellWidth, cellHeight, size.cx, size.cy);
        item.image->Draw(dc, cell.left + cellWidth / 2 - fitted.width / 2,
                         cell.top + cellHeight / 2 - fitted.height / 2, fitted.width,
                         fitted.height, true);
    }
    if (showCaptions) {
        RECT strip = {cell.left, cell.bottom, cell.right, cell.bottom + caption};
        SetTextColor(dc, selected ? selectedTextColour : textColour);
        DrawTextA(dc, item.caption.data(), static_cast<int>(item.caption.size()), &strip,
                  DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
    }
    if (!dragging_ || dropTarget_ == dragSource_) return;
    // Where a drop would insert: before this item, or after the last one.
    if (dropTarget_ == index) {
        // The bar inverts the gap to the left; the item before is already painted, so its back
        // cannot cover the bar.
        RECT mark = {cell.left - HSpacing, cell.top - VSpacing, cell.left, cell.bottom + VSpacing + caption};
        InvertRect(dc, &mark);
    } else if (dropTarget_ == GetItemCount() && index == GetItemCount() - 1) {
        RECT mark = {cell.right, cell.top - VSpacing, cell.right + HSpacing, cell.bottom + VSpacing + caption};
        InvertRect(dc, &mark);
    }
}

void CThumbnailList::UpdateScrollBar()
{
    HWND window = GetHwnd();
    if (!window) return;
    int count = GetItemCount(), visible = GetVisibleCount();
    // A list scrolled away from 0 keeps its bar even if all items would fit, so the user can get
    // back.
    if (topIndex_ == 0 && visible >= count) {
        ShowScrollBar(window, SB_HORZ, FALSE);
        return;
    }
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_POS | SIF_DISABLENOSCROLL;
    info.nMin = 0;
    // With 10 items and 6 visible the range is 0 to 4. After the window grows, topIndex_ can
    // exceed count - visible, and the range must still hold it.
    info.nMax = std::max(count - visible, topIndex_);
    info.nPos = topIndex_;
    SetScrollInfo(window, SB_HORZ, &info, TRUE);
    ShowScrollBar(window, SB_HORZ, TRUE);
}

void CThumbnailList::ScrollBarChanged()
{
    // The flag is set only if the message was posted, so after a failure the next change tries
    // again; handling UpdateBar clears it.
    if (GetHwnd() && !barPending_) barPending_ = PostMessageA(GetHwnd(), UpdateBar, 0, 0) != FALSE;
}

void CThumbnailList::RefreshArea()
{
    area_ = ClientRect();
    UpdateScrollBar();
}
