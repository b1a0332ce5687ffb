// ztx.exe /build, run from outside on project files written to disk: the program it leaves in
// the Release folder is read back, its version block and icon checked, and it is run.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <map>

#include "authoring/project/binary_resource_ids.h"
#include "authoring/project/project_data_writer.h"
#include "authoring/project/runtime_image_patch.h"
#include "authoring/project/working_dialog.h"
#include "authoring/shell/language_table.h"
#include "framework/file.h"
#include "framework/message_box.h"
#include "runtime/engine/object_type.h"
#include "runtime/engine/project_data_format.h"
#include "runtime/engine/registry_utils.h"
#include "tests/authoring/program_icons.h"
#include "tests/authoring/project_on_disk.h"
#include "tests/support/test_support.h"
#include "tools/winprobe.h"

using testing_support::ProgramPath;
using testing_support::ReadFileBytes;
using testing_support::TempFolder;
using testing_support::WriteFileBytes;

namespace {

const std::string LongestAuthor = "Ann Example-Longname of Testshire";   // 33: one too many
// The first 32 of the 33 characters, so the name ends in "Testshir".
const std::string Author = LongestAuthor.substr(0, 32);                 // fills CompanyName
const std::string AppName = "Build Test Application";

// Reads one string of the version block through the system's functions. Failures come back as
// bracketed texts, so a failed comparison shows which step went wrong: no block, an unreadable
// one, or no such string.
std::wstring VersionText(const std::string& program, const wchar_t* name)
{
    std::wstring wide(program.begin(), program.end());
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(wide.c_str(), &handle);
    if (size == 0) return L"<no version block>";
    std::string block(size, '\0');
    if (!GetFileVersionInfoW(wide.c_str(), 0, size, block.data())) return L"<unreadable>";
    wchar_t* text = nullptr;
    UINT length = 0;
    const std::wstring query = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
    if (!VerQueryValueW(block.data(), query.c_str(), reinterpret_cast<void**>(&text), &length) ||
        !text)
        return L"<missing>";
    // The pointer leads into block, so the text is copied into the returned string before block is
    // destroyed.
    return text;
}

// The image data of the program's first icon.
std::string IconOf(const std::string& program)
{
    // Loaded as data, so none of the program's code runs and its resources can still be searched.
    HMODULE module = LoadLibraryExA(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module) return {};
    std::string bytes;
    // Resource type 3 is a single icon image, without the directory that opens an .ico file. That
    // is why the expected bytes are taken from ProgramIconImageOffset on.
    if (HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(3))) {
        const void* data = LockResource(LoadResource(module, found));
        // The data belongs to the loaded module, so it is copied before FreeLibrary.
        if (data) bytes.assign(static_cast<const char*>(data), SizeofResource(module, found));
    }
    FreeLibrary(module);
    return bytes;
}

int CurrentYear()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    return now.wYear;
}

// The project lies in "My Projects" and is called "Build Test", so its path contains spaces.
std::string Quoted(const std::string& path)
{
    return "\"" + path + "\"";
}

