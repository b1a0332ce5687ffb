/*
 * Cuts received bytes into length-prefixed frames, moving an offset forward for each frame and
 * erasing the used front once the rest holds no whole one.
 */
#include "runtime/services/pending_frames.h"

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Nothing whole is left: the frames given so far go in one erase.
bool KeepRest(PendingFrames& pending)
{
    pending.bytes.erase(0, pending.taken);
    pending.taken = 0;
    return false;
}

}  // namespace

bool TakeFrame(PendingFrames& pending, std::string& text)
{
    const size_t at = pending.taken;
    if (pending.bytes.size() - at < FrameHeaderSize) return KeepRest(pending);
    size_t length = 0;
    for (size_t i = 0; i < FrameHeaderSize; ++i) {
        const int digit = HexDigit(pending.bytes[at + i]);
        if (digit < 0) {
            pending.bytes.clear();
            pending.taken = 0;
            return false;
        }
        // Digits come most significant first: "001F" gives 0, 0, 1, then 1 * 16 + 15 = 31.
        length = length * 16 + static_cast<size_t>(digit);
    }
    // The header is known to be present, so the subtraction cannot wrap below zero.
    if (pending.bytes.size() - at - FrameHeaderSize < length) return KeepRest(pending);
    text.assign(pending.bytes, at + FrameHeaderSize, length);
    pending.taken = at + FrameHeaderSize + length;
    return true;
}
