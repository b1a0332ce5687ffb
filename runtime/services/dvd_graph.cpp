// The DVD graph of the system's DirectShow: built for the default drive, its picture a child of
// the owner dialog, its failures explained in message boxes.
#include <windows.h>
#include <dshow.h>
#include <errors.h>

#include "framework/com_scope.h"
#include "framework/message_box.h"
#include "runtime/engine/window_messages.h"
#include "runtime/services/dvd_player.h"

#include <string>

namespace {

// The closed-caption decoder, as far as the player uses it: its service state.
enum ClosedCaptionState { CaptionsOff = 0, CaptionsOn = 1 };
// Calls go through the method table by position, after the three methods of IUnknown.
// SetServiceState therefore reaches the right entry only while the four methods before it stay
// declared in this order, even though nothing here calls them.
struct ClosedCaptionDecoder : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetDecoderLevel(int* level) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCurrentService(int* service) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetCurrentService(int service) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetServiceState(int* state) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetServiceState(int state) = 0;
};

// The system reports a missing MPEG-2 decoder as too few DVD decoders.
constexpr HRESULT DecoderNotFound = VFW_E_DVD_DECNOTENOUGH;

const char* const DvdErrorCaption = "DVD Error!";
const char* const NoDecoderText =
    "The DVD Object could not locate a DVD decoder on your system.\r\n\r\n"
    "You must install a third-party DirectShow-compatible MPEG-2 decoder,\r\n"
    "either software or hardware-based. Microsoft does not supply an MPEG2\r\n"
    "decoder with DirectShow or as an operating system component.\r\n\r\n"
    "Please contact your DVD or PC manufacturer for a DVD decoder.\r\n\r\n"
    "This object will now exit.";
const char* const OldComponentsText =
    "This version of the application cannot run using\nthe current DirectShow components. "
    "Please use the\nDVDSampl.exe application.";

void Tell(const std::string& text, const char* caption = DvdErrorCaption)
{
    ShowMessageBox(nullptr, text, caption, MB_OK);
}

// The buffer has room for limit characters and a terminator. The returned length then trims it, so
// a code without a message text, for which the length is 0, gives an empty string.
std::string ErrorText(HRESULT result, DWORD limit)
{
    std::string text(limit + 1, '\0');
    DWORD length = AMGetErrorTextA(result, text.data(), limit);
    text.resize(length < limit ? length : limit);
    return text;
}

// Why the disc rendered only in part, line by line.
std::string FormatRenderStatus(const AM_DVD_RENDERSTATUS& status)
{
    std::string text;
    // With 1 of 3 streams failed and the subpicture flag set, this gives "* 1 out of 3 DVD-Video
    // streams failed to render properly" followed by the indented line for the subpicture stream.
    if (status.iNumStreamsFailed > 0) {
        text += "* " + std::to_string(status.iNumStreamsFailed) + " out of " +
                std::to_string(status.iNumStreams) + " DVD-Video streams failed to render properly\n";
        if (status.dwFailedStreamsFlag & AM_DVD_STREAM_VIDEO) text += "    - video stream\n";
        if (status.dwFailedStreamsFlag & AM_DVD_STREAM_AUDIO) text += "    - audio stream\n";
        if (status.dwFailedStreamsFlag & AM_DVD_STREAM_SUBPIC) text += "    - subpicture stream\n";
    }
    if (FAILED(status.hrVPEStatus)) text += "* " + ErrorText(status.hrVPEStatus, 200) + "\n";
    if (status.bDvdVolInvalid) text += "* Specified DVD-Video volume was invalid\n";
    else if (status.bDvdVolUnknown) text += "* No valid DVD-Video volume could be located\n";
    if (status.bNoLine21In) text += "* The video decoder doesn't produce closed caption data\n";
    if (status.bNoLine21Out) text += "* Decoded closed caption data not rendered properly\n";
    return text;
}

