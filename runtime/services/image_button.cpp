/*
 * Draws a button's whole face in place of the system's, and reports the mouse entering, leaving
 * and moving to the parent window. Messages go through WindowProc to the system button first;
 * Redraw then forces a synchronous paint that covers whatever the system drew. Paint reads the
 * pressed and disabled states afresh and leaves them in members for its drawing helpers, while the
 * hover state comes from the mouse handling. Reports run the parent's code, which may destroy the
 * button, so after one fails no member may be touched.
 */
#include "runtime/services/image_button.h"

#include <windowsx.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/gdi.h"

namespace {

// Lines one pixel wide along the rectangle's edges: top and left in one colour, bottom and
// right in the other.
void Draw3dRect(HDC dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight)
{
    auto fill = [dc](RECT line, COLORREF colour) {
        SetBkColor(dc, colour);
        // With no text, ETO_OPAQUE just fills the rectangle in the background colour, so no brush
        // has to be made and freed. The context keeps the last colour set.
        ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &line, nullptr, 0, nullptr);
    };
    // The top and left lines stop one pixel short, so two corners belong to the other colour: in a
    // 10 by 10 rectangle the top line covers x 0 to 8 and the right line takes x 9 from top to
    // bottom.
    fill({r.left, r.top, r.right - 1, r.top + 1}, topLeft);
    fill({r.left, r.top, r.left + 1, r.bottom - 1}, topLeft);
    fill({r.right - 1, r.top, r.right, r.bottom}, bottomRight);
    fill({r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
}

// A pixel read by CImageBitmap::ReadPixels (0x00RRGGBB) as a colour value (0x00BBGGRR).
COLORREF ColourOfPixel(DWORD pixel)
{
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

DWORD PixelOfColour(COLORREF colour)
{
    return (static_cast<DWORD>(GetRValue(colour)) << 16) |
           (static_cast<DWORD>(GetGValue(colour)) << 8) | GetBValue(colour);
}

bool IsDark(DWORD pixel, COLORREF transparent)
{
    unsigned sum = ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF);
    // Integer division makes a channel sum of 386 still dark (128) and 387 not (129). A dark
    // transparent colour is excluded, or the picture's surroundings would join the silhouette.
    return sum / 3 <= 128 && ColourOfPixel(pixel) != transparent;
}

// Messages after whose default handling the system button has painted its own face.
bool RepaintsItself(UINT message)
{
    switch (message) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SETTEXT:
    case WM_SETFONT:
    case WM_ENABLE:
    case WM_CAPTURECHANGED:
    case WM_UPDATEUISTATE:
    case BM_SETSTATE:
    case BM_SETCHECK:
    case BM_SETSTYLE:
    case BM_CLICK:
        return true;
    default:
        return false;
    }
}

}  // namespace

CImageButton::CImageButton()
{
    // The colour array has no initialiser, so it is filled here; 0 asks for no redraw.
    SetDefaultColors(0);
}

void CImageButton::PreSubclassWindow()
{
    // The check-box styles (BS_CHECKBOX, BS_AUTOCHECKBOX) have the bit of value 2.
    checkBoxMode_ = (GetWindowLongPtrA(GetHwnd(), GWL_STYLE) & 2) != 0;
    CButtonControl::PreSubclassWindow();
}

void CImageButton::Redraw(UINT extraFlags)
{
    // RDW_UPDATENOW makes the paint happen before this returns. Without a window nothing happens,
    // so the setters can be called before there is one.
    if (GetHwnd()) RedrawWindow(GetHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | extraFlags);
}

bool CImageButton::SetImages(std::unique_ptr<CImageBitmap> normal, COLORREF transparent,
                             std::unique_ptr<CImageBitmap> hover, COLORREF hoverTransparent)
{
    normal_ = std::move(normal);
    hover_ = std::move(hover);
    // Image display is switched off first, so the early returns below leave a button with colours
    // and text only.
    FreeImages();
    if (!normal_ || normal_->IsEmpty()) {
        Redraw();
        return true;
    }
    // The disabled image is made before the normal image is drawn (and masked) once.
    SIZE size = normal_->GetSize();
    if (size.cx <= 0 || size.cy <= 0 || !MakeDisabledImage(transparent)) {
        FreeImages();
        return false;
    }
    normal_->SetTransparentColour(transparent);
    if (hover_ && !hover_->IsEmpty()) {
        SIZE hoverSize = hover_->GetSize();
        if (hoverSize.cx <= 0 || hoverSize.cy <= 0) {
            FreeImages();
            return false;
        }
        hover_->SetTransparentColour(hoverTransparent);
    }
    // Set only once every image is ready, because ImageToShow relies on this flag alone before it
    // hands out an image.
    showsImages_ = true;
    Redraw(RDW_ERASE);
    return true;
}

