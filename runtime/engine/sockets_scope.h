// Windows Sockets started for as long as the scope lives, only when wanted, and cleaned up only
// when started.
#pragma once
#include <winsock2.h>

class SocketsScope {
public:
    explicit SocketsScope(bool wanted)
    {
        WSADATA data;
        started_ = wanted && WSAStartup(MAKEWORD(1, 1), &data) == 0;
    }
    ~SocketsScope()
    {
        if (started_) WSACleanup();
    }
    SocketsScope(const SocketsScope&) = delete;
    SocketsScope& operator=(const SocketsScope&) = delete;

private:
    bool started_ = false;
};
