#include "tests/support/host_programs.h"

#include <windows.h>

#include <functional>

namespace testing_support {

bool StartHost(const std::string& command)
{
    // The temporary folder of this process is a Windows path, which the host's programs cannot use.
    std::string line = "/bin/sh -c \"TEMP=/tmp TMP=/tmp TMPDIR=/tmp; export TEMP TMP TMPDIR; " + command + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    if (process.hThread) CloseHandle(process.hThread);
    if (process.hProcess) CloseHandle(process.hProcess);
    return true;
}

std::string UnixPath(const std::string& windowsPath)
{
    using ToUnix = char*(CDECL*)(LPCWSTR);
    auto toUnix = reinterpret_cast<ToUnix>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    std::wstring wide(windowsPath.begin(), windowsPath.end());
    char* unix = toUnix ? toUnix(wide.c_str()) : nullptr;
    if (!unix) return {};
    std::string path = unix;
    HeapFree(GetProcessHeap(), 0, unix);
    // The drive's own folder rather than its link, whose name holds a colon.
    if (const size_t at = path.find("/dosdevices/c:/"); at != std::string::npos)
        path.replace(at, 15, "/drive_c/");
    return path;
}

namespace {

bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The host's programs end on their own time: the file system shows when they are done.
bool WaitFor(const std::function<bool()>& done)
{
    for (int turn = 0; turn < 200; ++turn) {
        if (done()) return true;
        Sleep(50);
    }
    return done();
}

}  // namespace

HostLink::HostLink(const std::string& windowsPath, const std::string& target) : path_(windowsPath)
{
    const std::string unix = UnixPath(windowsPath);
    made_ = !unix.empty() && !Exists(path_) && StartHost("ln -s '" + target + "' '" + unix + "'") &&
            WaitFor([&] { return Exists(path_); });
}

bool HostLink::Remove()
{
    if (!made_) return true;
    const std::string unix = UnixPath(path_);
    const bool removed =
        !unix.empty() && StartHost("rm -f '" + unix + "'") && WaitFor([&] { return !Exists(path_); });
    made_ = !removed;
    return removed;
}

}  // namespace testing_support
