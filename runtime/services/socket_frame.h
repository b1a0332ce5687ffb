// The frame in which socket objects exchange texts: the payload's length as exactly four
// upper-case hexadecimal digits, then the payload's bytes. Frames follow one another on the
// connection with nothing between them, so a reader keeps the bytes of a frame that has not
// wholly arrived until the rest comes.
#pragma once
#include <winsock2.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/services/pending_frames.h"

// The longest payload the four-digit length can express.
constexpr size_t MaxFramePayload = 0xFFFF;

// Sends the text as one frame. A text too long for the header is refused and nothing is sent;
// a frame that has started to go out is finished, waiting a little for the connection to take
// the rest, so that the peer never sees half a frame followed by another. True when the whole
// frame went out.
bool SendFramed(SOCKET socket, std::string_view text);

// Appends to pending whatever the connection holds, without waiting. False when the
// connection was closed by the peer or failed (the bytes read before stay in pending).
bool ReceiveAvailable(SOCKET socket, std::string& pending);
