/*
 * Turns a wave image into a playable DirectSound buffer. LoadFromStream reads the bytes and passes
 * them to Create, which opens the shared device, lets ParseWave find the format and samples, and
 * then makes and fills the buffer. The image stays in memory after that, because Play fills the
 * buffer again from it when DirectSound reports the buffer lost. The device lives as long as at
 * least one CWaveSound object does.
 */
#include "runtime/services/wave_sound.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "framework/app.h"
#include "framework/file.h"
#include "framework/window.h"

namespace {

// The one sound device every sound plays on: made by the first sound that needs it, released
// with the last sound.
IDirectSound* SharedDevice = nullptr;
// Counts the living CWaveSound objects, whether or not they hold a sound.
int SoundCount = 0;

constexpr int DeviceAttempts = 10;
constexpr DWORD DeviceRetryMs = 500;

// The caller makes sure that four bytes remain at this offset. They are copied because a chunk
// field need not be aligned for a direct 32-bit read.
uint32_t ReadU32(std::string_view image, size_t at)
{
    uint32_t value = 0;
    std::memcpy(&value, image.data() + at, 4);
    return value;
}

bool IsTag(std::string_view image, size_t at, const char* tag)
{
    return image.compare(at, 4, tag) == 0;
}

// Can block the calling thread for about 4.5 seconds: ten attempts with nine waits of 500 ms
// between them. Other errors end the loop at once. Once the device exists the window is ignored,
// so the cooperative level stays tied to the window of the sound that opened it.
bool OpenSharedDevice(HWND window)
{
    if (SharedDevice) return true;
    HRESULT result = E_FAIL;
    for (int attempt = 0; attempt < DeviceAttempts; ++attempt) {
        if (attempt > 0) Sleep(DeviceRetryMs);  // another program may let the device go
        result = DirectSoundCreate(nullptr, &SharedDevice, nullptr);
        if (result != DSERR_ALLOCATED && result != DSERR_NODRIVER) break;
    }
    if (FAILED(result)) {
        SharedDevice = nullptr;
        return false;
    }
    SharedDevice->SetCooperativeLevel(window, DSSCL_NORMAL);
    return true;
}

HWND ProgramMainWindow()
{
    CApplication* application = CApplication::Current();
    CWindow* main = application ? application->MainWindow() : nullptr;
    return main ? main->GetHwnd() : nullptr;
}

}  // namespace

// In a common file "fmt " stands at 12 with size 16, so its payload starts at 20 and the next
// chunk at 36; a "data" chunk there has its samples at 44. The layout may be partly filled when
// the result is false.
bool ParseWave(std::string_view image, WaveLayout& layout)
{
    layout = {};
    if (image.size() < 12 || !IsTag(image, 0, "RIFF") || !IsTag(image, 8, "WAVE")) return false;
    // The chunks end where the RIFF size says, or sooner where the image does.
    uint64_t end = std::min<uint64_t>(uint64_t{ReadU32(image, 4)} + 8, image.size());
    bool haveFormat = false, haveData = false;
    for (uint64_t at = 12; at + 8 <= end;) {
        uint32_t size = ReadU32(image, static_cast<size_t>(at) + 4);
        // Offsets are kept in 64 bits so that adding a size near 4 GB cannot wrap round and pass
        // the check below.
        uint64_t payload = at + 8;
        if (payload + size > image.size()) return false;  // claims bytes the file lacks
        if (IsTag(image, static_cast<size_t>(at), "fmt ") && !haveFormat) {
            if (size < 14) return false;
            layout.formatOffset = static_cast<size_t>(payload);
            layout.formatSize = size;
            haveFormat = true;
            // Samples may come before the format. If that "data" chunk was empty, the walk goes on
            // to look for a later one.
            if (haveData && layout.dataSize > 0) return true;
        } else if (IsTag(image, static_cast<size_t>(at), "data")) {
            layout.dataOffset = static_cast<size_t>(payload);
            layout.dataSize = size;
            haveData = true;
            if (haveFormat) return true;
        }
        // Chunks are padded to an even length: a 5-byte payload at 20 puts the next chunk at 26,
        // not 25.
        at = payload + size + (size & 1);
    }
    return false;
}

CWaveSound::CWaveSound()
{
    ++SoundCount;
}

CWaveSound::~CWaveSound()
{
    // The buffer belongs to the device and must go before it; left to the member's own destructor,
    // it would be released after this body.
    buffer_.Reset();
    if (--SoundCount == 0 && SharedDevice) {
        SharedDevice->Release();
        SharedDevice = nullptr;
    }
}