// A grey silhouette of the normal image's dark pixels with a white shadow one pixel down and
// right, on the disabled background.
bool CImageButton::MakeDisabledImage(COLORREF transparent)
{
    std::vector<DWORD> source;
    SIZE size;
    if (!normal_->ReadPixels(&source, &size)) return false;
    CClientDc screen(nullptr);
    if (!disabledImage_.CreateCompatible(screen.Get(), size.cx, size.cy)) return false;
    const LONG w = size.cx, h = size.cy;
    std::vector<DWORD> target(source.size(), PixelOfColour(DisabledBackground));
    // Both loops stop one short of the edge so that the shifted write stays inside the picture. In
    // a picture 10 wide, a dark pixel at (2, 1) puts white at index 23, which is (3, 2).
    for (LONG y = 0; y + 1 < h; ++y)
        for (LONG x = 0; x + 1 < w; ++x)
            if (IsDark(source[y * w + x], transparent)) target[(y + 1) * w + x + 1] = 0xFFFFFF;
    // Grey goes on second: where the shadow of one dark pixel falls on another dark pixel, grey
    // must win.
    for (size_t i = 0; i < source.size(); ++i)
        if (IsDark(source[i], transparent)) target[i] = 0x808080;
    if (!disabledImage_.WritePixels(target, size)) return false;
    disabledImage_.SetTransparentColour(DisabledBackground);
    return true;
}

void CImageButton::FreeImages()
{
    showsImages_ = false;
    disabledImage_.Reset();
}

void CImageButton::SetColor(unsigned slot, COLORREF colour, int redraw)
{
    // Only the low byte picks the slot: 0x101 writes slot 1, while 4 is ignored. GetColor compares
    // the unmasked value.
    slot &= 0xFF;
    if (slot > 3) return;
    colours_[slot] = colour;
    if (redraw == 1) Redraw();
}

bool CImageButton::GetColor(unsigned slot, COLORREF* out) const
{
    if (slot > 3 || !out) return false;
    *out = colours_[slot];
    return true;
}

void CImageButton::SetDefaultColors(int redraw)
{
    // The system colours are copied, so a later change of them shows only after another call.
    colours_[BackActive] = colours_[BackNormal] = GetSysColor(COLOR_BTNFACE);
    colours_[TextActive] = colours_[TextNormal] = GetSysColor(COLOR_BTNTEXT);
    if (redraw == 1) Redraw();
}

void CImageButton::SetColours(COLORREF back, COLORREF text)
{
    colours_[BackActive] = colours_[BackNormal] = back;
    colours_[TextActive] = colours_[TextNormal] = text;
    Redraw();
}

void CImageButton::SetCheck(int state, int redraw)
{
    if (!checkBoxMode_) return;
    // Paint combines this flag with the system button's own check state, so clearing it does not
    // show the button unchecked while the control itself is checked.
    checked_ = state != 0;
    if (redraw) Redraw();
}

void CImageButton::SetAlign(int alignment)
{
    if (alignment >= ImageLeft && alignment <= ImageRight) alignment_ = alignment;
    Redraw();
}

int CImageButton::AlignmentNamed(const std::string& name)
{
    if (name == "Right") return ImageRight;
    if (name == "Top") return ImageTop;
    return ImageLeft;
}

CImageBitmap* CImageButton::ImageToShow()
{
    if (!showsImages_) return nullptr;
    // Disabled wins over hover and press. In check-box mode mere hovering keeps the normal image,
    // so the hover image there means checked. The pressed and disabled flags are those Paint has
    // just read.
    if (disabled_) return &disabledImage_;
    bool hoverLook = pressed_ || (hovered_ && !checkBoxMode_);
    if (hoverLook && hover_ && !hover_->IsEmpty()) return hover_.get();
    return normal_.get();
}

void CImageButton::DrawBackground(HDC dc, const RECT& rect)
{
    SetBkColor(dc, colours_[hovered_ || pressed_ ? BackActive : BackNormal]);
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

void CImageButton::DrawBorder(HDC dc, const RECT& rect)
{
    COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), light = GetSysColor(COLOR_BTNHIGHLIGHT);
    if (pressed_) Draw3dRect(dc, rect, shadow, light);
    else Draw3dRect(dc, rect, light, shadow);
}

