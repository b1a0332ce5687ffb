// Where the installer may write: every name of its payload is a path below the install folder,
// and nothing it holds may lead elsewhere.
#pragma once
#include <string>

enum class RelativeName {
    Safe,
    // Stays below its folder but names what the system cannot make a file of: control or
    // wildcard characters, a stream (":"), a device name such as "CON" or "LPT1".
    NotAFileName,
    // Leads elsewhere or nowhere: empty, a leading separator, a drive, an empty, "." or ".."
    // step (or one of dots and blanks only, which the system reads as such).
    LeavesFolder,
};

// Backslash and slash both separate steps.
RelativeName ClassifyRelativeName(const std::string& name);

// A relative path of file names only.
inline bool IsSafeRelativeName(const std::string& name)
{
    return ClassifyRelativeName(name) == RelativeName::Safe;
}

// The folder as a full path ending with a backslash; "" when the system cannot make one of it.
std::string FullFolderPath(const std::string& folder);

// The full path of name inside fullFolder (a FullFolderPath); "" when the result would not lie
// below that folder.
std::string TargetInsideFolder(const std::string& fullFolder, const std::string& name);
