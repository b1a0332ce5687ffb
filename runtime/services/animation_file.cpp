// Reading and writing the animation file of an animation window.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "framework/file.h"
#include "runtime/services/animation_wnd.h"

namespace {

constexpr char Magic[8] = {'Z', 'T', 'X', 'A', 'N', 'I', 'M', '\0'};
constexpr size_t FieldBytes = 12;
constexpr int DefaultDelay = 200;

// A number field: decimal text, a zero byte, zeros to the end of the field.
void PutField(std::vector<unsigned char>* file, long long value)
{
    char text[FieldBytes] = {};
    std::snprintf(text, sizeof text, "%lld", value);
    file->insert(file->end(), text, text + FieldBytes);
}

// The number at the start of the next field, as atoi reads it; false when the data ends first.
bool ReadField(CStreamFile& stream, long long* value)
{
    char text[FieldBytes + 1] = {};
    if (stream.Read(text, FieldBytes) != FieldBytes) return false;
    *value = std::atoll(text);
    return true;
}

// Remembers a stream's position and puts it back on scope exit.
class KeepPosition {
public:
    explicit KeepPosition(CStreamFile& stream) : stream_(stream), position_(stream.GetPosition()) {}
    ~KeepPosition() { stream_.Seek(position_, CStreamFile::FromBegin); }
    KeepPosition(const KeepPosition&) = delete;
    KeepPosition& operator=(const KeepPosition&) = delete;

private:
    CStreamFile& stream_;
    int64_t position_;
};

}  // namespace

bool CAnimationWnd::LoadFromFile(const std::string& path)
{
    DeleteAllFrames();
    CDiskFile file;
    return !path.empty() && file.Open(path, CDiskFile::ModeRead) && Read(file);
}

bool CAnimationWnd::LoadFromStream(CStreamFile* stream)
{
    DeleteAllFrames();
    if (!stream) return false;
    KeepPosition keep(*stream);
    stream->SeekToBegin();
    return Read(*stream);
}

bool CAnimationWnd::Read(CStreamFile& stream)
{
    char magic[sizeof Magic];
    if (stream.Read(magic, sizeof magic) != sizeof magic || std::memcmp(magic, Magic, sizeof Magic) != 0)
        return false;
    long long count = 0, delay = 0;
    if (!ReadField(stream, &count) || count == 0 || !ReadField(stream, &delay)) return false;
    for (long long i = 0; i < count; ++i) {
        long long size = 0;
        if (!ReadField(stream, &size)) return false;
        // A size beyond the data reads what there is: the allocation never exceeds the file.
        const long long left = stream.GetLength() - stream.GetPosition();
        const size_t bytes = static_cast<size_t>(size < 0 ? 0 : (size < left ? size : left));
        std::vector<unsigned char> png(bytes);
        if (stream.Read(png.data(), bytes) != bytes) return false;
        CMemoryFile memory;
        memory.Write(png.data(), png.size());
        auto frame = std::make_unique<CImageBitmap>();
        if (!frame->LoadPngFromStream(&memory)) return false;
        frames_.push_back(std::move(frame));
    }
    delay_ = delay < 0 || delay > INT_MAX ? DefaultDelay : static_cast<int>(delay);
    return true;
}

bool CAnimationWnd::Compose(std::vector<unsigned char>* file) const
{
    file->assign(Magic, Magic + sizeof Magic);
    PutField(file, FrameCount());
    PutField(file, delay_);
    for (const auto& frame : frames_) {
        CMemoryFile png;
        // A frame that cannot be encoded fails the save: a file with a frame missing could not
        // be read back.
        if (!frame->SavePngToStream(&png) || png.GetLength() == 0) return false;
        PutField(file, png.GetLength());
        file->insert(file->end(), png.Data(), png.Data() + png.GetLength());
    }
    return true;
}

bool CAnimationWnd::SaveToFile(const std::string& path) const
{
    std::vector<unsigned char> bytes;
    if (path.empty() || !Compose(&bytes)) return false;
    CDiskFile file;
    return file.Open(path, CDiskFile::ModeWrite | CDiskFile::ModeCreate) &&
           file.Write(bytes.data(), bytes.size());
}

bool CAnimationWnd::SaveToStream(CStreamFile* stream) const
{
    std::vector<unsigned char> bytes;
    if (!stream || !Compose(&bytes)) return false;
    if (!stream->SetLength(0)) return false;
    stream->SeekToBegin();
    const bool written = stream->Write(bytes.data(), bytes.size());
    stream->SeekToBegin();
    return written;
}
