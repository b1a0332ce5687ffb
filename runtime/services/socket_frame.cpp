#include "runtime/services/socket_frame.h"

#include <windows.h>

#include <cstdio>

namespace {

constexpr int SendStallMs = 5000;     // how long a frame already started may wait for room
// Beyond this much in one call the rest waits for the next read notification, so that a fast
// sender cannot keep the program's one thread reading.
constexpr size_t ReceivePerCall = 1 << 20;

bool WaitWritable(SOCKET socket, int milliseconds)
{
    fd_set writable;
    FD_ZERO(&writable);
    FD_SET(socket, &writable);
    timeval wait{milliseconds / 1000, (milliseconds % 1000) * 1000};
    return select(0, nullptr, &writable, nullptr, &wait) == 1;
}

}  // namespace

bool SendFramed(SOCKET socket, std::string_view text)
{
    if (text.size() > MaxFramePayload) return false;
    char header[FrameHeaderSize + 1];
    std::snprintf(header, sizeof header, "%04X", static_cast<unsigned>(text.size()));
    std::string frame(header, FrameHeaderSize);
    frame.append(text);

    size_t sent = 0;
    while (sent < frame.size()) {
        int n = send(socket, frame.data() + sent, static_cast<int>(frame.size() - sent), 0);
        if (n > 0) {
            sent += static_cast<size_t>(n);
            continue;
        }
        // Nothing of this frame gone yet: the connection stays in step, the send just failed.
        if (n == 0 || WSAGetLastError() != WSAEWOULDBLOCK || sent == 0) break;
        if (!WaitWritable(socket, SendStallMs)) break;
    }
    if (sent == frame.size()) return true;
    // Half a frame went out: no later frame could be read in step, so the connection ends here.
    if (sent > 0) shutdown(socket, SD_BOTH);
    return false;
}

bool ReceiveAvailable(SOCKET socket, std::string& pending)
{
    char chunk[16384];
    size_t taken = 0;
    while (taken < ReceivePerCall) {
        int n = recv(socket, chunk, static_cast<int>(sizeof chunk), 0);
        if (n > 0) {
            pending.append(chunk, static_cast<size_t>(n));
            taken += static_cast<size_t>(n);
            continue;
        }
        if (n == 0) return false;
        return WSAGetLastError() == WSAEWOULDBLOCK;
    }
    return true;
}
