// What the thumbnail list does with the user's input and what it reports of it: clicks select,
// the left and right arrows move the selection, the scroll bar and the wheel scroll by items, a
// left-button move over an item drags it and the release reports where it would go.
#include "runtime/services/thumbnail_list.h"

#include <windowsx.h>

#include <algorithm>

namespace {

void SetCursorShape(LPCSTR shape)
{
    SetCursor(LoadCursorA(nullptr, shape));
}

// A point packed as the notifications carry it: x in the low word, y in the high word.
int PackedPoint(POINT point)
{
    return static_cast<int>(MAKELPARAM(point.x, point.y));
}

}  // namespace

bool CThumbnailList::Notify(UINT code, int value1, int value2)
{
    HWND window = GetHwnd();
    if (!notify_ || !window) return true;
    CWindowWatch watch(*this);
    notify_(GetParent(window), window, code, value1, value2);
    return watch.Alive();
}

LRESULT CThumbnailList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The events the notifications fire may close the dialog and this list with it: after
    // each, nothing of the list is touched unless it is still there.
    HWND window = GetHwnd();
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        Paint(dc);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_SIZE:
    case WM_SIZING:
        RefreshArea();
        break;
    case UpdateBar:
        barPending_ = false;
        UpdateScrollBar();
        return 0;
    case WM_SETFONT:
        SetFont(reinterpret_cast<HFONT>(wParam), lParam != 0);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(font_);
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_HSCROLL: {
        int last = std::max(GetItemCount() - GetVisibleCount(), 0);
        int position = topIndex_;
        switch (LOWORD(wParam)) {
        case SB_LINELEFT: --position; break;
        case SB_LINERIGHT: ++position; break;
        case SB_PAGELEFT: position -= 5; break;
        case SB_PAGERIGHT: position += 5; break;
        case SB_LEFT: position = 0; break;
        case SB_RIGHT: position = last; break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK: position = HIWORD(wParam); break;
        default: return 0;  // SB_ENDSCROLL
        }
        SetTopIndex(std::clamp(position, 0, last));
        UpdateScrollBar();
        return 0;
    }
    case WM_MOUSEWHEEL: {
        int top = topIndex_ + (GET_WHEEL_DELTA_WPARAM(wParam) < 0 ? 1 : -1);
        if (top >= 0 && GetItemCount() >= top + GetVisibleCount()) SetTopIndex(top);
        break;
    }
    case WM_KEYDOWN:
        if (!OnKeyDown(wParam, lParam)) return 0;
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        if (!OnButtonDown(message, wParam, lParam)) return 0;
        break;
    case WM_LBUTTONUP:
        if (dragging_) {
            EndDrag();
            return 0;
        }
        [[fallthrough]];
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK: {
        CWindowWatch watch(*this);
        SetFocus(window);  // the focus events come first
        if (!watch.Alive() || !Notify(message, static_cast<int>(wParam), static_cast<int>(lParam)))
            return 0;
        break;
    }
    case WM_MOUSEMOVE:
        if (!OnMouseMove(wParam, lParam)) return 0;
        break;
    case WM_CAPTURECHANGED:
        // A drag that loses the mouse to another window ends without a drop.
        if (dragging_ && reinterpret_cast<HWND>(lParam) != window) {
            dragging_ = false;
            dragSource_ = dropTarget_ = -1;
            Redraw();
        }
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        if (!Notify(message, static_cast<int>(wParam), static_cast<int>(lParam))) return 0;
        break;
    default:
        break;
    }
    return CWindow::WindowProc(message, wParam, lParam);
}

// False when the list went while the key was reported.
bool CThumbnailList::OnKeyDown(WPARAM key, LPARAM lParam)
{
    int current = GetFirstSelected();
    int index = key == VK_LEFT ? current - 1 : key == VK_RIGHT ? current + 1 : -1;
    bool changed = false;
    if (index >= 0 && index < GetItemCount() && (key == VK_LEFT || key == VK_RIGHT)) {
        if (index >= topIndex_ + GetVisibleCount()) SetTopIndex(topIndex_ + 1);
        else if (index < topIndex_) SetTopIndex(topIndex_ - 1);
        changed = ClickItem(index, true);
        UpdateScrollBar();
    }
    if (!Notify(WM_KEYDOWN, static_cast<int>(key), static_cast<int>(lParam))) return false;
    return !changed || Notify(NotifySelectionChanged, -1, index);
}

// False when the list went while the click was reported.
bool CThumbnailList::OnButtonDown(UINT message, WPARAM wParam, LPARAM lParam)
{
    CWindowWatch watch(*this);
    SetFocus(GetHwnd());  // the focus events come first
    if (!watch.Alive()) return false;
    POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    bool changed = selectionEnabled && ClickAt(point.x, point.y, true);
    if (!Notify(message, static_cast<int>(wParam), static_cast<int>(lParam))) return false;
    return !changed || Notify(NotifySelectionChanged, PackedPoint(point), HitTest(point.x, point.y));
}

// False when the list went while the move was reported.
bool CThumbnailList::OnMouseMove(WPARAM wParam, LPARAM lParam)
{
    POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (dragging_) {
        MoveDrag(point);
        return true;
    }
    // A drag starts at once, without a distance to go first. The button's state comes with
    // the move, as it was when the mouse moved.
    int item = -1;
    if (dragEnabled && selectionEnabled && (wParam & MK_LBUTTON) &&
        (item = HitTest(point.x, point.y)) >= 0) {
        dragSource_ = dropTarget_ = item;
        dragging_ = true;
        if (!Notify(NotifyDragStart, PackedPoint(point), item)) return false;
        if (!dragging_) return true;
        SetCursorShape(IDC_NO);
        SetCapture(GetHwnd());
        return true;
    }
    return Notify(WM_MOUSEMOVE, static_cast<int>(wParam), static_cast<int>(lParam));
}

void CThumbnailList::MoveDrag(POINT point)
{
    int width = area_.right - area_.left;
    dropTarget_ = HitTest(point.x, point.y);
    LPCSTR shape = IDC_UPARROW;
    if (dropTarget_ == -1 || dropTarget_ == dragSource_) {
        // Held past an edge, the list scrolls an item at a time.
        if (point.x < 0 && topIndex_ > 0) ScrollForDrag(-1);
        else if (point.x >= width && topIndex_ + GetVisibleCount() < GetItemCount()) ScrollForDrag(1);
        shape = IDC_NO;
        if (dropTarget_ == -1 && point.x >= 0 && point.x < width) {
            dropTarget_ = GetItemCount();  // free space: the end
            shape = IDC_UPARROW;
        }
    }
    SetCursorShape(shape);
    Redraw();
}

void CThumbnailList::ScrollForDrag(int step)
{
    SetTopIndex(topIndex_ + step);
    UpdateScrollBar();
    Sleep(100);  // an item per tenth of a second while the mouse stays out
}

void CThumbnailList::EndDrag()
{
    int source = dragSource_, target = dropTarget_;
    dragging_ = false;  // before the capture goes, which would otherwise cancel the drag
    dragSource_ = dropTarget_ = -1;
    ReleaseCapture();
    SetCursorShape(IDC_ARROW);
    if (target != -1 && target != source) {
        if (selectionEnabled) ClearSelection();
        if (!Notify(NotifyDrop, source, target)) return;
    }
    Redraw();
}
