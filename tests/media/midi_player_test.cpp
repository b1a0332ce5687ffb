// The MIDI player on a stand-in for the system's MIDI stream (this machine has no MIDI output):
// what it queues, how it refills, tempo and volume, pause, stop and the end of the song.
#include "runtime/services/midi_player.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <ostream>

#include "tests/engine/program_builder.h"
#include "tests/media/midi_file_builder.h"

using namespace midi_test;

namespace midi_test {
// Must sit in the namespace of StreamEvent, where gtest finds it by argument-dependent lookup for
// its failure messages. The switch back to decimal matters because the deltas of later events go
// to the same stream. Note(10, 0, 62) prints as {10, 0x643e90}.
std::ostream& operator<<(std::ostream& out, const StreamEvent& event)
{
    return out << "{" << event.delta << ", 0x" << std::hex << event.word << std::dec << "}";
}
}  // namespace midi_test

namespace {

// The stream keeps the buffers queued to it until the test hands them back, as the system does
// when it has played them; stopping and resetting hand every queued buffer back at once.
class FakeStream : public MidiStreamPort {
public:
    // A refused open returns before anything is stored, so opens counts successes only. The
    // callback and context kept here are what ReturnBuffer and ReachEvent later call the player
    // with.
    MMRESULT Open(Callback callback, void* context) override
    {
        if (failOpen) return MIDIERR_INVALIDSETUP;
        callback_ = callback;
        context_ = context;
        open_ = true;
        ++opens;
        return MMSYSERR_NOERROR;
    }
    bool IsOpen() const override { return open_; }
    MMRESULT SetTimeDivision(DWORD value) override
    {
        division = value;
        return MMSYSERR_NOERROR;
    }
    MMRESULT Prepare(MIDIHDR*) override { return MMSYSERR_NOERROR; }
    MMRESULT Unprepare(MIDIHDR*) override { return MMSYSERR_NOERROR; }
    MMRESULT Out(MIDIHDR* header) override
    {
        queued_.push_back(header);
        // The events are decoded and copied at once, so sent keeps what the buffer held at this
        // moment even if the same header is filled again later.
        sent.push_back(EventsOf(header));
        return MMSYSERR_NOERROR;
    }
    MMRESULT Restart() override
    {
        ++restarts;
        return MMSYSERR_NOERROR;
    }
    MMRESULT Pause() override
    {
        ++pauses;
        return MMSYSERR_NOERROR;
    }
    MMRESULT Stop() override
    {
        ++stops;
        return MMSYSERR_NOERROR;
    }
    MMRESULT Reset() override
    {
        // Runs until the queue is empty, so it ends only if the player's callback does not queue a
        // new buffer for each one handed back during a reset.
        while (ReturnBuffer()) {
        }
        return MMSYSERR_NOERROR;
    }
    MMRESULT Close() override
    {
        open_ = false;
        ++closes;
        return MMSYSERR_NOERROR;
    }
    MMRESULT ShortMessage(DWORD message) override
    {
        shortMessages.push_back(message);
        return MMSYSERR_NOERROR;
    }

    // The oldest queued buffer comes back played; false when none is queued.
    bool ReturnBuffer()
    {
        if (queued_.empty()) return false;
        MIDIHDR* header = queued_.front();
        // The header leaves the queue before the callback runs, because the player may call Out
        // from inside it. Popping afterwards would leave the played buffer counted in Queued while
        // its successor is added.
        queued_.pop_front();
        callback_(context_, MOM_DONE, header);
        return true;
    }
    // The stream reaches the event of the oldest queued buffer that asked for a callback.
    void ReachEvent(size_t index)
    {
        // The buffer stays queued, since reaching an event does not finish it. At least one buffer
        // must be queued, as front has no meaning on an empty deque. The player learns which event
        // was reached from the byte offset in dwOffset.
        MIDIHDR* header = queued_.front();
        header->dwOffset = static_cast<DWORD>(index * CMidiPlayer::StreamEventBytes);
        callback_(context_, MOM_POSITIONCB, header);
    }
    size_t Queued() const { return queued_.size(); }

    static std::vector<StreamEvent> EventsOf(const MIDIHDR* header)
    {
        std::vector<StreamEvent> events;
        // An event takes three 32-bit words: delta, stream id and event word, of which the middle
        // one is dropped. Only the recorded bytes count, not the whole buffer: 24 recorded bytes
        // give events at 0 and 12, and a tail shorter than 12 is left out.
        for (DWORD at = 0; at + 12 <= header->dwBytesRecorded; at += 12) {
            uint32_t words[3];
            std::memcpy(words, header->lpData + at, 12);
            events.push_back({words[0], words[2]});
        }
        return events;
    }

