// A standard MIDI file played through a MIDI stream: the tracks are merged in time order into
// two small buffers of stream events, which the system plays and hands back on its own thread,
// where they are filled again. The reader, the buffers and the play state are shared between
// that thread and the program's, under one lock.
#pragma once
#include <windows.h>
#include <mmsystem.h>

#include <array>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "runtime/services/midi_file.h"
#include "runtime/services/midi_stream.h"

class CMidiPlayer {
public:
    static constexpr int ChannelCount = 16;
    static constexpr uint32_t BufferBytes = 1024;
    static constexpr uint32_t StreamEventBytes = 12;

    explicit CMidiPlayer(std::unique_ptr<MidiStreamPort> port = SystemMidiStream());
    virtual ~CMidiPlayer();
    CMidiPlayer(const CMidiPlayer&) = delete;
    CMidiPlayer& operator=(const CMidiPlayer&) = delete;

    // Takes the file, checks it and opens the stream with two buffers queued, paused. The
    // window, when given, is told of every main-volume change played (UM_MIDI_VOLUME).
    bool Load(std::vector<unsigned char> file, HWND notifyWindow);
    bool IsLoaded() const { return reader_.IsLoaded(); }

    // Plays from the current place (a paused player resumes, a playing one starts again).
    bool Play(bool loop);
    bool Pause();    // true when it paused the stream
    bool Resume();   // true when it restarted a paused stream
    // Stops and waits for the buffers; with reopen the stream is opened again, ready to play
    // from the start (from the current place while looping).
    bool Stop(bool reopen);
    bool RewindTracks();

    void SetLoop(bool loop);
    bool GetLoop() const;
    void SetTempo(uint32_t percent);   // 100 = as written; 0 is taken as 1
    uint32_t GetTempo() const;
    void SetVolume(uint32_t percent);  // every channel, while playing
    int GetVolume() const;             // the channels' mean; 0 without a file
    bool IsPlaying() const;
    bool IsPaused() const;

private:
    struct StreamBuffer {
        MIDIHDR header{};
        std::vector<unsigned char> data;
        uint32_t used = 0;
        uint32_t startTick = 0;    // tick of its first event
        bool overSpan = false;     // one event was let in beyond the span
    };
    enum FillResult { Filled = 0, ReadError = -101, EarlierError = -102, SongEnded = -103 };
    enum ConvertResult { Converted = 0, NoRoom = -104, Skipped = -105 };
    enum EndState { Running = 0, Stopping = 100, AllBack = 200, SongOver = 300 };

    static void StreamCallback(void* context, UINT message, MIDIHDR* header);
    void OnBufferDone();
    void OnPositionCallback(MIDIHDR* header);

    bool OpenStream();
    void FreeBuffers();
    void FinishEndedSong();
    // Under the lock.
    int FillBuffer(bool reset, StreamBuffer& buffer);
    int ConvertEvent(MidiEvent& event, StreamBuffer& buffer);
    void WriteStreamEvent(StreamBuffer& buffer, uint32_t delta, uint32_t word);
    uint32_t TempoWord() const;
    void ResetReader();

    std::unique_ptr<MidiStreamPort> port_;
    mutable std::mutex lock_;
    std::condition_variable buffersBack_;

    MidiFileReader reader_;
    MidiEvent pending_;
    unsigned readerState_ = 0;  // bit 0 all tracks ended, 1 read error, 2 pending waits
    uint32_t lastTick_ = 0;     // tick of the last event written
    uint32_t maxBufferTicks_ = 0;
    uint32_t tempo_ = 0;        // microseconds per quarter note; 0 before the first tempo event
    uint32_t tempoPercent_ = 100;
    bool tempoChanged_ = false;

    std::array<StreamBuffer, 2> buffers_;
    bool headersPrepared_ = false;
    int currentBuffer_ = 0;     // the buffer that comes back next
    int queued_ = 0;            // buffers the stream holds
    int endState_ = Running;
    bool songEnded_ = false;    // the end of the song stopped the music; the stream awaits reopening

    bool playing_ = false;
    bool paused_ = false;
    bool loop_ = false;
    HWND notifyWindow_ = nullptr;
    std::array<int, ChannelCount> channelVolume_{};
};
