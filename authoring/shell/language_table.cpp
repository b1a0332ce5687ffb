/*
 * Loads the interface texts of one language into a table and answers lookups by section and key.
 * LoadLanguageFiles has to run first: until then the table is empty and each lookup gives "". The
 * free functions all read the one global table, and LanguageFormat adds the filling of numbered
 * placeholders to a lookup.
 */
#include "authoring/shell/language_table.h"

#include <windows.h>

#include <fstream>

#include "runtime/engine/object_type.h"
#include "runtime/engine/registry_utils.h"

CLanguageTable LanguageTable;

void CLanguageTable::LoadLanguageFiles(const std::string& appFolder)
{
    LoadLanguageFiles(appFolder, RegReadString(HKEY_CURRENT_USER, LanguageSettingsKey,
                                               LanguageValueName));
}

void CLanguageTable::LoadLanguageFiles(const std::string& appFolder, const std::string& language)
{
    appFolder_ = appFolder;
    const std::string dataFolder = appFolder + "Data\\";
    interfacePath_ = dataFolder + language + ".int";
    cataloguePath_ = dataFolder + language + ".lan";
    // Only the language file is tested: a catalogue without its language file is not used.
    if (!std::ifstream(interfacePath_, std::ios::binary)) {
        interfacePath_ = dataFolder + "english.int";
        cataloguePath_ = dataFolder + "english.lan";
    }
    IniFileRead(interfacePath_, entries_, "GENERAL", "VERSION");
}

std::string CLanguageTable::Lookup(const std::string& section, const std::string& key) const
{
    // The sections, keys and values are parallel lists, so one index addresses a whole entry; with
    // duplicates the earliest wins.
    for (size_t i = 0; i < entries_.Count(); ++i)
        if (entries_.sections[i] == section && entries_.keys[i] == key) return entries_.values[i];
    return {};
}

std::string LanguageLookup(const std::string& section, const std::string& key)
{
    return LanguageTable.Lookup(section, key);
}

std::string BuiltInObjectText(int type)
{
    if (type < 0 || type >= BuiltInObjectCount) return {};
    return LanguageLookup("EVENT_TREE", ObjectTypeName(type));
}

std::string FillLanguageText(const std::string& text, std::initializer_list<std::string> arguments)
{
    std::string result;
    result.reserve(text.size());
    // Only "%" followed by 1 to 9 is a placeholder. With the argument "a", "50% of %12" gives "50%
    // of a2": the first "%" is copied, "%1" is replaced, and the "2" after it is plain text.
    for (size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (text[i] != '%' || next < '1' || next > '9') {
            result += text[i];
            continue;
        }
        const size_t number = static_cast<size_t>(next - '1');
        if (number < arguments.size()) result += *(arguments.begin() + number);
        // Steps over the digit as well, even when no argument has that number.
        ++i;
    }
    return result;
}

std::string LanguageFormat(const std::string& section, const std::string& key,
                           std::initializer_list<std::string> arguments)
{
    return FillLanguageText(LanguageLookup(section, key), arguments);
}