// Centred means start + (extent - size) / 2, signed: an image larger than the button overhangs
// both sides.
POINT CImageButton::ComputeImageRect(bool hasText, const RECT& rect, RECT& textRect, SIZE image) const
{
    const LONG width = rect.right - rect.left, height = rect.bottom - rect.top;
    POINT origin{rect.left + (width - image.cx) / 2, rect.top + (height - image.cy) / 2};
    // Alignment matters only beside text; an image alone stays centred. In a button 100 wide with
    // an image 16 wide, left puts the image at x 3 and starts the text area at 19; right puts the
    // image at 81 and gives the text 3 to 81.
    switch (alignment_) {
    case ImageLeft:
        if (hasText) {
            origin.x = rect.left + 3;
            textRect.left += image.cx + 3;
        }
        break;
    case ImageTop:
        if (hasText) {
            origin.y = 3;
            textRect.top += image.cy;
        }
        break;
    case ImageRight:
        if (hasText) {
            origin.x = rect.right - image.cx - 3;
            textRect.left = 3;
            textRect.right = width - image.cx - 3;
        }
        break;
    default:
        break;
    }
    // The image moves with the press, under the same condition as the text in DrawCaption, so the
    // two stay together. A checked box stays put, since its pressed look is lasting.
    if (pressed_ && !checkBoxMode_) {
        origin.x += 1;
        origin.y += 1;
    }
    return origin;
}

void CImageButton::DrawCaption(HDC dc, RECT textRect)
{
    std::string text = GetText();
    if (pressed_ && !checkBoxMode_) OffsetRect(&textRect, 1, 1);
    RECT measured = textRect;
    // DT_CALCRECT only measures: it wraps at the width of the text area and changes the rectangle
    // to fit. DrawTextA centres vertically only for single lines, so the block is placed by hand
    // below.
    DrawTextA(dc, text.c_str(), -1, &measured, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
    LONG blockWidth = measured.right - measured.left, blockHeight = measured.bottom - measured.top;
    RECT block;
    // With a text area from 19 to 100 and a block 41 wide, the left edge is 19 + (81 - 41) / 2 =
    // 39.
    block.left = textRect.left + (textRect.right - textRect.left - blockWidth) / 2;
    block.top = textRect.top + (textRect.bottom - textRect.top - blockHeight) / 2;
    block.right = block.left + blockWidth;
    block.bottom = block.top + blockHeight;
    // The measured block can be a pixel narrower than the ink of its last letter: drawing
    // clipped to it would cut that letter. The memory bitmap is the button, which clips.
    const UINT format = DT_WORDBREAK | DT_CENTER | DT_NOCLIP;
    if (disabled_) {
        // Embossed: a light copy one pixel down and right under the shadow-coloured text.
        RECT raised = block;
        OffsetRect(&raised, 1, 1);
        SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
        DrawTextA(dc, text.c_str(), -1, &raised, format);
        SetTextColor(dc, GetSysColor(COLOR_BTNSHADOW));
    } else {
        SetTextColor(dc, colours_[hovered_ || pressed_ ? TextActive : TextNormal]);
    }
    DrawTextA(dc, text.c_str(), -1, &block, format);
}

// Everything goes into a memory bitmap of the client size first, then onto the target at once.
void CImageButton::Paint(HDC target)
{
    RECT rect = ClientRect();
    if (rect.right <= 0 || rect.bottom <= 0) return;
    CMemoryDc memory(target);
    CBitmapHandle canvas(CreateCompatibleBitmap(target, rect.right, rect.bottom));
    if (!memory.Get() || !canvas) return;
    HDC dc = memory.Get();
    // Declared after the memory context and the bitmap, so it is destroyed before them; GDI does
    // not delete a bitmap that is still selected into a context.
    CSelectScope selectCanvas(dc, canvas.Get());

    LRESULT state = SendMessageA(GetHwnd(), BM_GETSTATE, 0, 0);
    // Must come before any drawing, since background, border, image and caption all depend on
    // these two flags.
    pressed_ = checkBoxMode_ ? ((state & BST_CHECKED) != 0 || checked_) : (state & BST_PUSHED) != 0;
    disabled_ = !IsWindowEnabled(GetHwnd());
    auto font = reinterpret_cast<HGDIOBJ>(SendMessageA(GetHwnd(), WM_GETFONT, 0, 0));
    CSelectScope selectFont(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);

    DrawBackground(dc, rect);
    if (pressed_ || hovered_) DrawBorder(dc, rect);
    RECT textRect = rect;
    bool hasText = GetWindowTextLengthA(GetHwnd()) > 0;
    if (CImageBitmap* image = ImageToShow()) {
        // The image is placed before the caption is drawn because this call also shrinks textRect
        // to the space left for the text.
        POINT origin = ComputeImageRect(hasText, rect, textRect, image->GetSize());
        // The two -1 values keep the image at its natural size.
        image->DrawTransparent(dc, origin.x, origin.y, -1, -1, false);
    }
    if (hasText) DrawCaption(dc, textRect);
    BitBlt(target, 0, 0, rect.right, rect.bottom, dc, 0, 0, SRCCOPY);
}

bool CImageButton::Report(WORD code)
{
    HWND self = GetHwnd();
    HWND parent = GetParent(self);
    if (!parent) return true;
    // The watch starts before the send, because SendMessageA returns only after the parent's
    // handler has run, and that handler may destroy this button. With no parent nothing can
    // happen, hence true above.
    CWindowWatch watch(*this);
    SendMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(self), code), reinterpret_cast<LPARAM>(self));
    return watch.Alive();
}

