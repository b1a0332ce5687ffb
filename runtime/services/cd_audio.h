// A device of the system's media control interface, and the audio CD drive on it. Errors come
// back as MCI error codes and are never shown.
#pragma once
#include <windows.h>
#include <mmsystem.h>

#include <functional>
#include <string>

class CMciDevice {
public:
    // The door to the system: mciSendCommand, or a stand-in.
    using Sender = std::function<MCIERROR(MCIDEVICEID, UINT, DWORD_PTR, DWORD_PTR)>;

    explicit CMciDevice(Sender sender = mciSendCommandA) : sender_(std::move(sender)) {}
    virtual ~CMciDevice() = default;
    CMciDevice(const CMciDevice&) = delete;
    CMciDevice& operator=(const CMciDevice&) = delete;

    // The device of this type name ("cdaudio", "waveaudio" ...) or type id (MCI_DEVTYPE_...).
    MCIERROR OpenByType(const std::string& typeName, bool shareable);
    MCIERROR OpenByTypeId(UINT typeId, bool shareable);
    MCIERROR Close();
    // The item's value in the current time format; 0 on an error.
    DWORD GetStatus(DWORD item);
    // MCI_MODE_STOP, MCI_MODE_PLAY, MCI_MODE_NOT_READY ...; 0 on an error.
    DWORD GetMode() { return GetStatus(MCI_STATUS_MODE); }
    // The text that the info flags ask for (MCI_INFO_PRODUCT ...); the buffer holds an empty
    // text on an error, also when the text does not fit.
    MCIERROR GetInfo(DWORD flags, char* text, DWORD size);
    MCIERROR LastError() const { return lastError_; }

protected:
    // Sends one command; the parameters' first field is set to the notification window.
    template <typename Parameters>
    MCIERROR Send(UINT message, DWORD flags, Parameters& parameters)
    {
        parameters.dwCallback = reinterpret_cast<DWORD_PTR>(notifyWindow_);
        return Remember(sender_(deviceId_, message, flags, reinterpret_cast<DWORD_PTR>(&parameters)));
    }
    DWORD TrackStatus(DWORD item, DWORD track);

private:
    MCIERROR Remember(MCIERROR error);
    MCIERROR Open(LPCSTR type, DWORD typeFlags, bool shareable);

    Sender sender_;
    MCIDEVICEID deviceId_ = 0;
    HWND notifyWindow_ = nullptr;  // no notification is ever asked for a window
    MCIERROR lastError_ = 0;
};

class CCdAudio : public CMciDevice {
public:
    using CMciDevice::CMciDevice;
    ~CCdAudio() override;

    MCIERROR Open(bool shareable);
    MCIERROR SetTimeFormat(DWORD format);
    MCIERROR Play(DWORD from, DWORD to, bool notify);
    // The whole track: from its start to its end in track-relative time.
    MCIERROR PlayTrack(DWORD track, bool notify);
    MCIERROR Stop();
    MCIERROR Pause();
    MCIERROR Resume();
    void OpenDoor(bool open);

    DWORD GetLength() { return GetStatus(MCI_STATUS_LENGTH); }
    DWORD GetPosition() { return GetStatus(MCI_STATUS_POSITION); }
    DWORD GetTrackCount() { return GetStatus(MCI_STATUS_NUMBER_OF_TRACKS); }
    DWORD GetCurrentTrack() { return GetStatus(MCI_STATUS_CURRENT_TRACK); }
    DWORD GetTrackPosition(DWORD track) { return TrackStatus(MCI_STATUS_POSITION, track); }
    DWORD GetTrackLength(DWORD track) { return TrackStatus(MCI_STATUS_LENGTH, track); }
};
