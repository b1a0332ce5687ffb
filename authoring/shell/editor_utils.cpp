/*
 * Wraps shell, clipboard, string and file-name work so that callers need no Windows details.
 * CopyTextToClipboard and PasteTextFromClipboard form a pair and must keep using the same
 * clipboard format.
 */
#include "authoring/shell/editor_utils.h"

#include <shellapi.h>

#include <cstring>

#include "runtime/engine/folder_utils.h"

bool ShellOpenFile(const std::string& path, const std::string& parameters, int showCommand)
{
    if (!FileExists(path)) return false;
    const HINSTANCE result = ShellExecuteA(nullptr, "open", path.c_str(),
                                           parameters.empty() ? nullptr : parameters.c_str(),
                                           nullptr, showCommand);
    // ShellExecute reports success by a value above 32; it is no real instance handle.
    return reinterpret_cast<INT_PTR>(result) > 32;
}

bool CopyTextToClipboard(const std::string& text)
{
    if (!OpenClipboard(nullptr)) return false;
    EmptyClipboard();
    bool placed = false;
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, text.size() + 1)) {
        if (void* bytes = GlobalLock(memory)) {
            std::memcpy(bytes, text.c_str(), text.size() + 1);
            GlobalUnlock(memory);
            placed = SetClipboardData(CF_DSPTEXT, memory) != nullptr;
        }
        // Once SetClipboardData succeeds the system owns the block, so it is freed here only when
        // it was not handed over.
        if (!placed) GlobalFree(memory);
    }
    CloseClipboard();
    return placed;
}

std::string PasteTextFromClipboard()
{
    std::string text;
    if (!OpenClipboard(nullptr)) return text;
    if (HANDLE data = GetClipboardData(CF_DSPTEXT)) {
        const size_t size = GlobalSize(data);
        if (const char* bytes = static_cast<const char*>(GlobalLock(data))) {
            // The block may be larger than the text in it, so the search for the terminating zero
            // is bounded by the block's size.
            text.assign(bytes, strnlen(bytes, size));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

void ReplaceStringRange(std::string& text, int index, int count, const std::string& replacement)
{
    // The signs are tested before the casts, since a negative int would turn into a huge size_t. A
    // count of 0 inserts without removing anything.
    if (index < 0 || count < 0 || static_cast<size_t>(index) + static_cast<size_t>(count) > text.size())
        return;
    text.replace(static_cast<size_t>(index), static_cast<size_t>(count), replacement);
}

std::string MakeUniqueFileName(const std::string& folder, const std::string& prefix,
                               const std::string& extension)
{
    std::string base = folder;
    if (!base.empty() && base.back() != '\\' && base.back() != '/') base += '\\';
    std::string ending = extension.empty() ? ".tmp" : extension;
    if (ending.front() != '.') ending = "." + ending;
    std::string candidate;
    // With "C:\Out", "pic" and "bak" the first try is C:\Out\pic0.bak, then pic1.bak if that
    // exists; no file is created here.
    for (int n = 0; n <= 9999; ++n) {
        candidate = base + prefix + std::to_string(n) + ending;
        if (!FileExists(candidate)) break;
    }
    return candidate;
}
