/*
 * Cuts a path by character positions and returns each piece as a new string, without touching the
 * file system. Apart from the drive, the pieces rest on the same separator and dot searches, so
 * title and extension join back into the file name. No state is kept, so calls may come in any
 * order.
 */
#include "runtime/engine/path_utils.h"

namespace {

constexpr size_t npos = std::string::npos;

size_t FirstSeparator(const std::string& path)
{
    size_t at = path.find('\\');
    return at != npos ? at : path.find('/');
}

size_t LastSeparator(const std::string& path)
{
    size_t at = path.rfind('\\');
    return at != npos ? at : path.rfind('/');
}

// The position of the extension's dot, or npos when the file name has none.
size_t ExtensionDot(const std::string& path)
{
    size_t dot = path.rfind('.');
    size_t separator = LastSeparator(path);
    // In "a.b\c" the last dot is at 1, before the separator at 3, so there is no extension.
    if (dot == npos || (separator != npos && dot < separator)) return npos;
    return dot;
}

}  // namespace

std::string GetDriveOfPath(const std::string& path)
{
    size_t colon = path.find(':');
    // The backslash is added whatever follows the colon: "C:/a" also gives "C:\".
    if (colon != npos) return path.substr(0, colon + 1) + "\\";
    if (path.size() >= 2 && path[0] == '\\' && path[1] == '\\') return "\\";
    if (path.size() >= 2 && path[0] == '/' && path[1] == '/') return "/";
    return std::string();
}

std::string GetFolderWithoutDrive(const std::string& path)
{
    size_t first = FirstSeparator(path);
    if (first == npos) return std::string();
    size_t last = LastSeparator(path);
    // With one separator the length is 0, and first + 1 is at most the size, so substr cannot
    // throw.
    return path.substr(first + 1, last - first);
}

std::string GetFileNameOfPath(const std::string& path)
{
    size_t separator = LastSeparator(path);
    return separator == npos ? path : path.substr(separator + 1);
}

std::string GetFileTitleOfPath(const std::string& path)
{
    size_t dot = ExtensionDot(path);
    size_t separator = LastSeparator(path);
    size_t start = separator == npos ? 0 : separator + 1;
    if (dot == npos) return path.substr(start);
    // A dot found here is never before start, so the length cannot wrap; ".txt" gives an empty
    // title.
    return path.substr(start, dot - start);
}

std::string GetExtensionOfPath(const std::string& path)
{
    size_t dot = ExtensionDot(path);
    return dot == npos ? std::string() : path.substr(dot);
}
