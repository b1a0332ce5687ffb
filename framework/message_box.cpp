#include "framework/message_box.h"

#include <utility>

namespace {

// The one place that decides whether boxes are shown; only the user-interface thread shows them.
MessageBoxHook& CurrentHook()
{
    static MessageBoxHook hook;
    return hook;
}

}  // namespace

int ShowMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT style)
{
    if (CurrentHook()) return CurrentHook()(owner, text, caption, style);
    return MessageBoxA(owner, text.c_str(), caption.c_str(), style);
}

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook)
{
    return std::exchange(CurrentHook(), std::move(hook));
}

CMessageBoxCapture::CMessageBoxCapture(int answer) : answer_(answer)
{
    previous_ = SetMessageBoxHook([this](HWND owner, const std::string& text,
                                         const std::string& caption, UINT style) {
        boxes_.push_back({owner, text, caption, style});
        return answer_;
    });
}

CMessageBoxCapture::~CMessageBoxCapture()
{
    SetMessageBoxHook(std::move(previous_));
}
