// One media file played through a DirectShow filter graph: the MediaPlayer object plays it
// without a picture, the Video object shows it in its own window. Failures never reach the user;
// they are traced to the debugger output and returned for the caller to ignore.
#pragma once
#include <windows.h>
#include <dshow.h>

#include <string>

#include "framework/com_scope.h"

class CMediaPlayer {
public:
    enum State { Stopped = 0, Paused = 1, Running = 2 };

    CMediaPlayer() = default;
    virtual ~CMediaPlayer();
    CMediaPlayer(const CMediaPlayer&) = delete;
    CMediaPlayer& operator=(const CMediaPlayer&) = delete;

    // A new, empty graph with its control, seeking, video and event interfaces.
    HRESULT Init();
    // Stops, hides and detaches the picture, and releases the whole graph.
    void Close();
    void Reset();

    // Builds the graph for the file. The owner receives the notifications and, unless audio
    // only is asked for (or the file has no picture), shows the picture as a child.
    HRESULT Open(HWND owner, const std::string& fileName, bool audioOnly);
    HRESULT Play();    // only with a file open: an empty graph has nothing to play
    HRESULT Pause();   // only while running
    HRESULT Stop();    // rewinds; nothing while stopped

    // Milliseconds of the media; 0 without a graph.
    int GetPosition() const;
    int GetDuration() const;
    void SetPosition(int milliseconds);

    bool GetVideoSize(int& width, int& height) const;
    // Places the picture in the owner's client area: the whole area, or centred with the
    // picture's aspect ratio kept.
    void FitVideo(HWND owner);
    void SetKeepAspect(HWND owner, bool keep);
    HRESULT Mute();
    HRESULT Unmute();

    // Told by the notification message: takes the queued notifications and, when the graph
    // reports its end or the position has reached the duration, stops (rewinding) and answers
    // true. The end notification counts on its own: a stream can end short of the duration
    // the file announced, and then the position never reaches it.
    bool StopIfEnded();

    State GetState() const { return state_; }
    // Present while a graph exists; the rate and full-screen actions use them directly.
    IMediaSeeking* Seeking() const { return seeking_.Get(); }
    IVideoWindow* VideoWindow() const { return videoWindow_.Get(); }

    UINT notifyMessage = 0;
    LONG_PTR notifyData = 0;

private:
    HRESULT SetVolume(long volume, const char* doneTrace);
    static void Trace(const char* format, ...);

    ComPtr<IGraphBuilder> graph_;
    ComPtr<IMediaSeeking> seeking_;
    ComPtr<IMediaControl> control_;
    ComPtr<IMediaEventEx> events_;
    ComPtr<IBasicVideo> basicVideo_;
    ComPtr<IVideoWindow> videoWindow_;
    State state_ = Stopped;
    bool audioOnly_ = false;
    bool keepAspect_ = false;
    bool fileOpen_ = false;  // the graph holds a rendered file
};
