/*
 * Drives media playback for two object types through one CMediaPlayer that the object owns. The
 * two open handlers funnel into OpenMedia, which makes the player if needed and loads the file;
 * the other handlers fetch that player through PlayerOf and forward one request to it. Queries
 * without a player answer a fixed value, 0 for most and 1 for the rate. The aspect setting lives
 * in the object's number list instead of the player, so it outlasts a close.
 */
#include "runtime/actions/media_actions.h"

#include "runtime/actions/window_actions.h"
#include "runtime/engine/window_messages.h"
#include "runtime/services/media_player.h"

namespace {

// Borrowed pointer: the object keeps ownership, and MediaPlayer_Close makes it dangle.
CMediaPlayer* PlayerOf(const ActionCall& call)
{
    return call.object.m_pMediaPlayer.get();
}

// Opening always builds a new graph; the player object itself is kept.
void OpenMedia(const ActionCall& call, const std::string& fileName, HWND owner, bool audioOnly)
{
    // Taken by reference, so the player made below is stored in the object itself.
    auto& player = call.object.m_pMediaPlayer;
    if (!player) {
        player = std::make_unique<CMediaPlayer>();
        player->notifyMessage = UM_MEDIA_EVENT;
        player->notifyData = call.object.m_id;
    }
    // These calls also run on a player just made, so Stop and Reset must accept one that has no
    // file yet.
    player->Stop();
    player->Reset();
    player->Open(owner, fileName, audioOnly);
}

// The video window of a player with a file open, or null.
IVideoWindow* VideoWindowOf(const ActionCall& call)
{
    CMediaPlayer* player = PlayerOf(call);
    return player ? player->VideoWindow() : nullptr;
}

bool IsFullScreen(IVideoWindow* video)
{
    // A failed query counts as windowed. OATRUE is -1, so the mode is compared with the constant
    // and not with 1.
    long mode = OAFALSE;
    return SUCCEEDED(video->get_FullScreenMode(&mode)) && mode == OATRUE;
}

}  // namespace

void MediaPlayer_Close(const ActionCall& call)
{
    if (CMediaPlayer* player = PlayerOf(call)) player->Stop();
    call.object.m_pMediaPlayer.reset();
}

void MediaPlayer_GetPosition(const ActionCall& call)
{
    CMediaPlayer* player = PlayerOf(call);
    call.SetResultInt(player ? player->GetPosition() : 0);
}

void MediaPlayer_GetDuration(const ActionCall& call)
{
    CMediaPlayer* player = PlayerOf(call);
    call.SetResultInt(player ? player->GetDuration() : 0);
}

void MediaPlayer_IsPaused(const ActionCall& call)
{
    CMediaPlayer* player = PlayerOf(call);
    // A stopped or absent player answers "0" here and in MediaPlayer_IsPlaying alike.
    call.SetResult(player && player->GetState() == CMediaPlayer::Paused ? "1" : "0");
}

void MediaPlayer_IsPlaying(const ActionCall& call)
{
    CMediaPlayer* player = PlayerOf(call);
    call.SetResult(player && player->GetState() == CMediaPlayer::Running ? "1" : "0");
}

void MediaPlayer_Pause(const ActionCall& call)
{
    if (CMediaPlayer* player = PlayerOf(call)) player->Pause();
}

void MediaPlayer_Play(const ActionCall& call)
{
    if (CMediaPlayer* player = PlayerOf(call)) player->Play();
}

void MediaPlayer_SetPosition(const ActionCall& call)
{
    int position = call.ReadInt();
    if (CMediaPlayer* player = PlayerOf(call)) player->SetPosition(position);
}

void MediaPlayer_Stop(const ActionCall& call)
{
    if (CMediaPlayer* player = PlayerOf(call)) player->Stop();
}

void MediaPlayer_Open(const ActionCall& call)
{
    std::string fileName;
    call.Read(fileName);
    OpenMedia(call, fileName, call.dialog.GetHwnd(), true);
}

// The picture needs the object's window: without one nothing is opened.
void Video_Open(const ActionCall& call)
{
    std::string fileName;
    call.Read(fileName);
    HWND window = call.object.GetHwnd();
    if (!window) return;
    OpenMedia(call, fileName, window, false);
    // An empty list means the aspect was never set, and the player keeps its own default. PlayerOf
    // cannot be null here, as OpenMedia has just made sure of a player.
    if (!call.object.m_numberList.empty())
        PlayerOf(call)->SetKeepAspect(window, call.object.m_numberList[0] != 0);
}

void Video_SetMute(const ActionCall& call)
{
    int mute = call.ReadInt();
    CMediaPlayer* player = PlayerOf(call);
    if (!player) return;
    if (mute != 0) player->Mute();
    else player->Unmute();
}

// The setting stays with the object, for the next open when no file is open yet.
void Video_SetKeepAspect(const ActionCall& call)
{
    int keep = call.ReadInt();
    std::vector<double>& numbers = call.object.m_numberList;
    // Slot 0 holds the setting and must exist before it is assigned; Video_Open reads it back from
    // there.
    if (numbers.empty()) numbers.push_back(0);
    numbers[0] = keep;
    if (CMediaPlayer* player = PlayerOf(call)) player->SetKeepAspect(call.object.GetHwnd(), keep != 0);
}

void Video_GetVideoHeight(const ActionCall& call)
{
    // Set first, so a missing player or a failed size query still answers "0".
    call.SetResult("0");
    int width = 0, height = 0;
    if (CMediaPlayer* player = PlayerOf(call); player && player->GetVideoSize(width, height))
        call.SetResultInt(height);
}

void Video_GetVideoWidth(const ActionCall& call)
{
    call.SetResult("0");
    int width = 0, height = 0;
    if (CMediaPlayer* player = PlayerOf(call); player && player->GetVideoSize(width, height))
        call.SetResultInt(width);
}

void Video_GetRate(const ActionCall& call)
{
    double rate = 1;
    // Rate 1 is normal speed. It is restored after a failed call in case the variable was written
    // to.
    if (CMediaPlayer* player = PlayerOf(call); player && player->Seeking())
        if (FAILED(player->Seeking()->GetRate(&rate))) rate = 1;
    call.SetResultNumber(rate);
}

void Video_IsFullScreen(const ActionCall& call)
{
    IVideoWindow* video = VideoWindowOf(call);
    call.SetResult(video && IsFullScreen(video) ? "1" : "0");
}

void Video_SetFullScreen(const ActionCall& call)
{
    int value = call.ReadInt();
    IVideoWindow* video = VideoWindowOf(call);
    if (!video) return;
    // The current mode goes in with the requested value, so the outcome can depend on both.
    bool on = SwitchedOn(value, IsFullScreen(video));
    video->put_FullScreenMode(on ? OATRUE : OAFALSE);
}

void Video_SetRate(const ActionCall& call)
{
    double rate = call.ReadNumber();
    if (CMediaPlayer* player = PlayerOf(call); player && player->Seeking())
        player->Seeking()->SetRate(rate);
}
