/*
 * Plays one file through a DirectShow filter graph and keeps its own record of whether it is
 * stopped, paused or running. Init must build the graph before Open can render a file into it, and
 * Play refuses until a file is open. The state gates the transport calls: Pause acts only while
 * running, and Stop does nothing when already stopped. StopIfEnded empties the event queue and
 * rewinds through Stop at the end. Close releases the interfaces and also cleans up after an Init
 * that failed half-way.
 */
#include "runtime/services/media_player.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "runtime/engine/text_number.h"

namespace {

constexpr LONGLONG ReferencePerMillisecond = 10000;  // DirectShow counts 100 ns

std::wstring Wide(const std::string& text)
{
    // The length -1 makes the count include the terminating zero, so the buffer ends in one and
    // the returned string stops there. Empty text gives a count of 1 and an empty string.
    int length = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    if (length <= 0) return {};
    std::vector<wchar_t> wide(static_cast<size_t>(length));
    MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), length);
    return wide.data();
}

}  // namespace

CMediaPlayer::~CMediaPlayer()
{
    Close();
}

void CMediaPlayer::Trace(const char* format, ...)
{
    char buffer[516];
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(buffer, sizeof(buffer), format, arguments);
    va_end(arguments);
    OutputDebugStringA(buffer);
}

HRESULT CMediaPlayer::Init()
{
    audioOnly_ = false;
    fileOpen_ = false;
    basicVideo_.Reset();
    videoWindow_.Reset();
    HRESULT result = CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_IGraphBuilder, graph_.ReceiveVoid());
    // Each step runs only if the one before succeeded, so result keeps the first failure and Close
    // releases whatever was obtained. COM must already be initialised on the calling thread.
    if (SUCCEEDED(result)) result = graph_->QueryInterface(IID_IMediaControl, control_.ReceiveVoid());
    if (SUCCEEDED(result)) result = graph_->QueryInterface(IID_IMediaSeeking, seeking_.ReceiveVoid());
    if (SUCCEEDED(result)) result = graph_->QueryInterface(IID_IBasicVideo, basicVideo_.ReceiveVoid());
    if (SUCCEEDED(result)) result = graph_->QueryInterface(IID_IVideoWindow, videoWindow_.ReceiveVoid());
    if (SUCCEEDED(result)) result = graph_->QueryInterface(IID_IMediaEventEx, events_.ReceiveVoid());
    // Sets the 100 ns units that the conversions by ReferencePerMillisecond rely on.
    if (SUCCEEDED(result)) result = seeking_->SetTimeFormat(&TIME_FORMAT_MEDIA_TIME);
    if (FAILED(result)) {
        Close();
        return result;
    }
    return S_OK;
}

void CMediaPlayer::Close()
{
    // Must come first, while the control and seeking interfaces still exist.
    Stop();
    if (videoWindow_) {
        videoWindow_->put_Visible(OAFALSE);
        // The window is hidden before it loses its owner, so that it does not appear as a window
        // of its own. It must be detached before the graph is released.
        videoWindow_->put_Owner(0);
    }
    if (events_) events_->SetNotifyWindow(0, 0, 0);  // nothing may arrive for a closed player
    control_.Reset();
    seeking_.Reset();
    videoWindow_.Reset();
    basicVideo_.Reset();
    events_.Reset();
    graph_.Reset();
    // Set here as well because a failed Stop leaves the old state standing.
    state_ = Stopped;
    fileOpen_ = false;
}

void CMediaPlayer::Reset()
{
    Close();
    // The result is dropped: after a failure there is no graph, and Open then answers E_POINTER.
    // The aspect setting and the notification fields survive a reset.
    Init();
}

