// The texts of the project file's reader and writer: those of the language file (section MSG),
// and the short lists their boxes show of many faults.
#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "authoring/shell/language_table.h"

inline std::string ScriptText(const char* key, std::initializer_list<std::string> arguments = {})
{
    return LanguageFormat("MSG", key, arguments);
}

// The first entries (at most shown of them), each after the separator, and how many of the
// total there are besides.
inline std::string ShortList(const std::vector<std::string>& entries, size_t total, size_t shown,
                             const char* separator)
{
    std::string text;
    for (size_t i = 0; i < entries.size() && i < shown; ++i) text.append(separator).append(entries[i]);
    if (total > shown)
        text.append(separator).append(ScriptText("LIST_MORE", {std::to_string(total - shown)}));
    return text;
}
