// Reading a standard MIDI file held in memory: the header, the tracks, and their events one at a
// time in time order, tracks merged (events of one tick in track order).
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct MidiTrack {
    bool ended = false;
    size_t start = 0;     // first byte of its data in the file
    size_t length = 0;
    size_t read = 0;      // next byte to read, from start
    uint32_t nextTick = 0;     // absolute tick of its next event
    unsigned char runningStatus = 0;
};

struct MidiEvent {
    uint32_t tick = 0;
    unsigned char status = 0;  // 0x80-0xEF channel, 0xF0/0xF7 SysEx, 0xFF meta
    unsigned char data1 = 0;   // a meta event's type
    unsigned char data2 = 0;
    uint32_t length = 0;       // 2 or 3 for channel messages, else the data's length
    std::vector<unsigned char> data;  // SysEx and meta data

    bool IsChannel() const { return status >= 0x80 && status < 0xF0; }
    bool IsMeta(unsigned char type) const { return status == 0xFF && data1 == type; }
};

constexpr unsigned char MetaEndOfTrack = 0x2F;
constexpr unsigned char MetaTempo = 0x51;

class MidiFileReader {
public:
    // Takes the file: "MThd" of length 6 and as many "MTrk" chunks, one after the other, as
    // the header counts, each within the file. False leaves the reader empty.
    bool Load(std::vector<unsigned char> file);
    bool IsLoaded() const { return !file_.empty(); }
    void Clear()
    {
        file_.clear();
        tracks_.clear();
    }
    uint32_t Division() const { return division_; }
    size_t TrackCount() const { return tracks_.size(); }

    // Every track back at its start; false without a file or when a first delta cannot be read.
    bool Rewind();
    // The track whose next event comes first (ties: the lowest number); -1 when all ended.
    int NextTrack() const;
    // Reads the next event of the track; false (with a text for the failures worth telling, or
    // null) when the track has ended or its data is damaged or cut short.
    bool ReadEvent(int track, MidiEvent& event, const char*& failure);

private:
    bool ReadByte(MidiTrack& track, unsigned char& byte) const;
    bool ReadNumber(MidiTrack& track, uint32_t& value) const;
    bool ReadData(MidiTrack& track, uint32_t length, std::vector<unsigned char>& data) const;
    bool StartTrack(MidiTrack& track) const;

    std::vector<unsigned char> file_;
    std::vector<MidiTrack> tracks_;
    uint32_t division_ = 0;
};
