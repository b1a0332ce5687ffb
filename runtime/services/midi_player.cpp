/*
 * Turns the merged events of a MIDI file into twelve-byte stream events and sends them round in
 * two buffers. OpenStream fills and queues both; after that OnBufferDone, on the system's thread,
 * refills a returned buffer through FillBuffer and ConvertEvent while the song lasts. Play, Pause,
 * Resume and Stop share the reader and the play state with it under lock_, which they release
 * while the port restarts, pauses or stops. endState_ tells Stop when the last buffer is back. A
 * song that ends by itself leaves songEnded_ set, and the next Play, Pause or RewindTracks reopens
 * the stream.
 */
#include "runtime/services/midi_player.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "runtime/engine/window_messages.h"

namespace {

// Bits of readerState_, so several can hold at once; FillBuffer tests them in the order ended,
// failed, pending.
constexpr unsigned AllTracksEnded = 1, ReadFailed = 2, PendingWaits = 4;
constexpr uint32_t ShortMessageWord = 0x00000000;  // MEVT_SHORTMSG
constexpr uint32_t TempoEventWord = 0x01000000;    // MEVT_TEMPO
constexpr uint32_t CallbackFlag = 0x40000000;      // MEVT_F_CALLBACK
constexpr auto BufferReturnWait = std::chrono::milliseconds(2000);

// The low four bits of the status are the channel, so they are masked off: status 0xB3 with
// controller 7 is the main volume of channel 3.
bool IsVolumeController(unsigned char status, unsigned char controller)
{
    return (status & 0xF0) == 0xB0 && controller == 7;
}

void TraceFailure(const char* text)
{
    if (text) OutputDebugStringA(text);
}

}  // namespace

CMidiPlayer::CMidiPlayer(std::unique_ptr<MidiStreamPort> port) : port_(std::move(port))
{
    channelVolume_.fill(100);
}

CMidiPlayer::~CMidiPlayer()
{
    // The stream must be closed before the members go, because its callback holds a plain pointer
    // to this object and its headers point into buffers_.
    Stop(false);
}

void CMidiPlayer::StreamCallback(void* context, UINT message, MIDIHDR* header)
{
    // The context is the player that OpenStream handed to the port.
    auto* player = static_cast<CMidiPlayer*>(context);
    if (message == MOM_DONE) player->OnBufferDone();
    else if (message == MOM_POSITIONCB) player->OnPositionCallback(header);
}

bool CMidiPlayer::Load(std::vector<unsigned char> file, HWND notifyWindow)
{
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (!reader_.Load(std::move(file))) return false;
        notifyWindow_ = notifyWindow;
        channelVolume_.fill(100);
    }
    // The lock is released first: OpenStream and Stop take it themselves, and a std::mutex cannot
    // be locked twice by one thread.
    if (OpenStream()) return true;
    // Without its stream the player holds nothing: it answers as one that never loaded.
    Stop(false);
    std::lock_guard<std::mutex> guard(lock_);
    reader_.Clear();
    return false;
}

bool CMidiPlayer::OpenStream()
{
    // An open stream is kept. A new one starts paused, so the buffers queued below stay silent
    // until Play restarts it.
    if (!port_->IsOpen() && port_->Open(&StreamCallback, this) != MMSYSERR_NOERROR) return false;
    if (port_->SetTimeDivision(reader_.Division()) != MMSYSERR_NOERROR) return false;
    std::lock_guard<std::mutex> guard(lock_);
    queued_ = 0;
    for (int index = 0; index < 2; ++index) {
        StreamBuffer& buffer = buffers_[index];
        buffer.data.assign(BufferBytes, 0);
        buffer.used = 0;
        buffer.startTick = 0;
        buffer.overSpan = false;
        // Only the first buffer resets the reading state; the second goes on where the first
        // stopped. A song that fits into the first gives SongEnded for the second, which is then
        // queued empty and is no failure.
        int filled = FillBuffer(index == 0, buffer);
        if (filled != Filled && filled != SongEnded) return false;
        buffer.header = MIDIHDR{};
        buffer.header.lpData = reinterpret_cast<LPSTR>(buffer.data.data());
        buffer.header.dwBufferLength = BufferBytes;
        buffer.header.dwBytesRecorded = buffer.used;
        if (port_->Prepare(&buffer.header) != MMSYSERR_NOERROR) return false;
        headersPrepared_ = true;
        if (port_->Out(&buffer.header) != MMSYSERR_NOERROR) break;
        ++queued_;
        if (filled == SongEnded) break;
    }
    currentBuffer_ = 0;
    return true;
}

