// Programs of the host system started from a test under Wine, and the host's view of paths.
#pragma once
#include <string>

namespace testing_support {

// Starts a shell command of the host system. Wine gives no handle to wait on for a host
// program, so the command itself must leave a sign that it is done.
bool StartHost(const std::string& command);
// Where the host system sees a path of the prefix (Wine tells it); "" when it cannot.
std::string UnixPath(const std::string& windowsPath);

// A symbolic link of the host's file system at a Windows path, to a target written as the
// host's ln takes it (relative to the link's folder). Wine cannot remove such a link itself:
// the host's rm does, when Remove is called or this goes.
class HostLink {
public:
    HostLink(const std::string& windowsPath, const std::string& target);
    ~HostLink() { Remove(); }
    HostLink(const HostLink&) = delete;
    HostLink& operator=(const HostLink&) = delete;
    // The link shows under its Windows path.
    bool Made() const { return made_; }
    // True when the link is gone (or was never made).
    bool Remove();

private:
    std::string path_;
    bool made_ = false;
};

}  // namespace testing_support
