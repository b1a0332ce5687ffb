/*
 * Drives a DvdGraph as a small state machine and turns the dialog's messages into calls on it.
 * Initialize has to succeed first; without a graph the playback and full-screen actions are
 * refused. A playback action is checked against state_, and state_ then decides what the next one
 * does. Full screen detaches the picture from the dialog and starts a timer that hides an idle
 * cursor, while mouse messages show it again; both sides share lastMouseTime_ and cursorCount_.
 */
#include "runtime/services/dvd_player.h"

#include <mmsystem.h>
#include <windowsx.h>

namespace {

constexpr UINT_PTR CursorTimer = 1;
constexpr UINT CursorTimerMs = 2500;
constexpr DWORD CursorHideAfterMs = 5000;

}  // namespace

CDvdPlayer::CDvdPlayer(HWND owner, GraphBuilder builder) : owner_(owner), builder_(std::move(builder))
{
}

CDvdPlayer::~CDvdPlayer()
{
    if (fullScreen_) {  // the dialog gets its cursor back, and no timer of ours stays behind
        KillTimer(owner_, CursorTimer);
        ShowCursorAgain();
    }
}

bool CDvdPlayer::Initialize()
{
    graph_ = builder_ ? builder_(owner_) : nullptr;
    state_ = graph_ ? StoppedAtStart : NoGraph;
    return graph_ != nullptr;
}

HRESULT CDvdPlayer::Play()
{
    HRESULT result = S_OK;
    switch (state_) {
    case NoGraph:
        return E_FAIL;
    // Stop left the graph paused rather than stopped, so running it carries on from the same
    // place.
    case StoppedHere:
        result = graph_->Run();
        break;
    case StoppedAtStart:
        result = graph_->Run();
        if (SUCCEEDED(result)) graph_->PlayForwards(1.0);
        break;
    case Playing:
        return S_OK;
    // This pause was made on the disc's navigation, so it is lifted there and not by Run.
    case Paused:
        graph_->PlayForwards(1.0);
        result = graph_->PauseDisc(false);
        break;
    }
    if (FAILED(result)) return result;
    state_ = Playing;
    // The dialog is brought up only once a disc really plays, and only the first time.
    if (firstPlay_) {
        firstPlay_ = false;
        ShowWindow(owner_, SW_SHOWNORMAL);
        UpdateWindow(owner_);
    }
    return result;
}

bool CDvdPlayer::Stop()
{
    switch (state_) {
    case NoGraph:
        return false;
    case StoppedHere:
    case StoppedAtStart:
        // The option is on for this one stop only; left on, later stops of the graph would lose
        // the place too.
        graph_->SetResetOnStop(true);
        graph_->StopGraph();
        graph_->SetResetOnStop(false);
        state_ = StoppedAtStart;
        return true;
    case Playing:
    case Paused:
        graph_->PauseGraph();
        state_ = StoppedHere;
        return true;
    }
    return false;
}

bool CDvdPlayer::Pause()
{
    if (state_ == NoGraph) return false;
    bool resume = state_ == Paused;
    if (FAILED(graph_->PauseDisc(!resume))) return false;
    // Changed only after the disc has accepted the command, so a failure keeps the old state.
    state_ = resume ? Playing : Paused;
    return true;
}

bool CDvdPlayer::ToggleMenu()
{
    if (state_ == NoGraph) return false;
    if (inMenu_) {
        if (FAILED(graph_->ResumeFromMenu())) return false;
        inMenu_ = false;
        state_ = Playing;
        return true;
    }
    if (state_ != Playing || FAILED(graph_->ShowRootMenu())) return false;
    inMenu_ = true;
    return true;
}

// The root menu needs a running disc: a stopped or paused one plays first.
bool CDvdPlayer::ShowMenu()
{
    if (state_ == NoGraph) return false;
    if (state_ != Playing && FAILED(Play())) return false;
    if (FAILED(graph_->ShowRootMenu())) return false;
    inMenu_ = true;
    return true;
}

bool CDvdPlayer::NextChapter()
{
    return state_ == Playing && SUCCEEDED(graph_->PlayNextChapter());
}

bool CDvdPlayer::PreviousChapter()
{
    return state_ == Playing && SUCCEEDED(graph_->PlayPreviousChapter());
}

bool CDvdPlayer::PlayChapter(int chapter)
{
    return state_ != NoGraph && SUCCEEDED(graph_->PlayChapter(static_cast<ULONG>(chapter)));
}