// Needs the buffers back and the stream still open, since a header is unprepared through the
// device handle. The memory goes last, as the headers point into it.
void CMidiPlayer::FreeBuffers()
{
    if (headersPrepared_)
        for (StreamBuffer& buffer : buffers_) port_->Unprepare(&buffer.header);
    headersPrepared_ = false;
    for (StreamBuffer& buffer : buffers_) {
        buffer.data.clear();
        buffer.data.shrink_to_fit();
    }
}

bool CMidiPlayer::Play(bool loop)
{
    FinishEndedSong();
    std::unique_lock<std::mutex> guard(lock_);
    // Resuming a paused song leaves loop_ as it was; the argument counts only for a fresh start.
    if (paused_) {
        if (!playing_ || !reader_.IsLoaded() || !port_->IsOpen()) return false;
        guard.unlock();
        bool restarted = port_->Restart() == MMSYSERR_NOERROR;
        guard.lock();
        if (restarted) paused_ = false;
        return restarted;
    }
    // Starting again goes through a full stop and reopening, which also queues two new buffers.
    // The lock is released because Stop takes it.
    if (playing_) {
        guard.unlock();
        Stop(true);
        guard.lock();
    }
    if (!reader_.IsLoaded() || !port_->IsOpen()) return false;
    endState_ = Running;
    // loop_ still holds the previous setting here. The mark makes ConvertEvent write a tempo event
    // ahead of the next event it sends, if a tempo is known by then.
    if (!loop_) tempoChanged_ = true;
    playing_ = true;  // before the restart: a buffer may come back at once and must be refilled
    loop_ = loop;
    guard.unlock();
    if (port_->Restart() == MMSYSERR_NOERROR) return true;
    guard.lock();
    playing_ = false;
    return false;
}

bool CMidiPlayer::Pause()
{
    FinishEndedSong();
    std::unique_lock<std::mutex> guard(lock_);
    if (paused_ || !playing_ || !reader_.IsLoaded() || !port_->IsOpen()) return false;
    guard.unlock();
    if (port_->Pause() != MMSYSERR_NOERROR) return false;
    guard.lock();
    // playing_ stays true during a pause: Play and Resume both need the two flags together to
    // restart the stream.
    paused_ = true;
    return true;
}

bool CMidiPlayer::Resume()
{
    std::unique_lock<std::mutex> guard(lock_);
    if (!paused_ || !playing_ || !reader_.IsLoaded() || !port_->IsOpen()) return false;
    guard.unlock();
    if (port_->Restart() != MMSYSERR_NOERROR) return false;
    guard.lock();
    paused_ = false;
    return true;
}

// The stream calls back on its own thread while it stops, so the lock is never held across a
// call that makes it give its buffers back.
bool CMidiPlayer::Stop(bool reopen)
{
    std::unique_lock<std::mutex> guard(lock_);
    bool stopped = true;
    // After a song that ended by itself playing_ is false and endState_ is AllBack, so there is
    // nothing to wait for and the code goes straight to closing. A loaded but unplayed song has
    // endState_ Running and two queued buffers, which must be fetched back.
    if (playing_ || endState_ != AllBack) {
        paused_ = false;
        playing_ = false;
        if (endState_ != AllBack && endState_ != SongOver) endState_ = Stopping;
        // With no buffer out, no callback will come to set AllBack, and the wait below would run
        // its full two seconds.
        if (queued_ == 0) endState_ = AllBack;
        guard.unlock();
        if (port_->IsOpen())
            stopped = port_->Stop() == MMSYSERR_NOERROR && port_->Reset() == MMSYSERR_NOERROR;
        guard.lock();
        // The wait gives up the lock so that OnBufferDone can take it. If the last buffer came
        // back during the port's calls, the condition already holds and the wait ends at once.
        if (!buffersBack_.wait_for(guard, BufferReturnWait, [this] { return endState_ == AllBack; }))
            endState_ = AllBack;  // buffers the system keeps are not waited for any longer
    }
    endState_ = Running;
    songEnded_ = false;
    queued_ = 0;
    guard.unlock();
    FreeBuffers();
    if (port_->IsOpen()) port_->Close();
    if (!reopen || !reader_.IsLoaded()) return stopped;
    guard.lock();
    // While looping the reader keeps its place, which is where the last filled buffer ended.
    if (!loop_) ResetReader();
    guard.unlock();
    // OpenStream stands first so that the stream is reopened even when stopping reported an error.
    return OpenStream() && stopped;
}

