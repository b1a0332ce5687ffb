// Standard MIDI files written event by event for the MIDI player's tests, and the stream
// events the player hands to the MIDI stream, read back.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace midi_test {

// One track: events with their delta times; the end-of-track event is added by Bytes.
class Track {
public:
    Track& Event(uint32_t delta, std::initializer_list<int> bytes)
    {
        Number(delta);
        for (int byte : bytes) data_.push_back(static_cast<char>(byte));
        return *this;
    }
    Track& Tempo(uint32_t delta, uint32_t microseconds)
    {
        return Event(delta, {0xFF, 0x51, 3, static_cast<int>(microseconds >> 16 & 0xFF),
                             static_cast<int>(microseconds >> 8 & 0xFF), static_cast<int>(microseconds & 0xFF)});
    }
    Track& NoteOn(uint32_t delta, int channel, int key) { return Event(delta, {0x90 | channel, key, 100}); }
    std::string Bytes(bool endOfTrack = true) const
    {
        std::string data = data_;
        if (endOfTrack) data += std::string("\x00\xFF\x2F\x00", 4);
        return data;
    }

private:
    void Number(uint32_t value)
    {
        std::string bytes(1, static_cast<char>(value & 0x7F));
        while (value >>= 7) bytes.insert(bytes.begin(), static_cast<char>(0x80 | (value & 0x7F)));
        data_ += bytes;
    }
    std::string data_;
};

inline std::string BigEndian(uint32_t value, int count)
{
    std::string bytes;
    for (int i = count - 1; i >= 0; --i) bytes.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
    return bytes;
}

inline std::string Chunk(const std::string& id, const std::string& payload)
{
    return id + BigEndian(static_cast<uint32_t>(payload.size()), 4) + payload;
}

inline std::string SmfFile(int format, int division, const std::vector<std::string>& tracks)
{
    std::string file = Chunk("MThd", BigEndian(format, 2) + BigEndian(static_cast<uint32_t>(tracks.size()), 2) +
                                         BigEndian(division, 2));
    for (const std::string& track : tracks) file += Chunk("MTrk", track);
    return file;
}

inline std::vector<unsigned char> Block(const std::string& bytes)
{
    return {bytes.begin(), bytes.end()};
}

// A stream event as the player writes it: delta ticks and the event word.
struct StreamEvent {
    uint32_t delta;
    uint32_t word;
    bool operator==(const StreamEvent& other) const { return delta == other.delta && word == other.word; }
};

constexpr uint32_t TempoWord = 0x01000000;
inline StreamEvent Tempo(uint32_t delta, uint32_t microseconds) { return {delta, TempoWord | microseconds}; }
inline StreamEvent Note(uint32_t delta, int channel, int key)
{
    return {delta, static_cast<uint32_t>(0x90 | channel | key << 8 | 100 << 16)};
}

}  // namespace midi_test
