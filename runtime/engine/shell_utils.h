// Shell operations: opening documents and URLs, shortcuts, and the folder browser.
#pragma once
#include <windows.h>

#include <string>

// Opens a file, folder or URL with its associated program; the outcome is not reported.
void ShellOpen(const std::string& target);
// Saves a shortcut to target in linkFile, working in target's folder. False when any step
// failed or a path is too long for a shortcut.
bool CreateShellLink(const std::string& target, const std::string& linkFile,
                     const std::string& description);
// The chosen folder's path, ending in a backslash (a drive root such as "C:\" stands as it
// is); "" when cancelled or the choice is no file-system folder.
std::string BrowseForFolder(HWND owner, const std::string& title);
