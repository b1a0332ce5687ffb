// Every message box of these programs goes through ShowMessageBox, so that a test can watch the
// boxes (read their texts and answer them) instead of having to click them away.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

struct MessageBoxCall {
    HWND owner;
    std::string text;
    std::string caption;
    UINT type;  // MB_ flags as for MessageBoxA
};

// Shows the box (MessageBoxA) and answers the button pressed (IDOK, IDYES...); while a watcher
// is set, the watcher gets the call instead and its answer is returned.
int ShowMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type);

// The system's text for an error code (GetLastError), without its line ending; the number when
// the system has no text for it.
std::string SystemErrorText(DWORD error);

using MessageBoxWatcher = std::function<int(const MessageBoxCall&)>;

// Sets the watcher (an empty one shows boxes again) and returns the one it replaces.
MessageBoxWatcher SetMessageBoxWatcher(MessageBoxWatcher watcher);

// While it lives, boxes are not shown but recorded and answered with a fixed button; the
// watcher that was set before comes back when it goes away.
class CMessageBoxCapture {
public:
    explicit CMessageBoxCapture(int answer = IDOK);
    ~CMessageBoxCapture();
    CMessageBoxCapture(const CMessageBoxCapture&) = delete;
    CMessageBoxCapture& operator=(const CMessageBoxCapture&) = delete;

    const std::vector<MessageBoxCall>& Boxes() const { return boxes_; }
    void SetAnswer(int answer) { answer_ = answer; }

private:
    std::vector<MessageBoxCall> boxes_;
    int answer_;
    MessageBoxWatcher previous_;
};
