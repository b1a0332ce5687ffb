// The thumbnail list of ThumbnailList objects: a window of equal cells, each an image fitted
// into the cell with a caption under it, laid out left to right and top to bottom from the
// first visible item, scrolled item by item (horizontal scroll bar, mouse wheel, arrow keys),
// with single or extended selection kept in selection order, an optional sort by caption and
// drag and drop of items within the list. The list moves nothing on a drop: it reports it.
//
// Only thumbnails are kept: an image larger than a cell is shrunk to the cell when it is
// inserted, so a list of many large pictures holds no more than its cells show.
//
// What the user does is reported through a callback with the parent's and the list's window, a
// code and two values: 7 and 8 focus gained and lost, 256 a key (virtual key), 512 a mouse move
// and 513 to 521 the mouse buttons (the message's wParam and lParam), 1025 the selection changed
// by a click or a key (client point x | y << 16, or -1 after a key; the item), 1026 a drag starts
// (point; the item), 1027 a drop (the item dragged; the item before which it goes, or the count
// for the end).
#pragma once
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/window.h"
#include "runtime/services/image_bitmap.h"

class CStreamFile;

using ThumbNotifyProc = int (*)(HWND parent, HWND list, UINT code, int value1, int value2);

class CThumbnailList : public CWindow {
public:
    static constexpr UINT NotifySelectionChanged = 1025;
    static constexpr UINT NotifyDragStart = 1026;
    static constexpr UINT NotifyDrop = 1027;
    static constexpr UINT UpdateBar = WM_USER + 200;  // posted to itself

    CThumbnailList();
    ~CThumbnailList() override;

    bool Create(DWORD style, const RECT& rect, HWND parent, UINT id);
    void SetNotify(ThumbNotifyProc notify) { notify_ = notify; }
    // The caption font (not owned); redraws at once when asked.
    void SetFont(HFONT font, bool redraw);

    // --- items
    int GetItemCount() const { return static_cast<int>(items_.size()); }
    // Takes the image (shrunk to a thumbnail) with an empty caption and tag at index (the
    // caller checks it); a sorted list sorts itself. The item's index, the scroll bar updated.
    int InsertItem(std::unique_ptr<CImageBitmap> image, int index);
    // -1 for an index below -1 or above the count, or an image that cannot be read; -1 appends.
    int AddImageFromFile(const std::string& path, int index);
#ifdef ZTX_AUTHORING
    // A copy of the image (the caller keeps its own) at index, -1 appending; -1 for an index
    // below -1 or above the count, or no image. The new item's index.
    int InsertBitmapAt(const CImageBitmap* image, int index);
#endif
    int AddImageFromStream(CStreamFile* stream, int index);
    const CImageBitmap* GetItemImage(int index) const;
    std::string GetItemCaption(int index) const;
    std::string GetItemTag(int index) const;
    void SetItemCaption(int index, const std::string& caption);
    void SetItemTag(int index, const std::string& tag);
    bool DeleteItem(int index);
    void DeleteAllItems();
    // The item before position to (a to outside 0..count means the end); its new index, or -1.
    int MoveItem(int from, int to);
    bool SwapItems(int a, int b);
    void SortItems();

    // --- selection, in selection order
    bool ClearSelection();
    bool SelectItem(int index, bool append);
    bool DeselectAt(int position);
    int FindSelected(int index) const;
    int GetFirstSelected() const;
    int GetSelectedItem(int n) const;
    int GetSelectedCount() const { return static_cast<int>(selection_.size()); }
    // What a click on the item does with the keys held now (-1: the selection cleared).
    bool ClickItem(int index, bool redraw);
    bool ClickAt(int x, int y, bool redraw);

    // --- layout and scrolling
    // The next cell after cell (an empty rectangle: the first); false when no further fits.
    bool NextItemRect(RECT& cell) const;
    int GetVisibleCount() const;
    bool IsItemVisible(int index) const;
    int HitTest(int x, int y) const;
    int GetTopIndex() const { return topIndex_; }
    void SetTopIndex(int index);
    void UpdateScrollBar();
    // The same once the messages of the moment are done: a program adding items one by one
    // sets the bar once, not per item.
    void ScrollBarChanged();

    // --- settings (taking effect at the next paint or mouse action unless redrawn)
    bool dragEnabled = false;
    bool showCaptions = true;
    bool selectionEnabled = true;
    bool extendedSelection = false;
    bool sorted = false;
    int imageMode = 0;  // 1: images stretched over their cells; else fitted
    COLORREF backColour;
    COLORREF selectionColour;
    COLORREF textColour;
    COLORREF selectedTextColour;
    int itemWidth = 100;
    int itemHeight = 100;
    int captionHeight = 25;

    // Invalidates the window and paints it at once.
    void Redraw();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct Item {
        std::unique_ptr<CImageBitmap> image;
        std::string caption;
        std::string tag;
    };
    static constexpr int HSpacing = 5;
    static constexpr int VSpacing = 5;

    // thumbnail_list_view.cpp
    int CaptionSpace() const { return showCaptions ? captionHeight : 0; }
    void Paint(HDC dc) const;
    void PaintItem(HDC dc, int index, const RECT& cell) const;
    void RefreshArea();
    // thumbnail_list_input.cpp
    // Each report may run an event that closes the dialog and deletes the list: false then,
    // and the caller touches nothing of the list any more.
    bool Notify(UINT code, int value1, int value2);
    bool OnKeyDown(WPARAM key, LPARAM lParam);
    bool OnButtonDown(UINT message, WPARAM wParam, LPARAM lParam);
    bool OnMouseMove(WPARAM wParam, LPARAM lParam);
    void MoveDrag(POINT point);
    void EndDrag();
    void ScrollForDrag(int step);

    ThumbNotifyProc notify_ = nullptr;
    HFONT font_ = nullptr;
    RECT area_{};
    int topIndex_ = 0;
    std::vector<Item> items_;
    std::vector<int> selection_;
    bool barPending_ = false;
    bool dragging_ = false;
    int dragSource_ = -1;
    int dropTarget_ = -1;
};