// Passes each request of the player on to one of the DirectShow interfaces that Build collects.
// The playback and window methods use those pointers without testing them, so the object may be
// handed out only after Build has succeeded. The destructor and DiscardEvents do test theirs,
// since an object whose Build failed halfway is destroyed as well.
class DirectShowDvdGraph : public DvdGraph {
public:
    explicit DirectShowDvdGraph(HWND owner) : owner_(owner) {}
    ~DirectShowDvdGraph() override
    {
        // Notifications are switched off first, so that the graph posts no more UM_DVD_EVENT to
        // the dialog while it is being taken down.
        if (events_) events_->SetNotifyWindow(0, UM_DVD_EVENT, 0);
        // Only a window that SetupVideoWindow has placed in the dialog needs taking out again. The
        // members release their interfaces after this body, so video_ can still be used here.
        if (windowReady_ && video_) {
            long style = 0;
            if (SUCCEEDED(video_->get_WindowStyle(&style))) video_->put_WindowStyle(style & ~WS_CHILD);
            video_->put_Owner(0);
        }
    }

    bool Build();
    void SetupVideoWindow();
    bool SetDefaultOptions();

    HRESULT Run() override { return media_->Run(); }
    HRESULT StopGraph() override { return media_->Stop(); }
    HRESULT PauseGraph() override { return media_->Pause(); }
    // Goes to the disc's navigation, whereas PauseGraph pauses the whole filter graph. The player
    // uses this one for Pause and the other for Stop, and each has to be lifted by its own
    // counterpart.
    HRESULT PauseDisc(bool pause) override { return control_->Pause(pause); }
    HRESULT PlayForwards(double speed) override
    {
        return control_->PlayForwards(speed, DVD_CMD_FLAG_None, nullptr);
    }
    HRESULT SetResetOnStop(bool reset) override { return control_->SetOption(DVD_ResetOnStop, reset); }
    HRESULT ShowRootMenu() override
    {
        ComPtr<IDvdCmd> command;
        // The flush drops what is still waiting to be shown, so the menu does not have to wait for
        // it. Success can come without a command object, hence both tests before the wait; the
        // outcome of the wait itself is not passed on.
        HRESULT result = control_->ShowMenu(DVD_MENU_Root, DVD_CMD_FLAG_Flush, command.Receive());
        if (SUCCEEDED(result) && command) command->WaitForEnd();
        return result;
    }
    HRESULT ResumeFromMenu() override { return control_->Resume(DVD_CMD_FLAG_Flush, nullptr); }
    HRESULT PlayNextChapter() override
    {
        ComPtr<IDvdCmd> command;
        HRESULT result = control_->PlayNextChapter(DVD_CMD_FLAG_None, command.Receive());
        if (SUCCEEDED(result) && command) command->WaitForEnd();
        return result;
    }
    // The block flag makes the call itself wait, so no command object is needed here.
    HRESULT PlayPreviousChapter() override { return control_->PlayPrevChapter(DVD_CMD_FLAG_Block, nullptr); }
    HRESULT PlayChapter(ULONG chapter) override
    {
        return control_->PlayChapter(chapter, DVD_CMD_FLAG_Block, nullptr);
    }
    HRESULT SelectAtPosition(POINT point) override { return control_->SelectAtPosition(point); }
    HRESULT ActivateAtPosition(POINT point) override { return control_->ActivateAtPosition(point); }
    HRESULT ActivateButton() override { return control_->ActivateButton(); }
    HRESULT SelectRelativeButton(DVD_RELATIVE_BUTTON direction) override
    {
        return control_->SelectRelativeButton(direction);
    }
    HRESULT GetVideoStyles(long& style, long& exStyle) override
    {
        // The first failure ends the pair: exStyle then keeps whatever value the caller gave it.
        HRESULT result = video_->get_WindowStyle(&style);
        return SUCCEEDED(result) ? video_->get_WindowStyleEx(&exStyle) : result;
    }
    HRESULT SetVideoStyles(long style, long exStyle) override
    {
        HRESULT result = video_->put_WindowStyle(style);
        return SUCCEEDED(result) ? video_->put_WindowStyleEx(exStyle) : result;
    }
    HRESULT SetVideoOwner(HWND owner) override { return video_->put_Owner(reinterpret_cast<OAHWND>(owner)); }
    HRESULT SetVideoPosition(int x, int y, int width, int height) override
    {
        return video_->SetWindowPosition(x, y, width, height);
    }
    void DiscardEvents() override
    {
        long code = 0;
        LONG_PTR first = 0, second = 0;
        // A timeout of 0 makes GetEvent return at once when the queue is empty, which ends the
        // loop. Parameters of an event can own memory, so every event taken out has to be given to
        // FreeEventParams.
        while (events_ && events_->GetEvent(&code, &first, &second, 0) == S_OK)
            events_->FreeEventParams(code, first, second);
    }

private:
    // A DVD interface of the builder; when only the old one of that kind is offered, the system
    // is too old for this player.
    template <typename Interface>
    bool DvdInterface(ComPtr<Interface>& target, REFIID wanted, REFIID old, const char* missingText)
    {
        // The old interface is asked for only to choose the message: present means outdated
        // components, absent means the interface is missing altogether. It is released on return,
        // and the answer is false in both cases.
        if (SUCCEEDED(builder_->GetDvdInterface(wanted, target.ReceiveVoid()))) return true;
        ComPtr<IUnknown> oldInterface;
        if (SUCCEEDED(builder_->GetDvdInterface(old, oldInterface.ReceiveVoid()))) Tell(OldComponentsText);
        else Tell(missingText);
        return false;
    }

