/*
 * Gives a bar its border, gripper and mouse dragging, while the frame decides where it may land.
 * CreateBar splits the style word and enters the bar in its frame. From then on the non-client
 * messages reserve room for the edges, paint them and turn a press on the gripper into
 * TrackDockDrag. The drag runs inside TrackWithCapture, asks the frame for a DockPlace as the
 * mouse moves and shows it as an inverted outline; the bar itself moves only after the button is
 * released.
 */
#include "framework/control_bar.h"

#include "framework/dock_site.h"
#include "framework/floating_frame.h"
#include "framework/frame.h"
#include "framework/gdi.h"

#include <windowsx.h>

#include <cstdlib>

namespace {

// The bits of a Create style that belong to the bar, not to the window.
constexpr DWORD kBarStyleBits = 0x0000FFFF | BarGripper | Bar3dBorder;
constexpr int kGripperRoom = 8;  // room for the gripper before the bar's contents

// The outline of a bar dragged to a place: its size there, at the dragged corner.
RECT OutlineAt(const CControlBar& bar, const DockPlace& place, POINT topLeft, SIZE floating)
{
    SIZE size = floating;
    if (place.side) {
        bool horizontal = place.side == BarAlignTop || place.side == BarAlignBottom;
        size = bar.CalcSize(horizontal);
        // CalcSize gives a stretching bar only its thickness, so the length is taken from the
        // longer side it has now. A bar of 400 by 100 with a thickness of 120 on the left side is
        // outlined as 120 by 400.
        if (bar.Stretches()) {
            RECT now = bar.WindowRect();
            int length = std::max(now.right - now.left, now.bottom - now.top);
            if (horizontal) size.cx = length;
            else size.cy = length;
        }
    }
    return RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy};
}

}  // namespace

void DrawHalftoneFrame(HDC dc, const RECT& rect, int thickness)
{
    static const WORD pattern[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
    CBitmapHandle bitmap(CreateBitmap(8, 8, 1, 1, pattern));
    CBrushHandle brush(CreatePatternBrush(bitmap.Get()));
    CSelectScope select(dc, brush.Get());
    int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;
    PatBlt(dc, rect.left, rect.top, width, thickness, PATINVERT);
    PatBlt(dc, rect.left, rect.bottom - thickness, width, thickness, PATINVERT);
    // The side strips leave out the corners, which the top and bottom strips have inverted; a
    // second inversion would make them vanish. For a height of 100 and a thickness of 3 they are
    // 94 long.
    PatBlt(dc, rect.left, rect.top + thickness, thickness, height - 2 * thickness, PATINVERT);
    PatBlt(dc, rect.right - thickness, rect.top + thickness, thickness, height - 2 * thickness, PATINVERT);
}

void TrackWithCapture(HWND window, const std::function<bool(const MSG&)>& step)
{
    SetCapture(window);
    for (;;) {
        MSG message;
        BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(message.wParam));  // for the loop outside
            break;
        }
        // Looked at after each message, since a dispatched message or step itself may have moved
        // the capture to another window.
        if (got == -1 || GetCapture() != window) break;
        // These messages go to step alone and are not dispatched, so no window reacts to the keys
        // and clicks of a drag.
        bool input = message.message == WM_MOUSEMOVE || message.message == WM_LBUTTONUP ||
                     message.message == WM_RBUTTONDOWN ||
                     (message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST);
        if (!input) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        } else if (!step(message)) {
            break;
        }
    }
    // Another window may hold the capture by now, and must not lose it here.
    if (GetCapture() == window) ReleaseCapture();
}

CControlBar::~CControlBar()
{
    // The frame must let go of the bar while it is still a whole CControlBar.
    if (frame_) frame_->RemoveControlBar(*this);
    // The window goes before the floating window that may hold it.
    HWND window = Detach();
    // The derived part of the object is gone at this point, so the window is detached before it is
    // destroyed. The handle may also be dead already, because a frame's window takes its children
    // with it.
    if (IsWindow(window)) DestroyWindow(window);
}

bool CControlBar::CreateBar(CFrameWindow& frame, const char* className, const std::string& title,
                            DWORD style, DWORD controlStyle, UINT id, DWORD exStyle)
{
    // BarGripper and Bar3dBorder have the same values as WS_DLGFRAME and WS_BORDER, so left in the
    // window style they would give the bar a system border. WS_CHILD | WS_VISIBLE | BarAlignTop |
    // BarGripper leaves 0x00402000 here and the first two for the window. controlStyle is added
    // after the masking, as its low bits belong to the window class.
    barStyle_ = style & kBarStyleBits;
    DWORD windowStyle = (style & ~kBarStyleBits) | controlStyle | WS_CHILD | WS_CLIPSIBLINGS;
    frame_ = &frame;
    if (!Create(exStyle, className, title, windowStyle, 0, 0, 0, 0, frame.GetHwnd(), id)) {
        // With frame_ left set, the destructor would ask the frame to remove a bar it was never
        // given.
        frame_ = nullptr;
        return false;
    }
    frame.AddControlBar(*this);
    return true;
}

