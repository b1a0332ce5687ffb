// Every message box of the project model goes through ShowMessageBox, so that a test can watch
// the boxes instead of having to click them away.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

struct MessageBoxCall {
    HWND owner;
    std::string text;
    std::string caption;
    UINT type;              // MB_ flags as for MessageBoxA
};

// Shows the box (MessageBoxA) and answers the button pressed; while a watcher is set, the
// watcher gets the call instead and its answer is returned.
int ShowMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type);

using MessageBoxWatcher = std::function<int(const MessageBoxCall&)>;

// Sets the watcher (an empty one restores real boxes) and returns the previous one.
MessageBoxWatcher SetMessageBoxWatcher(MessageBoxWatcher watcher);
