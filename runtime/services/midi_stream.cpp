/*
 * Passes the player's calls on to the Windows multimedia stream functions and their callbacks back
 * to the player. Open must succeed before the other calls, which use the handle it stores; a null
 * handle means closed. Relay turns the system's callback into the port's simpler one.
 */
#include "runtime/services/midi_stream.h"

namespace {

class SystemStream : public MidiStreamPort {
public:
    ~SystemStream() override
    {
        if (stream_) midiStreamClose(stream_);
    }

    MMRESULT Open(Callback callback, void* context) override
    {
        // Stored before the open, because the system can call Relay as soon as the stream exists.
        callback_ = callback;
        context_ = context;
        UINT device = MIDI_MAPPER;
        MMRESULT result = midiStreamOpen(&stream_, &device, 1, reinterpret_cast<DWORD_PTR>(&Relay),
                                         reinterpret_cast<DWORD_PTR>(this), CALLBACK_FUNCTION);
        if (result != MMSYSERR_NOERROR) stream_ = nullptr;
        return result;
    }
    bool IsOpen() const override { return stream_ != nullptr; }
    MMRESULT SetTimeDivision(DWORD division) override
    {
        // The structure begins with its own size, which the property call requires.
        MIDIPROPTIMEDIV property{sizeof(property), division};
        return midiStreamProperty(stream_, reinterpret_cast<BYTE*>(&property),
                                  MIDIPROP_SET | MIDIPROP_TIMEDIV);
    }
    MMRESULT Prepare(MIDIHDR* header) override
    {
        return midiOutPrepareHeader(Device(), header, sizeof(MIDIHDR));
    }
    MMRESULT Unprepare(MIDIHDR* header) override
    {
        return midiOutUnprepareHeader(Device(), header, sizeof(MIDIHDR));
    }
    MMRESULT Out(MIDIHDR* header) override { return midiStreamOut(stream_, header, sizeof(MIDIHDR)); }
    MMRESULT Restart() override { return midiStreamRestart(stream_); }
    MMRESULT Pause() override { return midiStreamPause(stream_); }
    MMRESULT Stop() override { return midiStreamStop(stream_); }
    MMRESULT Reset() override { return midiOutReset(Device()); }
    MMRESULT Close() override
    {
        MMRESULT result = midiStreamClose(stream_);
        // Cleared whatever the result, so IsOpen turns false and the destructor does not close the
        // handle a second time.
        stream_ = nullptr;
        return result;
    }
    MMRESULT ShortMessage(DWORD message) override { return midiOutShortMsg(Device(), message); }

private:
    // Windows accepts a stream handle in the plain output functions once it is cast.
    HMIDIOUT Device() const { return reinterpret_cast<HMIDIOUT>(stream_); }

    static void CALLBACK Relay(HMIDIOUT, UINT message, DWORD_PTR instance, DWORD_PTR header, DWORD_PTR)
    {
        auto* self = reinterpret_cast<SystemStream*>(instance);
        // The system also reports opening and closing here; those carry no buffer and are dropped.
        if (message == MOM_DONE || message == MOM_POSITIONCB)
            self->callback_(self->context_, message, reinterpret_cast<MIDIHDR*>(header));
    }

    HMIDISTRM stream_ = nullptr;
    Callback callback_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace

std::unique_ptr<MidiStreamPort> SystemMidiStream()
{
    return std::make_unique<SystemStream>();
}
