// The "/build" switch on the authoring program's command line.
#include "authoring/shell/build_switch.h"

#include <gtest/gtest.h>

namespace {

// An unquoted path runs to the end of the line, inner blanks kept and trailing ones dropped; a
// quoted one ends at its closing quote, so "more" is ignored. A switch without a path is still
// found, with an empty text.
TEST(BuildSwitch, FindsTheProjectPathQuotedOrNot)
{
    const struct {
        const char* line;
        const char* project;
    } cases[] = {
        {"\"C:\\ztx\\ztx.exe\" /build \"C:\\My Projects\\a b.ztx\"", "C:\\My Projects\\a b.ztx"},
        {"\"C:\\ztx\\ztx.exe\" /build C:\\My Projects\\a b.ztx", "C:\\My Projects\\a b.ztx"},
        {"\"C:\\ztx\\ztx.exe\" /build C:\\p.ztx  ", "C:\\p.ztx"},
        {"\"C:\\ztx\\ztx.exe\"  /build   \"C:\\p.ztx\" more", "C:\\p.ztx"},
        {"\"C:\\ztx\\ztx.exe\"/build\"C:\\p.ztx\"", "C:\\p.ztx"},
        {"C:\\ztx\\ztx.exe /build C:\\p.ztx", "C:\\p.ztx"},
        {"ztx /build p.ztx", "p.ztx"},
        {"\"C:\\ztx\\ztx.exe\" /build", ""},
        {"\"C:\\ztx\\ztx.exe\" /build \"\"  ", ""},
    };
    for (const auto& c : cases) {
        const auto found = FindBuildSwitch(c.line);
        // Ends the test on a miss, as the next line must not dereference an empty optional.
        ASSERT_TRUE(found.has_value()) << c.line;
        EXPECT_EQ(*found, c.project) << c.line;
    }
}

// The switch counts only right after the program's name, in lower case and as a whole word.
TEST(BuildSwitch, IsNotSeenElsewhere)
{
    for (const char* line :
         {"\"C:\\ztx\\ztx.exe\"", "\"C:\\ztx\\ztx.exe\" \"C:\\p.ztx\"",
          "\"C:\\ztx\\ztx.exe\" /builder p.ztx", "\"C:\\ztx\\ztx.exe\" p.ztx /build",
          "\"C:\\ztx\\ztx.exe\" /BUILD p.ztx", ""})
        EXPECT_FALSE(FindBuildSwitch(line).has_value()) << line;
}

}  // namespace
