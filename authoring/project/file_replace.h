// Replacing a file by new contents so that a failure on the way leaves every file as it was:
// the new contents and the backup are written beside the file first and only then moved into
// place.
#pragma once
#include <string>

struct FileReplaceResult {
    bool replaced = false;   // path now holds the new contents
    std::string error;       // why not; or, when replaced, what went wrong with the backup (in
                             // the language of the interface)
};

// Writes contents to path. When a file exists at path, its previous contents become the file
// backupPath (created or replaced), unless the backup cannot be made, in which case nothing is
// written at all. Without a previous file, or with an empty backupPath, no backup is made. When replaced is false,
// path and backupPath are as they were.
FileReplaceResult ReplaceFileContents(const std::string& path, const std::string& contents,
                                      const std::string& backupPath);