// The end of the song was seen on the system's thread, which may not close the stream; the
// program's thread closes, reopens and rewinds it before it next uses the player.
void CMidiPlayer::FinishEndedSong()
{
    bool ended = false;
    {
        // The flag is read in a scope of its own, since Stop needs the lock free.
        std::lock_guard<std::mutex> guard(lock_);
        ended = songEnded_;
    }
    if (ended) Stop(true);
}

// Called with the lock held. With maxBufferTicks_ at 0 a buffer closes soon after time first
// advances in it, until a tempo event sets the real span.
void CMidiPlayer::ResetReader()
{
    reader_.Rewind();
    readerState_ = 0;
    pending_ = MidiEvent{};
    lastTick_ = 0;
    tempo_ = 0;  // the file's own tempo events set it again from the start
    maxBufferTicks_ = 0;
}

bool CMidiPlayer::RewindTracks()
{
    FinishEndedSong();
    std::lock_guard<std::mutex> guard(lock_);
    if (!reader_.IsLoaded()) return false;
    // Must go back together with the reader: the next delta is the event's tick minus lastTick_,
    // unsigned, and would wrap to a huge wait if lastTick_ stayed ahead.
    lastTick_ = 0;
    return reader_.Rewind();
}

void CMidiPlayer::SetLoop(bool loop)
{
    std::lock_guard<std::mutex> guard(lock_);
    // Read when FillBuffer next finds all tracks ended, so a change during play decides whether
    // the song goes round again.
    loop_ = loop;
}

bool CMidiPlayer::GetLoop() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return loop_;
}

void CMidiPlayer::SetTempo(uint32_t percent)
{
    std::lock_guard<std::mutex> guard(lock_);
    // TempoWord divides by the percentage, so it must not be zero. Buffers already queued keep the
    // old tempo; the change goes out with the next event converted.
    tempoPercent_ = percent ? percent : 1;
    tempoChanged_ = true;
}

uint32_t CMidiPlayer::GetTempo() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return tempoPercent_;
}

void CMidiPlayer::SetVolume(uint32_t percent)
{
    std::unique_lock<std::mutex> guard(lock_);
    if (!playing_) return;
    int volume = static_cast<int>(std::min<uint32_t>(percent, 100));
    channelVolume_.fill(volume);
    guard.unlock();
    // Sent directly to the device, outside the stream. The bytes are status, controller 7 and
    // value, lowest first: 50 percent gives 50 * 127 / 100 = 63, so channel 2 gets 0x3F07B2. A
    // later volume event in the song overrides it.
    for (DWORD channel = 0; channel < ChannelCount; ++channel)
        port_->ShortMessage(0xB0 | channel | 7 << 8 | static_cast<DWORD>(volume * 127 / 100) << 16);
}

int CMidiPlayer::GetVolume() const
{
    std::lock_guard<std::mutex> guard(lock_);
    if (!reader_.IsLoaded()) return 0;
    int sum = 0;
    for (int volume : channelVolume_) sum += volume;
    // Whole-number mean: fifteen channels at 100 and one at 50 give 1550 / 16 = 96.
    return sum / ChannelCount;
}

bool CMidiPlayer::IsPlaying() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return playing_;
}

bool CMidiPlayer::IsPaused() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return paused_;
}