// Every resource folder once, the project's icon and another, an author of the longest text
// the version block holds, and a start event that shows what the program knows of itself.
class BuildProgram : public ::testing::Test {
protected:
    // Fills the project in memory and saves it at the end. A test that then changes project.engine
    // has to save again before it runs /build, since the program reads the file and not this
    // object.
    void SetUp() override
    {
        project.engine.AppName = AppName;
        project.engine.AuthorName = Author;
        project.engine.CompressRuntime = 0;
        DialogRecord* main = project.AddDialog("MAIN", "Starting");
        // The byte A4 separates a property's name from its value. The escape ends at the first
        // character that is not a hexadecimal digit, here "i" and "S"; a value beginning with a
        // digit or a letter from a to f would be read as part of the escape.
        main->DialogObject()->m_properties = {"Image\xA4image/picture.bmp",
                                              "Image Mode\xA4Stretch"};
        // When this event has run, the title is the author, a bar and the application's name. The
        // tests that start the program wait for exactly that title, which proves that the event
        // ran and that both texts were stored.
        project.SetEvent(
            main, main->DialogObject(), 16,
            {"$Shows what the program knows of itself",
             "#MAIN.SetText<#Application.GetAuthor<> & \"|\" & #Application.GetName<>>",
             "#MAIN.SetIcon<\"image/picture.bmp\">"});
        project.AddResource("Image", "picture.bmp", MakeBmp(RGB(0, 128, 0)));
        project.AddResource("Anim", "moving.ani", "ZTXANIM not really");
        project.AddResource("Sound", "ding.wav", std::string(100, 's'));   // a multiple of 100
        // An empty resource still has to get its place in the program.
        project.AddResource("Music", "tune.mid", "");
        // Holds each byte value from 0 to 255 once, so a zero byte or a changed line ending would
        // show in the comparison.
        std::string everyByte;
        for (int b = 0; b < 256; ++b) everyByte.push_back(static_cast<char>(b));
        project.AddResource("Binary", "data.bin", everyByte);
        project.AddResource("Extension", "three.ext", "MZ extension");
        project.AddResource("DLL", "helper.dll", "MZ library");
        // The sub-application is built first, in a folder of its own, and its finished bytes
        // become a resource of the main project.
        project.AddResource("Application", "part.app", SubApplication());
        // Red is the icon named after the project and blue the other one, so a test can tell from
        // the built program which was chosen.
        project.AddFile("Build Test.ico", MakeProgramIcon(RGB(255, 0, 0)));
        project.AddFile("Another.ico", MakeProgramIcon(RGB(0, 0, 255)));
        project.Save();
    }

    // A sub-application with one dialog of its own besides its MAIN, built by the job.
    std::string SubApplication()
    {
        ProjectOnDisk part(folder.File("part"), "part");
        part.AddDialog("MAIN", "left out");
        part.AddDialog("Helper", "From the part");
        part.Save();
        // Captures message boxes while the job runs in this process. The check below expects that
        // there were none.
        CMessageBoxCapture boxes;
        CWorkingDlg job(BuildJob::SubApplication, part.engine);
        job.DoModal();
        EXPECT_EQ(job.Result(), BuildResult::Built);
        EXPECT_TRUE(boxes.Boxes().empty());
        return ReadFileBytes(part.ReleasePath(".app"));
    }

    // Must stay above project, whose initializer already asks it for a path.
    TempFolder folder;
    ProjectOnDisk project{folder.File("My Projects"), "Build Test"};
};

TEST_F(BuildProgram, WritesEveryPartOfTheProgram)
{
    // Builds once and checks the result from two sides: the project data through the runtime's own
    // loader, and the version block and icon through Windows.
    const ZtxRun run = RunZtx("/build " + Quoted(project.path));
    EXPECT_EQ(run.exitCode, 0u);
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(run.windows.empty()) << run.windows.front();
    EXPECT_TRUE(run.output.empty()) << run.output.front();
    const std::string program = project.ReleasePath(".exe");
    // The temporary file beside the program must be gone after a successful build.
    EXPECT_EQ(GetFileAttributesA((program + ".part").c_str()), INVALID_FILE_ATTRIBUTES);

    // The data after the runtime image, as the runtime reads it.
    RuntimeEngine built;
    ASSERT_TRUE(built.LoadProject(program));
    EXPECT_EQ(built.AppName, AppName);
    EXPECT_EQ(built.AuthorName, Author);
    ASSERT_NE(built.FindDialogByName("MAIN"), nullptr);
    // The sub-application's Helper dialog joins those of the project, while its own MAIN, titled
    // "left out", is dropped.
    EXPECT_NE(built.FindDialogByName("Helper"), nullptr);   // from the sub-application
    EXPECT_EQ(built.FindDialogByName("left out"), nullptr);
    // The order matters, as the files are compared by position. The sub-application is missing
    // from the table because it arrives as dialogs and not as an embedded file.
    const struct {
        const char* name;
        int kind;
        std::string source;
    } items[] = {
        {"image/picture.bmp", PackedOther, "Image\\picture.bmp"},
        {"anim/moving.ani", PackedOther, "Anim\\moving.ani"},
        {"sound/ding.wav", PackedOther, "Sound\\ding.wav"},
        {"music/tune.mid", PackedOther, "Music\\tune.mid"},
        {"binary/data.bin", PackedOther, "Binary\\data.bin"},
        {"extension/three.ext", PackedExtension, "Extension\\three.ext"},
        {"dll/helper.dll", PackedDll, "DLL\\helper.dll"},
    };
    ASSERT_EQ(built.EmbeddedFiles.size(), std::size(items));
    for (size_t i = 0; i < std::size(items); ++i) {
        EXPECT_EQ(built.EmbeddedFiles[i].name, items[i].name);
        EXPECT_EQ(built.EmbeddedFiles[i].kind, items[i].kind) << items[i].name;
        const std::string expected = ReadFileBytes(project.folder + "\\" + items[i].source);
        const CMemoryFile* file = built.OpenEmbeddedFile(items[i].name);
        if (expected.empty()) continue;   // an empty item is never "opened"
        ASSERT_NE(file, nullptr) << items[i].name;
        // Built from pointer and length, because data.bin contains zero bytes at which a plain C
        // string would end.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(file->Data()), file->GetLength()),
                  expected)
            << items[i].name;
    }

    // The version block and the icon, through the system's own readers.
    EXPECT_EQ(VersionText(program, L"CompanyName"), std::wstring(Author.begin(), Author.end()));
    EXPECT_EQ(VersionText(program, L"FileDescription"),
              std::wstring(AppName.begin(), AppName.end()));
    const std::wstring copyright = L"Copyright \u00A9 " + std::to_wstring(CurrentYear()) + L" " +
                                   std::wstring(Author.begin(), Author.end());
    // The words, sign, year and spaces take 17 characters and the author 32, which makes 49. The
    // text therefore still fits into the 50 that the field holds.
    EXPECT_EQ(VersionText(program, L"LegalCopyright"), copyright.substr(0, 50));
    EXPECT_EQ(IconOf(program), MakeProgramIcon(RGB(255, 0, 0)).substr(ProgramIconImageOffset));
}

