// INI files as the IniFile object and the authoring program's language files use them: the
// whole file read into rows of three parallel lists and written back whole. A row is a section
// header (name, "", "") or an entry (section of the header above it, key, value), in file order.
// Every other line (comments, blank and short lines, text without "=") is no row: it is kept
// with the row below it, so that a file rewritten after an edit still holds it.
#pragma once
#include <string>
#include <vector>

struct IniRows {
    std::vector<std::string> sections;
    std::vector<std::string> keys;
    std::vector<std::string> values;
    // The other lines, as they stood: notes[i] above row i, trailingNotes below the last row.
    // Rows made without notes (notes shorter than the rows) have none.
    std::vector<std::vector<std::string>> notes;
    std::vector<std::string> trailingNotes;

    size_t Count() const { return sections.size(); }
    bool IsHeader(size_t row) const { return keys[row].empty(); }
    void Clear();
    void Append(const std::string& section, const std::string& key, const std::string& value);
    void Insert(size_t row, const std::string& section, const std::string& key,
                const std::string& value);
    // Erases every row marked (marked is as long as the rows), in one pass. The notes of an
    // erased row that are not blank pass to the next row kept (or to the trailing notes).
    void EraseMarked(const std::vector<bool>& marked);
};

// Bits of IniFileRead's answer.
constexpr int IniSectionMissing = 1;   // no header row names the wanted section
constexpr int IniKeyMissing = 2;       // no entry row has the wanted section and key

// Clears the rows and reads the file into them. A line ends at CR LF, at a CR alone or at a LF
// alone; the text after the last line end is a last line. -1 when the file cannot be opened or
// is empty; otherwise the bits above (0 when the wanted section and key were both found).
int IniFileRead(const std::string& path, IniRows& rows, const std::string& wantedSection,
                const std::string& wantedKey);

// Creates or truncates the file and writes the rows and their notes (CR LF lines). A header
// without notes of its own gets an empty line above it unless it is the first line or stands
// below one. False when the file cannot be created or written.
bool IniFileWrite(const std::string& path, const IniRows& rows);