    HWND owner_;
    bool windowReady_ = false;
    ComPtr<IDvdGraphBuilder> builder_;
    ComPtr<IGraphBuilder> graph_;
    ComPtr<IDvdControl2> control_;
    ComPtr<IDvdInfo2> info_;
    ComPtr<IMediaControl> media_;
    ComPtr<IMediaEventEx> events_;
    ComPtr<IVideoWindow> video_;
    ComPtr<ClosedCaptionDecoder> captions_;
};

// Fills the members in a fixed order: the builder, then the rendered disc, then the interfaces of
// the finished graph. Any failure returns at once and leaves the later members empty.
bool DirectShowDvdGraph::Build()
{
    if (FAILED(CoCreateInstance(CLSID_DvdGraphBuilder, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IDvdGraphBuilder, builder_.ReceiveVoid())))
        return false;
    {
        // Just a probe before the disc is touched: both interfaces are released at the end of this
        // block, and the members graph_ and events_ are filled after rendering.
        ComPtr<IGraphBuilder> graph;
        ComPtr<IMediaEventEx> events;
        if (FAILED(builder_->GetFiltergraph(graph.Receive())) ||
            FAILED(graph->QueryInterface(IID_IMediaEventEx, events.ReceiveVoid()))) {
            Tell("Cannot play DVD-Video titles.");
            return false;
        }
    }
    AM_DVD_RENDERSTATUS status{};
    // The null path leaves finding the disc to the builder, and the flag tries hardware decoders
    // before software ones.
    HRESULT result = builder_->RenderDvdVideoVolume(nullptr, AM_DVD_HWDEC_PREFER, &status);
    // Has to come before the general test: this code is a failure too and would otherwise get only
    // the system's error text.
    if (result == DecoderNotFound) {
        Tell(NoDecoderText, "Can't initialize DVD Object");
        return false;
    }
    if (FAILED(result)) {
        Tell(ErrorText(result, 100), "RenderDvdVideoVolume Failed!");
        return false;
    }
    // S_FALSE is a success code, so FAILED lets it pass: the disc rendered, but not completely.
    // The user decides whether that is enough.
    if (result == S_FALSE) {
        std::string text = FormatRenderStatus(status);
        // The status may have none of the reported fields set; the question still needs a reason
        // above it.
        if (text.empty()) text = "An unknown error has occurred";
        text += "\n\nDo you still want to continue?";
        if (ShowMessageBox(nullptr, text, "Warning", MB_YESNO) == IDNO) return false;
    }
    // The control interface is asked for only if the info interface was found, so the user sees
    // one message box at most.
    if (!DvdInterface(info_, IID_IDvdInfo2, IID_IDvdInfo,
                      "Cannot get the IDvdInfo/IDvdInfo2 interface.Sorry, can't play DVD-Video titles.") ||
        !DvdInterface(control_, IID_IDvdControl2, IID_IDvdControl,
                      "Cannot get the IDvdControl/IDvdControl2 interface.Sorry, can't play DVD-Video titles."))
        return false;
    if (FAILED(builder_->GetFiltergraph(graph_.Receive()))) {
        Tell("Cannot get the IGraphBuilder interface.Sorry, can't play DVD-Video titles.");
        return false;
    }
    // Media control and events are queried from the graph itself, while the video window and the
    // DVD interfaces come through the builder.
    if (FAILED(graph_->QueryInterface(IID_IMediaControl, media_.ReceiveVoid()))) {
        Tell("Cannot get the IMediaControl interface.Sorry, can't play DVD-Video titles.");
        return false;
    }
    if (FAILED(graph_->QueryInterface(IID_IMediaEventEx, events_.ReceiveVoid()))) {
        Tell("Cannot get the MediaEventEx interface.Sorry, can't play DVD-Video titles.");
        return false;
    }
    if (FAILED(builder_->GetDvdInterface(IID_IVideoWindow, video_.ReceiveVoid()))) {
        Tell("Cannot get the IVideoWindow interface.Sorry, can't play DVD-Video titles.");
        return false;
    }
    builder_->GetDvdInterface(IID_IAMLine21Decoder, captions_.ReceiveVoid());  // may be missing
    return true;
}