void CImageButton::EndHover()
{
    // Neither reports MouseLeft nor releases the capture; OnMouseMove does both itself when the
    // pointer leaves.
    hovered_ = false;
    Redraw();
}

void CImageButton::OnMouseMove(WPARAM wParam, LPARAM lParam)
{
    HWND self = GetHwnd();
    bool leftDown = (wParam & MK_LBUTTON) != 0;
    if (leftDown && !hovered_) {
        Redraw();  // dragged in from elsewhere: no hover
        return;
    }
    bool hasOwner = GetWindow(self, GW_OWNER) || GetParent(self);
    if (GetCapture() != self && GetActiveWindow() && hasOwner) {
        // After a click the capture is gone but the hover is not: no second enter.
        bool entering = !hovered_;
        hovered_ = true;
        // The capture keeps mouse moves coming once the pointer is outside, which is how leaving
        // is noticed.
        SetCapture(self);
        Redraw();
        // The first move in sends MouseEntered and then MouseMoved below.
        if (entering && !Report(MouseEntered)) return;
    } else {
        // Under capture the coordinates can be negative, so they need the signed macros; LOWORD
        // would turn -1 into 65535.
        POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ClientToScreen(self, &point);
        if (WindowFromPoint(point) != self) {
            if (hovered_) {
                EndHover();
                if (!Report(MouseLeft)) return;
            }
            // While the left button is down the capture stays, since the system button needs it to
            // follow the press.
            if (!leftDown && GetCapture() == self) ReleaseCapture();
        }
    }
    Report(MouseMoved);
}

LRESULT CImageButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND self = GetHwnd();
    switch (message) {
    case WM_PAINT: {
        CPaintDc paint(self);
        Paint(paint.Get());
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;  // the paint covers everything
    case WM_CAPTURECHANGED:
        if (hovered_) {
            if (GetCapture() == self) ReleaseCapture();
            Redraw();
        }
        break;
    default:
        break;
    }

    // A drag across the edge of a pressed button changes its state.
    LRESULT oldState = message == WM_MOUSEMOVE ? SendMessageA(self, BM_GETSTATE, 0, 0) : 0;
    CWindowWatch watch(*this);
    LRESULT result = CButtonControl::WindowProc(message, wParam, lParam);
    if (!watch.Alive()) return result;  // an event closed the dialog

    switch (message) {
    case WM_MOUSEMOVE:
        // Compared so that a repaint happens only when the state changed, not on every move.
        if (SendMessageA(self, BM_GETSTATE, 0, 0) != oldState) Redraw();
        // Comes last and is followed by a plain return, because its reports may have destroyed the
        // button.
        OnMouseMove(wParam, lParam);
        return result;
    case WM_KILLFOCUS:
    case WM_CANCELMODE:
        EndHover();
        break;
    case WM_ENABLE:
        // A disabled window receives no mouse input, so it could not notice the pointer leaving
        // later.
        if (!wParam) EndHover();
        break;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) EndHover();
        break;
    default:
        break;
    }
    // Covers the face that the default handling has just painted straight to the window.
    if (RepaintsItself(message)) Redraw();
    return result;
}
