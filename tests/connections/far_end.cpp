/*
 * Starts the Python peer and talks to it in lines of text over one loopback socket. The
 * constructor listens, launches the script with the port number and accepts its connection;
 * everything afterwards goes through Ask, which writes a command and collects the answer. Answers
 * carry no tag and are matched by order alone, so commands must go one at a time. Payload bytes
 * travel as hexadecimal, which keeps newlines inside them from ending a line early.
 */
#include "tests/connections/far_end.h"

#include <cstdio>

#include "tests/support/host_programs.h"
#include "tests/support/test_support.h"

namespace connections {

namespace {

// Winsock for the test program's own sockets, for its whole life.
struct SocketsStarted {
    SocketsStarted()
    {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
    }
} const socketsStarted;

sockaddr_in Loopback(int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<u_short>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

bool Readable(SOCKET socket, DWORD timeoutMs)
{
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(socket, &readable);
    // Split into seconds and microseconds: 1500 ms becomes 1 and 500000. A closed connection also
    // counts as readable, and recv then tells it apart.
    timeval wait{static_cast<long>(timeoutMs / 1000), static_cast<long>(timeoutMs % 1000) * 1000};
    return select(0, &readable, nullptr, nullptr, &wait) == 1;
}

}  // namespace

FarEnd::FarEnd()
{
    SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    // Port 0 lets the system pick a free one; getsockname below reads back which, for the command
    // line.
    sockaddr_in address = Loopback(0);
    int size = sizeof address;
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener, 1) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        closesocket(listener);
        return;
    }
    // A host program started from here gets no process handle: it is tied to this connection.
    std::string command = "exec /usr/bin/python3 '" +
                          testing_support::UnixPath(testing_support::SourcePath("tests/connections/peer.py")) +
                          "' " + std::to_string(ntohs(address.sin_port));
    // Without this wait accept would block for good if the script never connects. On failure
    // control_ stays invalid and Ready() is false.
    if (testing_support::StartHost(command) && Readable(listener, 20000))
        control_ = accept(listener, nullptr, nullptr);
    closesocket(listener);
}

// Waits for the peer to have put everything back, so that the next test finds COM5 free. A
// peer that does not answer still ends when the connection closes.
FarEnd::~FarEnd()
{
    if (control_ == INVALID_SOCKET) return;
    Ask("quit", 10000);
    closesocket(control_);
}

std::string FarEnd::Ask(const std::string& command, DWORD timeoutMs)
{
    if (control_ == INVALID_SOCKET) return {};
    std::string line = command + "\n";
    if (send(control_, line.data(), static_cast<int>(line.size()), 0) != static_cast<int>(line.size())) return {};
    DWORD start = GetTickCount();
    for (;;) {
        size_t end = received_.find('\n');
        if (end != std::string::npos) {
            std::string answer = received_.substr(0, end);
            // Bytes behind the newline stay in received_ for the next call.
            received_.erase(0, end + 1);
            return answer;
        }
        // The limit covers the whole answer, not each chunk; unsigned subtraction stays right when
        // the tick count wraps.
        DWORD spent = GetTickCount() - start;
        if (spent >= timeoutMs || !Readable(control_, timeoutMs - spent)) return {};
        char chunk[65536];
        int n = recv(control_, chunk, sizeof chunk, 0);
        if (n <= 0) return {};
        received_.append(chunk, static_cast<size_t>(n));
    }
}

std::string FarEnd::Connect(int port)
{
    std::string answer = Ask("connect " + std::to_string(port));
    // "ok 3" gives "3".
    return answer.rfind("ok ", 0) == 0 ? answer.substr(3) : "";
}

bool FarEnd::Send(const std::string& id, const std::string& bytes)
{
    return Ask("send " + id + " " + ToHex(bytes)) == "ok";
}

std::string FarEnd::Frame(const std::string& id, DWORD timeoutMs)
{
    // The extra 5000 ms let the peer report its own time-out before Ask gives up.
    std::string answer = Ask("frame " + id + " " + std::to_string(timeoutMs), timeoutMs + 5000);
    // "frame 6869" gives "hi" and a bare "frame" the empty text; no answer at all ends up as "<>".
    if (answer.rfind("frame", 0) == 0) return FromHex(answer.size() > 6 ? answer.substr(6) : "");
    return "<" + answer + ">";
}

// Binds without listening and lets go again; 0 means failure.
int FreePort()
{
    SOCKET probe = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = Loopback(0);
    int size = sizeof address;
    int port = 0;
    if (bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    closesocket(probe);
    return port;
}

std::string FrameOf(const std::string& text)
{
    // Four digits and the terminator, so text may hold at most 65535 bytes.
    char header[5];
    std::snprintf(header, sizeof header, "%04X", static_cast<unsigned>(text.size()));
    return header + text;
}

std::string ToHex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    // Unsigned, so that byte 255 indexes digit 15 twice instead of going negative.
    for (unsigned char c : bytes) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

std::string FromHex(const std::string& hex)
{
    std::string bytes;
    // An odd last digit is dropped.
    for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

}  // namespace connections
