/*
 * Paints a toolbar flat, raises the button under the pointer, and lets the user drag buttons with
 * Alt held: within the bar, to another bar of the same frame, or off the bars to remove them.
 * WindowProc steers it all: WM_PAINT leads to Paint, mouse moves to TrackHot or, during a drag, to
 * TrackDrag. A drag runs from BeginButtonDrag over TrackDrag to EndButtonDrag and keeps its state
 * in one object shared by the bars. Child windows lie over wide separators that carry their ids,
 * and they move or go with those separators.
 */
#include "framework/toolbar_ex.h"

#include "framework/frame.h"
#include "framework/gdi.h"

#include <windowsx.h>

#include <algorithm>

namespace {

constexpr UINT_PTR kHotTimer = 1;
// The width that tells two kinds of separator apart: up to 8 it is a plain gap, above that it is
// the room of a child control.
constexpr int kNarrowSeparator = 8;
constexpr DWORD kMaskRop = 0x00E20746;  // paints the brush where the mask is black

// One button drag at a time (the mouse capture sees to that), shared by all bars.
struct ButtonDrag {
    bool dragging = false;
    // False while the pointer is over no suitable bar; a drop then removes the button.
    bool dropAllowed = false;
    HCURSOR previous = nullptr;
    HCURSOR move = nullptr;
    HCURSOR remove = nullptr;
    // The dragged button's place in the bar where the drag began; -1 when there is none.
    int index = -1;
    CToolBarEx* target = nullptr;
    POINT point{};
    // The bar that shows the insertion marker now. markerRect is in its client coordinates, and
    // saved holds the pixels the marker covers.
    CToolBarEx* markerBar = nullptr;
    RECT markerRect{};
    HBITMAP saved = nullptr;
} drag;

// Lines of one pixel around a rectangle: top and left in one colour, bottom and right in another.
void Draw3dRect(HDC dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight)
{
    auto fill = [&](int x, int y, int w, int h, COLORREF colour) {
        SetBkColor(dc, colour);
        RECT line{x, y, x + w, y + h};
        // An opaque text output without text fills the rectangle with the background colour, so no
        // brush is needed.
        ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &line, nullptr, 0, nullptr);
    };
    int w = r.right - r.left;
    int h = r.bottom - r.top;
    fill(r.left, r.top, w - 1, 1, topLeft);
    fill(r.left, r.top, 1, h - 1, topLeft);
    fill(r.right - 1, r.top, 1, h, bottomRight);
    fill(r.left, r.bottom - 1, w, 1, bottomRight);
}

// The drag cursors, 32 x 32 with the hot spot at (4, 2): an arrow over a small dotted button,
// and for removing the same with a crossed box at the lower right.
HCURSOR MakeDragCursor(bool remove)
{
    BYTE andMask[128];
    BYTE xorMask[128];
    std::fill(std::begin(andMask), std::end(andMask), 0xFF);
    std::fill(std::begin(xorMask), std::end(xorMask), 0x00);
    // A cleared AND bit makes the pixel opaque, and the XOR bit then picks white over black;
    // untouched pixels stay transparent. Point (4, 2) is bit 68, which is mask 0x08 in byte 8.
    auto ink = [&](int x, int y, bool white) {
        int bit = y * 32 + x;
        andMask[bit / 8] &= static_cast<BYTE>(~(0x80 >> (bit % 8)));
        if (white) xorMask[bit / 8] |= static_cast<BYTE>(0x80 >> (bit % 8));
    };
    for (int y = 2; y < 18; ++y)  // the arrow: black outline, white inside
        for (int x = 4; x <= 4 + (y - 2) / 2 + 1 && x < 14; ++x)
            ink(x, y, x != 4 && x != 4 + (y - 2) / 2 + 1 && y != 17);
    for (int x = 8; x < 22; ++x)  // the dotted button
        for (int y = 20; y < 28; ++y)
            if (x == 8 || x == 21 || y == 20 || y == 27) ink(x, y, (x + y) % 2 == 0);
    if (remove)
        for (int i = 0; i < 8; ++i) {
            ink(23 + i, 23, false), ink(23 + i, 30, false), ink(23, 23 + i, false), ink(30, 23 + i, false);
            ink(23 + i, 23 + i, false), ink(30 - i, 23 + i, false);
        }
    return CreateCursor(ModuleInstance(), 4, 2, 32, 32, andMask, xorMask);
}

}  // namespace

CToolBarEx::CToolBarEx()
{
    ReadColours();
}

CToolBarEx::~CToolBarEx()
{
    // Controls that are still children of the bar go with its window, so a handle may be dead by
    // now.
    for (HWND control : controls_)
        if (IsWindow(control)) DestroyWindow(control);
}

bool CToolBarEx::Create(CFrameWindow& frame, DWORD style, UINT id, DWORD controlStyle)
{
    if (!CToolBar::Create(frame, style, id, controlStyle)) return false;
    // Notifications go to this window wherever the bar is, since its real parent changes when it
    // floats.
    createParent_ = frame.GetHwnd();
    return true;
}

