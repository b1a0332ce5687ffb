// Where the installer may write: every name of its payload is a path below the install folder,
// and nothing it holds may lead elsewhere.
#pragma once
#include <string>

// A relative path of file names: no drive or stream (":"), no leading separator, no empty,
// "." or ".." step (nor one of dots and blanks only, which the system reads as such), no device
// name such as "CON" or "LPT1", no control or wildcard characters. Backslash and slash both
// separate steps.
bool IsSafeRelativeName(const std::string& name);

// The folder as a full path ending with a backslash; "" when the system cannot make one of it.
std::string FullFolderPath(const std::string& folder);

// The full path of name inside fullFolder (a FullFolderPath); "" when the result would not lie
// below that folder.
std::string TargetInsideFolder(const std::string& fullFolder, const std::string& name);
