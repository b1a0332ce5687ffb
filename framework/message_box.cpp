#include "framework/message_box.h"

#include <utility>

namespace {

// The one place that decides whether boxes are shown; only the user-interface thread shows them.
MessageBoxWatcher& Watcher()
{
    static MessageBoxWatcher watcher;
    return watcher;
}

}  // namespace

int ShowMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type)
{
    if (Watcher()) return Watcher()(MessageBoxCall{owner, text, caption, type});
    return MessageBoxA(owner, text.c_str(), caption.c_str(), type);
}

MessageBoxWatcher SetMessageBoxWatcher(MessageBoxWatcher watcher)
{
    return std::exchange(Watcher(), std::move(watcher));
}

CMessageBoxCapture::CMessageBoxCapture(int answer) : answer_(answer)
{
    previous_ = SetMessageBoxWatcher([this](const MessageBoxCall& call) {
        boxes_.push_back(call);
        return answer_;
    });
}

CMessageBoxCapture::~CMessageBoxCapture()
{
    SetMessageBoxWatcher(std::move(previous_));
}
