/*
 * Opens, controls and closes the one DVD player that an object can own. Opening creates the player
 * on the dialog's window and stores it in the object; the other actions work on that stored player
 * until closing destroys it. Without a player the commands do nothing, while the queries answer a
 * fixed value: -1 for a chapter, 0 for the rest.
 */
#include "runtime/actions/dvd_actions.h"

#include "runtime/services/dvd_player.h"

namespace {

CDvdPlayer* PlayerOf(const ActionCall& call)
{
    return call.object.m_pDvdPlayer.get();
}

// A client rectangle starts at 0,0, so its right and bottom are the width and height: 640 by 480
// gives right 640 and bottom 480. If the call fails, the zeros set here remain.
RECT OwnerClient(const CDvdPlayer& player)
{
    RECT client{};
    GetClientRect(player.GetWindow(), &client);
    return client;
}

}  // namespace

void DvdPlayer_Open(const ActionCall& call)
{
    call.SetResult("0");
    // A second open answers 0 and leaves the present player running.
    if (PlayerOf(call)) return;
    auto player = std::make_unique<CDvdPlayer>(call.dialog.GetHwnd());
    // The object takes ownership only after this succeeds; on failure the local pointer destroys
    // the player and the object stays closed.
    if (!player->Initialize()) return;
    call.object.m_pDvdPlayer = std::move(player);
    call.SetResult("1");
}

void DvdPlayer_Close(const ActionCall& call)
{
    // Harmless when nothing is open, and afterwards the object can be opened again.
    call.object.m_pDvdPlayer.reset();
}

void DvdPlayer_Action4(const ActionCall& call)
{
    CDvdPlayer* player = PlayerOf(call);
    call.SetResultInt(player ? player->Chapter() : -1);
}

void DvdPlayer_GetVideoHeight(const ActionCall& call)
{
    CDvdPlayer* player = PlayerOf(call);
    call.SetResultInt(player ? static_cast<int>(OwnerClient(*player).bottom) : 0);
}

void DvdPlayer_GetVideoWidth(const ActionCall& call)
{
    CDvdPlayer* player = PlayerOf(call);
    call.SetResultInt(player ? static_cast<int>(OwnerClient(*player).right) : 0);
}

void DvdPlayer_IsFullScreen(const ActionCall& call)
{
    CDvdPlayer* player = PlayerOf(call);
    call.SetResult(player && player->IsFullScreen() ? "1" : "0");
}

void DvdPlayer_NextChapter(const ActionCall& call)
{
    CDvdPlayer* player = PlayerOf(call);
    if (player) player->NextChapter();
    // The chapter is asked for after the step, so the answer is what the player reports then.
    call.SetResultInt(player ? player->Chapter() : -1);
}

void DvdPlayer_Pause(const ActionCall& call)
{
    if (CDvdPlayer* player = PlayerOf(call)) player->Pause();
}

void DvdPlayer_Play(const ActionCall& call)
{
    if (CDvdPlayer* player = PlayerOf(call)) player->Play();
}

void DvdPlayer_PlayChapter(const ActionCall& call)
{
    int chapter = call.ReadInt();
    if (CDvdPlayer* player = PlayerOf(call)) player->PlayChapter(chapter);
}

void DvdPlayer_PreviousChapter(const ActionCall& call)
{
    CDvdPlayer* player = PlayerOf(call);
    if (player) player->PreviousChapter();
    call.SetResultInt(player ? player->Chapter() : -1);
}

void DvdPlayer_ShowMenu(const ActionCall& call)
{
    if (CDvdPlayer* player = PlayerOf(call)) player->ShowMenu();
}

void DvdPlayer_ToggleFullScreen(const ActionCall& call)
{
    if (CDvdPlayer* player = PlayerOf(call)) player->ToggleFullScreen();
}
