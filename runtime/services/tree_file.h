// The tree file: one line per item in pre-order (an item, then its children, then its next
// sibling), each line as many TABs as the item's depth, the item text, optionally a TAB and the
// item data as a signed decimal, and CR LF.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One line of the file, CR LF included.
std::string FormatTreeLine(int depth, std::string_view text, int32_t data, bool withData);

// An item read from a tree file, in file order; parent is the index of an earlier entry, or
// NoParent for a top-level item.
struct TreeFileEntry {
    static constexpr size_t NoParent = static_cast<size_t>(-1);
    size_t parent = NoParent;
    std::string text;
    int32_t data = 0;
};

// Reads the bytes up to the first NUL. A line's level is its leading TABs plus one. A line
// deeper than the one before becomes a child of that one, which is then the parent for its
// level; any other line goes under the parent its level had last, or to the top level when the
// line before was deeper and left its level without one. Depth has no limit. The text ends at
// the first TAB after the indentation; the data is the decimal number after that TAB (0 when
// none). A last line without CR LF counts; an LF after a CR is skipped.
std::vector<TreeFileEntry> ParseTreeFile(std::string_view bytes);
