// Start-up of a generated program: what it says when it cannot run, and where it finds itself.
#include <gtest/gtest.h>

#include "authoring/project/file_copy.h"
#include "tests/e2e/generated_program.h"
#include "tests/support/test_support.h"

using namespace e2e;
using testing_support::ProgramPath;
using testing_support::TempFolder;

namespace {

// Starts generated programs and checks from outside what they show and how they exit. A BoxCase
// pairs a label for failure messages with the caption and text of the box expected, and
// ExpectWarningAndExit runs a program against it. The programs that can run are instead found by
// their main window's caption, closed with WM_CLOSE and expected to exit with 0.
struct BoxCase {
    const char* what;
    const char* caption;
    const char* text;
};

// Starts the program, expects one warning box, answers it and expects a clean exit.
void ExpectWarningAndExit(const std::string& path, const BoxCase& expected)
{
    SCOPED_TRACE(expected.what);
    probe::Process program;
    ASSERT_TRUE(program.Start(path));
    SeenBox box = WaitForMessageBox(program.Id());
    // A failed ASSERT leaves only this helper; the calling test goes on with its next case.
    ASSERT_NE(box.window, nullptr);
    EXPECT_EQ(box.caption, expected.caption);
    EXPECT_EQ(box.text, expected.text);
    EXPECT_EQ(probe::FindTopWindow("ZENTRIX", "", program.Id()), nullptr);
    Answer(box);
    EXPECT_EQ(program.Wait(10000), 0u);
}

}  // namespace

TEST(Startup, SaysWhyItCannotRun)
{
    TempFolder folder;
    std::string bare = folder.File("bare.exe");
    ASSERT_TRUE(CopyFileTo(ProgramPath("ZtxExe.exe"), bare, true));
    ExpectWarningAndExit(bare, {"no project", "Error", "Program Error."});

    TestProject empty;
    ExpectWarningAndExit(empty.Build(folder.Path(), "empty.exe"),
                         {"no dialog", "Not Found", "No Dialog found. Please add one in your project."});

    TestProject other;
    other.AddDialog("OTHER");
    ExpectWarningAndExit(other.Build(folder.Path(), "other.exe"), {"no MAIN", "ZTX", "MAIN Not Found"});

    // A count that would keep the program copying dialogs for ever.
    TestProject clones;
    // The literal is split because a hex escape takes in every hex digit that follows it: joined
    // up, the digits of the count would become part of \xA4.
    clones.AddDialog("MAIN")->DialogObject()->m_properties = {"Clone Count\xA4" "2147483647"};
    ExpectWarningAndExit(clones.Build(folder.Path(), "clones.exe"),
                         {"too many clones", "Error", "Program Error."});
}

TEST(Startup, FindsItsOwnFileWhenStartedUnquotedFromAFolderWithABlank)
{
    TempFolder folder;
    std::string spaced = folder.File("with blank");
    ASSERT_TRUE(CreateDirectoryA(spaced.c_str(), nullptr));
    TestProject project;
    project.AddDialog("MAIN");
    std::string path = project.Build(spaced, "program.exe");

    // Started the way a careless launcher does it: the path unquoted on the command line.
    std::string commandLine = path;
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    // The path is also given as the application name, so Windows finds the file despite the blank,
    // and only the program's own reading of its command line is tested.
    ASSERT_TRUE(CreateProcessA(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                               nullptr, nullptr, &startup, &info));
    CloseHandle(info.hThread);
    HWND main = probe::WaitForWindow("ZENTRIX", "MAIN caption", 10000, info.dwProcessId);
    EXPECT_NE(main, nullptr);
    EXPECT_EQ(probe::FindTopWindow("#32770", "", info.dwProcessId), nullptr);
    // Without a window nothing asks the program to close: the wait runs out, the exit code reads
    // STILL_ACTIVE and the process is ended by force.
    if (main) probe::Send(main, WM_CLOSE);
    EXPECT_EQ(WaitForSingleObject(info.hProcess, 10000), WAIT_OBJECT_0);
    DWORD exitCode = 1;
    GetExitCodeProcess(info.hProcess, &exitCode);
    if (exitCode == STILL_ACTIVE) TerminateProcess(info.hProcess, 1);
    CloseHandle(info.hProcess);
    EXPECT_EQ(exitCode, 0u);
}

TEST(Startup, LeavesOutALineNestedTooDeepAndRunsTheRest)
{
    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN");
    // Calls nested 10,000 deep: no author can type them, a damaged or forged program can hold
    // them.
    const std::string call = project.Encode(main, "#MAIN.SetText<\"@\">");
    // The @ marks where the encoded call is cut into head and tail; two levels would give head
    // head deep tail tail.
    const size_t at = call.find('@');
    std::string deep;
    for (int level = 0; level < 10000; ++level) deep += call.substr(0, at);
    deep += "deep";
    for (int level = 0; level < 10000; ++level) deep += call.substr(at + 1);
    ObjectRecord* self = main->DialogObject();
    project.SetEvent(self, 16, {"#MAIN.SetText<\"after\">"});
    // Goes in ahead of the line SetEvent stored, so the caption "after" appears only if the
    // program gets past the deep line.
    self->m_events[16].lines.insert(self->m_events[16].lines.begin(), deep);

    TempFolder folder;
    probe::Process program;
    ASSERT_TRUE(program.Start(project.Build(folder.Path())));
    HWND window = probe::WaitForWindow("ZENTRIX", "after", 10000, program.Id());
    ASSERT_NE(window, nullptr);
    probe::Send(window, WM_CLOSE);
    EXPECT_EQ(program.Wait(10000), 0u);
}