HRESULT CMediaPlayer::Open(HWND owner, const std::string& fileName, bool audioOnly)
{
    state_ = Stopped;
    fileOpen_ = false;
    if (!graph_) return E_POINTER;
    // Renders into the graph as it stands. Nothing here removes an earlier file, so opening
    // another one calls for a Reset first.
    HRESULT result = graph_->RenderFile(Wide(fileName).c_str(), nullptr);
    if (FAILED(result)) {
        Trace("*** Failed(%08lx) in RenderFile(%s)!\r\n", static_cast<unsigned long>(result),
              fileName.c_str());
        return result;
    }
    fileOpen_ = true;
    auto ownerHandle = reinterpret_cast<OAHWND>(owner);
    videoWindow_->put_AutoShow(OAFALSE);
    // The call doubles as a test for a picture, as it fails when the graph has no video renderer.
    // The flag is only ever set here; Init clears it.
    if (FAILED(videoWindow_->put_MessageDrain(ownerHandle)) || audioOnly) audioOnly_ = true;
    if (!audioOnly_) {
        videoWindow_->put_Owner(ownerHandle);
        videoWindow_->put_WindowStyle(WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    }
    // notifyMessage and notifyData must be set before Open, since they are handed over only here.
    result = events_->SetNotifyWindow(ownerHandle, static_cast<long>(notifyMessage), notifyData);
    if (audioOnly_) return result;
    // Done before the window is shown, so that the picture first appears in its final place.
    FitVideo(owner);
    videoWindow_->put_Visible(OATRUE);
    return videoWindow_->SetWindowForeground(OATRUE);
}

HRESULT CMediaPlayer::Play()
{
    if (!control_) return S_OK;
    if (!fileOpen_) return VFW_E_WRONG_STATE;
    HRESULT result = control_->Run();
    if (SUCCEEDED(result)) state_ = Running;
    else Trace("\r\n*** Failed(%08lx) in Run()!\r\n", static_cast<unsigned long>(result));
    return result;
}

HRESULT CMediaPlayer::Pause()
{
    if (state_ != Running || !control_) return S_OK;
    HRESULT result = control_->Pause();
    if (SUCCEEDED(result)) {
        Trace("*** Media is PAUSED.\r\n");
        state_ = Paused;
    } else {
        Trace("\r\n*** Failed(%08lx) in Pause()!\r\n", static_cast<unsigned long>(result));
    }
    return result;
}

HRESULT CMediaPlayer::Stop()
{
    if (!control_ || state_ == Stopped) return S_OK;
    HRESULT result = control_->Stop();
    if (FAILED(result)) {
        Trace("\r\n*** Failed(%08lx) in Stop()!\r\n", static_cast<unsigned long>(result));
        // The state stays as it was, so a later Stop tries again.
        return result;
    }
    LONGLONG start = 0;
    // Moves the current position to 0 and leaves the stop position alone.
    if (seeking_)
        seeking_->SetPositions(&start, AM_SEEKING_AbsolutePositioning, nullptr,
                               AM_SEEKING_NoPositioning);
    state_ = Stopped;
    return result;
}

// The position in the media itself, whatever the rate: at twice the speed, half-way through a
// ten-second file is 5000 ms, which is also what the end of media is compared against.
int CMediaPlayer::GetPosition() const
{
    LONGLONG position = 0;
    if (!seeking_ || FAILED(seeking_->GetCurrentPosition(&position))) return 0;
    // 25000000 units are 2500 ms; a remainder below one millisecond is dropped.
    return static_cast<int>(position / ReferencePerMillisecond);
}

int CMediaPlayer::GetDuration() const
{
    LONGLONG duration = 0;
    if (!seeking_ || FAILED(seeking_->GetDuration(&duration))) return 0;
    return static_cast<int>(duration / ReferencePerMillisecond);
}

// Positions are set in the same units they are read in, so a position read can be set again.
void CMediaPlayer::SetPosition(int milliseconds)
{
    if (!seeking_) return;
    // Widened before the multiplication below, which would overflow an int beyond 214748 ms, about
    // three and a half minutes.
    LONGLONG target = milliseconds;
    LONGLONG duration = GetDuration();
    if (target > duration) target = duration;
    target *= ReferencePerMillisecond;
    seeking_->SetPositions(&target, AM_SEEKING_AbsolutePositioning, nullptr,
                           AM_SEEKING_NoPositioning);
}

bool CMediaPlayer::StopIfEnded()
{
    long code = 0;
    LONG_PTR first = 0, second = 0;
    bool complete = false;
    // A timeout of 0 makes GetEvent return at once when the queue is empty. The loop goes on after
    // the end event, so that the later events are taken and their parameters freed too.
    while (events_ && events_->GetEvent(&code, &first, &second, 0) == S_OK) {
        if (code == EC_COMPLETE) complete = true;
        events_->FreeEventParams(code, first, second);
    }
    if (!seeking_ || (!complete && GetPosition() < GetDuration())) return false;
    Stop();
    return true;
}

bool CMediaPlayer::GetVideoSize(int& width, int& height) const
{
    if (!basicVideo_) return false;
    long w = 0, h = 0;
    if (FAILED(basicVideo_->GetVideoSize(&w, &h))) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

void CMediaPlayer::FitVideo(HWND owner)
{
    if (audioOnly_ || !videoWindow_) return;
    RECT client{};
    GetClientRect(owner, &client);
    int width = client.right - client.left;
    int height = client.bottom - client.top;
    if (!keepAspect_) {
        videoWindow_->SetWindowPosition(0, 0, width, height);
        return;
    }
    int videoWidth = 0, videoHeight = 0;
    // An unknown size is passed on as 0 by 0, leaving FitSizeToBox to decide.
    if (!GetVideoSize(videoWidth, videoHeight)) videoWidth = videoHeight = 0;
    FittedSize fitted = FitSizeToBox(width, height, videoWidth, videoHeight);
    // In a client area of 800 by 600, a fitted size of 800 by 450 is placed at 0, 75.
    videoWindow_->SetWindowPosition(width / 2 - fitted.width / 2, height / 2 - fitted.height / 2,
                                    fitted.width, fitted.height);
}

void CMediaPlayer::SetKeepAspect(HWND owner, bool keep)
{
    keepAspect_ = keep;
    // Without an owner the choice is only stored, and the next Open applies it.
    if (owner) FitVideo(owner);
}

HRESULT CMediaPlayer::SetVolume(long volume, const char* doneTrace)
{
    ComPtr<IBasicAudio> audio;
    if (!graph_ || FAILED(graph_->QueryInterface(IID_IBasicAudio, audio.ReceiveVoid()))) return S_OK;
    long current = 0;
    HRESULT result = audio->get_Volume(&current);
    // The graph has no audio renderer, so there is no volume to set. Other failures to read the
    // volume are traced, and setting it is still tried.
    if (result == E_NOTIMPL) return result;
    if (FAILED(result)) Trace("Failed in pBA->get_Volume!  hr=0x%x\r\n", static_cast<unsigned>(result));
    result = audio->put_Volume(volume);
    if (FAILED(result)) Trace("Failed in pBA->put_Volume!  hr=0x%x\r\n", static_cast<unsigned>(result));
    else Trace("%s", doneTrace);
    return result;
}

HRESULT CMediaPlayer::Mute()
{
    return SetVolume(-10000, "*** Media is MUTING.\r\n");
}

HRESULT CMediaPlayer::Unmute()
{
    // 0 is full volume, not the volume that was set before Mute.
    return SetVolume(0, "*** Media is Resuming normal audio\r\n");
}
