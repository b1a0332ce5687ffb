// Small media files made by the tests themselves: an uncompressed AVI video and a PCM wave
// sound, both of a chosen length.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

namespace testing_support {

class RiffWriter {
public:
    void Tag(const char* fourcc) { bytes_.append(fourcc, 4); }
    void U16(uint16_t value) { bytes_.append(reinterpret_cast<const char*>(&value), 2); }
    void U32(uint32_t value) { bytes_.append(reinterpret_cast<const char*>(&value), 4); }
    void Raw(const std::string& data) { bytes_ += data; }
    // Opens a chunk ("RIFF" and "LIST" with their form type); Close writes its size and pads it.
    size_t Open(const char* id, const char* form = nullptr)
    {
        Tag(id);
        size_t at = bytes_.size();
        U32(0);
        if (form) Tag(form);
        return at;
    }
    void Close(size_t at)
    {
        auto size = static_cast<uint32_t>(bytes_.size() - at - 4);
        bytes_.replace(at, 4, reinterpret_cast<const char*>(&size), 4);
        if (size & 1) bytes_.push_back('\0');
    }
    size_t Size() const { return bytes_.size(); }
    const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// An uncompressed 24-bit video of frames pictures at framesPerSecond, each a different grey.
inline std::string RawAviFile(int width, int height, int frames, int framesPerSecond)
{
    auto frameBytes = static_cast<uint32_t>(((width * 3 + 3) & ~3) * height);
    RiffWriter avi;
    size_t riff = avi.Open("RIFF", "AVI ");
    size_t headers = avi.Open("LIST", "hdrl");
    size_t main = avi.Open("avih");
    avi.U32(1000000 / framesPerSecond);
    avi.U32(frameBytes * framesPerSecond);
    avi.U32(0);
    avi.U32(0x10);  // AVIF_HASINDEX
    avi.U32(frames);
    avi.U32(0);
    avi.U32(1);
    avi.U32(frameBytes);
    avi.U32(width);
    avi.U32(height);
    for (int i = 0; i < 4; ++i) avi.U32(0);
    avi.Close(main);
    size_t streamList = avi.Open("LIST", "strl");
    size_t stream = avi.Open("strh");
    avi.Tag("vids");
    avi.Tag("DIB ");
    avi.U32(0);
    avi.U16(0);
    avi.U16(0);
    avi.U32(0);
    avi.U32(1);
    avi.U32(framesPerSecond);
    avi.U32(0);
    avi.U32(frames);
    avi.U32(frameBytes);
    avi.U32(0xFFFFFFFF);
    avi.U32(0);
    for (int edge : {0, 0, width, height}) avi.U16(static_cast<uint16_t>(edge));
    avi.Close(stream);
    size_t format = avi.Open("strf");
    BITMAPINFOHEADER info{};
    info.biSize = sizeof(info);
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biSizeImage = frameBytes;
    avi.Raw(std::string(reinterpret_cast<const char*>(&info), sizeof(info)));
    avi.Close(format);
    avi.Close(streamList);
    avi.Close(headers);
    size_t movie = avi.Open("LIST", "movi");
    size_t movieStart = movie + 4;  // index offsets count from the "movi" form type
    std::string index;
    for (int frame = 0; frame < frames; ++frame) {
        auto offset = static_cast<uint32_t>(avi.Size() - movieStart);
        size_t picture = avi.Open("00db");
        avi.Raw(std::string(frameBytes, static_cast<char>(40 + frame * 50)));
        avi.Close(picture);
        RiffWriter entry;
        entry.Tag("00db");
        entry.U32(0x10);  // AVIIF_KEYFRAME
        entry.U32(offset);
        entry.U32(frameBytes);
        index += entry.Bytes();
    }
    avi.Close(movie);
    size_t indexChunk = avi.Open("idx1");
    avi.Raw(index);
    avi.Close(indexChunk);
    avi.Close(riff);
    return avi.Bytes();
}

// A 16-bit mono PCM sound of the length at 8000 samples a second: a quiet square wave.
inline std::string WaveFile(int milliseconds)
{
    const uint32_t rate = 8000;
    uint32_t samples = rate * static_cast<uint32_t>(milliseconds) / 1000;
    std::string data;
    for (uint32_t i = 0; i < samples; ++i) {
        auto value = static_cast<int16_t>((i / 20) % 2 ? 2000 : -2000);
        data.append(reinterpret_cast<const char*>(&value), 2);
    }
    RiffWriter wave;
    size_t riff = wave.Open("RIFF", "WAVE");
    size_t format = wave.Open("fmt ");
    wave.U16(1);  // PCM
    wave.U16(1);
    wave.U32(rate);
    wave.U32(rate * 2);
    wave.U16(2);
    wave.U16(16);
    wave.Close(format);
    size_t samplesChunk = wave.Open("data");
    wave.Raw(data);
    wave.Close(samplesChunk);
    wave.Close(riff);
    return wave.Bytes();
}

}  // namespace testing_support
