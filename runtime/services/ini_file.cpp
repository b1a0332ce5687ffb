#include "runtime/services/ini_file.h"

#include <fstream>
#include <iterator>

namespace {

std::string TrimSpaces(const std::string& text, bool front, bool back)
{
    size_t begin = 0;
    size_t end = text.size();
    if (front)
        while (begin < end && text[begin] == ' ') ++begin;
    if (back)
        while (end > begin && text[end - 1] == ' ') --end;
    return text.substr(begin, end - begin);
}

struct LineReader {
    IniRows& rows;
    const std::string& wantedSection;
    const std::string& wantedKey;
    bool sectionFound = false;
    bool keyFound = false;

    void Take(const std::string& raw)
    {
        const std::string line = TrimSpaces(raw, true, true);
        if (line.size() < 2) return;
        if (line.front() == '[' && line.back() == ']') {
            const std::string name = line.substr(1, line.size() - 2);
            Add(name, "", "");
            if (name == wantedSection) sectionFound = true;
            return;
        }
        const size_t equals = line.find('=');
        if (equals == std::string::npos || equals == 0) return;
        const std::string key = TrimSpaces(line.substr(0, equals), false, true);
        if (key.empty()) return;
        const std::string section = rows.Count() ? rows.sections.back() : std::string();
        Add(section, key, TrimSpaces(line.substr(equals + 1), true, false));
        if (section == wantedSection && key == wantedKey) keyFound = true;
    }

    void Add(const std::string& section, const std::string& key, const std::string& value)
    {
        rows.sections.push_back(section);
        rows.keys.push_back(key);
        rows.values.push_back(value);
    }
};

}  // namespace

int IniFileRead(const std::string& path, IniRows& rows, const std::string& wantedSection,
                const std::string& wantedKey)
{
    rows.Clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return -1;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) return -1;

    LineReader reader{rows, wantedSection, wantedKey};
    size_t start = 0;
    for (size_t cr = bytes.find('\r'); cr != std::string::npos; cr = bytes.find('\r', start)) {
        reader.Take(bytes.substr(start, cr - start));
        start = cr + 2;   // the byte after a CR (its LF) is skipped, whatever it is
        if (start >= bytes.size()) break;
    }
    return (reader.sectionFound ? 0 : IniSectionMissing) | (reader.keyFound ? 0 : IniKeyMissing);
}

bool IniFileWrite(const std::string& path, const IniRows& rows)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    std::string text;
    std::string current = "\r\n\r\n";   // no section read from a file has this name
    for (size_t i = 0; i < rows.Count(); ++i) {
        const bool header = rows.keys[i].empty();   // entries always have a key
        // Entries read from before the first header have the empty section and no header row:
        // they are written back the same way instead of losing their first key to a "[]".
        const bool leading = !header && i == 0 && rows.sections[i].empty();
        if (rows.sections[i] != current && !leading) {
            if (!text.empty()) text += "\r\n";
            text += "[" + rows.sections[i] + "]\r\n";
        }
        current = rows.sections[i];
        if (!header) text += rows.keys[i] + "=" + rows.values[i] + "\r\n";
    }
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return static_cast<bool>(out.flush());
}
