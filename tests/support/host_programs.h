// Programs of the host system started from a test under Wine, and the host's view of paths.
#pragma once
#include <string>

namespace testing_support {

// Starts a shell command of the host system. Wine gives no handle to wait on for a host
// program, so the command itself must leave a sign that it is done.
bool StartHost(const std::string& command);
// Where the host system sees a path of the prefix (Wine tells it); "" when it cannot.
std::string UnixPath(const std::string& windowsPath);

}  // namespace testing_support