bool CWaveSound::LoadFromStream(CStreamFile* stream, HWND window)
{
    if (!stream) return false;
    stream->SeekToBegin();
    int64_t length = stream->GetLength();
    // Keeps the cast to size_t below from cutting off a length too large for the address space.
    if (length < 0 || static_cast<uint64_t>(length) >= SIZE_MAX / 2) return false;
    std::vector<unsigned char> image;
    try {
        image.resize(static_cast<size_t>(length));
    } catch (const std::bad_alloc&) {
        return false;
    }
    // The image shrinks to the bytes really read, so ParseWave checks chunk sizes against what
    // arrived.
    image.resize(stream->Read(image.data(), image.size()));
    return Create(std::move(image), window);
}

// Failing to open the device or parse the image leaves an earlier sound as it was; a failure after
// the members are replaced leaves no buffer, and Play then does nothing.
bool CWaveSound::Create(std::vector<unsigned char> image, HWND window)
{
    if (!window) window = ProgramMainWindow();
    if (!OpenSharedDevice(window)) return false;
    WaveLayout layout;
    std::string_view view(reinterpret_cast<const char*>(image.data()), image.size());
    if (!ParseWave(view, layout)) return false;

    // The format is copied whole into a block of at least a WAVEFORMATEX, so that a short
    // "fmt " chunk is never read beyond its end; the extra bytes it announces must be there.
    std::vector<unsigned char> format(std::max<size_t>(layout.formatSize, sizeof(WAVEFORMATEX)));
    std::memcpy(format.data(), image.data() + layout.formatOffset, layout.formatSize);
    auto* header = reinterpret_cast<WAVEFORMATEX*>(format.data());
    // WAVEFORMATEX takes 18 bytes, so a 40-byte chunk allows a cbSize of 22 at most.
    if (layout.formatSize < sizeof(WAVEFORMATEX)) header->cbSize = 0;
    else header->cbSize = static_cast<WORD>(std::min<size_t>(header->cbSize, layout.formatSize - sizeof(WAVEFORMATEX)));

    image_ = std::move(image);
    format_ = std::move(format);
    // Points into image_, so it has to be set again whenever image_ is replaced.
    data_ = image_.data() + layout.dataOffset;
    dataSize_ = layout.dataSize;
    if (!CreateBuffer() || !FillBuffer()) {
        buffer_.Reset();
        return false;
    }
    return true;
}

bool CWaveSound::CreateBuffer()
{
    DSBUFFERDESC description{};
    description.dwSize = sizeof(description);
    description.dwFlags = DSBCAPS_STATIC;
    description.dwBufferBytes = dataSize_;
    description.lpwfxFormat = reinterpret_cast<WAVEFORMATEX*>(format_.data());
    if (FAILED(SharedDevice->CreateSoundBuffer(&description, buffer_.Receive(), nullptr))) {
        buffer_.Reset();
        return false;
    }
    return true;
}

bool CWaveSound::FillBuffer()
{
    void* region = nullptr;
    DWORD regionBytes = 0;
    HRESULT result = buffer_->Lock(0, 0, &region, &regionBytes, nullptr, nullptr, DSBLOCK_ENTIREBUFFER);
    if (result == DSERR_BUFFERLOST) {
        // Restore brings back the buffer's memory but not its samples, which is why the whole
        // sound is copied again.
        buffer_->Restore();
        result = buffer_->Lock(0, 0, &region, &regionBytes, nullptr, nullptr, DSBLOCK_ENTIREBUFFER);
    }
    if (FAILED(result)) return false;
    std::memcpy(region, data_, std::min<DWORD>(regionBytes, dataSize_));
    return SUCCEEDED(buffer_->Unlock(region, regionBytes, nullptr, 0));
}

void CWaveSound::Play(uint32_t position, bool loop)
{
    if (!SharedDevice || !buffer_ || !data_ || dataSize_ == 0) return;
    buffer_->Stop();
    buffer_->SetCurrentPosition(std::min(position, dataSize_));
    DWORD flags = loop ? DSBPLAY_LOOPING : 0;
    // A buffer lost since it was filled is restored and refilled by FillBuffer, then started once
    // more.
    if (buffer_->Play(0, 0, flags) == DSERR_BUFFERLOST && FillBuffer()) buffer_->Play(0, 0, flags);
}

void CWaveSound::Stop()
{
    if (SharedDevice && buffer_ && data_ && dataSize_ > 0) buffer_->Stop();
}

bool CWaveSound::IsPlaying() const
{
    DWORD status = 0;
    return buffer_ && SUCCEEDED(buffer_->GetStatus(&status)) && (status & DSBSTATUS_PLAYING);
}
