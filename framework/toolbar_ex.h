// The flat toolbar: a toolbar that paints its own buttons. Buttons lie flat, rise under the
// pointer (hot), sink while pressed or checked, and are embossed when indeterminate: that is the
// greyed look, and an indeterminate button ignores clicks (a merely disabled one looks enabled).
// It tells its frame of each button it paints as the toolbar control's custom draw would, keeps
// child controls placed on wide separators, and, with the CCS_ADJUSTABLE style, lets the user
// move buttons by dragging them with Alt held: within the bar, onto another adjustable flat bar
// of the same frame, or off the bars to remove them. The frame is asked first (TBN_QUERYDELETE
// when a drag starts, TBN_QUERYINSERT before a drop; 0 refuses). Escape cancels a drag.
//
// Half a button to the right of itself inserts a separator before the button; half a button to
// the left removes the separator before it.
#pragma once
#include "framework/tool_bar.h"

#include <vector>

class CToolBarEx : public CToolBar {
public:
    CToolBarEx();
    ~CToolBarEx() override;

    // False gives the toolbar control's own painting.
    bool m_bFlat = true;
    // The button under the pointer, -1 none.
    int m_nHotButton = -1;

    bool Create(CFrameWindow& frame, DWORD style = WS_CHILD | WS_VISIBLE | BarAlignTop | BarGripper,
                UINT id = 0xE800, DWORD controlStyle = 0);

    // A child control placed on the wide separator whose command id is the control's id; the
    // bar owns it from then on (it is destroyed with its button or the bar).
    void AddControl(HWND control);
    HWND FindControl(UINT id) const;
    void RepositionControls();

    bool IsNarrowSeparator(int index) const;   // a separator of at most 8 pixels
    bool IsControlPlaceholder(int index) const;  // a wider one: a control's room
    void InvalidateButton(int index);
    // Adds the bitmap's images (taken) after the bar's own; the index of the first new image.
    int AddImages(HBITMAP bitmap);
    // A new bitmap of the size with the image drawn over the button face; null when none.
    HBITMAP GetButtonBitmap(int image, SIZE size) const;
    // Lays the bar out again after its buttons changed, and the frame (or floating window).
    void RecalcLayout();

    bool PreTranslateMessage(MSG& message) override;

protected:
    virtual void DrawDisabledButton(HDC dc, const RECT& rect);
    virtual void DrawSeparator(HDC dc, const RECT& rect);
    void DrawNonClient(HDC dc, RECT rect) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void ReadColours();
    void Paint();
    void PaintButton(HDC dc, int index, const TBBUTTON& button, POINT cursor, LRESULT prePaint);
    LRESULT CustomDraw(DWORD stage, HDC dc, const RECT& rect, UINT_PTR item, UINT state);
    void TrackHot(POINT client);

    // Button dragging.
    bool BeginButtonDrag();
    void EndButtonDrag(bool drop);
    void TrackDrag();
    bool IsDropTarget(HWND window) const;
    int HitTestInsertPos(POINT screen) const;
    RECT GetMarkerRect(int index) const;
    void DrawMarker(const RECT& rect, HBITMAP& saved);
    void RestoreMarkerBackground(const RECT& rect, HBITMAP saved);
    LRESULT SendQueryNotify(CToolBarEx& bar, const TBBUTTON& button, bool remove, int index);
    bool QueryDelete(int index);
    void RemoveTrailingSeparators();
    void MoveControlTo(CToolBarEx& target, const TBBUTTON& button);
    void InsertButton(int index, const TBBUTTON& button);  // -1: at the end

    COLORREF face_ = 0, highlight_ = 0, shadow_ = 0, light_ = 0;
    bool hotTimer_ = false;
    HWND createParent_ = nullptr;
    std::vector<HWND> controls_;
    bool keepControls_ = false;   // a move deletes a button whose control travels
    bool pendingAltClick_ = false;
    bool swallowAltUp_ = false;   // the Alt release after a drag must not open the menu
};
