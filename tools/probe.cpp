// Drives a running program from outside it, for tests and by hand:
//
//   probe [--class C] [--title T] [--timeout MS] [--child ID | --child-class C [--child-text T]]
//         VERB [ARGS]
//
// VERB: find (prints the window handle), text, click, command ID [CODE], key VK,
//       message MSG WPARAM LPARAM (sent; prints the result), close, list.
// The top-level window is waited for up to the time-out (default 5000 ms). Exit code 0 on
// success, 1 when the window is not found, 2 on a bad command line.
#include "tools/winprobe.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: probe [--class C] [--title T] [--timeout MS] [--child ID | "
                         "--child-class C [--child-text T]] find|text|click|command|key|message|"
                         "close|list [args]\n");
    return 2;
}

long Number(const char* text)
{
    return std::strtol(text, nullptr, 0);
}

BOOL CALLBACK PrintWindow(HWND window, LPARAM)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    char title[512] = "";
    GetWindowTextA(window, title, sizeof title);
    std::printf("%p %lu %s \"%s\"%s\n", static_cast<void*>(window), pid,
                probe::ClassOf(window).c_str(), title,
                IsWindowVisible(window) ? " visible" : "");
    return TRUE;
}

}  // namespace

int main(int argc, char** argv)
{
    _setmode(_fileno(stdout), _O_BINARY);  // one LF per line, as a Unix reader expects
    std::string className, title, childClass, childText;
    int childId = -1;
    DWORD timeout = 5000;
    int i = 1;
    for (; i < argc && std::strncmp(argv[i], "--", 2) == 0; i += 2) {
        if (i + 1 >= argc) return Usage();
        std::string option = argv[i];
        if (option == "--class") className = argv[i + 1];
        else if (option == "--title") title = argv[i + 1];
        else if (option == "--timeout") timeout = static_cast<DWORD>(Number(argv[i + 1]));
        else if (option == "--child") childId = static_cast<int>(Number(argv[i + 1]));
        else if (option == "--child-class") childClass = argv[i + 1];
        else if (option == "--child-text") childText = argv[i + 1];
        else return Usage();
    }
    if (i >= argc) return Usage();
    std::string verb = argv[i++];
    if (verb == "list") {
        EnumWindows(PrintWindow, 0);
        return 0;
    }

    HWND window = probe::WaitForWindow(className, title, timeout);
    if (window && childId >= 0) window = probe::FindChild(window, childId);
    else if (window && (!childClass.empty() || !childText.empty()))
        window = probe::FindChildByClass(window, childClass, childText);
    if (!window) {
        std::fprintf(stderr, "probe: window not found\n");
        return 1;
    }

    if (verb == "find") {
        std::printf("%p\n", static_cast<void*>(window));
    } else if (verb == "text") {
        std::printf("%s\n", probe::TextOf(window).c_str());
    } else if (verb == "click") {
        probe::Click(window);
    } else if (verb == "command" && i < argc) {
        probe::Command(window, static_cast<int>(Number(argv[i])), i + 1 < argc ? static_cast<int>(Number(argv[i + 1])) : 0);
    } else if (verb == "key" && i < argc) {
        probe::Key(window, static_cast<UINT>(Number(argv[i])));
    } else if (verb == "message" && i + 2 < argc) {
        LRESULT result = probe::Send(window, static_cast<UINT>(Number(argv[i])),
                                     static_cast<WPARAM>(Number(argv[i + 1])),
                                     static_cast<LPARAM>(Number(argv[i + 2])));
        std::printf("%lld\n", static_cast<long long>(result));
    } else if (verb == "close") {
        PostMessageA(window, WM_CLOSE, 0, 0);
    } else {
        return Usage();
    }
    std::fflush(stdout);
    return 0;
}