    bool failOpen = false;
    int opens = 0, closes = 0, restarts = 0, pauses = 0, stops = 0;
    DWORD division = 0;
    std::vector<std::vector<StreamEvent>> sent;  // every buffer queued, as it was queued
    std::vector<DWORD> shortMessages;

private:
    Callback callback_ = nullptr;
    void* context_ = nullptr;
    bool open_ = false;
    std::deque<MIDIHDR*> queued_;
};

// The player owns the fake stream through its port; stream is a borrowed pointer, taken before the
// move and valid only as long as the player keeps the port. A dot reaches the fake, as in
// player.stream, and an arrow reaches the CMidiPlayer.
struct Player {
    Player()
    {
        auto port = std::make_unique<FakeStream>();
        stream = port.get();
        player = std::make_unique<CMidiPlayer>(std::move(port));
    }
    bool Load(const std::string& file) { return player->Load(Block(file), nullptr); }
    CMidiPlayer* operator->() const { return player.get(); }

    FakeStream* stream;
    std::unique_ptr<CMidiPlayer> player;
};

// A tempo of 500000 us per quarter note at 960 ticks per quarter: a buffer spans 115 ticks.
constexpr int Division = 960;
// One tick lasts 500000 / 960, about 521 us, so the 115 ticks of a buffer come to just under 60
// ms.
constexpr uint32_t HalfSecond = 500000;

// count notes on channel 0, step ticks apart, after the tempo event.
std::string Notes(int count, uint32_t step, uint32_t tempo = HalfSecond)
{
    Track track;
    track.Tempo(0, tempo);
    // The first note falls on tick 0 and the others follow by step. The key tells the tests which
    // note they see, key 45 being the sixth; keys run from 40 to 79 and repeat after forty notes.
    for (int i = 0; i < count; ++i) track.NoteOn(i ? step : 0, 0, 40 + i % 40);
    return SmfFile(0, Division, {track.Bytes()});
}

}  // namespace

TEST(MidiPlayer, TracksMergeByTickThenByTrackNumber)
{
    Track tempo, first, second;
    tempo.Tempo(0, HalfSecond);
    // In absolute ticks this track has key 62 and the program change at 10 and the second program
    // change at 15. At tick 10 both of its events come before key 72 of the next track, and the
    // merged deltas count from the event before, so the last one is 15 - 10 = 5.
    first.NoteOn(0, 0, 60).NoteOn(10, 0, 62).Event(0, {0xC0, 5}).Event(5, {64});  // running status
    second.NoteOn(0, 1, 70).NoteOn(10, 1, 72);
    Player type1;
    ASSERT_TRUE(type1.Load(SmfFile(1, Division, {tempo.Bytes(), first.Bytes(), second.Bytes()})));
    EXPECT_EQ(type1.stream->division, static_cast<DWORD>(Division));
    ASSERT_EQ(type1.stream->sent.size(), 2u);
    const std::vector<StreamEvent> merged = {
        Tempo(0, HalfSecond), Note(0, 0, 60), Note(0, 1, 70), Note(10, 0, 62),
        {0, 0xC0 | 5 << 8}, Note(0, 1, 72), {5, 0xC0 | 64 << 8},  // a program change has one data byte
    };
    EXPECT_EQ(type1.stream->sent[0], merged);
    EXPECT_TRUE(type1.stream->sent[1].empty());  // the song ended in the first buffer

    Track single;
    // The event at 20 has no status byte and takes over 0x92 from the note before it, so its word
    // must come out with the status filled in. Controller 7 is the channel volume; its word
    // carries the callback flag 0x40000000.
    single.Tempo(0, HalfSecond).NoteOn(0, 2, 50).Event(20, {51, 0}).Event(0, {0xB2, 7, 64});
    Player type0;
    ASSERT_TRUE(type0.Load(SmfFile(0, Division, {single.Bytes()})));
    const std::vector<StreamEvent> events = {
        Tempo(0, HalfSecond), Note(0, 2, 50), {20, 0x92 | 51 << 8},
        {0, 0x40000000 | 0xB2 | 7 << 8 | 64 << 16},  // a volume change asks to be told
    };
    EXPECT_EQ(type0.stream->sent[0], events);
}

