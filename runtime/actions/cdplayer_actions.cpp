/*
 * Lets actions drive the CD device that an object owns through m_pCdAudio. CdPlayer_Open creates
 * it; until then commands do nothing and queries answer 0. The device is set to work in
 * milliseconds while callers use hundredths of a second, so times are divided by 10 on the way out
 * and multiplied by 10 on the way in.
 */
#include "runtime/actions/cdplayer_actions.h"

#include "runtime/services/cd_audio.h"

namespace {

CCdAudio* DeviceOf(const ActionCall& call)
{
    return call.object.m_pCdAudio.get();
}

// Milliseconds of the device as hundredths of a second.
void AnswerTime(const ActionCall& call, DWORD milliseconds)
{
    // Whole division drops the rest: 1239 milliseconds answer 123.
    call.SetResult(std::to_string(milliseconds / 10));
}

void AnswerStatus(const ActionCall& call, DWORD (CCdAudio::*status)())
{
    // Set first, so that it stands when no device has been opened. The query to run arrives as a
    // member function pointer, which lets one helper serve several actions.
    call.SetResult("0");
    if (CCdAudio* device = DeviceOf(call)) call.SetResult(std::to_string((device->*status)()));
}

void AnswerTimeStatus(const ActionCall& call, DWORD (CCdAudio::*status)())
{
    call.SetResult("0");
    if (CCdAudio* device = DeviceOf(call)) AnswerTime(call, (device->*status)());
}

void AnswerTrackTime(const ActionCall& call, DWORD (CCdAudio::*status)(DWORD))
{
    int track = call.ReadInt();
    call.SetResult("0");
    if (CCdAudio* device = DeviceOf(call)) AnswerTime(call, (device->*status)(static_cast<DWORD>(track)));
}

}  // namespace

void CdPlayer_OpenDoor(const ActionCall& call)
{
    int open = call.ReadInt();
    if (CCdAudio* device = DeviceOf(call)) device->OpenDoor(open != 0);
}

void CdPlayer_GetPosition(const ActionCall& call)
{
    AnswerTimeStatus(call, &CCdAudio::GetPosition);
}

void CdPlayer_GetCurrentTrack(const ActionCall& call)
{
    AnswerStatus(call, &CCdAudio::GetCurrentTrack);
}

void CdPlayer_GetTrackPosition(const ActionCall& call)
{
    call.SetResult("0");
    CCdAudio* device = DeviceOf(call);
    if (!device) return;
    auto track = static_cast<int>(device->GetCurrentTrack());
    // Without a current track there is no start to subtract, and the answer stays 0.
    if (track <= 0) return;
    DWORD start = device->GetTrackPosition(static_cast<DWORD>(track));
    // Both values count from the start of the disc: at 65000 in a track that starts at 60000, the
    // answer is 500.
    AnswerTime(call, device->GetPosition() - start);
}

void CdPlayer_GetLength(const ActionCall& call)
{
    AnswerTimeStatus(call, &CCdAudio::GetLength);
}

void CdPlayer_GetTrackCount(const ActionCall& call)
{
    AnswerStatus(call, &CCdAudio::GetTrackCount);
}

void CdPlayer_GetTrackLength(const ActionCall& call)
{
    AnswerTrackTime(call, &CCdAudio::GetTrackLength);
}

void CdPlayer_GetTrackStart(const ActionCall& call)
{
    AnswerTrackTime(call, &CCdAudio::GetTrackPosition);
}

// Once per object: a second open keeps the device already open.
void CdPlayer_Open(const ActionCall& call)
{
    if (call.object.m_pCdAudio) return;
    call.object.m_pCdAudio = std::make_unique<CCdAudio>();
    call.object.m_pCdAudio->Open(false);
    // The conversions by 10 in this code rely on this format, which is set on the device once it
    // has been opened.
    call.object.m_pCdAudio->SetTimeFormat(MCI_FORMAT_MILLISECONDS);
}

void CdPlayer_Pause(const ActionCall& call)
{
    if (CCdAudio* device = DeviceOf(call)) device->Pause();
}

void CdPlayer_PlayTrack(const ActionCall& call)
{
    int track = call.ReadInt();
    if (CCdAudio* device = DeviceOf(call)) device->PlayTrack(static_cast<DWORD>(track), true);
}

// Hundredths in, milliseconds to the device; an end of 0 means the end of the disc.
void CdPlayer_Play(const ActionCall& call)
{
    int from = call.ReadInt();
    int to = call.ReadInt();
    CCdAudio* device = DeviceOf(call);
    if (!device) return;
    DWORD end = static_cast<DWORD>(to) * 10;
    // GetLength already answers in milliseconds, so it is not multiplied. From 500 to 0 thus plays
    // from 5000 to the disc's length, and from 500 to 900 plays from 5000 to 9000.
    if (end == 0) end = device->GetLength();
    device->Play(static_cast<DWORD>(from) * 10, end, true);
}

void CdPlayer_Resume(const ActionCall& call)
{
    if (CCdAudio* device = DeviceOf(call)) device->Resume();
}

void CdPlayer_Stop(const ActionCall& call)
{
    if (CCdAudio* device = DeviceOf(call)) device->Stop();
}