bool CControlBar::IsHorizontal() const
{
    // A floating bar counts as horizontal, and one without a site goes by its alignment bits. Once
    // docked, the site decides: a bar created with BarAlignTop is vertical while it sits on the
    // left.
    if (floating_ || !site_) return floating_ || (barStyle_ & (BarAlignTop | BarAlignBottom)) != 0;
    return site_->Horizontal();
}

bool CControlBar::HasGripper() const
{
    return (barStyle_ & BarGripper) && site_ && !floating_;
}

RECT CControlBar::NonClientInsets() const
{
    // WM_NCCALCSIZE and WM_NCPAINT both use these numbers, so the room reserved and the area
    // painted agree. A horizontal docked bar with all borders, Bar3dBorder and a gripper gets 10
    // on the left and 2 on each other side.
    RECT insets{};
    if (!floating_) {
        int border = (barStyle_ & Bar3dBorder) ? 2 : 1;
        if (barStyle_ & BarBorderLeft) insets.left = border;
        if (barStyle_ & BarBorderTop) insets.top = border;
        if (barStyle_ & BarBorderRight) insets.right = border;
        if (barStyle_ & BarBorderBottom) insets.bottom = border;
    }
    if (HasGripper()) {
        if (IsHorizontal()) insets.left += kGripperRoom;
        else insets.top += kGripperRoom;
    }
    return insets;
}

void CControlBar::DrawGripperLines(HDC dc, RECT rect) const
{
    // Two raised lines along the bar's short side, where the drag starts.
    RECT line = rect;
    // The two lines take pixels 2 to 4 and 5 to 7 from the border's inner edge, which just fits
    // kGripperRoom.
    if (IsHorizontal()) {
        line.left += 2;
        line.right = line.left + 3;
        InflateRect(&line, 0, -3);
    } else {
        line.top += 2;
        line.bottom = line.top + 3;
        InflateRect(&line, -3, 0);
    }
    for (int i = 0; i < 2; ++i) {
        DrawEdge(dc, &line, BDR_RAISEDINNER, BF_RECT);
        OffsetRect(&line, IsHorizontal() ? 3 : 0, IsHorizontal() ? 0 : 3);
    }
}

void CControlBar::DrawNonClient(HDC dc, RECT rect)
{
    HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    FillRect(dc, &rect, face);
    UINT edges = 0;
    if (!floating_) {
        if (barStyle_ & BarBorderLeft) edges |= BF_LEFT;
        if (barStyle_ & BarBorderTop) edges |= BF_TOP;
        if (barStyle_ & BarBorderRight) edges |= BF_RIGHT;
        if (barStyle_ & BarBorderBottom) edges |= BF_BOTTOM;
    }
    // BF_ADJUST shrinks rect to the inside of the edge, so the gripper lines start clear of the
    // border.
    if (edges) DrawEdge(dc, &rect, (barStyle_ & Bar3dBorder) ? EDGE_ETCHED : BDR_SUNKENOUTER, edges | BF_ADJUST);
    if (HasGripper()) DrawGripperLines(dc, rect);
}