TEST(MidiPlayer, RefusesWhatIsNotAMidiFile)
{
    std::string track = Chunk("MTrk", Track().NoteOn(0, 0, 60).Bytes());
    // Format 0, one track, 96 ticks per quarter note. The explicit length of 6 is needed because
    // the bytes contain zeros, at which a plain literal would end.
    std::string header = Chunk("MThd", std::string("\0\0\0\1\0\x60", 6));
    struct Case { const char* what; std::string file; };
    const Case cases[] = {
        {"header length 7", Chunk("MThd", std::string("\0\0\0\1\0\x60\0", 7)) + track},
        {"not a header", "MThx" + header.substr(4) + track},
        {"a chunk that is not a track", header + Chunk("MTrx", Track().Bytes())},
        {"a track longer than the file", header + track.substr(0, track.size() - 2)},
        {"fewer tracks than counted", Chunk("MThd", std::string("\0\1\0\2\0\x60", 6)) + track},
        {"shorter than a header", header.substr(0, 13)},
    };
    // A refused file must leave the player as if nothing had been loaded: no rewind, and a volume
    // of 0 instead of the 100 of a loaded song.
    for (const Case& c : cases) {
        Player player;
        EXPECT_FALSE(player.Load(c.file)) << c.what;
        EXPECT_FALSE(player->IsLoaded()) << c.what;
        EXPECT_FALSE(player->RewindTracks()) << c.what;
        EXPECT_EQ(player->GetVolume(), 0) << c.what;
    }
    // The same header and track load when joined unchanged, so each refusal above comes from the
    // one thing its case alters.
    Player fine;
    EXPECT_TRUE(fine.Load(header + track));
}

TEST(MidiPlayer, WithoutAStreamThePlayerStaysEmpty)
{
    Player player;
    // Has to be set before Load, which is where the player opens the stream.
    player.stream->failOpen = true;
    EXPECT_FALSE(player.Load(Notes(3, 10)));
    EXPECT_FALSE(player->IsLoaded());
    EXPECT_FALSE(player->Play(false));
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->GetTempo(), 100u);
}

TEST(MidiPlayer, BuffersSpanAFewTicksAndAreRefilledWhenTheyComeBack)
{
    Player player;
    ASSERT_TRUE(player.Load(Notes(10, 40)));  // 115 ticks a buffer: three steps of 40, plus one
    // Load alone queues both buffers, before Play is called; Play then only has to restart the
    // stream.
    ASSERT_EQ(player.stream->sent.size(), 2u);
    EXPECT_EQ(player.stream->sent[0].size(), 6u);  // tempo, notes at 0 to 120, one more at 160
    EXPECT_EQ(player.stream->sent[1].front(), Note(40, 0, 45));
    ASSERT_TRUE(player->Play(false));
    EXPECT_EQ(player.stream->restarts, 1);
    ASSERT_TRUE(player.stream->ReturnBuffer());
    // The second buffer took keys 45 to 48, at ticks 200 to 320, so the third begins with the
    // tenth and last note. The tempo put in front has delta 0 and the note keeps its own 40, so
    // the timing does not shift.
    ASSERT_EQ(player.stream->sent.size(), 3u);
    // Playing sends the tempo again with the next buffer.
    EXPECT_EQ(player.stream->sent[2], (std::vector<StreamEvent>{Tempo(0, HalfSecond), Note(40, 0, 49)}));
    EXPECT_EQ(player.stream->Queued(), 2u);  // never more than two
}

TEST(MidiPlayer, EventsNotSentLeaveTheTimingAlone)
{
    Track track;
    track.Tempo(0, HalfSecond).NoteOn(0, 0, 60);
    track.Event(50, {0xFF, 0x01, 4, 't', 'e', 'x', 't'});   // a text event
    track.Event(10, {0xF0, 2, 0x7E, 0xF7});                 // a SysEx message
    track.NoteOn(40, 0, 62);
    Player player;
    ASSERT_TRUE(player.Load(SmfFile(0, Division, {track.Bytes()})));
    // The deltas of the two events left out are added to the next one sent: 50 + 10 + 40 = 100.
    const std::vector<StreamEvent> events = {Tempo(0, HalfSecond), Note(0, 0, 60), Note(100, 0, 62)};
    EXPECT_EQ(player.stream->sent[0], events);
}