void CToolBarEx::ReadColours()
{
    face_ = GetSysColor(COLOR_BTNFACE);
    highlight_ = GetSysColor(COLOR_BTNHIGHLIGHT);
    shadow_ = GetSysColor(COLOR_BTNSHADOW);
    light_ = GetSysColor(COLOR_3DLIGHT);
}

// The bar owns the control from here on and destroys it with its button or with itself. The
// control shows up only where a button has the same id.
void CToolBarEx::AddControl(HWND control)
{
    if (!control) return;
    SetParent(control, GetHwnd());
    controls_.push_back(control);
    RepositionControls();
}

HWND CToolBarEx::FindControl(UINT id) const
{
    for (HWND child = GetWindow(GetHwnd(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (static_cast<UINT>(GetDlgCtrlID(child)) == id) return child;
    return nullptr;
}

// Puts each child window at the upper left corner of the button whose command equals the child's
// id. It must run again whenever buttons move, because the control does not carry child windows
// along.
void CToolBarEx::RepositionControls()
{
    for (HWND child = GetWindow(GetHwnd(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        int index = IndexOf(static_cast<UINT>(GetDlgCtrlID(child)));
        if (index < 0) continue;
        RECT rect = ItemRect(index);
        SetWindowPos(child, nullptr, rect.left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        ShowWindow(child, SW_SHOWNA);
    }
}

bool CToolBarEx::IsNarrowSeparator(int index) const
{
    TBBUTTON button;
    return GetButton(index, button) && (button.fsStyle & BTNS_SEP) && button.iBitmap <= kNarrowSeparator;
}

bool CToolBarEx::IsControlPlaceholder(int index) const
{
    TBBUTTON button;
    // A separator's iBitmap is its width: 8 is a gap, 100 is room for a control.
    return GetButton(index, button) && (button.fsStyle & BTNS_SEP) && button.iBitmap > kNarrowSeparator;
}

void CToolBarEx::InvalidateButton(int index)
{
    if (index < 0 || index >= ButtonCount()) return;
    RECT rect = ItemRect(index);
    InvalidateRect(GetHwnd(), &rect, FALSE);
}

// Takes the bitmap and returns the index of its first image, or -1 on failure. The old strip and
// the new one are joined side by side and the whole list is rebuilt, so existing indexes stay
// valid: with 160 pixels of 16 wide images, the added one starts at 10.
int CToolBarEx::AddImages(HBITMAP bitmap)
{
    CBitmapHandle added(bitmap);
    BITMAP now{}, more{};
    if (!bitmap || !GetObjectA(bitmap, sizeof(more), &more)) return -1;
    if (ImageBitmap()) GetObjectA(ImageBitmap(), sizeof(now), &now);
    int first = ImageSize().cx > 0 ? now.bmWidth / ImageSize().cx : 0;
    CClientDc screen(nullptr);
    CBitmapHandle joined(CreateCompatibleBitmap(screen.Get(), now.bmWidth + more.bmWidth, ImageSize().cy));
    {
        // The inner block ends before the joined bitmap is handed on, since a bitmap should not
        // stay selected in a device context while others use or delete it.
        CMemoryDc to(screen.Get()), from(screen.Get());
        CSelectScope selectTo(to.Get(), joined.Get());
        if (ImageBitmap()) {
            CSelectScope selectFrom(from.Get(), ImageBitmap());
            BitBlt(to.Get(), 0, 0, now.bmWidth, ImageSize().cy, from.Get(), 0, 0, SRCCOPY);
        }
        CSelectScope selectFrom(from.Get(), bitmap);
        BitBlt(to.Get(), now.bmWidth, 0, more.bmWidth, ImageSize().cy, from.Get(), 0, 0, SRCCOPY);
    }
    return SetImageBitmap(joined.Release()) ? first : -1;
}

// Returns a new bitmap that the caller must delete or hand on, or null for an index outside the
// list. The ground is kToolBarBackground so that AddImages on another bar makes it transparent
// again.
HBITMAP CToolBarEx::GetButtonBitmap(int image, SIZE size) const
{
    if (!ImageList() || image < 0 || image >= ImageList_GetImageCount(ImageList())) return nullptr;
    CClientDc screen(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen.Get(), size.cx, size.cy);
    CMemoryDc dc(screen.Get());
    CSelectScope select(dc.Get(), bitmap);
    CBrushHandle face(CreateSolidBrush(kToolBarBackground));
    RECT all{0, 0, size.cx, size.cy};
    FillRect(dc.Get(), &all, face.Get());
    ImageList_Draw(ImageList(), image, dc.Get(), 0, 0, ILD_TRANSPARENT);
    return bitmap;
}

void CToolBarEx::RecalcLayout()
{
    // Buttons inserted since the last layout lack the right wrap state. It comes before the
    // controls are placed, as wrapping moves the buttons they lie on.
    SetOrientation(IsHorizontal());
    RepositionControls();
    if (!Frame()) return;
    if (IsFloating()) {
        // The floating window is fitted to the bar's new size before the main frame lays out its
        // docked bars.
        if (HWND floater = GetParent(GetHwnd()))
            if (auto* frame = dynamic_cast<CFloatingFrame*>(FromHandle(floater))) frame->FitToBar();
    }
    Frame()->RecalcLayout();
    InvalidateRect(GetHwnd(), nullptr, TRUE);
}

void CToolBarEx::DrawNonClient(HDC dc, RECT rect)
{
    // Flat borders: one pixel lines, no overlap with the neighbours.
    FillRect(dc, &rect, GetSysColorBrush(COLOR_BTNFACE));
    DWORD style = GetBarStyle();
    if (!IsFloating() && (style & BarBorderAny)) {
        // Without the 3D style all four edges get the shadow colour and make a plain frame.
        COLORREF lit = (style & Bar3dBorder) ? highlight_ : shadow_;
        int w = rect.right - rect.left, h = rect.bottom - rect.top;
        CBrushHandle litBrush(CreateSolidBrush(lit)), shadeBrush(CreateSolidBrush(shadow_));
        RECT left{0, 0, 1, h - 1}, top{0, 0, w - 1, 1}, right{w - 1, 1, w, h}, bottom{0, h - 1, w - 1, h};
        if (style & BarBorderLeft) FillRect(dc, &left, litBrush.Get());
        if (style & BarBorderTop) FillRect(dc, &top, litBrush.Get());
        if (style & BarBorderRight) FillRect(dc, &right, shadeBrush.Get());
        if (style & BarBorderBottom) FillRect(dc, &bottom, shadeBrush.Get());
    }
    if (HasGripper()) DrawGripperLines(dc, rect);
}

void CToolBarEx::DrawSeparator(HDC dc, const RECT& rect)
{
    if (rect.right - rect.left > kNarrowSeparator && IsHorizontal()) return;  // a control's room
    RECT line = rect;
    if (IsHorizontal()) {
        // A gap from 50 to 58 has its middle at 54, so the line covers 53 and 54: one shadow
        // column beside one highlight column.
        int x = (rect.left + rect.right) / 2;
        line.left = x - 1;
        line.right = x + 1;
    } else {
        int y = (rect.top + rect.bottom) / 2;
        line.top = y - 1;
        line.bottom = y + 1;
    }
    Draw3dRect(dc, line, shadow_, highlight_);
}

// Gives the image already painted in rect an embossed look. Its shape is taken from the pixels
// that are neither face nor highlight colour, so the button must be painted first, on the face
// colour. The shape then comes back as a highlight copy one pixel lower right, under a shadow copy
// in place.
void CToolBarEx::DrawDisabledButton(HDC dc, const RECT& rect)
{
    int w = rect.right - rect.left, h = rect.bottom - rect.top;
    CMemoryDc mono(dc);
    CBitmapHandle mask(CreateBitmap(w, h, 1, 1, nullptr));
    CSelectScope selectMask(mono.Get(), mask.Get());
    PatBlt(mono.Get(), 0, 0, w, h, WHITENESS);
    // Face and highlight pixels become white; what stays black is the image's shape.
    SetBkColor(dc, face_);
    // Copying from colour to monochrome turns pixels of the background colour white and the others
    // black. The second copy adds its white pixels to the first.
    BitBlt(mono.Get(), 0, 0, w, h, dc, rect.left, rect.top, SRCCOPY);
    SetBkColor(dc, highlight_);
    BitBlt(mono.Get(), 0, 0, w, h, dc, rect.left, rect.top, SRCPAINT);
    CBrushHandle face(CreateSolidBrush(face_));
    FillRect(dc, &rect, face.Get());
    // Copying from monochrome to colour gives black mask pixels the text colour and white ones the
    // background colour. These two settings thus make the shape white in the source, which is
    // where kMaskRop paints the brush.
    SetBkColor(dc, RGB(0, 0, 0));
    SetTextColor(dc, RGB(255, 255, 255));
    CBrushHandle lit(CreateSolidBrush(highlight_)), shade(CreateSolidBrush(shadow_));
    {
        CSelectScope brush(dc, lit.Get());
        BitBlt(dc, rect.left + 1, rect.top + 1, w, h, mono.Get(), 0, 0, kMaskRop);
    }
    CSelectScope brush(dc, shade.Get());
    BitBlt(dc, rect.left, rect.top, w, h, mono.Get(), 0, 0, kMaskRop);
}

// Sends the frame the same notification the system control sends while drawing. The answer is a
// set of CDRF flags, with 0 meaning default drawing, also when the frame's window is gone.
LRESULT CToolBarEx::CustomDraw(DWORD stage, HDC dc, const RECT& rect, UINT_PTR item, UINT state)
{
    if (!IsWindow(createParent_)) return 0;
    NMTBCUSTOMDRAW draw{};
    draw.nmcd.hdr.hwndFrom = GetHwnd();
    draw.nmcd.hdr.idFrom = Id();
    draw.nmcd.hdr.code = NM_CUSTOMDRAW;
    draw.nmcd.dwDrawStage = stage;
    draw.nmcd.hdc = dc;
    draw.nmcd.rc = rect;
    draw.nmcd.dwItemSpec = item;
    draw.nmcd.uItemState = state;
    return SendMessageA(createParent_, WM_NOTIFY, Id(), reinterpret_cast<LPARAM>(&draw));
}

void CToolBarEx::PaintButton(HDC dc, int index, const TBBUTTON& button, POINT cursor, LRESULT prePaint)
{
    RECT rect = ItemRect(index);
    if (!RectVisible(dc, &rect)) return;
    bool indeterminate = (button.fsState & TBSTATE_INDETERMINATE) != 0;
    // The stored hot button alone is not enough: it may lag behind the pointer until the next move
    // or timer tick.
    bool hot = PtInRect(&rect, cursor) && index == m_nHotButton;
    bool down = (button.fsState & (TBSTATE_CHECKED | TBSTATE_PRESSED)) != 0;
    LRESULT itemAnswer = 0;
    // Items are announced only if the frame asked for it at the start of the painting. It may then
    // draw the button itself and skip the rest.
    if (prePaint & CDRF_NOTIFYITEMDRAW) {
        UINT state = (indeterminate ? CDIS_DISABLED : 0) | (down ? CDIS_CHECKED : 0);
        itemAnswer = CustomDraw(CDDS_ITEMPREPAINT, dc, rect, static_cast<UINT_PTR>(button.idCommand), state);
        if (itemAnswer & CDRF_SKIPDEFAULT) return;
    }
    COLORREF background = down && !hot ? light_ : face_;
    CBrushHandle fill(CreateSolidBrush(background));
    FillRect(dc, &rect, fill.Get());
    if (!down) {
        if (hot && !indeterminate) Draw3dRect(dc, rect, highlight_, shadow_);
        else if (!indeterminate) Draw3dRect(dc, rect, face_, face_);
    } else {
        Draw3dRect(dc, rect, shadow_, highlight_);
        if (!hot) {
            RECT inside = rect;
            InflateRect(&inside, -1, -1);
            Draw3dRect(dc, inside, face_, face_);
            InflateRect(&inside, -1, -1);
            static const WORD pattern[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
            CBitmapHandle bits(CreateBitmap(8, 8, 1, 1, pattern));
            CBrushHandle halftone(CreatePatternBrush(bits.Get()));
            // A monochrome pattern brush takes its two colours from the device context, so they
            // must be set before the fill.
            SetTextColor(dc, face_);
            SetBkColor(dc, highlight_);
            FillRect(dc, &inside, halftone.Get());
        }
    }
    // A pressed or checked button shifts its image by one pixel: in a button 23 wide, a 16 wide
    // image starts at 3, or at 4 when down.
    int d = down ? 1 : 0;
    SIZE image = ImageSize();
    int x = rect.left + (rect.right - rect.left - image.cx) / 2 + d;
    int y = rect.top + (rect.bottom - rect.top - image.cy) / 2 + d;
    ImageList_Draw(ImageList(), button.iBitmap, dc, x, y, ILD_TRANSPARENT);
    if (indeterminate) {
        // For a button that is down, the sunken edge is left out; otherwise it would be taken for
        // part of the image and embossed too.
        RECT embossed = rect;
        InflateRect(&embossed, -d, -d);
        DrawDisabledButton(dc, embossed);
    }
    if (itemAnswer & CDRF_NOTIFYPOSTPAINT)
        CustomDraw(CDDS_ITEMPOSTPAINT, dc, rect, static_cast<UINT_PTR>(button.idCommand), 0);
}

void CToolBarEx::Paint()
{
    CPaintDc paint(GetHwnd());
    HDC dc = paint.Get();
    POINT cursor;
    GetCursorPos(&cursor);
    ScreenToClient(GetHwnd(), &cursor);
    RECT client = ClientRect();
    LRESULT prePaint = CustomDraw(CDDS_PREPAINT, dc, client, 0, 0);
    for (int i = 0, count = ButtonCount(); i < count; ++i) {
        TBBUTTON button;
        if (!GetButton(i, button) || (button.fsState & TBSTATE_HIDDEN)) continue;
        if (button.fsStyle & BTNS_SEP) {
            // In a floating bar, a separator that ends a row gets no line.
            if (!(IsFloating() && (button.fsState & TBSTATE_WRAP))) DrawSeparator(dc, ItemRect(i));
            continue;
        }
        PaintButton(dc, i, button, cursor, prePaint);
    }
    if (prePaint & CDRF_NOTIFYPOSTPAINT) CustomDraw(CDDS_POSTPAINT, dc, client, 0, 0);
}

void CToolBarEx::TrackHot(POINT client)
{
    HWND top = GetAncestor(GetHwnd(), GA_ROOT);
    // Buttons light up only while the bar's own top window or that window's root owner is in
    // front, so a floating bar also reacts while the main frame is active.
    if (GetForegroundWindow() != top && GetForegroundWindow() != GetAncestor(top, GA_ROOTOWNER)) return;
    if (!IsWindowEnabled(top)) return;
    int previous = m_nHotButton;
    m_nHotButton = -1;
    for (int i = 0, count = ButtonCount(); i < count; ++i) {
        TBBUTTON button;
        if (!GetButton(i, button) || (button.fsStyle & BTNS_SEP) || (button.fsState & TBSTATE_INDETERMINATE)) continue;
        RECT rect = ItemRect(i);
        if (PtInRect(&rect, client)) m_nHotButton = i;
    }
    if (m_nHotButton != previous) {
        InvalidateButton(previous);
        InvalidateButton(m_nHotButton);
    }
    // Each move starts the 250 ms anew. The timer is there to notice the pointer leaving the bar,
    // after which no mouse move arrives here.
    KillTimer(GetHwnd(), kHotTimer);
    SetTimer(GetHwnd(), kHotTimer, 250, nullptr);
    hotTimer_ = true;
}

bool CToolBarEx::PreTranslateMessage(MSG& message)
{
    bool key = message.message == WM_KEYDOWN || message.message == WM_KEYUP;
    if (drag.dragging && key && message.wParam == VK_ESCAPE) {
        EndButtonDrag(false);
        return true;
    }
    // Releasing Alt after a drag would otherwise activate the menu bar. The flag is set when the
    // drag begins and swallows one release.
    if (swallowAltUp_ && (message.message == WM_SYSKEYUP || message.message == WM_KEYUP) &&
        message.wParam == VK_MENU) {
        swallowAltUp_ = false;
        return true;
    }
    return CToolBar::PreTranslateMessage(message);
}

// Button dragging.

LRESULT CToolBarEx::SendQueryNotify(CToolBarEx& bar, const TBBUTTON& button, bool remove, int index)
{
    // With no window to ask, the answer is 0, which the callers take as a refusal.
    if (!IsWindow(bar.createParent_)) return 0;
    NMTOOLBARA notify{};
    notify.hdr.hwndFrom = bar.GetHwnd();
    notify.hdr.idFrom = bar.Id();
    notify.hdr.code = remove ? TBN_QUERYDELETE : TBN_QUERYINSERT;
    notify.iItem = index;
    notify.tbButton = button;
    return SendMessageA(bar.createParent_, WM_NOTIFY, bar.Id(), reinterpret_cast<LPARAM>(&notify));
}

bool CToolBarEx::QueryDelete(int index)
{
    TBBUTTON button;
    return GetButton(index, button) && SendQueryNotify(*this, button, true, index) != 0;
}

// Returns false when no drag starts, so the click can go its usual way. It needs an adjustable
// bar, a button or control place under the pointer, and the frame's consent to delete it, which is
// asked here once for moving and removing alike.
bool CToolBarEx::BeginButtonDrag()
{
    if (!(GetWindowLongA(GetHwnd(), GWL_STYLE) & CCS_ADJUSTABLE)) return false;
    m_nHotButton = -1;
    POINT cursor;
    GetCursorPos(&cursor);
    POINT client = cursor;
    ScreenToClient(GetHwnd(), &client);
    drag.index = -1;
    for (int i = 0, count = ButtonCount(); i < count; ++i) {
        RECT rect = ItemRect(i);
        // Plain gaps cannot be picked up; they are opened and closed by dragging the button next
        // to them.
        if (!PtInRect(&rect, client) || IsNarrowSeparator(i)) continue;
        if (!QueryDelete(i)) return false;
        drag.index = i;
        CClientDc dc(GetHwnd());
        DrawHalftoneFrame(dc.Get(), rect, 2);
        break;
    }
    if (drag.index < 0) return false;
    drag.move = MakeDragCursor(false);
    drag.remove = MakeDragCursor(true);
    // The capture brings moves and the release here even from outside the bar. The dragging flag
    // is set only afterwards, so messages sent by these calls find no drag to cancel.
    SetCapture(GetHwnd());
    SetFocus(GetHwnd());
    drag.previous = SetCursor(drag.move);
    drag.dropAllowed = true;
    drag.dragging = true;
    drag.target = this;
    drag.point = cursor;
    swallowAltUp_ = true;
    drag.markerBar = nullptr;
    // Shows the marker at once, before the first mouse move.
    TrackDrag();
    return true;
}

// A button may go only to an adjustable bar of this class that was created for the same frame.
bool CToolBarEx::IsDropTarget(HWND window) const
{
    auto* bar = dynamic_cast<CToolBarEx*>(FromHandle(window));
    return bar && (GetWindowLongA(window, GWL_STYLE) & CCS_ADJUSTABLE) && bar->createParent_ == createParent_;
}

void CToolBarEx::TrackDrag()
{
    POINT cursor;
    GetCursorPos(&cursor);
    // The frame's adjustable bars under the pointer, floating ones first (they lie above the
    // frame): found by place, not by the window stack, which not every system keeps in order.
    CToolBarEx* target = nullptr;
    for (CControlBar* bar : Frame() ? Frame()->ControlBars() : std::vector<CControlBar*>{}) {
        RECT rect = bar->WindowRect();
        HWND top = GetAncestor(bar->GetHwnd(), GA_ROOT);
        if (!IsDropTarget(bar->GetHwnd()) || !IsWindowVisible(bar->GetHwnd()) || !IsWindowVisible(top) ||
            !PtInRect(&rect, cursor))
            continue;
        // The first hit stands unless a floating bar is found later; a docked bar never replaces a
        // target. The cast holds because IsDropTarget has checked the class.
        if (!target || bar->IsFloating()) target = static_cast<CToolBarEx*>(bar);
    }
    if (target && !drag.dropAllowed) {
        SetCursor(drag.move);
        drag.dropAllowed = true;
    } else if (!target && drag.dropAllowed) {
        SetCursor(drag.remove);
        drag.dropAllowed = false;
    }
    drag.point = cursor;
    drag.target = target;
    // The insertion marker: taken from where it was, drawn where the drop would land.
    RECT rect{};
    if (target) rect = target->GetMarkerRect(target->HitTestInsertPos(cursor));
    // Redrawing the marker on each move within the same place would make it flicker.
    if (target && target == drag.markerBar && EqualRect(&rect, &drag.markerRect)) return;
    // The old marker must go before the new one is drawn: the two may overlap, and the new one
    // would save pieces of the old as background.
    if (drag.markerBar) {
        drag.markerBar->RestoreMarkerBackground(drag.markerRect, drag.saved);
        DeleteObject(drag.saved);
        drag.saved = nullptr;
    }
    if (target) target->DrawMarker(rect, drag.saved);
    drag.markerRect = rect;
    drag.markerBar = target;
}

// Gives the index to insert before, or -1 for the end. The left half of a button means before it,
// the right half after it: on a button from 40 to 63, x = 50 gives i and x = 52 gives i + 1, or -1
// if it is the last. A place on no button also gives -1.
int CToolBarEx::HitTestInsertPos(POINT screen) const
{
    POINT client = screen;
    ScreenToClient(GetHwnd(), &client);
    for (int i = 0, count = ButtonCount(); i < count; ++i) {
        RECT rect = ItemRect(i);
        if (!PtInRect(&rect, client)) continue;
        if (client.x - rect.left < rect.right - client.x) return i;
        return i + 1 < count ? i + 1 : -1;
    }
    return -1;
}

// The marker is 6 wide and centred on the edge where the button would go: 47 to 53 for a button
// starting at 50, 77 to 83 for the end after one that stops at 80. An empty bar has an empty
// marker.
RECT CToolBarEx::GetMarkerRect(int index) const
{
    int count = ButtonCount();
    RECT rect{};
    if (count == 0) return rect;
    if (index < 0 || index >= count) {
        rect = ItemRect(count - 1);
        rect.left = rect.right - 3;
        rect.right += 3;
    } else {
        rect = ItemRect(index);
        rect.right = rect.left + 3;
        rect.left -= 3;
    }
    InflateRect(&rect, 0, -1);
    return rect;
}

// Saves the covered pixels first, so that RestoreMarkerBackground can put them back. The bitmap
// belongs to the caller, who must delete it.
void CToolBarEx::DrawMarker(const RECT& rect, HBITMAP& saved)
{
    CClientDc dc(GetHwnd());
    int w = rect.right - rect.left, h = rect.bottom - rect.top;
    saved = CreateCompatibleBitmap(dc.Get(), w, h);
    {
        CMemoryDc copy(dc.Get());
        CSelectScope select(copy.Get(), saved);
        BitBlt(copy.Get(), 0, 0, w, h, dc.Get(), rect.left, rect.top, SRCCOPY);
    }
    CPenHandle pen(CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
    CSelectScope select(dc.Get(), pen.Get());
    const int l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    // An upright bar two pixels thick with a foot at each end, 6 pixels wide outside and 4 inside.
    // LineTo leaves out its end point, so the right and lower limits are exclusive.
    const POINT lines[6][2] = {
        {{l, t}, {r, t}},         {{l + 1, t + 1}, {r - 1, t + 1}},
        {{l + 2, t + 2}, {l + 2, b - 2}}, {{l + 3, t + 2}, {l + 3, b - 2}},
        {{l, b - 1}, {r, b - 1}}, {{l + 1, b - 2}, {r - 1, b - 2}},
    };
    for (const auto& line : lines) {
        MoveToEx(dc.Get(), line[0].x, line[0].y, nullptr);
        LineTo(dc.Get(), line[1].x, line[1].y);
    }
}

void CToolBarEx::RestoreMarkerBackground(const RECT& rect, HBITMAP saved)
{
    if (!saved) return;
    CClientDc dc(GetHwnd());
    CMemoryDc copy(dc.Get());
    CSelectScope select(copy.Get(), saved);
    BitBlt(dc.Get(), rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, copy.Get(), 0, 0, SRCCOPY);
}

// Called after the last button has gone, so the bar does not end in gaps. It works from the end,
// stops at the first real button or control place, and also stops when the frame refuses.
void CToolBarEx::RemoveTrailingSeparators()
{
    for (int last = ButtonCount() - 1; last >= 0 && IsNarrowSeparator(last); --last) {
        if (!QueryDelete(last)) break;
        SendMessageA(GetHwnd(), TB_DELETEBUTTON, static_cast<WPARAM>(last), 0);
    }
}

// Moves the child window along with its separator and passes on the duty to destroy it, if this
// bar had it.
void CToolBarEx::MoveControlTo(CToolBarEx& target, const TBBUTTON& button)
{
    HWND control = FindControl(static_cast<UINT>(button.idCommand));
    if (!control) return;
    SetParent(control, target.GetHwnd());
    auto owned = std::find(controls_.begin(), controls_.end(), control);
    if (owned == controls_.end()) return;  // not ours: it moves without ownership
    controls_.erase(owned);
    target.controls_.push_back(control);
}

void CToolBarEx::InsertButton(int index, const TBBUTTON& button)
{
    if (index < 0) SendMessageA(GetHwnd(), TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&button));
    else SendMessageA(GetHwnd(), TB_INSERTBUTTONA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&button));
}

// Ends the drag in every case: drop is true for a release of the button and false for Esc or a
// lost capture. The marker and the cursors are cleared away first, then the button is removed,
// moved or left, and at last the layout is done and the capture released.
void CToolBarEx::EndButtonDrag(bool drop)
{
    // The saved pixels fit only while the buttons are unchanged, so this comes before any
    // insertion or deletion.
    if (drag.markerBar) drag.markerBar->RestoreMarkerBackground(drag.markerRect, drag.saved);
    if (drag.saved) DeleteObject(drag.saved);
    drag.saved = nullptr;
    drag.markerBar = nullptr;
    SetCursor(drag.previous);
    DestroyCursor(drag.move);
    DestroyCursor(drag.remove);
    drag.move = drag.remove = nullptr;
    drag.dragging = false;  // from here on, losing the capture is no cancel
    int f = drag.index;
    drag.index = -1;
    if (f >= 0) {
        if (!drop) {
            InvalidateButton(f);  // takes the drag frame away
        } else if (!drag.dropAllowed) {
            // Dropped outside the bars. The frame agreed to the deletion when the drag began, and
            // a control belonging to the button is destroyed with it.
            SendMessageA(GetHwnd(), TB_DELETEBUTTON, static_cast<WPARAM>(f), 0);
            // The count equals the old index just when the last button went: of 6 buttons,
            // removing number 5 leaves 5.
            if (ButtonCount() == f) RemoveTrailingSeparators();
        } else if (drag.target == this) {
            int e = HitTestInsertPos(drag.point);
            int last = ButtonCount() - 1;
            if (e == f + 1 || (e == -1 && f == last)) {  // just after itself: a gap before it
                TBBUTTON separator{};
                separator.iBitmap = kNarrowSeparator;
                separator.fsState = TBSTATE_ENABLED;
                separator.fsStyle = BTNS_SEP;
                // No second gap is put beside an existing one, and none before the first button.
                if (f > 0 && !IsNarrowSeparator(f - 1) && SendQueryNotify(*this, separator, false, f))
                    InsertButton(f, separator);
            } else if (e == f) {  // on itself: the gap before it closes
                if (f > 0 && IsNarrowSeparator(f - 1) && QueryDelete(f - 1))
                    SendMessageA(GetHwnd(), TB_DELETEBUTTON, static_cast<WPARAM>(f - 1), 0);
            } else {
                TBBUTTON button;
                if (GetButton(f, button) && SendQueryNotify(*this, button, false, e < 0 ? last + 1 : e)) {
                    // For a moment two buttons have the same command. Without the flag, deleting
                    // the old one would destroy the child control that the new one needs.
                    keepControls_ = true;
                    InsertButton(e, button);
                    // The copy may have pushed the original back. From 5 to 2 the original is now
                    // at 6, so f + 1 goes; from 2 to 5, or to the end, it is still at 2.
                    SendMessageA(GetHwnd(), TB_DELETEBUTTON, static_cast<WPARAM>(e >= 0 && f >= e ? f + 1 : f), 0);
                    keepControls_ = false;
                    if (ButtonCount() - 1 == f) RemoveTrailingSeparators();
                }
            }
        } else if (drag.target) {
            CToolBarEx& target = *drag.target;
            int e = target.HitTestInsertPos(drag.point);
            TBBUTTON button;
            if (GetButton(f, button) && SendQueryNotify(target, button, false, e < 0 ? target.ButtonCount() : e)) {
                if (IsControlPlaceholder(f)) {
                    RECT rect = ItemRect(f);
                    // The separator keeps its present width as room for the control in the other
                    // bar.
                    button.iBitmap = rect.right - rect.left;
                } else {
                    // An image index means nothing in another bar, so the picture itself is added
                    // to the target's images and the button gets the new index. If that fails,
                    // image 0 is used.
                    HBITMAP bitmap = GetButtonBitmap(button.iBitmap, target.ImageSize());
                    int image = bitmap ? target.AddImages(bitmap) : -1;
                    button.iBitmap = std::max(image, 0);
                }
                button.iString = -1;
                int before = target.ButtonCount();
                target.InsertButton(e, button);
                // The original is given up only when the target really has the button; otherwise
                // both button and control stay here.
                if (target.ButtonCount() > before) {
                    MoveControlTo(target, button);
                    keepControls_ = true;
                    SendMessageA(GetHwnd(), TB_DELETEBUTTON, static_cast<WPARAM>(f), 0);
                    keepControls_ = false;
                    if (ButtonCount() == f) RemoveTrailingSeparators();
                    target.RecalcLayout();
                }
            }
        } else {
            InvalidateButton(f);
        }
    }
    RecalcLayout();
    // Comes last; with the dragging flag already cleared, the WM_CAPTURECHANGED this causes does
    // not end the drag a second time.
    if (GetCapture() == GetHwnd()) ReleaseCapture();
}

LRESULT CToolBarEx::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Without the flat look, the plain toolbar handles everything, and no button drag can start
    // from here.
    if (!m_bFlat) return CToolBar::WindowProc(message, wParam, lParam);
    switch (message) {
    case WM_PAINT:
        // With no images set, the control paints itself.
        if (!ImageList()) break;
        if (GetUpdateRect(GetHwnd(), nullptr, FALSE)) Paint();
        else ValidateRect(GetHwnd(), nullptr);
        return 0;
    case WM_SYSCOLORCHANGE:
        CToolBar::WindowProc(message, wParam, lParam);
        // The colours are kept in members, so they must be read again before the next painting.
        ReadColours();
        return 0;
    case WM_WINDOWPOSCHANGING: {
        LRESULT result = CToolBar::WindowProc(message, wParam, lParam);
        // The flags are read after the base class has had its chance to change them.
        if (!(reinterpret_cast<WINDOWPOS*>(lParam)->flags & SWP_NOMOVE)) InvalidateRect(GetHwnd(), nullptr, FALSE);
        return result;
    }
    case WM_MOUSEMOVE:
        if (drag.dragging && GetCapture() == GetHwnd()) {
            TrackDrag();
            return 0;
        }
        TrackHot(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        break;
    case WM_TIMER:
        if (wParam != kHotTimer) break;
        {
            POINT cursor;
            GetCursorPos(&cursor);
            RECT window = WindowRect();
            // The pointer has left the bar: the button goes back to its flat look, and below the
            // timer stops, since nothing is hot any more.
            if (m_nHotButton >= 0 && !PtInRect(&window, cursor)) {
                InvalidateButton(m_nHotButton);
                m_nHotButton = -1;
            }
            if (m_nHotButton < 0) {
                KillTimer(GetHwnd(), kHotTimer);
                hotTimer_ = false;
            }
        }
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        if (message == WM_LBUTTONDOWN && GetKeyState(VK_MENU) < 0 && BeginButtonDrag()) return 0;
        // Shift and drag is the control's own way of moving buttons in an adjustable bar; it is
        // kept from starting beside the one here.
        if (message == WM_LBUTTONDOWN && (wParam & MK_SHIFT)) return 0;
        POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        int index = static_cast<int>(SendMessageA(GetHwnd(), TB_HITTEST, 0, reinterpret_cast<LPARAM>(&point)));
        TBBUTTON button;
        // Buttons in this state are drawn as disabled, so they must not take clicks either.
        if (index >= 0 && GetButton(index, button) && (button.fsState & TBSTATE_INDETERMINATE)) return 0;
        break;
    }
    case WM_LBUTTONUP:
        if (drag.dragging && GetCapture() == GetHwnd()) {
            EndButtonDrag(true);
            return 0;
        }
        break;
    case WM_CAPTURECHANGED:
        // Another window took the mouse in the middle of a drag, which counts as a cancel.
        if (drag.dragging && drag.index >= 0) EndButtonDrag(false);
        break;
    case WM_PARENTNOTIFY:
        // An Alt click on a child control reaches the bar only as this notice. The bar takes the
        // focus now and starts the drag in WM_KILLFOCUS, when the clicked control takes the focus
        // away again.
        if (LOWORD(wParam) == WM_LBUTTONDOWN && GetKeyState(VK_MENU) < 0) {
            pendingAltClick_ = true;
            SetFocus(GetHwnd());
        }
        break;
    case WM_KILLFOCUS: {
        LRESULT result = CToolBar::WindowProc(message, wParam, lParam);
        // The flag is cleared before the drag begins, so one click starts one drag at most, even
        // though BeginButtonDrag moves the focus itself.
        if (std::exchange(pendingAltClick_, false) && GetCapture() != GetHwnd()) BeginButtonDrag();
        return result;
    }
    case TB_ADDBITMAP: {
        auto* added = reinterpret_cast<TBADDBITMAP*>(lParam);
        // The system's own standard images are left to the control.
        if (!added || added->hInst == HINST_COMMCTRL) break;
        // The caller keeps a bitmap it hands over by handle: the bar adds a copy.
        HBITMAP bitmap = added->hInst ? LoadBitmapA(added->hInst, MAKEINTRESOURCEA(added->nID))
                                      : static_cast<HBITMAP>(CopyImage(reinterpret_cast<HBITMAP>(added->nID),
                                                                      IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
        return bitmap ? AddImages(bitmap) : -1;
    }
    case TB_DELETEBUTTON:
        // Deleting a button by message also destroys the control lying on it, unless the button is
        // just moving. The handle leaves the list first, and the control itself then deletes the
        // button below.
        if (!keepControls_) {
            TBBUTTON button;
            if (GetButton(static_cast<int>(wParam), button))
                if (HWND control = FindControl(static_cast<UINT>(button.idCommand))) {
                    std::erase(controls_, control);
                    DestroyWindow(control);
                }
        }
        break;
    }
    return CToolBar::WindowProc(message, wParam, lParam);
}
