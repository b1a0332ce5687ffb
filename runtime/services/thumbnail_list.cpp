// The thumbnail list's items, selection, order and layout.
#include "runtime/services/thumbnail_list.h"

#include <mbstring.h>

#include <algorithm>

#include "framework/file.h"
#include "framework/gdi.h"
#include "runtime/engine/text_number.h"

namespace {

// Items sit in one vector and the selection in another that holds their indices, so whatever
// shifts items must renumber the selection, as InsertItem does, or clear it, as deleting, moving,
// swapping and sorting do. No layout is stored: NextItemRect steps from cell to cell through
// area_, starting at topIndex_, and both IsItemVisible and HitTest repeat that walk. ClickAt turns
// a point into an item through HitTest, and ClickItem applies the selection rules. Scrolling goes
// through SetTopIndex, which clamps the position, then updates the bar and repaints.
constexpr char ThumbnailClassName[] = "ZENTRIXTHUMBNAILS";

// An image larger than the box becomes the largest picture of its proportions that fits,
// smoothed down rather than cut to every nth pixel.
void ShrinkToFit(CImageBitmap& image, int boxWidth, int boxHeight)
{
    SIZE size = image.GetSize();
    if (boxWidth <= 0 || boxHeight <= 0 || (size.cx <= boxWidth && size.cy <= boxHeight)) return;
    FittedSize fitted = FitSizeToBox(boxWidth, boxHeight, size.cx, size.cy);
    // A picture of 1000 by 2 scaled to a width of 100 would be 0.2 high; neither side may drop to
    // 0, or there would be no bitmap to draw into.
    int width = std::max(fitted.width, 1), height = std::max(fitted.height, 1);
    CClientDc screen(nullptr);
    CImageBitmap thumbnail;
    if (!thumbnail.CreateCompatible(screen.Get(), width, height)) return;
    {
        // Both DCs end with this block, before image is replaced; the returns ahead of that leave
        // image at its full size.
        CBitmapDc to = thumbnail.GetMemoryDC(screen.Get());
        CBitmapDc from = image.GetMemoryDC(screen.Get());
        if (!to || !from) return;
        SetStretchBltMode(to.Get(), HALFTONE);
        SetBrushOrgEx(to.Get(), 0, 0, nullptr);
        StretchBlt(to.Get(), 0, 0, width, height, from.Get(), 0, 0, size.cx, size.cy, SRCCOPY);
    }
    image = std::move(thumbnail);
}

// Compares without regard to case by the current multibyte code page, up to the first zero byte; a
// result below 0 puts a first.
int CompareCaptions(const std::string& a, const std::string& b)
{
    return _mbsicmp(reinterpret_cast<const unsigned char*>(a.c_str()),
                    reinterpret_cast<const unsigned char*>(b.c_str()));
}

}  // namespace

CThumbnailList::CThumbnailList()
    : backColour(GetSysColor(COLOR_BTNFACE)), selectionColour(GetSysColor(COLOR_HIGHLIGHT)),
      textColour(GetSysColor(COLOR_BTNTEXT)), selectedTextColour(GetSysColor(COLOR_HIGHLIGHTTEXT))
{
}

CThumbnailList::~CThumbnailList() = default;

bool CThumbnailList::Create(DWORD style, const RECT& rect, HWND parent, UINT id)
{
    RegisterWindowClass(ThumbnailClassName, CS_DBLCLKS, nullptr);
    if (!CWindow::Create(0, ThumbnailClassName, "", style, rect, parent, id)) return false;
    area_ = ClientRect();
    return true;
}

void CThumbnailList::SetFont(HFONT font, bool redraw)
{
    font_ = font;
    if (redraw) Redraw();
}

