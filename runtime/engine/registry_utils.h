// Reading and writing string values of the registry. root is an open key, usually one of the
// predefined keys such as HKEY_CURRENT_USER.
#pragma once
#include <windows.h>

#include <string>

// The REG_SZ or REG_EXPAND_SZ value (unexpanded), up to its first NUL; "" when the key or value
// is missing, of another type, has no NUL, or is longer than 1024 bytes. Needs read access only.
std::string RegReadString(HKEY root, const std::string& subKey, const std::string& valueName);
// Creates the key when needed and writes the text as REG_SZ.
bool RegWriteValue(HKEY root, const std::string& subKey, const std::string& valueName,
                   const std::string& text);
bool RegDeleteNamedValue(HKEY root, const std::string& subKey, const std::string& valueName);
// Deletes a key that has no sub-keys of its own; an empty sub-key name deletes nothing.
bool RegDeleteSubKey(HKEY root, const std::string& subKey);
