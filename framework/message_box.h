// Every message box of these programs goes through ShowMessageBox, so that a test can read the
// text of a box and answer it without a box appearing.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// Takes the place of the box: gets what the box would show and returns the button pressed.
using MessageBoxHook =
    std::function<int(HWND owner, const std::string& text, const std::string& caption, UINT style)>;

// MessageBoxA, or the hook when one is set; returns the button pressed (IDOK, IDYES...).
int ShowMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT style);

// Sets the hook (an empty one shows boxes again) and returns the one it replaces.
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);

// While it lives, boxes are not shown but recorded and answered with a fixed button; the hook
// that was set before comes back when it goes away.
class CMessageBoxCapture {
public:
    struct Box {
        HWND owner;
        std::string text;
        std::string caption;
        UINT style;
    };

    explicit CMessageBoxCapture(int answer = IDOK);
    ~CMessageBoxCapture();
    CMessageBoxCapture(const CMessageBoxCapture&) = delete;
    CMessageBoxCapture& operator=(const CMessageBoxCapture&) = delete;

    const std::vector<Box>& Boxes() const { return boxes_; }
    void SetAnswer(int answer) { answer_ = answer; }

private:
    std::vector<Box> boxes_;
    int answer_;
    MessageBoxHook previous_;
};
