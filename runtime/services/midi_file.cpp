/*
 * Reads the events of a Standard MIDI File from a copy held in memory. Load checks the chunks,
 * notes where each track's data lies and rewinds. From then on each track carries its own read
 * position, running status and the tick of its next event. NextTrack names the track whose event
 * is due first, and ReadEvent takes that event and reads the delta time behind it, so alternating
 * the two yields the events in time order.
 */
#include "runtime/services/midi_file.h"

#include <cstring>

namespace {

constexpr size_t HeaderBytes = 14;
constexpr size_t ChunkHeaderBytes = 8;
constexpr int LongestNumber = 4;  // variable-length numbers carry at most 28 bits

uint32_t BigEndian(const unsigned char* bytes, int count)
{
    uint32_t value = 0;
    // The bytes 01 E0 give 1 * 256 + 224 = 480.
    for (int i = 0; i < count; ++i) value = value << 8 | bytes[i];
    return value;
}

bool HasTwoDataBytes(unsigned char status)
{
    unsigned kind = status & 0xF0;
    return kind != 0xC0 && kind != 0xD0;  // program change and channel pressure carry one
}

}  // namespace

bool MidiFileReader::Load(std::vector<unsigned char> file)
{
    // A reader that already holds a file refuses another one.
    if (!file_.empty()) return false;
    if (file.size() < HeaderBytes || std::memcmp(file.data(), "MThd", 4) != 0 ||
        BigEndian(file.data() + 4, 4) != 6)
        return false;
    uint32_t trackCount = BigEndian(file.data() + 10, 2);
    // Built aside and moved into the members only when the whole chunk list has been checked, so a
    // malformed file leaves the reader as it was.
    std::vector<MidiTrack> tracks(trackCount);
    size_t at = HeaderBytes;
    for (MidiTrack& track : tracks) {
        // at never passes the end of the file, because the length check below guards each advance;
        // the unsigned subtraction therefore cannot wrap.
        if (file.size() - at < ChunkHeaderBytes || std::memcmp(file.data() + at, "MTrk", 4) != 0)
            return false;
        uint32_t length = BigEndian(file.data() + at + 4, 4);
        if (file.size() - at - ChunkHeaderBytes < length) return false;
        track.start = at + ChunkHeaderBytes;
        track.length = length;
        at = track.start + length;
    }
    division_ = BigEndian(file.data() + 12, 2);
    file_ = std::move(file);
    tracks_ = std::move(tracks);
    if (Rewind()) return true;
    Clear();
    return false;
}

bool MidiFileReader::StartTrack(MidiTrack& track) const
{
    track.read = 0;
    track.runningStatus = 0;
    track.nextTick = 0;
    // A track without data counts as ended, not as an error.
    track.ended = track.length == 0;
    return track.ended || ReadNumber(track, track.nextTick);
}

bool MidiFileReader::Rewind()
{
    if (file_.empty()) return false;
    bool all = true;
    // StartTrack stands before the && so that the remaining tracks are restarted even after one
    // has failed.
    for (MidiTrack& track : tracks_) all = StartTrack(track) && all;
    return all;
}

int MidiFileReader::NextTrack() const
{
    int best = -1;
    for (size_t i = 0; i < tracks_.size(); ++i) {
        if (tracks_[i].ended) continue;
        // The strict comparison gives ties to the lower index: next ticks of 96, 48 and 48 choose
        // track 1. The answer is -1 once no track is left.
        if (best < 0 || tracks_[i].nextTick < tracks_[best].nextTick) best = static_cast<int>(i);
    }
    return best;
}

bool MidiFileReader::ReadByte(MidiTrack& track, unsigned char& byte) const
{
    if (track.ended || track.read >= track.length) return false;
    byte = file_[track.start + track.read++];
    return true;
}

bool MidiFileReader::ReadNumber(MidiTrack& track, uint32_t& value) const
{
    value = 0;
    for (int i = 0; i < LongestNumber; ++i) {
        unsigned char byte = 0;
        if (!ReadByte(track, byte)) return false;
        // Seven bits a byte, the high bit meaning that more follow: 81 48 gives 1 * 128 + 72 =
        // 200. A fourth byte with the high bit set fails.
        value = value << 7 | (byte & 0x7F);
        if (!(byte & 0x80)) return true;
    }
    return false;
}

bool MidiFileReader::ReadData(MidiTrack& track, uint32_t length, std::vector<unsigned char>& data) const
{
    if (track.length - track.read < length) return false;  // checked before anything is made
    const unsigned char* from = file_.data() + track.start + track.read;
    data.assign(from, from + length);
    track.read += length;
    return true;
}

// Returns false with failure still null for a bad index, a track that has run out, or data that
// breaks off without a message of its own.
bool MidiFileReader::ReadEvent(int index, MidiEvent& event, const char*& failure)
{
    event = MidiEvent{};
    failure = nullptr;
    if (index < 0 || static_cast<size_t>(index) >= tracks_.size()) return false;
    MidiTrack& track = tracks_[index];
    unsigned char byte = 0;
    if (!ReadByte(track, byte)) return false;

    if (byte < 0x80) {  // running status: the byte is the first data byte
        if (track.runningStatus == 0) {
            failure = "Reference to missing running status.";
            return false;
        }
        event.status = track.runningStatus;
        event.data1 = byte;
        // For channel messages the length includes the status byte, even one that was left out of
        // the file. For SysEx and meta events it counts only the data.
        event.length = 2;
        if (HasTwoDataBytes(event.status)) {
            if (!ReadByte(track, event.data2)) return false;
            event.length = 3;
        }
    } else if (byte < 0xF0) {
        // Only channel messages set the running status; SysEx and meta events leave it unchanged.
        event.status = track.runningStatus = byte;
        if (!ReadByte(track, event.data1)) return false;
        event.length = 2;
        if (HasTwoDataBytes(byte)) {
            if (!ReadByte(track, event.data2)) return false;
            event.length = 3;
        }
    } else if (byte == 0xF0 || byte == 0xF7) {
        event.status = byte;
        if (!ReadNumber(track, event.length)) {
            failure = "SysEx event truncated (length)";
            return false;
        }
        if (!ReadData(track, event.length, event.data)) {
            failure = "SysEx event truncated";
            return false;
        }
    } else if (byte == 0xFF) {
        event.status = byte;
        if (!ReadByte(track, event.data1)) return false;
        if (!ReadNumber(track, event.length)) {
            failure = "Meta event truncated (length)";
            return false;
        }
        if (!ReadData(track, event.length, event.data)) {
            failure = "Meta event truncated";
            return false;
        }
        // No delta time follows the last event, so the read below is skipped.
        if (event.data1 == MetaEndOfTrack) track.ended = true;
    } else {
        return false;  // system common and real-time bytes have no place in a file
    }

    // Taken before the delta is added: with nextTick 96 and a delta of 48, this event is at 96 and
    // the next at 144.
    event.tick = track.nextTick;
    if (!track.ended) {
        uint32_t delta = 0;
        if (!ReadNumber(track, delta)) return false;
        track.nextTick += delta;
    }
    return true;
}