uint32_t CMidiPlayer::TempoWord() const
{
    // A higher percentage means fewer microseconds per quarter note: 500000 at 200 percent becomes
    // 250000. At 1 percent it would be 50000000, which is held to 0xFFFFFF because the tempo has
    // only 24 bits and more would spill into the event type above them.
    uint64_t scaled = uint64_t{tempo_} * 100 / tempoPercent_;
    return TempoEventWord | static_cast<uint32_t>(std::clamp<uint64_t>(scaled, 1, 0xFFFFFF));
}

// Writes time delta, stream number 0 and event word. The caller must have checked the room: 1024
// bytes hold 85 events, with 4 bytes left over.
void CMidiPlayer::WriteStreamEvent(StreamBuffer& buffer, uint32_t delta, uint32_t word)
{
    uint32_t event[3] = {delta, 0, word};
    std::memcpy(buffer.data.data() + buffer.used, event, StreamEventBytes);
    buffer.used += StreamEventBytes;
}

// Nothing changes when an event finds no room: it goes into the next buffer whole, its timing
// and any tempo change before it included. Events not sent leave the timing as it is.
int CMidiPlayer::ConvertEvent(MidiEvent& event, StreamBuffer& buffer)
{
    if (buffer.used == 0) buffer.startTick = lastTick_;
    // Limits how much time one buffer covers. The test looks at the last event written, so the
    // first call past the span sets overSpan and lets its event in, and the next call closes the
    // buffer.
    if (lastTick_ - buffer.startTick > maxBufferTicks_) {
        if (buffer.overSpan) {
            buffer.overSpan = false;
            return NoRoom;
        }
        buffer.overSpan = true;
    }
    auto room = [&](uint32_t events) { return BufferBytes - buffer.used >= events * StreamEventBytes; };
    bool sent = event.IsChannel() || (event.IsMeta(MetaTempo) && event.data.size() >= 3);
    // Callers act only on NoRoom. As lastTick_ stays, a sent event at tick 10, a dropped one at 20
    // and a sent one at 30 give the last a delta of 20.
    if (!sent) return event.status == 0xF0 || event.status == 0xF7 ? Converted : Skipped;

    uint32_t delta = event.tick - lastTick_;
    if (tempoChanged_ && tempo_ != 0) {
        // Room for both is asked before either is written, so a tempo change cannot be left in one
        // buffer and its event in the next.
        if (!room(2)) return NoRoom;
        WriteStreamEvent(buffer, 0, TempoWord());
    }
    // Without a tempo so far the mark can be dropped: the first tempo event is scaled by the
    // percentage anyway.
    tempoChanged_ = false;
    if (!room(1)) return NoRoom;
    if (event.IsChannel()) {
        // Status lowest, then the data bytes: a note-on for key 60 at velocity 100 on channel 0 is
        // 0x643C90.
        uint32_t word = ShortMessageWord | event.status | event.data1 << 8 | event.data2 << 16;
        // The flag makes the system call back when the event is played, so channelVolume_ follows
        // what is heard and not what is buffered.
        if (IsVolumeController(event.status, event.data1)) word |= CallbackFlag;
        WriteStreamEvent(buffer, delta, word);
    } else {
        // Three bytes, highest first: 07 A1 20 is 500000 microseconds, or 120 quarter notes a
        // minute.
        tempo_ = uint32_t{event.data[0]} << 16 | uint32_t{event.data[1]} << 8 | event.data[2];
        WriteStreamEvent(buffer, delta, TempoWord());
        // Ticks in 60 milliseconds at the written tempo: division 480 and tempo 500000 give
        // 28800000 / 500000 = 57. A tempo of zero would divide by zero.
        if (tempo_ != 0) maxBufferTicks_ = reader_.Division() * 60000 / tempo_;
    }
    lastTick_ = event.tick;
    return Converted;
}

