// Wave sounds: the chunk walk of RIFF files, and sounds played for real on the shared sound
// device (the test session gives the system a silent sound device).
#include "runtime/services/wave_sound.h"

#include <gtest/gtest.h>

#include "framework/file.h"
#include "tests/support/media_files.h"
#include "tools/winprobe.h"

using testing_support::RiffWriter;
using testing_support::WaveFile;

namespace {

// The payload is a std::string because chunk contents may hold zero bytes; the id has to be four
// characters, as RIFF requires.
struct Chunk {
    const char* id;
    std::string payload;
};

// A RIFF WAVE image of the chunks; size overrides the RIFF size when not zero.
std::string Wave(const std::vector<Chunk>& chunks, uint32_t riffSize = 0)
{
    RiffWriter riff;
    size_t at = riff.Open("RIFF", "WAVE");
    for (const Chunk& chunk : chunks) {
        // Each chunk is opened and closed inside the RIFF chunk, which is closed last so that its
        // size covers them all.
        size_t c = riff.Open(chunk.id);
        riff.Raw(chunk.payload);
        riff.Close(c);
    }
    riff.Close(at);
    std::string bytes = riff.Bytes();
    // Bytes 4 to 7 hold the RIFF size. Only the claim changes; the image keeps its length and
    // contents, so a reader must heed the size to notice.
    if (riffSize) bytes.replace(4, 4, reinterpret_cast<const char*>(&riffSize), 4);
    return bytes;
}

std::string Format(size_t size = 16)
{
    // The format payload starts at 20, after 12 bytes of RIFF header and 8 of chunk header. The
    // resize then cuts it short or pads it with zeros.
    std::string format = WaveFile(0).substr(20, 16);  // PCM, mono, 8000 Hz, 16 bits
    format.resize(size, '\0');
    return format;
}

CMemoryFile StreamOf(const std::string& bytes)
{
    CMemoryFile file;
    file.Write(bytes.data(), bytes.size());
    return file;
}

}  // namespace

TEST(WaveSound, ChunksAreWalkedForTheFormatAndTheSamples)
{
    const std::string samples(200, '\x10');
    struct Case {
        const char* what;
        std::string image;
        bool loads;
    };
    // Chunks may come in either order. A RIFF size of 4 + 8 + 16 = 28 covers the word WAVE and the
    // format chunk, so it ends at byte 36, just where the data chunk begins.
    const Case cases[] = {
        {"format then data", Wave({{"fmt ", Format()}, {"data", samples}}), true},
        {"data before format", Wave({{"data", samples}, {"fmt ", Format()}}), true},
        {"an odd chunk skipped with its pad byte", Wave({{"LIST", "abc"}, {"fmt ", Format()}, {"data", samples}}), true},
        {"a format of 14 bytes", Wave({{"fmt ", Format(14)}, {"data", samples}}), true},
        {"a format of 12 bytes", Wave({{"fmt ", Format(12)}, {"data", samples}}), false},
        {"no data", Wave({{"fmt ", Format()}}), false},
        {"no format", Wave({{"data", samples}}), false},
        {"not WAVE", Wave({{"fmt ", Format()}, {"data", samples}}).replace(8, 4, "AVI "), false},
        {"data beyond the RIFF size", Wave({{"fmt ", Format()}, {"data", samples}}, 4 + 8 + 16), false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        WaveLayout layout;
        EXPECT_EQ(ParseWave(c.image, layout), c.loads) << c.what;
        // The layout is looked at only for images that parse.
        if (!c.loads) continue;
        EXPECT_EQ(layout.dataSize, samples.size()) << c.what;
        EXPECT_EQ(c.image.substr(layout.dataOffset, layout.dataSize), samples) << c.what;
        // The offset must point at the payload and not at the chunk header: the format begins with
        // its tag, 1 for PCM, low byte first.
        EXPECT_EQ(c.image.substr(layout.formatOffset, 2), std::string("\x01\x00", 2)) << c.what;
    }
}

TEST(WaveSound, ADataSizeBeyondTheFileIsRefused)
{
    std::string image = Wave({{"fmt ", Format()}, {"data", std::string(100, 'x')}});
    uint32_t claimed = 100000;
    // The samples are the last 100 bytes and the size of the data chunk is the four bytes before
    // them. It now claims 100000 in a file of 144.
    image.replace(image.size() - 100 - 4, 4, reinterpret_cast<const char*>(&claimed), 4);
    WaveLayout layout;
    EXPECT_FALSE(ParseWave(image, layout));
    CWaveSound sound;
    CMemoryFile stream = StreamOf(image);
    EXPECT_FALSE(sound.LoadFromStream(&stream, nullptr));
    sound.Play(0, false);  // an empty sound plays nothing
    EXPECT_FALSE(sound.IsPlaying());
}

TEST(WaveSound, PlaysOnceOrLoopsAndStops)
{
    CWaveSound once;
    CMemoryFile shortSound = StreamOf(WaveFile(150));
    ASSERT_TRUE(once.LoadFromStream(&shortSound, nullptr));
    once.Play(0, false);
    EXPECT_TRUE(once.IsPlaying());
    // The sound ends in its own time, so the test polls for it; the limit keeps a sound that never
    // ends from hanging the run.
    EXPECT_TRUE(probe::WaitUntil([&] { return !once.IsPlaying(); }, 5000));

    CWaveSound looped;  // a second sound shares the device
    CMemoryFile loopSound = StreamOf(WaveFile(100));
    ASSERT_TRUE(looped.LoadFromStream(&loopSound, nullptr));
    looped.Play(0, true);
    Sleep(400);
    // Still playing after the wait is what tells a loop from a single run.
    EXPECT_TRUE(looped.IsPlaying());
    looped.Play(1000, true);  // playing again restarts it
    EXPECT_TRUE(looped.IsPlaying());
    looped.Stop();
    EXPECT_FALSE(looped.IsPlaying());
}
