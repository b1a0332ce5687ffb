/*
 * Sends MCI commands to a device, with the audio CD drive as the special case. A command fills a
 * zeroed parameter block and passes it to Send, which adds the callback window and the device id,
 * calls the sender and lets Remember note a failure. A successful open supplies that id, so
 * opening comes before the other commands. Positions and lengths follow the time format set at the
 * moment, so playing a whole track switches the format for a while.
 */
#include "runtime/services/cd_audio.h"

MCIERROR CMciDevice::Remember(MCIERROR error)
{
    // Success leaves the stored code alone, so LastError still tells of the latest failure after
    // later calls have worked.
    if (error) lastError_ = error;
    return error;
}

MCIERROR CMciDevice::Open(LPCSTR type, DWORD typeFlags, bool shareable)
{
    MCI_OPEN_PARMSA parameters{};
    parameters.lpstrDeviceType = type;
    // MCI_WAIT holds the call until the open has finished, so the device id can be read right
    // after it.
    DWORD flags = typeFlags | MCI_WAIT | (shareable ? MCI_OPEN_SHAREABLE : 0);
    MCIERROR error = Send(MCI_OPEN, flags, parameters);
    if (!error) deviceId_ = parameters.wDeviceID;
    return error;
}

MCIERROR CMciDevice::OpenByType(const std::string& typeName, bool shareable)
{
    return Open(typeName.c_str(), MCI_OPEN_TYPE, shareable);
}

MCIERROR CMciDevice::OpenByTypeId(UINT typeId, bool shareable)
{
    // The id stands where the name would.
    return Open(reinterpret_cast<LPCSTR>(static_cast<DWORD_PTR>(typeId)), MCI_OPEN_TYPE | MCI_OPEN_TYPE_ID, shareable);
}

MCIERROR CMciDevice::Close()
{
    MCI_GENERIC_PARMS parameters{};
    return Send(MCI_CLOSE, 0, parameters);
}

DWORD CMciDevice::GetStatus(DWORD item)
{
    MCI_STATUS_PARMS parameters{};
    parameters.dwItem = item;
    return Send(MCI_STATUS, MCI_STATUS_ITEM, parameters) ? 0 : static_cast<DWORD>(parameters.dwReturn);
}

MCIERROR CMciDevice::GetInfo(DWORD flags, char* text, DWORD size)
{
    if (text && size) text[0] = '\0';
    MCI_INFO_PARMSA parameters{};
    parameters.lpstrReturn = text;
    parameters.dwRetSize = size;
    MCIERROR error = Send(MCI_INFO, flags, parameters);
    // On success the last byte is ended in case the text filled the buffer. The size test also
    // keeps size - 1 from wrapping at 0.
    if (text && size) text[error ? 0 : size - 1] = '\0';
    return error;
}

DWORD CMciDevice::TrackStatus(DWORD item, DWORD track)
{
    MCI_STATUS_PARMS parameters{};
    parameters.dwItem = item;
    parameters.dwTrack = track;
    return Send(MCI_STATUS, MCI_STATUS_ITEM | MCI_TRACK, parameters) ? 0
                                                                   : static_cast<DWORD>(parameters.dwReturn);
}

CCdAudio::~CCdAudio()
{
    Stop();
    Close();
}

MCIERROR CCdAudio::Open(bool shareable)
{
    return OpenByTypeId(MCI_DEVTYPE_CD_AUDIO, shareable);
}

MCIERROR CCdAudio::SetTimeFormat(DWORD format)
{
    MCI_SET_PARMS parameters{};
    parameters.dwTimeFormat = format;
    return Send(MCI_SET, MCI_SET_TIME_FORMAT, parameters);
}

MCIERROR CCdAudio::Play(DWORD from, DWORD to, bool notify)
{
    MCI_PLAY_PARMS parameters{};
    parameters.dwFrom = from;
    parameters.dwTo = to;
    return Send(MCI_PLAY, MCI_FROM | MCI_TO | (notify ? MCI_NOTIFY : 0), parameters);
}

// Tracks are addressed in tracks, minutes, seconds and frames; the time format the program set
// comes back whether the play succeeds or not.
MCIERROR CCdAudio::PlayTrack(DWORD track, bool notify)
{
    DWORD saved = GetStatus(MCI_STATUS_TIME_FORMAT);
    MCIERROR error = SetTimeFormat(MCI_FORMAT_TMSF);
    if (error) return error;
    DWORD length = GetTrackLength(track);  // minutes, seconds, frames, minutes lowest
    // The shift frees the lowest byte for the track: track 3, lasting 4 min 5 s 10 frames, has
    // length 0x000A0504 and ends at 0x0A050403.
    error = Play(MCI_MAKE_TMSF(track, 0, 0, 0), length << 8 | (track & 0xFF), notify);
    // This result is not returned, so the caller gets the error of the play itself.
    SetTimeFormat(saved);
    return error;
}

MCIERROR CCdAudio::Stop()
{
    MCI_GENERIC_PARMS parameters{};
    return Send(MCI_STOP, 0, parameters);
}

MCIERROR CCdAudio::Pause()
{
    MCI_GENERIC_PARMS parameters{};
    return Send(MCI_PAUSE, 0, parameters);
}

MCIERROR CCdAudio::Resume()
{
    MCI_GENERIC_PARMS parameters{};
    return Send(MCI_RESUME, 0, parameters);
}

void CCdAudio::OpenDoor(bool open)
{
    MCI_SET_PARMS parameters{};
    Send(MCI_SET, open ? MCI_SET_DOOR_OPEN : MCI_SET_DOOR_CLOSED, parameters);
}
