/*
 * Reads, writes and deletes string values and keys below a root key the caller has open. Each
 * function opens a key of its own in a RegistryKey, whose destructor closes it on every way out,
 * early returns included. Failures come back as an empty string or false, without the system's
 * error code.
 */
#include "runtime/engine/registry_utils.h"

#include <cstring>

namespace {

constexpr DWORD ValueBufferSize = 1024;

class RegistryKey {
public:
    RegistryKey() = default;
    ~RegistryKey()
    {
        if (key_) RegCloseKey(key_);
    }
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    // Call Open or Create once per object: a second success would overwrite the first handle
    // without closing it.
    bool Open(HKEY root, const std::string& subKey, REGSAM access)
    {
        return RegOpenKeyExA(root, subKey.c_str(), 0, access, &key_) == ERROR_SUCCESS;
    }
    bool Create(HKEY root, const std::string& subKey, REGSAM access)
    {
        return RegCreateKeyExA(root, subKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access,
                               nullptr, &key_, nullptr) == ERROR_SUCCESS;
    }
    HKEY Get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

}  // namespace

std::string RegReadString(HKEY root, const std::string& subKey, const std::string& valueName)
{
    RegistryKey key;
    if (!key.Open(root, subKey, KEY_READ)) return std::string();
    char buffer[ValueBufferSize];
    DWORD type = 0;
    DWORD size = sizeof(buffer);
    if (RegQueryValueExA(key.Get(), valueName.c_str(), nullptr, &type,
                         reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS)
        return std::string();
    if ((type != REG_SZ && type != REG_EXPAND_SZ) || size > sizeof(buffer)) return std::string();
    // The registry stores a string with or without its NUL, so the end is searched for within the
    // size bytes read: the six bytes "ab\0cd\0" give "ab".
    const void* end = std::memchr(buffer, '\0', size);
    if (end == nullptr) return std::string();
    return std::string(buffer, static_cast<size_t>(static_cast<const char*>(end) - buffer));
}

bool RegWriteValue(HKEY root, const std::string& subKey, const std::string& valueName,
                   const std::string& text)
{
    // The byte count passed below is a DWORD that includes the NUL; a text of MAXDWORD bytes would
    // make it wrap to 0.
    if (text.size() >= MAXDWORD) return false;
    RegistryKey key;
    if (!key.Create(root, subKey, KEY_READ | KEY_WRITE)) return false;
    return RegSetValueExA(key.Get(), valueName.c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>(text.size() + 1)) == ERROR_SUCCESS;
}

bool RegDeleteNamedValue(HKEY root, const std::string& subKey, const std::string& valueName)
{
    RegistryKey key;
    if (!key.Open(root, subKey, KEY_READ | KEY_WRITE)) return false;
    return RegDeleteValueA(key.Get(), valueName.c_str()) == ERROR_SUCCESS;
}

bool RegDeleteSubKey(HKEY root, const std::string& subKey)
{
    if (subKey.empty()) return false;  // would name the opened key itself
    RegistryKey key;
    if (!key.Open(root, "", KEY_READ | KEY_WRITE)) return false;
    return RegDeleteKeyA(key.Get(), subKey.c_str()) == ERROR_SUCCESS;
}
