// The system's MIDI stream as the MIDI player uses it: one stream on the MIDI mapper, buffers of
// stream events queued to it and handed back through a callback on a thread of the system.
#pragma once
#include <windows.h>
#include <mmsystem.h>

#include <memory>

class MidiStreamPort {
public:
    // Called on the system's thread with MOM_DONE or MOM_POSITIONCB and the buffer concerned.
    using Callback = void (*)(void* context, UINT message, MIDIHDR* header);

    virtual ~MidiStreamPort() = default;
    // Opens the stream paused; the callback receives the buffers' returns.
    virtual MMRESULT Open(Callback callback, void* context) = 0;
    virtual bool IsOpen() const = 0;
    virtual MMRESULT SetTimeDivision(DWORD division) = 0;
    virtual MMRESULT Prepare(MIDIHDR* header) = 0;
    virtual MMRESULT Unprepare(MIDIHDR* header) = 0;
    virtual MMRESULT Out(MIDIHDR* header) = 0;
    virtual MMRESULT Restart() = 0;
    virtual MMRESULT Pause() = 0;
    virtual MMRESULT Stop() = 0;
    virtual MMRESULT Reset() = 0;   // every queued buffer comes back
    virtual MMRESULT Close() = 0;
    virtual MMRESULT ShortMessage(DWORD message) = 0;
};

// The stream of the system's multimedia library.
std::unique_ptr<MidiStreamPort> SystemMidiStream();
