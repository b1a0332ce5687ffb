/*
 * Reads an INI text into rows and writes rows back, carrying along the lines that are neither
 * header nor key. Each row has a section, a key and a value in parallel lists; a header is a row
 * with an empty key. Other lines are kept as notes of the row that follows them, or as trailing
 * notes after the last row. IniFileRead cuts the text into lines for LineReader, which appends the
 * rows; edits go through Insert and EraseMarked, which keep the lists in step, and IniFileWrite
 * rebuilds the text.
 */
#include "runtime/services/ini_file.h"

#include <iterator>

#include "framework/file.h"

namespace {

// Only the space character is trimmed; tabs stay part of the text.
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

bool IsBlank(const std::string& line)
{
    return line.find_first_not_of(' ') == std::string::npos;
}

// Holds references to the caller's rows and names, so it must not outlive the call that made it.
// pendingNotes gathers lines until the next row takes them.
struct LineReader {
    IniRows& rows;
    const std::string& wantedSection;
    const std::string& wantedKey;
    bool sectionFound = false;
    bool keyFound = false;
    std::vector<std::string> pendingNotes;

    void Take(const std::string& raw)
    {
        // The trimmed line is used for parsing, but a note keeps the raw line so that its
        // indentation survives.
        const std::string line = TrimSpaces(raw, true, true);
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            const std::string name = line.substr(1, line.size() - 2);
            Add(name, "", "");
            if (name == wantedSection) sectionFound = true;
            return;
        }
        const size_t equals = line.find('=');
        const std::string key =
            equals == std::string::npos ? std::string() : TrimSpaces(line.substr(0, equals), false, true);
        // A line without an equals sign, or with nothing before it, becomes a note; so does an
        // empty line. "a=" is a key with an empty value.
        if (line.size() < 2 || key.empty()) {
            pendingNotes.push_back(raw);
            return;
        }
        // A key belongs to the section of the row before it; keys above the first header get an
        // empty section. Repeated keys each get their own row.
        const std::string section = rows.Count() ? rows.sections.back() : std::string();
        Add(section, key, TrimSpaces(line.substr(equals + 1), true, false));
        if (section == wantedSection && key == wantedKey) keyFound = true;
    }

    void Add(const std::string& section, const std::string& key, const std::string& value)
    {
        rows.Append(section, key, value);
        rows.notes.back() = std::move(pendingNotes);
        // A moved-from vector has no guaranteed content, so it is emptied explicitly before it
        // gathers more notes.
        pendingNotes.clear();
    }
};

}  // namespace

void IniRows::Clear()
{
    sections.clear();
    keys.clear();
    values.clear();
    notes.clear();
    trailingNotes.clear();
}

void IniRows::Append(const std::string& section, const std::string& key, const std::string& value)
{
    Insert(Count(), section, key, value);
}

void IniRows::Insert(size_t row, const std::string& section, const std::string& key,
                     const std::string& value)
{
    // notes may be shorter than the other lists. It is brought to the row count first, so that the
    // insert position below exists.
    notes.resize(Count());
    sections.insert(sections.begin() + static_cast<std::ptrdiff_t>(row), section);
    keys.insert(keys.begin() + static_cast<std::ptrdiff_t>(row), key);
    values.insert(values.begin() + static_cast<std::ptrdiff_t>(row), value);
    notes.insert(notes.begin() + static_cast<std::ptrdiff_t>(row), std::vector<std::string>());
}

// Compacts the lists in place and needs one mark for each row. With A, B, C and only B marked, C
// moves to index 1 and B's non-blank notes go in front of C's own.
void IniRows::EraseMarked(const std::vector<bool>& marked)
{
    notes.resize(Count());
    std::vector<std::string> handedOn;  // notes of erased rows, for the next row kept
    size_t kept = 0;
    for (size_t row = 0; row < Count(); ++row) {
        if (marked[row]) {
            for (std::string& note : notes[row])
                if (!IsBlank(note)) handedOn.push_back(std::move(note));
            continue;
        }
        notes[row].insert(notes[row].begin(), std::make_move_iterator(handedOn.begin()),
                          std::make_move_iterator(handedOn.end()));
        handedOn.clear();
        // Without this test a row that stays in place would be moved onto itself, which can lose
        // its strings.
        if (kept != row) {
            sections[kept] = std::move(sections[row]);
            keys[kept] = std::move(keys[row]);
            values[kept] = std::move(values[row]);
            notes[kept] = std::move(notes[row]);
        }
        ++kept;
    }
    // Notes of rows erased at the end have no kept row after them; they stood above the trailing
    // notes, so they go in front.
    trailingNotes.insert(trailingNotes.begin(), std::make_move_iterator(handedOn.begin()),
                         std::make_move_iterator(handedOn.end()));
    sections.resize(kept);
    keys.resize(kept);
    values.resize(kept);
    notes.resize(kept);
}

// Returns -1 when the file can't be read or is empty, with the rows already cleared; otherwise 0
// or the flags for what was not found. The key counts as found only inside the wanted section.
int IniFileRead(const std::string& path, IniRows& rows, const std::string& wantedSection,
                const std::string& wantedKey)
{
    rows.Clear();
    std::string bytes;
    if (!ReadWholeFile(path, bytes) || bytes.empty()) return -1;

    LineReader reader{rows, wantedSection, wantedKey, false, false, {}};
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string::npos) end = bytes.size();
        reader.Take(bytes.substr(start, end - start));
        start = end + 1;
        // A CR LF pair is one line break; a lone CR or LF also ends a line. Without this step each
        // pair would add an empty note.
        if (end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n') ++start;
    }
    rows.trailingNotes = std::move(reader.pendingNotes);
    return (reader.sectionFound ? 0 : IniSectionMissing) | (reader.keyFound ? 0 : IniKeyMissing);
}

// Rebuilds every line, so "k = v" comes back as "k=v" and all line ends become CR LF. False when
// the file can't be opened or written.
bool IniFileWrite(const std::string& path, const IniRows& rows)
{
    CDiskFile out;
    if (!out.Open(path, CDiskFile::ModeWrite | CDiskFile::ModeCreate)) return false;
    std::string text;
    bool lastBlank = true;  // nothing written yet: no empty line needed above a first header
    auto writeLine = [&](const std::string& line) {
        text += line + "\r\n";
        lastBlank = IsBlank(line);
    };
    for (size_t i = 0; i < rows.Count(); ++i) {
        const bool hasNotes = i < rows.notes.size() && !rows.notes[i].empty();
        if (hasNotes)
            for (const std::string& note : rows.notes[i]) writeLine(note);
        if (!rows.IsHeader(i)) {
            writeLine(rows.keys[i] + "=" + rows.values[i]);
            continue;
        }
        // Puts an empty line above a header, unless notes already stand there or the last line is
        // blank. Header a, k=1, header b gives "[a]", "k=1", an empty line, "[b]". Read back, that
        // line is a note of b, so saving again adds no second one.
        if (!hasNotes && !lastBlank) writeLine("");
        writeLine("[" + rows.sections[i] + "]");
    }
    for (const std::string& note : rows.trailingNotes) writeLine(note);
    return out.Write(text.data(), text.size());
}
