/*
 * Decides whether a payload name may become a file below the install folder. ClassifyRelativeName
 * judges the text alone, step by step, without asking the system. TargetInsideFolder lets the
 * system resolve the joined path and then checks that the result still begins with the folder,
 * which must come from FullFolderPath.
 */
#include "setup/install_paths.h"

#include <windows.h>

#include <cstring>

#include "framework/text.h"

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool HasForbiddenCharacter(const std::string& name)
{
    // The cast matters: with a signed char, letters above 127 would be negative and count as
    // control characters.
    for (char c : name)
        if (static_cast<unsigned char>(c) < 32 || std::strchr("<>:\"|?*", c)) return true;
    return false;
}

// "CON", "nul.txt", "Com1 .log": the system opens the device whatever folder stands before.
bool IsDeviceName(const std::string& step)
{
    static const char* const devices[] = {
        "CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$",
        "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8", "COM9",
        "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9",
    };
    std::string base = step.substr(0, step.find('.'));
    while (!base.empty() && base.back() == ' ') base.pop_back();
    for (const char* device : devices)
        if (EqualNoCase(base, device)) return true;
    return false;
}

// "", ".", "..", ". .": no name of a file or folder of its own.
bool IsTraversalStep(const std::string& step)
{
    return step.find_first_not_of(". ") == std::string::npos;
}

// The name must not be empty. "C:x" counts too, since it depends on the drive's current folder.
bool HasDriveOrRoot(const std::string& name)
{
    return IsSeparator(name.front()) || (name.size() >= 2 && name[1] == ':');
}

std::string FullPath(const std::string& path)
{
    char buffer[MAX_PATH];
    DWORD length = GetFullPathNameA(path.c_str(), sizeof buffer, buffer, nullptr);
    // Zero means failure; a length that does not fit means the buffer holds no usable path.
    if (length == 0 || length >= sizeof buffer) return std::string();
    return std::string(buffer, length);
}

}  // namespace

RelativeName ClassifyRelativeName(const std::string& name)
{
    if (name.empty() || HasDriveOrRoot(name)) return RelativeName::LeavesFolder;
    bool fileNames = !HasForbiddenCharacter(name);
    size_t start = 0;
    for (;;) {
        size_t stop = start;
        while (stop < name.size() && !IsSeparator(name[stop])) ++stop;
        const std::string step = name.substr(start, stop - start);
        if (IsTraversalStep(step)) return RelativeName::LeavesFolder;
        // Does not return yet, because a later step may still lead out: "CON\..\x" is
        // LeavesFolder, not NotAFileName. A closing separator leaves an empty last step, which is
        // LeavesFolder as well.
        if (IsDeviceName(step)) fileNames = false;
        if (stop == name.size()) break;
        start = stop + 1;
    }
    return fileNames ? RelativeName::Safe : RelativeName::NotAFileName;
}

std::string FullFolderPath(const std::string& folder)
{
    if (folder.empty()) return std::string();
    std::string full = FullPath(folder);
    // Without the closing backslash "C:\App" would also match the start of "C:\Application".
    if (!full.empty() && full.back() != '\\') full += '\\';
    return full;
}

std::string TargetInsideFolder(const std::string& fullFolder, const std::string& name)
{
    if (fullFolder.empty() || fullFolder.back() != '\\') return std::string();
    std::string full = FullPath(fullFolder + name);
    // With "C:\App\", the name "..\x.txt" resolves to "C:\x.txt" and fails the comparison; a
    // result no longer than the folder names nothing inside it.
    if (full.size() <= fullFolder.size() ||
        !EqualNoCase(full.substr(0, fullFolder.size()), fullFolder))
        return std::string();
    return full;
}
