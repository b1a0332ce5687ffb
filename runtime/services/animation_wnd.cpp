/*
 * Shows one picture of a list and moves through the list on a window timer. Play starts the timer,
 * WM_TIMER leads to Step, and Step changes currentFrame_ and draws at once; WM_PAINT draws the
 * same frame through the same DrawFrame. Mouse messages travel to the dialog through Notify, which
 * runs the dialog's event before it returns. That event may destroy this object, so after a false
 * from Notify no member may be touched.
 */
#include "runtime/services/animation_wnd.h"

#include "framework/gdi.h"

namespace {

constexpr char ClassName[] = "ZtxAnimation";
constexpr UINT CodeEntered = 7, CodeLeft = 8;
constexpr int DefaultDelay = 200;

}  // namespace

CAnimationWnd::~CAnimationWnd()
{
    // Messages sent while the window is being destroyed still arrive in WindowProc; they find an
    // empty list, for which GetFrame gives null.
    frames_.clear();
    Destroy();
}

bool CAnimationWnd::Create(DWORD style, const RECT& rect, HWND parent, UINT id)
{
    // Stored before the window is made, since Windows already sends messages during creation.
    parent_ = parent;
    controlId_ = id;
    // The frame covers the whole client area: no class background to erase first.
    RegisterWindowClass(ClassName, CS_DBLCLKS, nullptr);
    return CWindow::Create(0, ClassName, "", style, rect, parent, id);
}

void CAnimationWnd::EnableMouseEvents(bool on)
{
    mouseEvents_ = on;
    // With events off, OnMouseMove no longer runs and could not give the capture back. A capture
    // held by another window is left alone.
    if (!on && GetHwnd() && GetCapture() == GetHwnd()) ReleaseCapture();
}

bool CAnimationWnd::InsertFrame(int index, const CImageBitmap* source)
{
    // With three frames the valid indexes are -1 to 3; both -1 and 3 append.
    if (!source || index < -1 || index > FrameCount()) return false;
    auto frame = std::make_unique<CImageBitmap>();
    frame->Assign(*source);
    frames_.insert(index == -1 ? frames_.end() : frames_.begin() + index, std::move(frame));
    return true;
}

bool CAnimationWnd::DeleteFrame(int index)
{
    // currentFrame_ is not adjusted: if it now lies past the end, DrawFrame paints only the
    // background.
    if (!GetFrame(index)) return false;
    frames_.erase(frames_.begin() + index);
    return true;
}

int CAnimationWnd::MoveFrame(int from, int to)
{
    if (!GetFrame(from)) return -1;
    if (to < 0 || to > FrameCount()) to = FrameCount();
    if (to == from) return -1;
    std::unique_ptr<CImageBitmap> frame = std::move(frames_[from]);
    frames_.erase(frames_.begin() + from);
    // Removing the frame shifts the later ones down by one. In A B C D, moving 1 to 3 leaves A C D
    // and inserts at 2: A C B D. Moving 3 to 1 needs no correction: A D B C.
    const int at = from < to ? to - 1 : to;
    frames_.insert(frames_.begin() + at, std::move(frame));
    return at;
}

CImageBitmap* CAnimationWnd::GetFrame(int index) const
{
    return index >= 0 && index < FrameCount() ? frames_[index].get() : nullptr;
}

void CAnimationWnd::DeleteAllFrames()
{
    // Stopping first ends the ticks and puts currentFrame_ back to 0, where the next list begins.
    Stop();
    frames_.clear();
    RedrawNow();
}

void CAnimationWnd::GotoFrame(int index)
{
    if (!GetFrame(index)) return;
    currentFrame_ = index;
    RedrawNow();
}

void CAnimationWnd::SetDelay(int milliseconds)
{
    delay_ = milliseconds < 0 ? DefaultDelay : milliseconds;
    // Without a window the delay is only stored, and Play picks it up later. With one, the timer
    // starts even while nothing plays; Step ignores those ticks.
    if (GetHwnd()) {
        KillTimer(GetHwnd(), FrameTimer);
        SetTimer(GetHwnd(), FrameTimer, static_cast<UINT>(delay_), nullptr);
    }
    RedrawNow();
}

void CAnimationWnd::Play(bool forward)
{
    // Playing goes on from currentFrame_; only the direction changes.
    forward_ = forward;
    playing_ = true;
    if (GetHwnd()) {
        KillTimer(GetHwnd(), FrameTimer);
        SetTimer(GetHwnd(), FrameTimer, static_cast<UINT>(delay_), nullptr);
    }
    RedrawNow();
}

void CAnimationWnd::Pause()
{
    if (GetHwnd()) KillTimer(GetHwnd(), FrameTimer);
    playing_ = false;
}

