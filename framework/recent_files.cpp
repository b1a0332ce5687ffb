#include "framework/recent_files.h"

#include "framework/command.h"
#include "framework/text.h"

#include <algorithm>

namespace {

// Closes a registry key on scope exit.
class CRegistryKey {
public:
    ~CRegistryKey()
    {
        if (key_) RegCloseKey(key_);
    }
    HKEY* Receive() { return &key_; }
    HKEY Get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

std::string ValueName(size_t index)
{
    return "File" + std::to_string(index + 1);
}

bool IsRecentCommand(UINT id)
{
    return id >= cmd::FileRecentFirst && id <= cmd::FileRecentLast;
}

}  // namespace

CRecentFileList::CRecentFileList(size_t capacity)
    : capacity_(std::clamp<size_t>(capacity, 1, cmd::FileRecentLast - cmd::FileRecentFirst + 1))
{
}

void CRecentFileList::Add(const std::string& path)
{
    if (path.empty()) return;
    std::erase_if(paths_, [&](const std::string& known) { return EqualNoCase(known, path); });
    paths_.insert(paths_.begin(), path);
    if (paths_.size() > capacity_) paths_.resize(capacity_);
    Write();
}

void CRecentFileList::Remove(size_t index)
{
    if (index >= paths_.size()) return;
    paths_.erase(paths_.begin() + static_cast<std::ptrdiff_t>(index));
    Write();
}

void CRecentFileList::Read(const std::string& key)
{
    key_ = key;
    paths_.clear();
    CRegistryKey opened;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, opened.Receive()) != ERROR_SUCCESS)
        return;
    for (size_t i = 0; i < capacity_; ++i) {
        char value[MAX_PATH * 2] = "";
        DWORD size = sizeof value - 1;
        DWORD type = 0;
        if (RegQueryValueExA(opened.Get(), ValueName(i).c_str(), nullptr, &type,
                             reinterpret_cast<BYTE*>(value), &size) != ERROR_SUCCESS ||
            type != REG_SZ)
            continue;
        value[std::min<DWORD>(size, sizeof value - 1)] = '\0';
        if (value[0]) paths_.push_back(value);
    }
}

bool CRecentFileList::Write() const
{
    if (key_.empty()) return false;
    CRegistryKey opened;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, key_.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                        opened.Receive(), nullptr) != ERROR_SUCCESS)
        return false;
    for (size_t i = 0; i < capacity_; ++i) {
        if (i < paths_.size()) {
            const std::string& path = paths_[i];
            RegSetValueExA(opened.Get(), ValueName(i).c_str(), 0, REG_SZ,
                           reinterpret_cast<const BYTE*>(path.c_str()),
                           static_cast<DWORD>(path.size() + 1));
        } else {
            RegDeleteValueA(opened.Get(), ValueName(i).c_str());
        }
    }
    return true;
}

std::string CRecentFileList::MenuText(size_t index, const std::string& path)
{
    constexpr size_t kLongest = 60;
    // Built in steps: GCC 12 warns wrongly on a literal joined to a temporary string.
    std::string shown = path;
    if (path.size() > kLongest) {
        shown = "...";
        shown.append(path, path.size() - kLongest, kLongest);
    }
    ReplaceAll(shown, "&", "&&");
    std::string text = "&";
    text += std::to_string(index + 1);
    text += ' ';
    return text + shown;
}

void CRecentFileList::UpdateMenu(HMENU popup, UINT index) const
{
    char emptyText[256] = "";
    GetMenuStringA(popup, index, emptyText, sizeof emptyText, MF_BYPOSITION);
    if (emptyText[0] == '&' && emptyText[1] >= '1' && emptyText[1] <= '9')
        lstrcpyA(emptyText, "Recent File");  // an entry shown before, not the resource's text
    // Out with the items shown before (they follow each other from index on).
    while (index < static_cast<UINT>(GetMenuItemCount(popup)) &&
           IsRecentCommand(GetMenuItemID(popup, static_cast<int>(index))))
        DeleteMenu(popup, index, MF_BYPOSITION);
    if (paths_.empty()) {
        InsertMenuA(popup, index, MF_BYPOSITION | MF_STRING | MF_GRAYED, cmd::FileRecentFirst,
                    emptyText);
        return;
    }
    for (size_t i = 0; i < paths_.size(); ++i)
        InsertMenuA(popup, index + static_cast<UINT>(i), MF_BYPOSITION | MF_STRING,
                    cmd::FileRecentFirst + i, MenuText(i, paths_[i]).c_str());
}
