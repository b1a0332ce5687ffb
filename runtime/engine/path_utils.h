// Splitting path texts into drive, folder, file name, title and extension. Backslash and slash
// both separate; where a path holds a backslash, slashes are ignored.
#pragma once
#include <string>

// "C:\a\b.txt" gives "C:\"; a path starting with two backslashes gives "\"; with two
// slashes "/"; anything else "".
std::string GetDriveOfPath(const std::string& path);
// Between the first and the last separator, the last one included: "C:\a\b\c.txt" gives
// "a\b\"; a path with fewer than two separators gives "".
std::string GetFolderWithoutDrive(const std::string& path);
// After the last separator; the whole path when it has none.
std::string GetFileNameOfPath(const std::string& path);
// The file name without its extension; a dot inside a folder name does not count.
std::string GetFileTitleOfPath(const std::string& path);
// The extension with its dot ("" when the file name has none).
std::string GetExtensionOfPath(const std::string& path);