TEST_F(BuildProgram, TheProgramRunsItsProject)
{
    ASSERT_EQ(RunZtx("/build " + Quoted(project.path)).exitCode, 0u);
    probe::Process program;
    ASSERT_TRUE(program.Start(project.ReleasePath(".exe")));
    // The title is set by the start event, so finding the window also shows that the event has
    // run.
    HWND main = probe::WaitForWindow("", Author + "|" + AppName, 15000, program.Id());
    ASSERT_NE(main, nullptr) << "the start event did not name the dialog";
    // The dialog's background is the embedded picture, stretched.
    POINT inside{20, 20};
    // The pixel is read from the screen and not from the window, so the point is converted to
    // screen coordinates and the window is brought to the front.
    ClientToScreen(main, &inside);
    SetForegroundWindow(main);
    // Painting may come later than the title, so the colour is polled for up to five seconds
    // instead of being read once.
    EXPECT_TRUE(probe::WaitUntil([&] {
        HDC screen = GetDC(nullptr);
        const COLORREF seen = GetPixel(screen, inside.x, inside.y);
        ReleaseDC(nullptr, screen);
        return seen == RGB(0, 128, 0);
    }, 5000)) << "the embedded picture is not shown";
    // The message is posted, not sent, so the test goes on at once and waits for the process to
    // end by itself with exit code 0.
    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.Wait(10000), 0u);
}

TEST_F(BuildProgram, TakesTheProjectPathQuotedOrNot)
{
    // The first form is the bare path with its spaces, the second is quoted with blanks around it.
    for (const std::string& argument : {project.path, "  " + Quoted(project.path) + "  "}) {
        // Removed before each run, so that the program found afterwards must come from this round
        // and not from the one before.
        DeleteFileA(project.ReleasePath(".exe").c_str());
        EXPECT_EQ(RunZtx("/build " + argument).exitCode, 0u) << argument;
        EXPECT_NE(GetFileAttributesA(project.ReleasePath(".exe").c_str()), INVALID_FILE_ATTRIBUTES)
            << argument;
    }
}

// What an author ships is the runtime image and the project: a small project stays under these.
// The image grows as object types get their actions; an image left unstripped is far above.
constexpr size_t PlainProgramLimit = 3'000'000;
// Checked only where ZTX_PACKS_RUNTIME is defined; without it, the packing test leaves the upper
// size open.
constexpr size_t PackedProgramLimit = 1'200'000;

TEST_F(BuildProgram, APlainProgramIsSmall)
{
    ASSERT_EQ(RunZtx("/build " + Quoted(project.path)).exitCode, 0u);
    const size_t size = ReadFileBytes(project.ReleasePath(".exe")).size();
    EXPECT_LT(size, PlainProgramLimit);
    EXPECT_GT(size, PlainImageSearchStart);   // the patches look for their bytes beyond it
}