void CControlBar::TrackDockDrag(POINT start)
{
    if (!frame_ || !GetHwnd()) return;
    HWND window = GetHwnd();
    RECT rect = floating_ && floater_ ? floater_->WindowRect() : WindowRect();
    // Where in the window the mouse took hold. Pressed at (310, 205) on a window at (300, 200)
    // this is (10, 5), and with the pointer at (500, 400) the outline's corner is (490, 395).
    POINT grab{start.x - rect.left, start.y - rect.top};
    SIZE floatingSize{rect.right - rect.left, rect.bottom - rect.top};
    // CalcSize covers the bar alone; the outline of a floating bar must also include the caption
    // and edges of the tool window around it.
    if (!floating_) {
        SIZE size = CalcSize(true);
        RECT outer{0, 0, size.cx, size.cy};
        AdjustWindowRectEx(&outer, WS_POPUP | WS_CAPTION, FALSE, WS_EX_TOOLWINDOW);
        floatingSize = {outer.right - outer.left, outer.bottom - outer.top};
    }
    CClientDc screen(nullptr);
    DockPlace place;
    RECT shown{};
    bool drawn = false;
    bool moved = false;
    bool drop = false;
    TrackWithCapture(window, [&](const MSG& message) {
        if (message.message == WM_LBUTTONUP) {
            // A click that never passed the drag threshold leaves the bar where it is.
            drop = moved;
            return false;
        }
        if (message.message == WM_RBUTTONDOWN ||
            (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE))
            return false;
        // Ctrl changes whether the bar may dock, so pressing or releasing it moves the outline
        // even when the mouse rests.
        bool ctrl = (message.message == WM_KEYDOWN || message.message == WM_KEYUP) &&
                    message.wParam == VK_CONTROL;
        if (message.message != WM_MOUSEMOVE && !ctrl) return true;
        POINT pointer;
        GetCursorPos(&pointer);
        // The threshold counts only until it is first passed; afterwards the outline follows the
        // pointer back to the start too.
        if (!moved && std::abs(pointer.x - start.x) <= GetSystemMetrics(SM_CXDRAG) &&
            std::abs(pointer.y - start.y) <= GetSystemMetrics(SM_CYDRAG))
            return true;
        moved = true;
        POINT topLeft{pointer.x - grab.x, pointer.y - grab.y};
        place = frame_->DockPlaceAt(*this, pointer, topLeft, GetKeyState(VK_CONTROL) >= 0);
        RECT outline = OutlineAt(*this, place, topLeft, floatingSize);
        if (drawn && EqualRect(&outline, &shown)) return true;
        if (drawn) DrawHalftoneFrame(screen.Get(), shown, 3);
        DrawHalftoneFrame(screen.Get(), outline, 3);
        shown = outline;
        drawn = true;
        return true;
    });
    // The outline goes before any window moves, since inverting pixels that have changed in
    // between would leave marks.
    if (drawn) DrawHalftoneFrame(screen.Get(), shown, 3);
    if (!drop) return;
    if (place.side) frame_->DockControlBar(*this, place);
    else frame_->FloatControlBar(*this, place.floatAt);
}

LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCALCSIZE: {
        LRESULT result = DefaultProc(message, wParam, lParam);
        RECT insets = NonClientInsets();
        // lParam points to a RECT or to an NCCALCSIZE_PARAMS, whose first member is a RECT, so one
        // cast serves both forms.
        auto* client = reinterpret_cast<RECT*>(lParam);
        client->left += insets.left;
        client->top += insets.top;
        // Keeps the client area from turning inside out. A bar 5 wide with a left inset of 10 gets
        // a width of 0.
        client->right = std::max(client->left, client->right - insets.right);
        client->bottom = std::max(client->top, client->bottom - insets.bottom);
        return result;
    }
    case WM_NCPAINT: {
        RECT insets = NonClientInsets();
        if (!insets.left && !insets.top && !insets.right && !insets.bottom) break;
        CWindowDc dc(GetHwnd());
        RECT window = WindowRect();
        OffsetRect(&window, -window.left, -window.top);
        RECT client = window;
        client.left += insets.left;
        client.top += insets.top;
        client.right -= insets.right;
        client.bottom -= insets.bottom;
        // DrawNonClient fills the whole rectangle, and without this clipping it would paint over
        // the bar's contents.
        ExcludeClipRect(dc.Get(), client.left, client.top, client.right, client.bottom);
        DrawNonClient(dc.Get(), window);
        return 0;
    }
    case WM_NCHITTEST: {
        LRESULT hit = DefaultProc(message, wParam, lParam);
        if (hit != HTCLIENT && HasGripper()) {
            POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            RECT window = WindowRect();
            // Calling the gripper and borders a caption makes the system report presses there as
            // the HTCAPTION messages handled below.
            if (PtInRect(&window, point)) return HTCAPTION;
        }
        return hit;
    }
    case WM_NCLBUTTONDOWN:
        if (wParam == HTCAPTION && site_) {
            if (dockSides_ && frame_) TrackDockDrag(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            // Answered even when the bar cannot be dragged, as the default handling of a caption
            // press would start the system's own move loop on the child window.
            return 0;
        }
        break;
    case WM_NCLBUTTONDBLCLK:
        if (wParam == HTCAPTION && site_) {
            if (dockSides_ && frame_) {
                RECT window = WindowRect();
                frame_->FloatControlBar(*this, POINT{window.left, window.top});
            }
            return 0;
        }
        break;
    }
    return CWindow::WindowProc(message, wParam, lParam);
}
