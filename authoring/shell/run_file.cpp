/*
 * Opens a file through the shell and, if that fails, looks up the extension's type in the
 * registry, then that type's open command, and runs the command with the file's path.
 */
#include "authoring/shell/run_file.h"

#include <shellapi.h>

#include <algorithm>

LONG ReadRegistryDefault(HKEY root, const std::string& subKey, std::string& value)
{
    HKEY key = nullptr;
    LONG result = RegOpenKeyExA(root, subKey.c_str(), 0, KEY_READ, &key);
    if (result != ERROR_SUCCESS) return result;
    char buffer[260] = "";
    DWORD size = sizeof buffer - 1;
    DWORD type = 0;
    result = RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS) return result;
    // Registry text may lack its terminator, so one is set here; the byte held back from the size
    // leaves room for it.
    buffer[std::min<DWORD>(size, sizeof buffer - 1)] = '\0';
    value = buffer;
    return ERROR_SUCCESS;
}

std::string OpenCommandFor(const std::string& command, const std::string& path)
{
    std::string line = command;
    size_t at = line.find("\"%1\"");
    if (at == std::string::npos) at = line.find("%1");
    // Whatever follows the placeholder is dropped too: app.exe "%1" /x is cut to app.exe before
    // the path is added.
    if (at != std::string::npos) line.erase(at);
    // Quoted, so that blanks in the path cannot make another program of it.
    return line + " \"" + path + "\"";
}

LONG_PTR RunFile(const std::string& path, const std::string& extension)
{
    const auto started = reinterpret_cast<LONG_PTR>(
        ShellExecuteA(nullptr, "open", path.c_str(), nullptr, nullptr, SW_SHOW));
    if (started > 32) return started;
    std::string type;
    if (LONG error = ReadRegistryDefault(HKEY_CLASSES_ROOT, extension, type)) return error;
    std::string command;
    if (LONG error = ReadRegistryDefault(HKEY_CLASSES_ROOT, type + "\\shell\\open\\command", command))
        return error;
    // Like ShellExecuteA, WinExec returns a value above 31 on success.
    return WinExec(OpenCommandFor(command, path).c_str(), SW_SHOW);
}