TEST(MidiPlayer, ATempoFactorScalesEveryTempoSentFromTheNextBuffer)
{
    Track track;
    track.Tempo(0, 600000);
    for (int i = 0; i < 6; ++i) track.NoteOn(i ? 100 : 0, 0, 60 + i);
    track.Tempo(0, 400000).NoteOn(100, 0, 70);
    Player player;
    ASSERT_TRUE(player.Load(SmfFile(0, Division, {track.Bytes()})));
    EXPECT_EQ(player->GetTempo(), 100u);
    // The factor is a percentage of the song's speed: at 200 the time per quarter note halves,
    // 600000 to 300000 and 400000 to 200000.
    player->SetTempo(200);
    EXPECT_EQ(player->GetTempo(), 200u);
    ASSERT_TRUE(player->Play(false));
    while (player.stream->ReturnBuffer()) {
    }
    std::vector<StreamEvent> afterChange;
    // Starts at 2 because Load queued buffers 0 and 1 before the factor changed, and they still
    // carry the old tempo.
    for (size_t i = 2; i < player.stream->sent.size(); ++i)
        afterChange.insert(afterChange.end(), player.stream->sent[i].begin(), player.stream->sent[i].end());
    ASSERT_FALSE(afterChange.empty());
    EXPECT_EQ(afterChange.front(), Tempo(0, 300000));  // the tempo in force, halved, first
    EXPECT_NE(std::find(afterChange.begin(), afterChange.end(), Tempo(0, 200000)), afterChange.end());

    // Zero is raised to the lowest factor, 1 percent, and not refused.
    player->SetTempo(0);
    EXPECT_EQ(player->GetTempo(), 1u);
}

TEST(MidiPlayer, PauseAndResumeTellWhetherTheyTookEffect)
{
    Player player;
    ASSERT_TRUE(player.Load(Notes(20, 40)));
    EXPECT_FALSE(player->Pause());  // not playing yet
    ASSERT_TRUE(player->Play(false));
    EXPECT_TRUE(player->Pause());
    EXPECT_TRUE(player->IsPaused());
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_FALSE(player->Pause());
    EXPECT_TRUE(player->Resume());
    EXPECT_FALSE(player->IsPaused());
    EXPECT_FALSE(player->Resume());
    // The two refused calls to Pause never reached the stream. The two restarts are those of Play
    // and of the one Resume that took effect.
    EXPECT_EQ(player.stream->pauses, 1);
    EXPECT_EQ(player.stream->restarts, 2);

    ASSERT_TRUE(player->Pause());
    EXPECT_TRUE(player->Play(false));  // a paused player resumes
    EXPECT_FALSE(player->IsPaused());
}

TEST(MidiPlayer, StopWaitsForTheBuffersAndReopensAtTheStart)
{
    Player player;
    ASSERT_TRUE(player.Load(Notes(30, 40)));
    std::vector<StreamEvent> first = player.stream->sent[0];
    ASSERT_TRUE(player->Play(false));
    // Two buffers played move the song past its opening, so the comparison at the end can only
    // hold if Stop really went back to the start.
    player.stream->ReturnBuffer();
    player.stream->ReturnBuffer();
    ASSERT_TRUE(player->Pause());
    EXPECT_TRUE(player->Stop(true));
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FALSE(player->IsPaused());
    EXPECT_EQ(player.stream->stops, 1);
    EXPECT_EQ(player.stream->closes, 1);
    EXPECT_EQ(player.stream->opens, 2);
    EXPECT_EQ(player.stream->Queued(), 2u);
    // The reopened stream was given two buffers, so the song's opening is the last but one of all
    // that were sent.
    EXPECT_EQ(player.stream->sent[player.stream->sent.size() - 2], first);  // from the start again
}

TEST(MidiPlayer, TheEndOfTheSongStopsAndTheNextPlayStartsAgain)
{
    Player player;
    ASSERT_TRUE(player.Load(Notes(8, 40)));
    std::vector<StreamEvent> first = player.stream->sent[0];
    ASSERT_TRUE(player->Play(false));
    // Ends by itself, because the player queues nothing more once the song has run out.
    while (player.stream->ReturnBuffer()) {
    }
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player.stream->opens, 1);  // the stream is reopened by the program's thread

    // The index that the first buffer of the next Play will have in sent.
    size_t before = player.stream->sent.size();
    ASSERT_TRUE(player->Play(false));
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(player.stream->opens, 2);
    ASSERT_GT(player.stream->sent.size(), before);
    EXPECT_EQ(player.stream->sent[before], first);
}

