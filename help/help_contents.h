// The help folder as the viewer reads it: the contents file "data.txt" (one entry per line: TABs
// for the depth, the title, and after a further TAB the link of its page), the links (a page
// file of the folder, possibly followed by "#" and an anchor), the text search in a page, and
// the start topic that the viewer's command line names.
#pragma once
#include <string>
#include <vector>

// Entries deeper than this are kept at this depth: the tree has no parent for them.
constexpr int DeepestContentsLevel = 14;

struct ContentsEntry {
    int depth = 0;
    std::string title;  // a book's without its leading "."
    std::string link;   // empty when the line has none
    bool book = false;  // the title began with "."
};

// One line without its line end: leading TABs give the depth, the title runs to the next TAB,
// the link is what follows the last TAB.
ContentsEntry SplitContentsLine(const std::string& line);
// The entries of the file's bytes, up to the first empty line or the end. A line ends at a CR
// or an LF; the byte after it is skipped.
std::vector<ContentsEntry> ParseContents(const std::string& bytes);
// False when the file cannot be read; then entries is empty.
bool ReadContentsFile(const std::string& path, std::vector<ContentsEntry>& entries);

// The link without its anchor (cut before its last "#").
std::string PageOfLink(const std::string& link);
// What follows the last "/" (or "\") of an address, trimmed: the page (and anchor) shown.
std::string ShownLinkOf(const std::string& address);

// Byte offset of the first occurrence of text in the file, ignoring case; -1 when the file does
// not open, is empty or does not hold the text. An empty text is found in any non-empty file.
int FindTextInFile(const std::string& path, const std::string& text);

// The start topic: the command line after the program path (quoted, or up to the first blank),
// without a leading "/", trimmed.
std::string TopicFromCommandLine(const std::string& commandLine);
// The language folder for the stored interface language: French pages for "french" in any case
// (the preferences and older versions did not agree on its spelling), English otherwise.
std::string LanguageFolderFor(const std::string& language);

std::string TrimWhiteSpace(const std::string& text);
