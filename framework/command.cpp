#include "framework/command.h"

#include "framework/window.h"

std::string LoadResourceString(UINT id)
{
    // A string resource is at most 65535 characters; asking with a zero size returns a pointer
    // to the resource itself, which is in UTF-16, so the text is read into a buffer instead.
    std::string text(256, '\0');
    for (;;) {
        int length = LoadStringA(ModuleInstance(), id, text.data(), static_cast<int>(text.size()));
        if (length <= 0) return {};
        if (static_cast<size_t>(length) + 1 < text.size() || text.size() > 65536) {
            text.resize(static_cast<size_t>(length));
            return text;
        }
        text.resize(text.size() * 4);
    }
}

CommandPromptText CommandPrompt(UINT id)
{
    std::string text = LoadResourceString(id);
    size_t feed = text.find('\n');
    if (feed == std::string::npos) return {text, {}};
    return {text.substr(0, feed), text.substr(feed + 1)};
}