// Needs the events_ and video_ of a successful Build. It turns the renderer's own top-level window
// into a frameless child that covers the dialog's client area.
void DirectShowDvdGraph::SetupVideoWindow()
{
    events_->SetNotifyWindow(reinterpret_cast<OAHWND>(owner_), UM_DVD_EVENT, 0);
    long style = 0;
    video_->get_WindowStyle(&style);
    video_->put_WindowStyle((style & ~(WS_CAPTION | WS_THICKFRAME)) | WS_CHILD);
    video_->put_Owner(reinterpret_cast<OAHWND>(owner_));
    RECT client{};
    GetClientRect(owner_, &client);
    // Comes after the owner is set, as a child's position counts from the owner's client area. A
    // client rectangle starts at 0,0, so its right and bottom are the width and height.
    video_->SetWindowPosition(0, 0, client.right, client.bottom);
    // The picture covers the dialog and would keep the mouse and key messages; the drain passes
    // them to the dialog, where the player's handlers can get them.
    video_->put_MessageDrain(reinterpret_cast<OAHWND>(owner_));
    // From here on the destructor has to detach the window.
    windowReady_ = true;
}

// A missing caption decoder is fine and skips the first step, but one that refuses to switch off
// fails the whole setup. The options are set in turn, and the first refusal ends the chain.
bool DirectShowDvdGraph::SetDefaultOptions()
{
    if (captions_ && FAILED(captions_->SetServiceState(CaptionsOff))) return false;
    // With the reset off, stopping the graph does not lose the place on the disc; CDvdPlayer::Stop
    // turns it on around the one stop that should go back to the start.
    return SUCCEEDED(control_->SetOption(DVD_ResetOnStop, FALSE)) &&
           SUCCEEDED(control_->SetOption(DVD_NotifyParentalLevelChange, TRUE)) &&
           SUCCEEDED(control_->SetOption(DVD_HMSF_TimeCodeEvents, TRUE));
}

}  // namespace

// The caller owns the result. On a null return the unique_ptr destroys the partly prepared object,
// whose destructor undoes whatever had been set up.
std::unique_ptr<DvdGraph> BuildDirectShowDvdGraph(HWND owner)
{
    auto graph = std::make_unique<DirectShowDvdGraph>(owner);
    if (!graph->Build()) return nullptr;
    graph->SetupVideoWindow();
    if (!graph->SetDefaultOptions()) return nullptr;
    return graph;
}

