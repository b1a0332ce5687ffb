// INI files as the IniFile object and the authoring program's language files use them: the
// whole file read into rows of three parallel lists and written back whole. A row is a section
// header (name, "", "") or an entry (section of the header above it, key, value), in file order.
#pragma once
#include <string>
#include <vector>

struct IniRows {
    std::vector<std::string> sections;
    std::vector<std::string> keys;
    std::vector<std::string> values;

    size_t Count() const { return sections.size(); }
    void Clear()
    {
        sections.clear();
        keys.clear();
        values.clear();
    }
};

// Bits of IniFileRead's answer.
constexpr int IniSectionMissing = 1;   // no header row names the wanted section
constexpr int IniKeyMissing = 2;       // no entry row has the wanted section and key

// Clears the rows and reads the file into them. Lines end at a CR, whose next byte is skipped;
// text after the last CR is not read. -1 when the file cannot be opened or is empty; otherwise
// the bits above (0 when the wanted section and key were both found).
int IniFileRead(const std::string& path, IniRows& rows, const std::string& wantedSection,
                const std::string& wantedKey);

// Creates or truncates the file and writes the rows (CR LF lines, an empty line before every
// header but the first). False when the file cannot be created or written.
bool IniFileWrite(const std::string& path, const IniRows& rows);