void CThumbnailList::Redraw()
{
    if (GetHwnd()) RedrawWindow(GetHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// --- items

int CThumbnailList::InsertItem(std::unique_ptr<CImageBitmap> image, int index)
{
    if (!image || index < 0 || index > GetItemCount()) return -1;
    ShrinkToFit(*image, itemWidth, itemHeight);
    const CImageBitmap* inserted = image.get();
    items_.insert(items_.begin() + index, Item{std::move(image), {}, {}});
    // An insertion at 2 turns the selection 1, 2, 4 into 1, 3, 5.
    for (int& selected : selection_)
        if (selected >= index) ++selected;  // the selected items themselves stay selected
    if (sorted) {
        // Sorting clears the selection and may move the new item, so its index is looked up again
        // by the image's address, which moving the unique_ptr leaves unchanged.
        SortItems();
        for (int i = 0; i < GetItemCount(); ++i)
            if (items_[static_cast<size_t>(i)].image.get() == inserted) index = i;
    }
    ScrollBarChanged();
    return index;
}

int CThumbnailList::AddImageFromFile(const std::string& path, int index)
{
    if (index < -1 || index > GetItemCount()) return -1;
    auto image = std::make_unique<CImageBitmap>();
    if (!image->LoadFromFile(path)) return -1;
    return InsertItem(std::move(image), index == -1 ? GetItemCount() : index);
}

int CThumbnailList::AddImageFromStream(CStreamFile* stream, int index)
{
    if (!stream || index < -1 || index > GetItemCount()) return -1;
    auto image = std::make_unique<CImageBitmap>();
    if (!image->LoadFromStream(stream)) return -1;
    return InsertItem(std::move(image), index == -1 ? GetItemCount() : index);
}

const CImageBitmap* CThumbnailList::GetItemImage(int index) const
{
    return index >= 0 && index < GetItemCount() ? items_[static_cast<size_t>(index)].image.get()
                                                : nullptr;
}

std::string CThumbnailList::GetItemCaption(int index) const
{
    return index >= 0 && index < GetItemCount() ? items_[static_cast<size_t>(index)].caption
                                                : std::string();
}

std::string CThumbnailList::GetItemTag(int index) const
{
    return index >= 0 && index < GetItemCount() ? items_[static_cast<size_t>(index)].tag
                                                : std::string();
}

void CThumbnailList::SetItemCaption(int index, const std::string& caption)
{
    if (index < 0 || index >= GetItemCount()) return;
    items_[static_cast<size_t>(index)].caption = caption;
    // Sorting repaints by itself, clears the selection and may leave the item at another index.
    if (sorted) SortItems();
    else if (IsItemVisible(index)) Redraw();
}

void CThumbnailList::SetItemTag(int index, const std::string& tag)
{
    if (index >= 0 && index < GetItemCount()) items_[static_cast<size_t>(index)].tag = tag;
}

bool CThumbnailList::DeleteItem(int index)
{
    if (index < 0 || index >= GetItemCount()) return false;
    ClearSelection();
    bool shown = index < topIndex_ || IsItemVisible(index);  // the items in view move up
    items_.erase(items_.begin() + index);
    // The last page stays full: a list scrolled to its end shows no empty cells.
    int top = topIndex_;
    // Clamps the old position to the shorter list: with 10 items, 6 visible and the top at 4, one
    // deletion brings it to 3. SetTopIndex then repaints by itself, so the Redraw below is for an
    // unchanged top.
    SetTopIndex(top);
    if (shown && topIndex_ == top) Redraw();
    ScrollBarChanged();
    return true;
}

void CThumbnailList::DeleteAllItems()
{
    ClearSelection();
    items_.clear();
    SetTopIndex(0);
    ScrollBarChanged();
}

// The position to is counted before the move. With four items, moving 1 to 3 inserts at 3, erases
// the emptied slot 1 and returns 2; moving 3 to 1 inserts at 1, so the emptied slot has slid to 4.
// It neither sorts nor repaints.
int CThumbnailList::MoveItem(int from, int to)
{
    int count = GetItemCount();
    if (from < 0 || from >= count) return -1;
    if (to < 0 || to > count) to = count;
    if (to == from) return -1;
    ClearSelection();
    Item moved = std::move(items_[static_cast<size_t>(from)]);
    items_.insert(items_.begin() + to, std::move(moved));
    items_.erase(items_.begin() + (from < to ? from : from + 1));
    return from < to ? to - 1 : to;
}

bool CThumbnailList::SwapItems(int a, int b)
{
    int count = GetItemCount();
    if (a < 0 || a >= count || b < 0 || b >= count) return false;
    ClearSelection();
    std::swap(items_[static_cast<size_t>(a)], items_[static_cast<size_t>(b)]);
    return true;
}

// Insertion sort, so that equal captions keep their order.
void CThumbnailList::SortItems()
{
    ClearSelection();
    for (int i = 1; i < GetItemCount(); ++i) {
        const std::string& caption = items_[static_cast<size_t>(i)].caption;
        int place = i;
        while (place > 0 && CompareCaptions(caption, items_[static_cast<size_t>(place - 1)].caption) < 0)
            --place;
        if (place != i) MoveItem(i, place);
    }
    Redraw();
}

// --- selection

bool CThumbnailList::ClearSelection()
{
    bool had = !selection_.empty();
    selection_.clear();
    return had;
}

// Keeps duplicates and indices outside the list out of selection_. In single selection it refuses
// while an entry exists, so ClickItem clears first. With append false the item goes in front,
// where it becomes the anchor for a Shift-click.
bool CThumbnailList::SelectItem(int index, bool append)
{
    if (!selectionEnabled || (!extendedSelection && !selection_.empty())) return false;
    if (index < 0 || index >= GetItemCount() || FindSelected(index) >= 0) return false;
    selection_.insert(append ? selection_.end() : selection_.begin(), index);
    return true;
}

bool CThumbnailList::DeselectAt(int position)
{
    if (!selectionEnabled || position < 0 || position >= GetSelectedCount()) return false;
    selection_.erase(selection_.begin() + position);
    return true;
}

// Gives the place in selection order, as DeselectAt takes it, not a yes or no: 0 is the first
// entry, and -1 means not selected, or selection turned off even if entries remain.
int CThumbnailList::FindSelected(int index) const
{
    if (!selectionEnabled) return -1;
    auto found = std::find(selection_.begin(), selection_.end(), index);
    return found == selection_.end() ? -1 : static_cast<int>(found - selection_.begin());
}

int CThumbnailList::GetFirstSelected() const
{
    return GetSelectedItem(0);
}

int CThumbnailList::GetSelectedItem(int n) const
{
    if (!selectionEnabled || n < 0 || n >= GetSelectedCount()) return -1;
    return selection_[static_cast<size_t>(n)];
}

// The result is that of the last step taken; a plain click on the sole selected item also gives
// true, since it is cleared and selected anew.
bool CThumbnailList::ClickItem(int index, bool redraw)
{
    if (!selectionEnabled) return false;
    bool changed = false;
    if (index == -1) {
        changed = ClearSelection();
    } else if (!extendedSelection) {
        ClearSelection();
        changed = SelectItem(index, true);
    } else if (GetKeyState(VK_SHIFT) < 0) {
        // From the click to the anchor (the first entry), the clicked item first: the next
        // Shift-click ranges from it.
        int anchor = GetFirstSelected();
        // With the anchor at 5, a click on 2 appends 2, 3, 4, 5; with the anchor at 2, a click on
        // 5 puts each item in front, giving 5, 4, 3, 2. Without an anchor it acts as a plain
        // click.
        ClearSelection();
        if (anchor < 0) changed = SelectItem(index, true);
        else if (index < anchor)
            for (int i = index; i <= anchor; ++i) changed = SelectItem(i, true);
        else
            for (int i = anchor; i <= index; ++i) changed = SelectItem(i, false);
    } else if (GetKeyState(VK_CONTROL) < 0) {
        int position = FindSelected(index);
        changed = position >= 0 ? DeselectAt(position) : SelectItem(index, false);
    } else {
        ClearSelection();
        changed = SelectItem(index, true);
    }
    if (redraw && (index == -1 || IsItemVisible(index))) Redraw();
    return changed;
}

bool CThumbnailList::ClickAt(int x, int y, bool redraw)
{
    return ClickItem(HitTest(x, y), redraw);
}

// --- layout

bool CThumbnailList::NextItemRect(RECT& cell) const
{
    int width = area_.right - area_.left, height = area_.bottom - area_.top;
    int caption = CaptionSpace();
    if (IsRectEmpty(&cell)) {
        cell = {HSpacing, VSpacing, HSpacing + itemWidth, VSpacing + itemHeight};
        return cell.right <= width - HSpacing && cell.bottom <= height - VSpacing;
    }
    // At a width of 320 and items 100 wide, cells start at 5, 110 and 215; the third ends at 315,
    // just leaving the right margin of 5.
    cell.left += itemWidth + HSpacing;
    cell.right = cell.left + itemWidth;
    if (cell.right <= width - HSpacing) return true;
    // A row shows when its images fit; its captions may be cut off at the bottom.
    if (cell.bottom + caption > height - VSpacing) return false;
    int top = cell.top + itemHeight + caption + VSpacing;
    if (top + itemHeight > height - VSpacing) return false;
    cell = {HSpacing, top, HSpacing + itemWidth, top + itemHeight};
    return true;
}

// Counts whole rows with their captions, by division rather than by walking cells, so a row whose
// captions are cut off is drawn but not counted: at a height of 240 with the default sizes, two
// rows show and one is counted.
int CThumbnailList::GetVisibleCount() const
{
    int rowStep = itemHeight + VSpacing + CaptionSpace(), columnStep = HSpacing + itemWidth;
    if (rowStep <= 0 || columnStep <= 0) return 0;
    int rows = (area_.bottom - area_.top) / rowStep, columns = (area_.right - area_.left) / columnStep;
    return rows > 0 && columns > 0 ? rows * columns : 0;
}

bool CThumbnailList::IsItemVisible(int index) const
{
    if (index < topIndex_) return false;
    RECT cell{};
    for (int i = topIndex_; i <= index && NextItemRect(cell); ++i)
        if (i == index) return true;
    return false;
}

// A caption counts as part of its item; the gaps between cells and the cells without an item give
// -1.
int CThumbnailList::HitTest(int x, int y) const
{
    POINT point{x, y};
    RECT cell{};
    for (int i = topIndex_; i < GetItemCount() && NextItemRect(cell); ++i) {
        RECT withCaption = {cell.left, cell.top, cell.right, cell.bottom + CaptionSpace()};
        if (PtInRect(&withCaption, point)) return i;
    }
    return -1;
}

void CThumbnailList::SetTopIndex(int index)
{
    if (!GetHwnd()) return;
    int count = GetItemCount(), visible = GetVisibleCount();
    index = std::clamp(index, 0, std::max(count - 1, 0));
    // With 10 items and 6 visible the top can be 0 to 4. When the visible count is 0, the top
    // returns to 0.
    index = visible == 0 ? 0 : std::min(index, std::max(count - visible, 0));
    if (index == topIndex_) return;
    topIndex_ = index;
    UpdateScrollBar();
    Redraw();
}
