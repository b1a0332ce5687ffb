// The recent-file list: the last files opened or saved, newest first, kept in the registry
// ("File1", "File2"... under a key of the current user) and shown in the File menu as the
// commands cmd::FileRecentFirst onwards ("&1 path"), where the menu holds the first of them.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

class CRecentFileList {
public:
    explicit CRecentFileList(size_t capacity = 4);

    // Puts the path first; the same path further down (compared without case) goes.
    void Add(const std::string& path);
    void Remove(size_t index);
    const std::vector<std::string>& Paths() const { return paths_; }
    size_t Capacity() const { return capacity_; }

    // Reads and writes the list under HKEY_CURRENT_USER\key; reading also makes the list write
    // itself there on every later change.
    void Read(const std::string& key);
    bool Write() const;

    // Replaces the recent-file items of the popup (the first at index) by the list's entries,
    // or by one greyed item with its text as it was when the list is empty.
    void UpdateMenu(HMENU popup, UINT index) const;
    // The text of an entry as the menu shows it: "&n " and the path, its start cut to "..."
    // beyond 60 characters.
    static std::string MenuText(size_t index, const std::string& path);

private:
    size_t capacity_;
    std::vector<std::string> paths_;
    std::string key_;
};