void CAnimationWnd::Stop()
{
    Pause();
    currentFrame_ = 0;
    forward_ = true;
}

void CAnimationWnd::RedrawNow()
{
    if (GetHwnd()) RedrawWindow(GetHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// One tick: the next frame in the direction of play; at an end the other end with the loop,
// else the end's frame, and playing stops.
void CAnimationWnd::Step()
{
    if (!playing_) return;
    const int last = FrameCount() - 1;
    // With four frames, going forward from 3 gives 4, past the last: the loop continues at 0,
    // otherwise 3 stays and the timer ends.
    int next = currentFrame_ + (forward_ ? 1 : -1);
    if (next > last || next < 0) {
        bool pastEnd = next > last;
        if (loop) {
            next = pastEnd ? 0 : last;
        } else {
            next = pastEnd ? last : 0;
            Pause();
        }
    }
    // An empty list has last = -1, which can make next -1 as well; the index is held at 0.
    currentFrame_ = next < 0 ? 0 : next;
    CClientDc dc(GetHwnd());
    DrawFrame(dc.Get());
}

void CAnimationWnd::DrawFrame(HDC dc)
{
    RECT client = ClientRect();
    CImageBitmap* frame = GetFrame(currentFrame_);
    CBrushHandle back(CreateSolidBrush(backColour));
    if (!frame) {
        FillRect(dc, &client, back.Get());
        return;
    }
    // Drawn off screen first, so that the background never shows alone between two frames.
    CImageBitmap work;
    if (!work.CreateCompatible(dc, client.right, client.bottom)) return;
    CBitmapDc workDc = work.GetMemoryDC(dc);
    if (!workDc) return;
    FillRect(workDc.Get(), &client, back.Get());
    const SIZE size = frame->GetSize();
    // A client 100 wide and a frame 30 wide give 50 - 15 = 35. A frame 200 wide gives -50, so it
    // is cut equally on both sides.
    const int x = (client.left + client.right) / 2 - size.cx / 2;
    const int y = (client.top + client.bottom) / 2 - size.cy / 2;
    if (transparentColour == NoColour) {
        frame->DrawRect(workDc.Get(), x, y, x + size.cx, y + size.cy, false);
    } else {
        // A frame keeps the mask of its first transparent draw: a new colour needs a new mask.
        if (frame->GetTransparentColour() != transparentColour) {
            frame->SetTransparentColour(transparentColour);
            frame->CreateMask(workDc.Get());
        }
        frame->DrawTransparentRect(workDc.Get(), x, y, x + size.cx, y + size.cy, false);
    }
    BitBlt(dc, 0, 0, client.right, client.bottom, workDc.Get(), 0, 0, SRCCOPY);
}

bool CAnimationWnd::Notify(HWND to, UINT code)
{
    if (!to) return true;
    // Set up before sending, because SendMessageA returns only after the dialog's event has run,
    // and by then this object may be gone.
    CWindowWatch watch(*this);
    SendMessageA(to, WM_COMMAND, MAKEWPARAM(controlId_, code), reinterpret_cast<LPARAM>(GetHwnd()));
    return watch.Alive();
}

// Entering takes the mouse capture, so that leaving is seen; the move itself follows, unless
// the event of the one or the other closed the dialog.
void CAnimationWnd::OnMouseMove()
{
    HWND self = GetHwnd();
    if (GetCapture() == self) {
        POINT point;
        GetCursorPos(&point);
        // Under capture, moves outside the window arrive here too, so the window below the cursor
        // decides whether the mouse has left.
        if (WindowFromPoint(point) != self) {
            ReleaseCapture();
            if (!Notify(GetParent(self), CodeLeft)) return;
        }
    } else {
        if (!Notify(GetParent(self), CodeEntered)) return;
        SetCapture(self);
    }
    // The result can be ignored because nothing after this uses the object; WindowProc likewise
    // returns 0 straight away.
    Notify(parent_, WM_MOUSEMOVE);
}

LRESULT CAnimationWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        CPaintDc paint(GetHwnd());
        DrawFrame(paint.Get());
        return 0;
    }
    case WM_ERASEBKGND:
        // Claims the background as erased; DrawFrame fills it itself, and erasing here would
        // flicker.
        return 1;
    case WM_TIMER:
        if (wParam != FrameTimer) break;
        Step();
        return 0;
    case WM_MOUSEMOVE:
        if (!mouseEvents_) break;
        OnMouseMove();
        return 0;
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN: case WM_MBUTTONUP: case WM_MBUTTONDBLCLK:
        if (!mouseEvents_) break;
        // The message number itself serves as the notification code.
        Notify(parent_, message);
        return 0;
    default:
        break;
    }
    return CWindow::WindowProc(message, wParam, lParam);
}
