/*
 * Puts text and bitmaps on the Windows clipboard and reads them back. Each of the four public
 * functions opens the clipboard through a ClipboardScope, which closes it again on every way out.
 * Both writers empty the clipboard before they place their data, so a later failure leaves it
 * empty and not with its former contents.
 */
#include "runtime/engine/clipboard_utils.h"

#include <cstring>

#include "framework/global_memory.h"

namespace {

// Holds the clipboard open for one scope.
class ClipboardScope {
public:
    ClipboardScope() : open_(OpenClipboard(nullptr) != FALSE) {}
    ~ClipboardScope()
    {
        // Closing is left out when opening failed, since this scope then holds nothing.
        if (open_) CloseClipboard();
    }
    ClipboardScope(const ClipboardScope&) = delete;
    ClipboardScope& operator=(const ClipboardScope&) = delete;
    bool IsOpen() const { return open_; }

private:
    bool open_;
};

// The clipboard needs a movable global block. The extra byte holds the NUL that ends CF_TEXT; the
// caller owns the block until the clipboard accepts it.
HGLOBAL CopyToGlobal(const std::string& text)
{
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, text.size() + 1);
    if (memory == nullptr) return nullptr;
    CGlobalLock lock(memory);
    if (lock.Data() == nullptr) {
        GlobalFree(memory);
        return nullptr;
    }
    std::memcpy(lock.Data(), text.c_str(), text.size() + 1);
    return memory;
}

}  // namespace

bool SetClipboardText(const std::string& text)
{
    ClipboardScope clipboard;
    if (!clipboard.IsOpen() || !EmptyClipboard()) return false;
    HGLOBAL memory = CopyToGlobal(text);
    if (memory == nullptr) return false;
    if (SetClipboardData(CF_TEXT, memory) == nullptr) {
        GlobalFree(memory);  // still ours when the clipboard refused it
        return false;
    }
    return true;
}

std::string GetClipboardText()
{
    ClipboardScope clipboard;
    if (!clipboard.IsOpen()) return std::string();
    // The block stays the clipboard's, so it is not freed, and its text is copied out before the
    // scope closes the clipboard.
    HGLOBAL memory = GetClipboardData(CF_TEXT);
    if (memory == nullptr) return std::string();
    CGlobalLock lock(memory);
    const char* text = static_cast<const char*>(lock.Data());
    if (text == nullptr) return std::string();
    // Another program filled the block: never read past its end looking for the NUL.
    size_t size = GlobalSize(memory);
    const void* end = std::memchr(text, '\0', size);
    // A block of 8 bytes with its first NUL at offset 3 gives 3 characters; one without a NUL
    // gives all 8.
    return std::string(text, end ? static_cast<size_t>(static_cast<const char*>(end) - text) : size);
}

bool SetClipboardBitmap(HBITMAP bitmap)
{
    ClipboardScope clipboard;
    if (!clipboard.IsOpen() || !EmptyClipboard()) return false;
    return SetClipboardData(CF_BITMAP, bitmap) != nullptr;
}

HBITMAP GetClipboardBitmap()
{
    ClipboardScope clipboard;
    if (!clipboard.IsOpen()) return nullptr;
    return static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
}
