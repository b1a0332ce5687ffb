/*
 * Parses the contents file and supplies the string rules that tie links, pages, browser addresses
 * and the command line together. ReadContentsFile loads the bytes, ParseContents cuts them into
 * lines and SplitContentsLine turns each line into an entry. The remaining functions keep no
 * state: they cut a link to its page or an address to its link, search a page's bytes, and derive
 * the start topic and the language folder.
 */
#include "help/help_contents.h"

#include <algorithm>

#include "framework/file.h"
#include "framework/text.h"

namespace {

// Contents files and pages are small; anything larger is not a help file.
constexpr int64_t LargestHelpFile = 64 << 20;

bool IsWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

}  // namespace

std::string TrimWhiteSpace(const std::string& text)
{
    size_t first = 0, end = text.size();
    while (first < end && IsWhiteSpace(text[first])) ++first;
    while (end > first && IsWhiteSpace(text[end - 1])) --end;
    return text.substr(first, end - first);
}

ContentsEntry SplitContentsLine(const std::string& line)
{
    // For example, two TABs, ".Intro", a TAB and "a.htm#top" give depth 2, title "Intro", link
    // "a.htm#top" and book true.
    ContentsEntry entry;
    size_t start = 0;
    while (start < line.size() && line[start] == '\t') ++start;
    // Only the stored depth is capped: 16 TABs give depth 14, yet all 16 are removed from the
    // title.
    entry.depth = std::min(static_cast<int>(start), DeepestContentsLevel);
    const std::string rest = line.substr(start);
    const size_t firstTab = rest.find('\t');
    entry.title = rest.substr(0, firstTab);
    if (firstTab != std::string::npos) entry.link = rest.substr(rest.rfind('\t') + 1);
    if (!entry.title.empty() && entry.title[0] == '.') {
        entry.book = true;
        entry.title.erase(0, 1);
    }
    return entry;
}

std::vector<ContentsEntry> ParseContents(const std::string& bytes)
{
    std::vector<ContentsEntry> entries;
    size_t position = 0;
    while (position < bytes.size()) {
        size_t end = bytes.find_first_of("\r\n", position);
        // A last line without a line end runs to the end of the bytes; position then passes the
        // size and the loop stops.
        if (end == std::string::npos) end = bytes.size();
        const std::string line = bytes.substr(position, end - position);
        if (line.empty()) break;
        entries.push_back(SplitContentsLine(line));
        // In "A", CR, LF, "B" the first line ends at 1, so the next one starts at 3.
        position = end + 2;  // the line end and the byte after it
    }
    return entries;
}

bool ReadContentsFile(const std::string& path, std::vector<ContentsEntry>& entries)
{
    entries.clear();
    std::string bytes;
    if (!ReadWholeFile(path, bytes, LargestHelpFile)) return false;
    entries = ParseContents(bytes);
    return true;
}

std::string PageOfLink(const std::string& link)
{
    const size_t hash = link.rfind('#');
    return hash == std::string::npos ? link : link.substr(0, hash);
}

std::string ShownLinkOf(const std::string& address)
{
    // A file shown by its path (as some browsers report it) ends its folder with a backslash.
    const size_t slash = address.find_last_of("/\\");
    return TrimWhiteSpace(slash == std::string::npos ? address : address.substr(slash + 1));
}

int FindTextInFile(const std::string& path, const std::string& text)
{
    std::string bytes;
    if (!ReadWholeFile(path, bytes, LargestHelpFile) || bytes.empty()) return -1;
    const size_t found = FindNoCase(bytes, text);
    // The int cannot overflow, as the limit given to the read is 64 MiB.
    return found == std::string::npos ? -1 : static_cast<int>(found);
}

namespace {

// The command line's first token (the program path) and where the rest begins.
std::pair<std::string, size_t> ProgramPathOf(const std::string& commandLine)
{
    if (!commandLine.empty() && commandLine[0] == '"') {
        const size_t close = commandLine.find('"', 1);
        // Without a closing quote the whole line counts as the path, so the topic comes out empty.
        if (close == std::string::npos) return {commandLine.substr(1), commandLine.size()};
        size_t rest = close + 1;
        // For "v.exe" in quotes, a blank and /a.htm, the closing quote is at 6 and the rest starts
        // at 8, on the slash.
        if (rest < commandLine.size() && commandLine[rest] == ' ') ++rest;
        return {commandLine.substr(1, close - 1), rest};
    }
    const size_t blank = commandLine.find(' ');
    if (blank == std::string::npos) return {"", commandLine.size()};
    return {commandLine.substr(0, blank), blank + 1};
}

}  // namespace

std::string TopicFromCommandLine(const std::string& commandLine)
{
    std::string topic = commandLine.substr(ProgramPathOf(commandLine).second);
    if (!topic.empty() && topic[0] == '/') topic.erase(0, 1);
    return TrimWhiteSpace(topic);
}

std::string LanguageFolderFor(const std::string& language)
{
    return EqualNoCase(TrimWhiteSpace(language), "french") ? "fr\\" : "us\\";
}
