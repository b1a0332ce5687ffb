// The Application object's actions.
#include "runtime/actions/application_actions.h"

#include <windows.h>
#include <mmsystem.h>

#include <gtest/gtest.h>

#include "tests/engine/program_builder.h"

using namespace program;

TEST(ApplicationActions, ConvertAndAnswer)
{
    using namespace Application;
    Program p;
    p.engine.AppName = "Demo";
    p.engine.AuthorName = "Ada";
    p.engine.ExecutablePath = "C:\\Apps\\demo.exe";
    p.engine.ExecutableFolder = "C:\\Apps\\";
    Obj app = p.App();
    struct Case { std::string call; const char* result; };
    const Case cases[] = {
        {app(GetName), "Demo"},
        {app(GetAuthor), "Ada"},
        {app(GetExePath), "C:\\Apps\\demo.exe"},
        {app(GetExeFolder), "C:\\Apps\\"},
        {app(ToBinary, {"0"}), "0"},
        {app(ToBinary, {"5"}), "101"},
        {app(ToBinary, {"-1"}), "11111111111111111111111111111111"},
        {app(ToHex, {"-1"}), "FFFFFFFF"},
        {app(ToHex, {"255"}), "FF"},
        {app(FromBinary, {"1012"}), "10"},
        {app(FromHex, {"FF"}), "255"},
        {app(Chr, {"65"}), "A"},
        {app(Chr, {"0"}), ""},
        {app(Chr, {"256"}), ""},
        {app(Chr, {"-1"}), ""},
        {app(Asc, {"\xE9t\xE9"}), "233"},
        {app(Asc, {""}), "-1"},
        {app(NewLine), "\r\n"},
        {app(Rgb, {"255", "128", "0"}), "33023"},
        {app(Rgb, {"511", "0", "1"}), "65791"},  // each component keeps its low 8 bits
        {app(GetRed, {"33023"}), "255"},
        {app(GetGreen, {"33023"}), "128"},
        {app(GetBlue, {"33023"}), "0"},
        {app(GetBlue, {"-1"}), "255"},
        {app(GetArgumentCount), "0"},
        {app(GetArgument, {"0"}), ""},
        {app(Application::WindowFromPoint, {"-30000", "-30000"}), "0"},
        {app(Wait, {"-5"}), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(p.Evaluate(c.call), c.result) << c.result;

    const CallerValue arguments{"first", "second"};
    std::string all = Cat({app(GetArgument, {"1"}), app(GetArgumentCount),
                           app(GetArgument, {"2"}), app(GetArgument, {"-1"})});
    EXPECT_EQ(p.Run({p.Return(all)}, arguments), "second2");
}

TEST(ApplicationActions, FormatPassesOnlyNumberConversionsToTheFormatter)
{
    Program p;
    Obj app = p.App();
    std::vector<std::string> seventeen = {"%g%g%g%g%g%g%g%g%g%g%g%g%g%g%g%g%g"};
    for (int k = 1; k <= 17; ++k) seventeen.push_back(std::to_string(k));
    struct Case { std::vector<std::string> parameters; const char* result; };
    const Case cases[] = {
        {{"%.2f cm", "3.14159"}, "3.14 cm"},
        {{"%.2f cm%%"}, "%.2f cm%%"},                 // without numbers: the text as it is
        {{"100%% of %g", "7"}, "100% of 7"},
        {{"[%6.1f|%-6.1f|%+g|%06.2lf]", "2.26", "2.26", "5", "3.14159"},
         "[   2.3|2.3   |+5|003.14]"},
        {seventeen, "12345678910111213141516%g"},      // the 17th number is not read
        {{"%s %n %d %x %c %p %*f %Lf %1000f %.100f|%g", "1"},
         "%s %n %d %x %c %p %*f %Lf %1000f %.100f|1"},
        {{"%g and %g", "1"}, "1 and %g"},             // a conversion without a number stays
        {{"trailing %", "1"}, "trailing %"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(p.Evaluate(app(Application::Format, c.parameters)), c.result) << c.result;
}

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

TEST(ApplicationActions, ClipboardTextGoesAndComesBack)
{
    Program p;
    Obj app = p.App();
    p.Run({app(Application::SetClipboardText, {"from a project"})});
    EXPECT_EQ(p.Evaluate(app(Application::GetClipboardText)), "from a project");
}

TEST(ApplicationActions, WaitTakesAtLeastItsTime)
{
    Program p;
    DWORD start = timeGetTime();
    p.Run({p.App()(Application::Wait, {"60"})});
    EXPECT_GE(timeGetTime() - start, 60u);
}
