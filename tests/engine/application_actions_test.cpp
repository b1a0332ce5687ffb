// How the Application object finds the arguments in a command line.
#include "runtime/actions/application_actions.h"

#include <gtest/gtest.h>

// Checks where the cut falls: after the closing quote and a following space, or after the first
// space when unquoted, so two spaces leave one; without a cut point the text itself comes back.
TEST(ApplicationActions, CommandLineArgumentsFollowTheProgramPath)
{
    struct Case { const char* line; const char* arguments; };
    const Case cases[] = {
        {"\"C:\\My Apps\\demo.exe\" one two", "one two"},
        {"\"C:\\My Apps\\demo.exe\"", ""},
        {"\"C:\\My Apps\\demo.exe\"two", "two"},
        {"\"unclosed path", "unclosed path"},
        {"demo.exe  word", " word"},
        {"demo.exe", "demo.exe"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(CommandLineArguments(c.line), c.arguments) << c.line;
}
