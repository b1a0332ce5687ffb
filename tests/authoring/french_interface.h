// While one lives, a ztx.exe that starts speaks French: the language the Preferences store is
// "french". The stored language is removed again at the end.
#pragma once
#include <windows.h>

#include "authoring/shell/language_table.h"
#include "runtime/engine/registry_utils.h"

namespace ztxtest {

class FrenchInterface {
public:
    FrenchInterface() { RegWriteValue(HKEY_CURRENT_USER, LanguageSettingsKey, LanguageValueName, "french"); }
    ~FrenchInterface() { RegDeleteNamedValue(HKEY_CURRENT_USER, LanguageSettingsKey, LanguageValueName); }
    FrenchInterface(const FrenchInterface&) = delete;
    FrenchInterface& operator=(const FrenchInterface&) = delete;
};

}  // namespace ztxtest
