// A DVD-Video disc played through the system's DVD graph inside a dialog window: the picture
// fills the dialog's client area or the screen, and the dialog's mouse and keys navigate the
// disc's menus.
#pragma once
#include <windows.h>
#include <dshow.h>

#include <functional>
#include <memory>

// What the player asks of the DVD graph once it is built: the graph as a whole, the disc's
// navigation, and the renderer's window.
class DvdGraph {
public:
    virtual ~DvdGraph() = default;

    virtual HRESULT Run() = 0;
    virtual HRESULT StopGraph() = 0;
    virtual HRESULT PauseGraph() = 0;

    virtual HRESULT PauseDisc(bool pause) = 0;
    virtual HRESULT PlayForwards(double speed) = 0;
    virtual HRESULT SetResetOnStop(bool reset) = 0;
    // Both wait until the disc has carried the command out.
    virtual HRESULT ShowRootMenu() = 0;
    virtual HRESULT PlayNextChapter() = 0;
    virtual HRESULT ResumeFromMenu() = 0;
    virtual HRESULT PlayPreviousChapter() = 0;
    virtual HRESULT PlayChapter(ULONG chapter) = 0;
    virtual HRESULT SelectAtPosition(POINT point) = 0;
    virtual HRESULT ActivateAtPosition(POINT point) = 0;
    virtual HRESULT ActivateButton() = 0;
    virtual HRESULT SelectRelativeButton(DVD_RELATIVE_BUTTON direction) = 0;

    virtual HRESULT GetVideoStyles(long& style, long& exStyle) = 0;
    virtual HRESULT SetVideoStyles(long style, long exStyle) = 0;
    virtual HRESULT SetVideoOwner(HWND owner) = 0;
    virtual HRESULT SetVideoPosition(int x, int y, int width, int height) = 0;
    // The notifications queued behind UM_DVD_EVENT, which nothing here acts on.
    virtual void DiscardEvents() = 0;
};

// Builds the DVD graph for the default drive with its picture in the owner and notifications
// to it; null, after a message box that says why, when the disc cannot be played.
std::unique_ptr<DvdGraph> BuildDirectShowDvdGraph(HWND owner);

class CDvdPlayer {
public:
    enum State { NoGraph = 0, StoppedHere = 1, StoppedAtStart = 2, Playing = 4, Paused = 6 };
    using GraphBuilder = std::function<std::unique_ptr<DvdGraph>(HWND owner)>;

    CDvdPlayer(HWND owner, GraphBuilder builder = BuildDirectShowDvdGraph);
    virtual ~CDvdPlayer();
    CDvdPlayer(const CDvdPlayer&) = delete;
    CDvdPlayer& operator=(const CDvdPlayer&) = delete;

    bool Initialize();

    HRESULT Play();
    bool Stop();    // while playing: pauses here; stopped here: back to the start
    bool Pause();
    bool ToggleMenu();
    bool ShowMenu();  // the disc's root menu, from any state with a graph
    bool NextChapter();
    bool PreviousChapter();
    bool PlayChapter(int chapter);

    bool EnterFullScreen();
    bool LeaveFullScreen();
    bool ToggleFullScreen();
    bool IsFullScreen() const { return fullScreen_; }
    HWND GetWindow() const { return owner_; }
    State GetState() const { return state_; }
    int Chapter() const { return chapter_; }

    // Messages of the owner dialog the player takes part in.
    LRESULT OnTimer(WPARAM wParam, LPARAM lParam);
    LRESULT OnSize(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouse(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyUp(WPARAM key, LPARAM lParam);
    LRESULT OnGraphEvent();

private:
    void FillOwner();
    void ShowCursorAgain();

    HWND owner_;
    GraphBuilder builder_;
    std::unique_ptr<DvdGraph> graph_;
    State state_ = NoGraph;
    int chapter_ = 0;            // nothing counts it: the chapter actions answer 0
    bool inMenu_ = false;
    bool firstPlay_ = true;
    bool fullScreen_ = false;
    long savedStyle_ = 0;
    long savedExStyle_ = 0;
    DWORD lastMouseTime_ = 0;
    int cursorCount_ = 0;
};
