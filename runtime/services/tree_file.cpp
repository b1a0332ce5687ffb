/*
 * Converts between tree items and TAB-indented lines. FormatTreeLine writes one item;
 * ParseTreeFile cuts the bytes into lines and hands them in order to TreeFileReader, which turns
 * indentation into parent indices. The order matters, since each line is placed relative to the
 * one before it.
 */
#include "runtime/services/tree_file.h"

#include <map>

#include "runtime/engine/text_number.h"
#include "runtime/engine/text_scan.h"

std::string FormatTreeLine(int depth, std::string_view text, int32_t data, bool withData)
{
    // A negative depth counts as 0; cast directly, it would become a huge length.
    std::string line(static_cast<size_t>(depth > 0 ? depth : 0), '\t');
    line += text;
    if (withData) {
        line += '\t';
        line += IntToText(data);
    }
    line += "\r\n";
    return line;
}

namespace {

class TreeFileReader {
public:
    std::vector<TreeFileEntry> entries;

    // Lines A, TAB B, TAB TAB C, TAB D have levels 1, 2, 3, 2. B stores parent 0 for level 2 and C
    // stores 1 for level 3; D drops level 3 and finds 0 again, so it is A's child.
    void AddLine(std::string_view line)
    {
        size_t tabs = line.find_first_not_of('\t');
        // An empty line or one of TABs alone still makes an entry, with empty text.
        if (tabs == std::string_view::npos) tabs = line.size();
        line.remove_prefix(tabs);
        size_t level = tabs + 1;

        TreeFileEntry entry;
        size_t tab = line.find('\t');
        entry.text = line.substr(0, tab);
        if (tab != std::string_view::npos) entry.data = TextToInt(line.substr(tab + 1));

        // Levels are kept sparse: a line of many TABs costs one entry, not one per level.
        if (previousLevel_ < level) parents_[level] = previous_;
        else if (previousLevel_ > level) parents_.erase(previousLevel_);
        auto parent = parents_.find(level);
        entry.parent = parent == parents_.end() ? TreeFileEntry::NoParent : parent->second;

        previous_ = entries.size();
        previousLevel_ = level;
        entries.push_back(std::move(entry));
    }

private:
    std::map<size_t, size_t> parents_;  // level -> entry, NoParent for the top level
    size_t previous_ = TreeFileEntry::NoParent;
    size_t previousLevel_ = 0;
};

}  // namespace

std::vector<TreeFileEntry> ParseTreeFile(std::string_view bytes)
{
    bytes = bytes.substr(0, bytes.find('\0'));
    TreeFileReader reader;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t cr = bytes.find('\r', start);
        // Only CR ends a line; an LF without one before it stays in the text.
        if (cr == std::string_view::npos) {
            reader.AddLine(bytes.substr(start));
            break;
        }
        reader.AddLine(bytes.substr(start, cr - start));
        start = cr + 1;
        if (start < bytes.size() && bytes[start] == '\n') ++start;
    }
    return std::move(reader.entries);
}
