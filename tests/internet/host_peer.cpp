/*
 * Runs a Python server on the host and deals with it through files in the peer's folder: the lease
 * exists while the server is wanted, the port file tells that it is ready, and peer.log takes its
 * error output. The lease has to be written before the start, and the destructor deletes it and
 * waits for the port file to vanish.
 */
#include "tests/internet/host_peer.h"

#include <windows.h>

#include <cstdlib>

#include "tests/support/host_programs.h"
#include "tools/winprobe.h"

namespace internet_test {

using testing_support::ReadFileBytes;
using testing_support::SourcePath;
using testing_support::UnixPath;
using testing_support::WriteFileBytes;

namespace {

bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

HostPeer::HostPeer(const std::string& kind)
{
    CreateDirectoryA(File("www").c_str(), nullptr);
    if (!WriteFileBytes(File("lease"), "")) return;
    // The system's own interpreter: the packages that give the peers are installed for it.
    const std::string command = "exec /usr/bin/python3 '" + UnixPath(SourcePath("tests/internet/peers.py")) +
                                "' " + kind + " '" + UnixPath(folder_.Path()) + "' 2>'" +
                                UnixPath(File("peer.log")) + "'";
    if (!testing_support::StartHost(command)) return;
    if (probe::WaitUntil([&] { return !ReadFileBytes(File("port")).empty(); }, 15000))
        port_ = atoi(ReadFileBytes(File("port")).c_str());
}

HostPeer::~HostPeer()
{
    DeleteFileA(File("lease").c_str());
    // Without a port the peer never reported itself ready, so there is no file to wait for.
    if (port_) probe::WaitUntil([&] { return !Exists(File("port")); }, 5000);
}

std::string HostPeer::Log() const
{
    return ReadFileBytes(File("peer.log"));
}

}  // namespace internet_test
