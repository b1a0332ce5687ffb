// The far end of the connection tests: tests/connections/peer.py, a Python process on this
// machine that the test starts and drives one command line at a time over a loopback connection
// of its own. The peer ends when this goes away (its connection closes), also when a test
// fails half-way, and takes its connections and its socat pty pair with it.
#pragma once
#include <winsock2.h>
#include <windows.h>

#include <string>

namespace connections {

class FarEnd {
public:
    FarEnd();
    ~FarEnd();
    FarEnd(const FarEnd&) = delete;
    FarEnd& operator=(const FarEnd&) = delete;

    bool Ready() const { return control_ != INVALID_SOCKET; }
    // One command and its one-line answer; "" when the peer did not answer in time.
    std::string Ask(const std::string& command, DWORD timeoutMs = 15000);

    // Conveniences over Ask: a connection's id ("" on failure), raw bytes written on it, the
    // text of the next frame read from it ("<eof>" or "<timeout>" when none came).
    std::string Connect(int port);
    bool Send(const std::string& id, const std::string& bytes);
    std::string Frame(const std::string& id, DWORD timeoutMs = 10000);

private:
    SOCKET control_ = INVALID_SOCKET;
    std::string received_;
};

// A loopback port that nothing listens on at the moment of asking.
int FreePort();
// The frame the programs exchange: four upper-case hexadecimal digits of length, the bytes.
std::string FrameOf(const std::string& text);
std::string ToHex(const std::string& bytes);
std::string FromHex(const std::string& hex);

}  // namespace connections