// Uses graph_ without a test; callers check it first.
void CDvdPlayer::FillOwner()
{
    RECT client{};
    GetClientRect(owner_, &client);
    graph_->SetVideoPosition(0, 0, client.right, client.bottom);
}

void CDvdPlayer::ShowCursorAgain()
{
    // ShowCursor returns the new display count, and the cursor is visible from 0 up: starting at
    // -1, one call gives 0 and ends the loop.
    while ((cursorCount_ = ShowCursor(TRUE)) < 0) {
    }
}

bool CDvdPlayer::EnterFullScreen()
{
    if (!graph_) return false;
    // Read before anything changes, because LeaveFullScreen restores exactly these values.
    graph_->GetVideoStyles(savedStyle_, savedExStyle_);
    graph_->SetVideoOwner(nullptr);
    long style = savedStyle_ & ~(WS_CAPTION | WS_THICKFRAME);
    long exStyle = (savedExStyle_ & ~(WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE |
                                      WS_EX_STATICEDGE)) | WS_EX_TOPMOST;
    graph_->SetVideoStyles(style, exStyle);
    graph_->SetVideoPosition(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    // Starts the idle time afresh; with an old value the first tick could hide the cursor at once.
    lastMouseTime_ = timeGetTime();
    SetTimer(owner_, CursorTimer, CursorTimerMs, nullptr);
    fullScreen_ = true;
    return true;
}

bool CDvdPlayer::LeaveFullScreen()
{
    if (!graph_) return false;
    FillOwner();
    graph_->SetVideoOwner(owner_);
    graph_->SetVideoStyles(savedStyle_, savedExStyle_);
    KillTimer(owner_, CursorTimer);
    ShowCursorAgain();
    lastMouseTime_ = timeGetTime();
    fullScreen_ = false;
    return true;
}

bool CDvdPlayer::ToggleFullScreen()
{
    return fullScreen_ ? LeaveFullScreen() : EnterFullScreen();
}

// The cursor timer: in full screen, the cursor goes after a while without the mouse.
LRESULT CDvdPlayer::OnTimer(WPARAM wParam, LPARAM lParam)
{
    if (wParam != CursorTimer) return DefWindowProcA(owner_, WM_TIMER, wParam, lParam);
    // KillTimer does not remove a tick that is already queued, so one can arrive after full screen
    // has ended.
    if (!fullScreen_) return 0;
    // The unsigned difference survives the clock's wrap: from 0xFFFFFF00 to 0x100 is 512 ms. The
    // count test leaves an already hidden cursor alone.
    if (timeGetTime() - lastMouseTime_ > CursorHideAfterMs && cursorCount_ >= 0) {
        // Counts down to -1 from however high earlier calls have raised the count.
        while ((cursorCount_ = ShowCursor(FALSE)) >= 0) {
        }
    }
    return 0;
}

LRESULT CDvdPlayer::OnSize(WPARAM, LPARAM)
{
    if (graph_) FillOwner();
    return 0;
}

LRESULT CDvdPlayer::OnMouse(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (fullScreen_) {
        ShowCursorAgain();
        lastMouseTime_ = timeGetTime();
    }
    // The macros keep the sign, which a plain LOWORD would lose: 0xFFFB is read as -5.
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (message == WM_MOUSEMOVE && graph_) graph_->SelectAtPosition(point);
    else if (message == WM_LBUTTONUP && graph_) graph_->ActivateAtPosition(point);
    else return DefWindowProcA(owner_, message, wParam, lParam);
    return 0;
}

LRESULT CDvdPlayer::OnKeyUp(WPARAM key, LPARAM lParam)
{
    if (!graph_) return DefWindowProcA(owner_, WM_KEYUP, key, lParam);
    switch (key) {
    case VK_RETURN: graph_->ActivateButton(); break;
    case VK_ESCAPE:
        if (fullScreen_) LeaveFullScreen();
        break;
    case VK_LEFT: graph_->SelectRelativeButton(DVD_Relative_Left); break;
    case VK_UP: graph_->SelectRelativeButton(DVD_Relative_Upper); break;
    case VK_RIGHT: graph_->SelectRelativeButton(DVD_Relative_Right); break;
    case VK_DOWN: graph_->SelectRelativeButton(DVD_Relative_Lower); break;
    default: return DefWindowProcA(owner_, WM_KEYUP, key, lParam);
    }
    return 0;
}

LRESULT CDvdPlayer::OnGraphEvent()
{
    if (graph_) graph_->DiscardEvents();
    return 0;
}
