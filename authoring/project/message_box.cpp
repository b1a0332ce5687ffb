/*
 * Sends a box either to the watcher or to MessageBoxA; the watcher is a function-local static, so
 * it exists even when a static initializer shows a box.
 */
#include "authoring/project/message_box.h"

#include <utility>

namespace {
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
