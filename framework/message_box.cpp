/*
 * Shows message boxes or hands them to one shared watcher, and turns system error codes into text.
 * ShowMessageBox consults the watcher on each call. A capture installs itself as the watcher and
 * puts the previous one back when destroyed, so nested captures must end in reverse order.
 */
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

std::string SystemErrorText(DWORD error)
{
    char* buffer = nullptr;
    // The system allocates this buffer, so it is freed with LocalFree once the text is copied.
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
    std::string text = length && buffer ? std::string(buffer, length) : "Error " + std::to_string(error);
    if (buffer) LocalFree(buffer);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text;
}

MessageBoxWatcher SetMessageBoxWatcher(MessageBoxWatcher watcher)
{
    return std::exchange(Watcher(), std::move(watcher));
}

CMessageBoxCapture::CMessageBoxCapture(int answer) : answer_(answer)
{
    // The callback holds this object's address and reads answer_ at each call, so a later
    // SetAnswer takes effect.
    previous_ = SetMessageBoxWatcher([this](const MessageBoxCall& call) {
        boxes_.push_back(call);
        return answer_;
    });
}

CMessageBoxCapture::~CMessageBoxCapture()
{
    SetMessageBoxWatcher(std::move(previous_));
}
