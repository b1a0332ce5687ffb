// A real network peer of the host system (an SMTP, HTTP or FTP server on 127.0.0.1, started by
// peers.py beside this file) that lives as long as this object, in a folder of its own.
#pragma once
#include <string>

#include "tests/support/test_support.h"

namespace internet_test {

class HostPeer {
public:
    // "smtp", "http" or "ftp". Port() is 0 when the peer did not come up.
    explicit HostPeer(const std::string& kind);
    // The peer is told to go and is waited for, so nothing of it outlives the test.
    ~HostPeer();
    HostPeer(const HostPeer&) = delete;
    HostPeer& operator=(const HostPeer&) = delete;

    int Port() const { return port_; }
    // A file of the peer's folder (what it serves, stores or is told).
    std::string File(const std::string& name) const { return folder_.File(name); }
    // What the peer wrote to its error output (for failure messages).
    std::string Log() const;

private:
    testing_support::TempFolder folder_;
    int port_ = 0;
};

}  // namespace internet_test
