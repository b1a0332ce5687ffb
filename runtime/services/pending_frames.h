// The bytes received on one socket connection that have not been taken as frames yet, and the
// cutting of them into frames (socket_frame.h holds the wire format). Frames are read through
// the bytes from an offset, and what they used is erased once no whole frame is left, so many
// small frames in one read cost one erase instead of one each.
#pragma once
#include <cstddef>
#include <string>

// A frame's header: the payload's length as four hexadecimal digits.
constexpr size_t FrameHeaderSize = 4;

struct PendingFrames {
    std::string bytes;   // received bytes; new ones are appended
    size_t taken = 0;    // how many at the front were already given as frames
};

// Takes the next whole frame and gives its text. False when no whole frame is there yet: the
// bytes taken before are then erased and the rest of a frame is kept for what comes next. A
// header that is not four hexadecimal digits leaves no frame boundary to go by: every pending
// byte is dropped.
bool TakeFrame(PendingFrames& pending, std::string& text);