TEST(MidiPlayer, ALoopingSongStartsAgainWithoutEnding)
{
    Player player;
    ASSERT_TRUE(player.Load(Notes(3, 40)));
    ASSERT_TRUE(player->Play(true));
    // A fixed number of returns, since emptying the queue would not end while a looping song keeps
    // refilling it.
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(player.stream->ReturnBuffer());
    EXPECT_TRUE(player->IsPlaying());
    // Key 40 with delta 0 occurs only at the start of the song; the other two notes have keys 41
    // and 42 and a delta of 40.
    int starts = 0;
    for (const auto& buffer : player.stream->sent)
        for (const StreamEvent& event : buffer) starts += event == Note(0, 0, 40) ? 1 : 0;
    EXPECT_GE(starts, 3);
    EXPECT_TRUE(player->Stop(true));
}

TEST(MidiPlayer, VolumeGoesToEveryChannelWhilePlayingAndFollowsTheSong)
{
    Track track;
    track.Tempo(0, HalfSecond).Event(0, {0xB2, 7, 64}).NoteOn(10, 2, 60);
    Player player;
    ASSERT_TRUE(player.Load(SmfFile(0, Division, {track.Bytes(), })));
    EXPECT_EQ(player->GetVolume(), 100);
    player->SetVolume(50);
    EXPECT_TRUE(player.stream->shortMessages.empty());  // not playing: nothing changes
    EXPECT_EQ(player->GetVolume(), 100);

    ASSERT_TRUE(player->Play(false));
    // Event 0 of the buffer is the tempo, so event 1 is the volume change.
    player.stream->ReachEvent(1);  // the file's volume change on channel 2 is played
    // The volume is the mean over the 16 channels. Fifteen stand at 100 and channel 2 at 64 of
    // 127, which is 50, so 1550 / 16 gives 96 in whole numbers.
    EXPECT_EQ(player->GetVolume(), (15 * 100 + 50) / 16);
    // 150 is cut to 100, sent as the controller's full value 127 with one message per channel; the
    // message at index 3 is the one for channel 3.
    player->SetVolume(150);
    ASSERT_EQ(player.stream->shortMessages.size(), 16u);
    EXPECT_EQ(player.stream->shortMessages[3], 0xB3u | 7 << 8 | 127 << 16);
    EXPECT_EQ(player->GetVolume(), 100);
}

TEST(MidiPlayerActions, AnswerThePlayersState)
{
    program::Program p;
    program::Obj music = p.Add(TypeMidiPlayer);
    Player player;
    ASSERT_TRUE(player.Load(Notes(20, 40)));
    // From here the object owns the player and the helper's own pointer is null, so player must
    // not be used with an arrow any more.
    p.Object(music)->m_pMidiPlayer = std::move(player.player);
    // These are the action numbers the program uses. Unmarked names count on from the one before:
    // GetTempo is 3, IsPlaying 6, Play 11 and Stop 17.
    enum { Close = 2, GetTempo, GetVolume, IsPaused, IsPlaying, Pause = 10, Play, Resume, Rewind,
           SetLoop, SetTempo, SetVolume, Stop };
    struct Step {
        int action;
        std::vector<std::string> parameters;
        const char* answer;
    };
    // The steps run in order on one player and each relies on the state the last one left.
    // SetVolume takes effect only because the song is playing by then, and after Close the actions
    // still answer, GetTempo with -1.
    const Step steps[] = {
        {GetTempo, {}, "100"}, {Pause, {}, "0"}, {Play, {}, "1"}, {Pause, {}, "1"},
        {IsPaused, {}, "1"}, {IsPlaying, {}, "1"}, {Resume, {}, "1"}, {IsPaused, {}, "0"},
        {SetTempo, {"0"}, ""}, {GetTempo, {}, "1"}, {SetVolume, {"30"}, ""}, {GetVolume, {}, "30"},
        {Rewind, {}, "1"}, {Stop, {}, "1"}, {IsPaused, {}, "0"}, {IsPlaying, {}, "0"},
        {Close, {}, "1"}, {Close, {}, "0"}, {GetTempo, {}, "-1"}, {IsPlaying, {}, "0"},
    };
    for (const Step& step : steps)
        EXPECT_EQ(p.Evaluate(music(step.action, step.parameters)), step.answer) << step.action;
}