TEST_F(BuildProgram, PacksTheRuntimeWhenTheProjectAsks)
{
    // The setting has to be saved, because the build runs in another process and takes it from the
    // project file.
    project.engine.CompressRuntime = 1;
    project.Save();
    ASSERT_EQ(RunZtx("/build " + Quoted(project.path)).exitCode, 0u);
    const std::string path = project.ReleasePath(".exe");
    // The program is run before its resources are read, since a packed image must first prove that
    // it can unpack and start itself.
    probe::Process program;
    ASSERT_TRUE(program.Start(path));
    HWND main = probe::WaitForWindow("", Author + "|" + AppName, 15000, program.Id());
    ASSERT_NE(main, nullptr) << "the packed program did not run its start event";
    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.Wait(10000), 0u);

    // Packing must leave the version block and the icon readable from outside, with the same
    // contents as in a plain program.
    EXPECT_EQ(VersionText(path, L"CompanyName"), std::wstring(Author.begin(), Author.end()));
    EXPECT_EQ(VersionText(path, L"FileDescription"), std::wstring(AppName.begin(), AppName.end()));
    EXPECT_EQ(IconOf(path), MakeProgramIcon(RGB(255, 0, 0)).substr(ProgramIconImageOffset));
    const size_t size = ReadFileBytes(path).size();
    // The packed image must be larger than the offset at which the search for the bytes to patch
    // begins.
    EXPECT_GT(size, PackedImageSearchStart);
#ifdef ZTX_PACKS_RUNTIME
    EXPECT_LT(size, PackedProgramLimit);
#endif
}

TEST_F(BuildProgram, CutsAnAuthorTooLongForTheVersionBlock)
{
    // With 33 characters the last one is dropped, and CompanyName holds the same 32 as in the
    // other tests.
    project.engine.AuthorName = LongestAuthor;
    project.Save();
    ASSERT_EQ(RunZtx("/build " + Quoted(project.path)).exitCode, 0u);
    EXPECT_EQ(VersionText(project.ReleasePath(".exe"), L"CompanyName"),
              std::wstring(Author.begin(), Author.end()));
}

// A program that lacks a line of its project is built, but the build does not say success: its
// exit code tells it, added to that of the default icon.
TEST_F(BuildProgram, ReportsABrokenLineAndBuildsTheRestWithoutSayingSuccess)
{
    // The project is damaged by replacing one line in the saved text. The original is kept, so
    // each case starts from the intact file and not from the previous damage.
    const std::string text = ReadFileBytes(project.path);
    const std::string line = "#MAIN.SetIcon<\"image/picture.bmp\">";
    ASSERT_NE(text.find(line), std::string::npos);
    // The cases are an unknown action, the same without an icon, two instructions run together on
    // one line, and a closing bracket too many. The second expects the result that combines the
    // left-out line with the default icon.
    const struct {
        const char* line;
        bool icon;
        BuildResult result;
    } cases[] = {
        {"#MAIN.NoSuchAction<1>", true, BuildResult::BuiltWithLeftOut},
        {"#MAIN.NoSuchAction<1>", false, BuildResult::BuiltWithLeftOutAndDefaultIcon},
        {"#MsgBox.Show<\"a\",\"b\">#MsgBox.Show<\"c\",\"d\">", true, BuildResult::BuiltWithLeftOut},
        {"#MAIN.SetText<\"x\">>", true, BuildResult::BuiltWithLeftOut},
    };
    const std::string icon = project.folder + "\\Build Test.ico";
    // Read before the loop, because each round deletes the icon and some write it back.
    const std::string iconBytes = ReadFileBytes(icon);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::string broken = text;
        broken.replace(broken.find(line), line.size(), c.line);
        ASSERT_TRUE(WriteFileBytes(project.path, broken));
        DeleteFileA(icon.c_str());
        // The second icon has to go as well, or the build would use it in place of the default
        // one.
        DeleteFileA((project.folder + "\\Another.ico").c_str());
        if (c.icon) {
            ASSERT_TRUE(WriteFileBytes(icon, iconBytes));
        }

        const ZtxRun run = RunZtx("/build " + Quoted(project.path));
        EXPECT_EQ(run.exitCode, static_cast<DWORD>(c.result));
        EXPECT_TRUE(run.windows.empty()) << run.windows.front();
        // One line reports the broken instruction, and a second follows when there is no icon.
        ASSERT_EQ(run.output.size(), c.icon ? 1u : 2u);
        const std::string& said = run.output.front();   // the reader speaks before the icon
        EXPECT_EQ(said, std::string("Read Error: This instruction is not correct : ") + c.line +
                            " from this event : MAIN : Start");
        probe::Process program;
        ASSERT_TRUE(program.Start(project.ReleasePath(".exe")));
        // The title comes from the line before the broken one, so the window shows that the rest
        // of the event still runs.
        HWND main = probe::WaitForWindow("", Author + "|" + AppName, 15000, program.Id());
        ASSERT_NE(main, nullptr);
        PostMessageA(main, WM_CLOSE, 0, 0);
        program.Wait(10000);
    }
}