// Filled also covers a buffer cut short by the end of the tracks. That last music is queued first,
// and only the following call returns SongEnded or, when looping, starts over.
int CMidiPlayer::FillBuffer(bool reset, StreamBuffer& buffer)
{
    buffer.used = 0;
    if (reset) {
        readerState_ = 0;
        pending_ = MidiEvent{};
    }
    if (readerState_ & AllTracksEnded) {
        if (!loop_) return SongEnded;
        ResetReader();
        buffer.startTick = 0;
    }
    if (readerState_ & ReadFailed) return EarlierError;
    // The waiting event has already been taken from its track, so it must go out before another is
    // read.
    if (readerState_ & PendingWaits) {
        readerState_ &= ~PendingWaits;
        if (!pending_.IsMeta(MetaEndOfTrack) && ConvertEvent(pending_, buffer) == NoRoom) {
            readerState_ |= PendingWaits;
            return Filled;
        }
    }
    for (;;) {
        int track = reader_.NextTrack();
        if (track < 0) {
            readerState_ |= AllTracksEnded;
            return Filled;
        }
        const char* failure = nullptr;
        if (!reader_.ReadEvent(track, pending_, failure)) {
            TraceFailure(failure);
            readerState_ |= ReadFailed;
            return ReadError;
        }
        // The end of one track carries no sound and must not stop the others; NextTrack tells when
        // all have ended.
        if (pending_.IsMeta(MetaEndOfTrack)) continue;
        if (ConvertEvent(pending_, buffer) == NoRoom) {
            readerState_ |= PendingWaits;
            return Filled;
        }
    }
}

void CMidiPlayer::OnBufferDone()
{
    std::unique_lock<std::mutex> guard(lock_);
    // A buffer that returns after Stop gave up waiting, or after the end was settled, changes
    // nothing.
    if (endState_ == AllBack) return;
    if (queued_ > 0) --queued_;
    if (endState_ == Running && playing_) {
        // Buffers come back in the order they were queued, so currentBuffer_ simply alternates
        // between 0 and 1.
        StreamBuffer& buffer = buffers_[currentBuffer_];
        buffer.startTick = 0;
        buffer.overSpan = false;
        if (FillBuffer(false, buffer) == Filled) {
            buffer.header.dwBytesRecorded = buffer.used;
            if (port_->Out(&buffer.header) != MMSYSERR_NOERROR) return;
            currentBuffer_ = (currentBuffer_ + 1) % 2;
            ++queued_;
            return;
        }
        endState_ = SongOver;  // the song has ended, or the rest of the file cannot be read
    }
    // The end waits for the other buffer, which may still be sounding. With two queued, the first
    // return finds no more music and leaves queued_ at 1; the second brings it to 0 and finishes
    // the song.
    if ((endState_ != SongOver && endState_ != Stopping) || queued_ > 0) return;
    if (endState_ == SongOver) {
        playing_ = false;
        paused_ = false;
        songEnded_ = true;
    }
    endState_ = AllBack;
    // Unlocked before the notice, so that the thread waiting in Stop can take the lock as it
    // wakes.
    guard.unlock();
    buffersBack_.notify_all();
}

void CMidiPlayer::OnPositionCallback(MIDIHDR* header)
{
    // dwOffset is the event's byte position in the buffer; the whole event must lie within the
    // recorded bytes.
    if (!header || header->dwOffset + StreamEventBytes > header->dwBytesRecorded) return;
    uint32_t event[3];
    std::memcpy(event, header->lpData + header->dwOffset, StreamEventBytes);
    auto status = static_cast<unsigned char>(event[2] & 0xFF);
    auto controller = static_cast<unsigned char>(event[2] >> 8 & 0xFF);
    if (!IsVolumeController(status, controller)) return;
    int channel = status & 0x0F;
    // Scales 0-127 to percent, rounding down: 100 gives 78, and the 63 that stands for 50 percent
    // gives 49.
    int percent = static_cast<int>((event[2] >> 16 & 0x7F) * 100 / 127);
    HWND window = nullptr;
    {
        std::lock_guard<std::mutex> guard(lock_);
        channelVolume_[channel] = percent;
        window = notifyWindow_;
    }
    // Posted, not sent, so the system's thread does not wait for the window. The percentage is in
    // the high word of the last parameter and the channel in the low word.
    if (window && IsWindow(window))
        PostMessageA(window, UM_MIDI_VOLUME, reinterpret_cast<WPARAM>(this),
                     static_cast<LPARAM>(percent << 16 | channel));
}
