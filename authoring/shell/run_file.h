// Starting a built program: through the shell, or else through the open command registered
// for its extension.
#pragma once
#include <windows.h>

#include <string>

// Starts the file (extension with its dot); the shell's result (above 32 when started), or the
// registry's error code when no open command was found.
LONG_PTR RunFile(const std::string& path, const std::string& extension);
// The default value of the key under root, into a buffer of 260 bytes; 0, or the error code
// of opening or reading the key.
LONG ReadRegistryDefault(HKEY root, const std::string& subKey, std::string& value);
// The registered open command made into the command line for the file: cut where "%1" stands
// (in quotes, or bare), followed by the file's path in quotes.
std::string OpenCommandFor(const std::string& command, const std::string& path);
