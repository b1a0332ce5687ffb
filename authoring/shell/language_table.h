// The interface texts of the authoring program: every menu item, dialog text and message is
// looked up by section and key in the language file "Data\<language>.int" beside the program.
// The same language name picks the instruction catalogue "Data\<language>.lan"; when the
// language file is missing both fall back to English together.
#pragma once
#include <initializer_list>
#include <string>

#include "runtime/services/ini_file.h"

// Where the registry keeps the chosen language (value "Pref_Language", under the current
// user); the help viewer reads the same value.
constexpr const char* LanguageSettingsKey = "Software\\Korvath\\ZTX\\1.1\\Default\\Settings";
constexpr const char* LanguageValueName = "Pref_Language";

class CLanguageTable {
public:
    // Picks the two files for the language stored in the registry and reads the language file.
    // appFolder is the program's folder, ending in a backslash.
    void LoadLanguageFiles(const std::string& appFolder);
    // The same with the language given; "" tries a file named only ".int".
    void LoadLanguageFiles(const std::string& appFolder, const std::string& language);

    // The text of the first entry with this section and key (both compared exactly); "" when
    // there is none.
    std::string Lookup(const std::string& section, const std::string& key) const;

    const std::string& AppFolder() const { return appFolder_; }
    const std::string& InterfaceFilePath() const { return interfacePath_; }
    const std::string& CataloguePath() const { return cataloguePath_; }
    const IniRows& Entries() const { return entries_; }

private:
    std::string appFolder_;
    std::string interfacePath_;
    std::string cataloguePath_;
    IniRows entries_;
};

// The program's one table, filled while the program starts and read-only afterwards.
extern CLanguageTable LanguageTable;

// LanguageTable.Lookup: the form every caller of the shell, the editors and the builds uses.
std::string LanguageLookup(const std::string& section, const std::string& key);

// The name under which the project tree and the object chooser show a built-in object, in the
// interface language (section EVENT_TREE, by its type's name); "" for the other types and where
// the language file has none: the object's own name is shown then.
std::string BuiltInObjectText(int type);

// The text with "%1" to "%9" replaced by the arguments of those numbers (by nothing where there
// is no such argument). A text an argument brings in is not looked at again, so a path holding
// "%2" stays as it is.
std::string FillLanguageText(const std::string& text, std::initializer_list<std::string> arguments);

// The text of LanguageLookup, filled with the arguments.
std::string LanguageFormat(const std::string& section, const std::string& key,
                           std::initializer_list<std::string> arguments);