TEST_F(BuildProgram, BuildsAProjectWhoseFileIsReadOnly)
{
    const std::string saved = ReadFileBytes(project.path);
    // A build of an unchanged project needs no saving, so a read-only file must not stop it.
    ASSERT_TRUE(SetFileAttributesA(project.path.c_str(), FILE_ATTRIBUTE_READONLY));
    const ZtxRun run = RunZtx("/build " + Quoted(project.path));
    // The attribute is taken back before the checks, so that none of them can end the test with
    // the file still protected.
    SetFileAttributesA(project.path.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_TRUE(run.windows.empty()) << run.windows.front();
    EXPECT_TRUE(run.output.empty()) << run.output.front();
    // The project file must be byte for byte as before, and no .sav file may appear beside it.
    EXPECT_EQ(ReadFileBytes(project.path), saved);
    EXPECT_EQ(GetFileAttributesA((project.path + ".sav").c_str()), INVALID_FILE_ATTRIBUTES);
    RuntimeEngine built;
    ASSERT_TRUE(built.LoadProject(project.ReleasePath(".exe")));
    EXPECT_EQ(built.AppName, AppName);
}

TEST_F(BuildProgram, AChangedProjectThatCannotBeSavedIsNotBuilt)
{
    ASSERT_TRUE(SetFileAttributesA(project.path.c_str(), FILE_ATTRIBUTE_READONLY));
    project.engine.AppName = "Changed";
    CMessageBoxCapture boxes;
    // The new name exists only in memory, so the job is run in this process with the engine
    // itself. Saving it fails on the read-only file, and the build has to end there.
    CWorkingDlg job(BuildJob::Executable, project.engine, true);
    job.DoModal();
    SetFileAttributesA(project.path.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(job.Result(), BuildResult::Failed);
    ASSERT_FALSE(boxes.Boxes().empty());
    // The last box names the project file whose saving failed, on a line of its own.
    EXPECT_EQ(boxes.Boxes().back().text,
              LanguageLookup("MSG", "EXE_SAVE_FAILED") + "\n" + project.path);
    EXPECT_EQ(GetFileAttributesA(project.ReleasePath(".exe").c_str()), INVALID_FILE_ATTRIBUTES);
}

// Nothing waits for a click: the build shows no window, and says what it would have said in a
// box on its standard error stream.
TEST_F(BuildProgram, WithoutAnIconSaysSoAndKeepsTheDefault)
{
    DeleteFileA((project.folder + "\\Build Test.ico").c_str());
    // The remaining icon gets one byte too many, which makes it unfit for the program. The build
    // has to fall back to the default icon and name the rejected file.
    ASSERT_TRUE(
        WriteFileBytes(project.folder + "\\Another.ico", MakeProgramIcon(RGB(0, 0, 255)) + "x"));
    const ZtxRun run = RunZtx("/build " + Quoted(project.path));
    EXPECT_EQ(run.exitCode, static_cast<DWORD>(BuildResult::BuiltWithDefaultIcon));
    EXPECT_TRUE(run.windows.empty()) << run.windows.front();
    ASSERT_EQ(run.output.size(), 1u);
    const std::string said = "ZTX: " + LanguageLookup("MSG", "ICON_NOTFOUND") + " ";
    // Searching backwards from position 0 can match only at the start, so this tests how the
    // message begins. The file's name is then looked for behind that beginning.
    EXPECT_EQ(run.output[0].rfind(said, 0), 0u) << run.output[0];
    EXPECT_NE(run.output[0].find("Another.ico", said.size()), std::string::npos) << run.output[0];
    const std::string defaultIcon =
        ReadFileBytes(testing_support::SourcePath("runtime/exe/ztxexe.ico"));
    // The default icon is compared with the file it comes from in the source tree, again without
    // the directory at its start.
    EXPECT_EQ(IconOf(project.ReleasePath(".exe")), defaultIcon.substr(ProgramIconImageOffset));
}

TEST_F(BuildProgram, UsesTheOtherIconWhenNoneIsNamedAfterTheProject)
{
    // Leaves only the blue icon, which is valid here, so it is used and the exit code stays 0.
    DeleteFileA((project.folder + "\\Build Test.ico").c_str());
    ASSERT_EQ(RunZtx("/build " + Quoted(project.path)).exitCode, 0u);
    EXPECT_EQ(IconOf(project.ReleasePath(".exe")),
              MakeProgramIcon(RGB(0, 0, 255)).substr(ProgramIconImageOffset));
}

TEST_F(BuildProgram, AFailedBuildLeavesNoProgram)
{
    // A first, successful build puts a program in place. The failed one must remove it, or an
    // outdated program could be taken for the new one.
    ASSERT_EQ(RunZtx("/build " + Quoted(project.path)).exitCode, 0u);
    // A resource file that cannot be read now.
    const std::string locked = project.folder + "\\Binary\\data.bin";
    // A share mode of 0 keeps other processes from opening the file until the handle is closed, so
    // the build meets a resource it cannot read.
    HANDLE lock = CreateFileA(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    const ZtxRun run = RunZtx("/build " + Quoted(project.path));
    CloseHandle(lock);
    EXPECT_EQ(run.exitCode, static_cast<DWORD>(BuildResult::Failed));
    EXPECT_TRUE(run.windows.empty()) << run.windows.front();
    ASSERT_EQ(run.output.size(), 1u);
    EXPECT_NE(run.output[0].find("data.bin"), std::string::npos) << run.output[0];
    // Neither the program nor its temporary file may remain.
    EXPECT_EQ(GetFileAttributesA(project.ReleasePath(".exe").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesA((project.ReleasePath(".exe") + ".part").c_str()),
              INVALID_FILE_ATTRIBUTES);
}

// The Release folder is made for a program only: a project that cannot be read leaves none.
TEST_F(BuildProgram, AProjectCutShortIsNamedAndLeavesNoReleaseFolder)
{
    const std::string whole = ReadFileBytes(project.path);
    // Half of the file still begins like a project, so the error arises while reading it and not
    // when it is recognised.
    ASSERT_TRUE(WriteFileBytes(project.path, whole.substr(0, whole.size() / 2)));
    const ZtxRun run = RunZtx("/build " + Quoted(project.path));
    EXPECT_EQ(run.exitCode, static_cast<DWORD>(BuildResult::Failed));
    EXPECT_TRUE(run.windows.empty()) << run.windows.front();
    ASSERT_EQ(run.output.size(), 1u);
    // Only the beginning is compared, up to the blank after the path; what follows is left open.
    const std::string said =
        "Error #0: Bad File " + LanguageLookup("MSG", "READ_BAD_FILE") + " " + project.path + " ";
    EXPECT_EQ(run.output[0].rfind(said, 0), 0u) << run.output[0];
    EXPECT_EQ(GetFileAttributesA((project.folder + "\\Release").c_str()), INVALID_FILE_ATTRIBUTES);
}

// Uses no project of the fixture. It covers a missing argument, a missing file, a file of other
// text and an empty file, and each must fail with one message and no window.
TEST(BuildSwitchRun, EndsAtOnceWithoutAProject)
{
    const ZtxRun alone = RunZtx("/build", 30000);
    EXPECT_EQ(alone.exitCode, static_cast<DWORD>(BuildResult::Failed));
    EXPECT_TRUE(alone.windows.empty());
    TempFolder folder;
    const struct {
        const char* name;
        const char* bytes;   // null: no such file
        const char* key;
    } cases[] = {
        {"none.ztx", nullptr, "FILE_OPEN_FAILED"},
        {"notes.ztx", "bread, milk\r\n", "FILE_NOT_PROJECT"},
        {"empty.ztx", "", "FILE_NOT_PROJECT"},
    };
    for (const auto& c : cases) {
        const std::string path = folder.File(c.name);
        if (c.bytes) {
            ASSERT_TRUE(WriteFileBytes(path, c.bytes));
        }
        const ZtxRun run = RunZtx("/build " + Quoted(path), 30000);
        EXPECT_EQ(run.exitCode, static_cast<DWORD>(BuildResult::Failed)) << c.name;
        EXPECT_TRUE(run.windows.empty()) << c.name;
        // The whole output is compared, so a second line would fail the test as well.
        EXPECT_EQ(run.output, std::vector<std::string>{"ZTX: " + LanguageLookup("MSG", c.key) + " " + path})
            << c.name;
    }
    EXPECT_EQ(GetFileAttributesA(folder.File("Release").c_str()), INVALID_FILE_ATTRIBUTES);
}

// A build touches none of the settings of a start with a window: not even the recent files,
// which such a start reads and writes back.
TEST_F(BuildProgram, WritesNoSettings)
{
    const char* const key = "Software\\Korvath\\ZTX\\1.1\\Vell\\Recent File List";
    std::vector<std::string> kept;
    // The user's real list is set aside and written back at the end, since the test works on the
    // live registry.
    for (int i = 1; i <= 5; ++i)
        kept.push_back(RegReadString(HKEY_CURRENT_USER, key, "File" + std::to_string(i)));
    // With the key gone beforehand, its mere existence after the build shows that something was
    // written.
    RegDeleteKeyA(HKEY_CURRENT_USER, key);
    const ZtxRun run = RunZtx("/build " + Quoted(project.path));
    EXPECT_EQ(run.exitCode, 0u);
    HKEY opened = nullptr;
    // Looked up before the list is restored, because restoring creates the key again.
    const bool written = RegOpenKeyExA(HKEY_CURRENT_USER, key, 0, KEY_READ, &opened) == ERROR_SUCCESS;
    if (opened) RegCloseKey(opened);
    // File1 is kept at index 0 and File5 at index 4. Entries that were empty are not written back,
    // and the result is checked only after the restoring.
    for (int i = 1; i <= 5; ++i)
        if (!kept[i - 1].empty())
            RegWriteValue(HKEY_CURRENT_USER, key, "File" + std::to_string(i), kept[i - 1]);
    EXPECT_FALSE(written) << "the recent-file list was written";
}

// Every value below the key, by its path below it, with its type and bytes; the keys too, so
// that a key made empty shows.
void ReadBranch(HKEY root, const std::string& key, std::map<std::string, std::string>& into)
{
    // Reads one key and then calls itself for each subkey. A key that cannot be opened adds
    // nothing, so a missing branch and one that appears later give different maps.
    HKEY opened = nullptr;
    if (RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return;
    into[key] = "key";
    for (DWORD i = 0;; ++i) {
        // A value's name can have up to 16,383 characters, which with the closing zero fills this
        // buffer.
        char name[16384];
        DWORD nameLength = sizeof name, type = 0, size = 0;
        // The first call asks only for the type and the size, so that data can be made large
        // enough for the second.
        if (RegEnumValueA(opened, i, name, &nameLength, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
            break;
        std::string data(size, '\0');
        // The first call has overwritten the length with that of the name it found, so it is set
        // back to the full buffer before the next call.
        nameLength = sizeof name;
        RegEnumValueA(opened, i, name, &nameLength, nullptr, &type,
                      reinterpret_cast<BYTE*>(data.data()), &size);
        // The type stands before the bytes, so a value that keeps its data but changes its type
        // also counts as a difference.
        into[key + "|" + name] = std::to_string(type) + ":" + data.substr(0, size);
    }
    std::vector<std::string> subkeys;
    for (DWORD i = 0;; ++i) {
        // A key's name has at most 255 characters, so unlike a value's name it fits into this
        // small buffer.
        char name[256];
        DWORD nameLength = sizeof name;
        if (RegEnumKeyExA(opened, i, name, &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        subkeys.push_back(name);
    }
    // The names of the subkeys are gathered first, so the handle can be closed before descending
    // and no chain of open keys builds up.
    RegCloseKey(opened);
    for (const std::string& subkey : subkeys) ReadBranch(root, key + "\\" + subkey, into);
}

// What ztx keeps in the registry: its settings, its language, its recent files and the
// association of project files (in each place Windows may hold it).
std::map<std::string, std::string> ZtxRegistry()
{
    std::map<std::string, std::string> values;
    ReadBranch(HKEY_CURRENT_USER, "Software\\Korvath\\ZTX", values);
    // HKEY_CLASSES_ROOT is a merged view of the user's and the machine's classes. Reading all
    // three places also catches a write that the merged view would hide.
    for (HKEY root : {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        std::map<std::string, std::string> association;
        ReadBranch(root, root == HKEY_CLASSES_ROOT ? ".ztx" : "Software\\Classes\\.ztx", association);
        for (const auto& [path, value] : association)
            values[std::to_string(reinterpret_cast<uintptr_t>(root)) + path] = value;
    }
    return values;
}

// A start with a window writes its settings, its recent files and the association; a build
// writes none of them, even where they are missing or point elsewhere.
TEST_F(BuildProgram, LeavesTheWholeRegistryOfZtxAsItWas)
{
    const char* const association = ".ztx\\shell\\open\\command";
    const std::string kept = RegReadString(HKEY_CLASSES_ROOT, association, "");
    // The association is pointed at another program on purpose. A start that claims project files
    // for itself would correct it, and the comparison would show that.
    ASSERT_TRUE(RegWriteValue(HKEY_CLASSES_ROOT, association, "", "\"C:\\elsewhere.exe\" \"%1\""));
    const char* const recent = "Software\\Korvath\\ZTX\\1.1\\Vell\\Recent File List";
    std::vector<std::string> files;
    for (int i = 1; i <= 5; ++i)
        files.push_back(RegReadString(HKEY_CURRENT_USER, recent, "File" + std::to_string(i)));
    RegDeleteKeyA(HKEY_CURRENT_USER, recent);
    // Taken after the association and the recent files have been changed, so the two pictures
    // differ only by what happens during the build.
    const std::map<std::string, std::string> before = ZtxRegistry();
    const ZtxRun run = RunZtx("/build " + Quoted(project.path));
    const std::map<std::string, std::string> after = ZtxRegistry();
    // The registry is put back before the checks, so it is restored even when they fail.
    RegWriteValue(HKEY_CLASSES_ROOT, association, "", kept);
    for (int i = 1; i <= 5; ++i)
        if (!files[i - 1].empty())
            RegWriteValue(HKEY_CURRENT_USER, recent, "File" + std::to_string(i), files[i - 1]);
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_EQ(after, before);
}

// Fifty dialogs of twenty objects each: how long the build takes and how large the program is.
TEST(BuildSpeed, FiftyDialogsOfTwentyObjects)
{
    // Makes 1,000 text objects, each with one line of its own for its dialog's event. The first
    // dialog is called MAIN and the others Dialog1 to Dialog49.
    TempFolder folder;
    ProjectOnDisk big(folder.File("big"), "big");
    big.engine.CompressRuntime = 0;
    big.AddFile("big.ico", MakeProgramIcon(RGB(1, 2, 3)));
    for (int d = 0; d < 50; ++d) {
        DialogRecord* dialog =
            big.AddDialog(d == 0 ? "MAIN" : "Dialog" + std::to_string(d), "Dialog");
        for (int o = 0; o < 20; ++o) {
            ObjectRecord* object = big.AddObject(dialog, TypeTextVar, "Text" + std::to_string(o));
            ASSERT_NE(object, nullptr);
            big.SetEvent(
                dialog, dialog->DialogObject(), 16,
                {"#Text" + std::to_string(o) + ".Set<\"value\" & #Application.GetName<>>"});
        }
    }
    big.Save();
    const ZtxRun run = RunZtx("/build " + Quoted(big.path));
    ASSERT_EQ(run.exitCode, 0u);
    const size_t size = ReadFileBytes(big.ReleasePath(".exe")).size();
    // The figures are printed and also recorded as test properties. Of the two only the time has a
    // limit; the size is just reported.
    std::printf("[ speed    ] /build of 50 dialogs x 20 objects: %.2f s, program %zu bytes\n",
                run.seconds, size);
    RecordProperty("build_seconds", std::to_string(run.seconds));
    RecordProperty("program_bytes", std::to_string(size));
    // A wide limit that catches a build gone badly slow without depending on how fast the machine
    // is.
    EXPECT_LT(run.seconds, 60.0);
}

}  // namespace
