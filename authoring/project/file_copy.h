// Copying a file, for the templates the authoring program copies into a new project.
#pragma once
#include <string>

// True when the file was copied whole. Without overwrite an existing target is left as it is
// and the answer is false; a failed read or write answers false and leaves the target partly
// written.
bool CopyFileTo(const std::string& source, const std::string& target, bool overwrite);
