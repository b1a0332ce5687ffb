// One RIFF/WAVE sound held whole in a static DirectSound buffer. Every sound of the program
// plays on one shared sound device, made with the first sound and released with the last.
#pragma once
#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "framework/com_scope.h"

class CStreamFile;

// Where the format and the samples of a wave image lie: offsets into the image.
struct WaveLayout {
    size_t formatOffset = 0;
    uint32_t formatSize = 0;
    size_t dataOffset = 0;
    uint32_t dataSize = 0;
};

// Walks the chunks of a "RIFF" "WAVE" image for its first "fmt " chunk (14 bytes or more) and
// its "data" chunk. False for anything else, and for a chunk that claims more bytes than the
// image holds.
bool ParseWave(std::string_view image, WaveLayout& layout);

class CWaveSound {
public:
    CWaveSound();
    virtual ~CWaveSound();
    CWaveSound(const CWaveSound&) = delete;
    CWaveSound& operator=(const CWaveSound&) = delete;

    // Reads the stream whole from its start and makes the sound; window is the one the sound
    // device cooperates with (null: the program's main window).
    bool LoadFromStream(CStreamFile* stream, HWND window);
    bool Create(std::vector<unsigned char> image, HWND window);

    // Restarts the sound from the byte position, once or looping.
    void Play(uint32_t position, bool loop);
    void Stop();
    bool IsPlaying() const;

private:
    bool CreateBuffer();
    bool FillBuffer();

    std::vector<unsigned char> image_;      // the sound's own copy: a lost buffer refills from it
    std::vector<unsigned char> format_;     // WAVEFORMATEX, zero-padded to its full size
    const unsigned char* data_ = nullptr;   // the samples, inside image_
    uint32_t dataSize_ = 0;
    ComPtr<IDirectSoundBuffer> buffer_;
};
