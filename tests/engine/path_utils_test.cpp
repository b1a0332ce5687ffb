// Path texts cut into drive, folder, name, title and extension.
#include "runtime/engine/path_utils.h"

#include <gtest/gtest.h>

TEST(PathUtils, SplitsPathsByTable)
{
    struct Case { const char* path; const char* drive; const char* folder; const char* name;
                  const char* title; const char* extension; };
    // A drive ends in its backslash, even for a bare "C:". A path starting with two separators
    // gives one of them as drive and leaves the other to the folder. The extension starts at the
    // last dot of the name, so "y.tar.gz" splits into "y.tar" and ".gz", ".profile" has an empty
    // title, and the dot in the folder "a.d" does not count.
    const Case cases[] = {
        {"C:\\a\\b.txt", "C:\\", "a\\", "b.txt", "b", ".txt"},
        {"C:\\a\\b\\c.txt", "C:\\", "a\\b\\", "c.txt", "c", ".txt"},
        {"C:\\c.txt", "C:\\", "", "c.txt", "c", ".txt"},
        {"C:\\a.d\\file", "C:\\", "a.d\\", "file", "file", ""},
        {"C:\\a\\.profile", "C:\\", "a\\", ".profile", "", ".profile"},
        {"C:", "C:\\", "", "C:", "C:", ""},
        {"\\\\server\\share\\f.doc", "\\", "\\server\\share\\", "f.doc", "f", ".doc"},
        {"//host/x/y.tar.gz", "/", "/host/x/", "y.tar.gz", "y.tar", ".gz"},
        {"dir/sub\\name.txt", "", "", "name.txt", "name", ".txt"},  // a backslash outranks slashes
        {"a.txt", "", "", "a.txt", "a", ".txt"},
        {"", "", "", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetDriveOfPath(c.path), c.drive) << c.path;
        EXPECT_EQ(GetFolderWithoutDrive(c.path), c.folder) << c.path;
        EXPECT_EQ(GetFileNameOfPath(c.path), c.name) << c.path;
        EXPECT_EQ(GetFileTitleOfPath(c.path), c.title) << c.path;
        EXPECT_EQ(GetExtensionOfPath(c.path), c.extension) << c.path;
    }
}
