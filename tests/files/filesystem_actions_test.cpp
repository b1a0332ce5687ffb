// The FileSystem object on real files under Wine's drive: each case starts from the same small
// folder (files, an empty and a full folder, a read-only and a locked file) and checks the
// answer and what stands on disk afterwards.
#include "runtime/actions/filesystem_actions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "framework/file.h"
#include "runtime/engine/runtime_engine.h"
#include "tests/files/files_program.h"
#include "tests/support/bmp_file.h"

using namespace program;
using namespace files;
using testing_support::ReadFileBytes;
using testing_support::TempFolder;
using testing_support::WriteFileBytes;

namespace {

// Serves both ways: the constructor of Scratch creates what an entry describes, and the cases
// compare an entry with StateOf, which uses the same words. The state is a C string, so contents
// with a zero byte cannot be written here.
struct Entry {
    const char* name;
    const char* state;  // bytes of a file, "(folder)" or "(none)"
};

// Every case starts from these.
const Entry Fixture[] = {
    {"a.txt", "alpha"}, {"b.txt", "beta"}, {"empty.txt", ""}, {"runs.txt", "xxxxxy"},
    {"cut.rle", "\xFF\x05"}, {"ro.txt", "keep"}, {"locked.txt", "lock"}, {"sub", "(folder)"},
    {"full", "(folder)"}, {"full\\in.txt", "in"},
};

// The fixture folder, fresh for each case, and a program whose FileSystem object works in it.
class Scratch {
public:
    // Goes through the table in order, and CreateDirectoryA makes one level only, so "full" has to
    // stand before "full\\in.txt". Failures are reported with EXPECT because the ASSERT macros
    // return from the function and cannot be used in a constructor.
    Scratch()
    {
        for (const Entry& entry : Fixture) {
            const std::string path = folder.File(entry.name);
            if (std::string(entry.state) == "(folder)") EXPECT_TRUE(CreateDirectoryA(path.c_str(), nullptr));
            else EXPECT_TRUE(WriteFileBytes(path, entry.state));
        }
        // Comes after the loop, since a read-only file could no longer be given its contents.
        EXPECT_TRUE(MakeReadOnly(folder.File("ro.txt")));
    }

    // "@name" stands for the path of name in the folder.
    std::string PathOf(const std::string& parameter) const
    {
        // Only a leading @ counts, and the rest is joined to the folder unchanged, so
        // "@sub\\..\\a.txt" becomes a second spelling of the path of a.txt. Empty names, "C:\\"
        // and words such as "HIDE" pass through as they are.
        return !parameter.empty() && parameter[0] == '@' ? folder.File(parameter.substr(1)) : parameter;
    }

    std::string Do(int action, const std::vector<std::string>& parameters = {})
    {
        std::vector<std::string> paths;
        // Every parameter goes through PathOf, path or not, so no plain word in a case may begin
        // with @.
        for (const std::string& parameter : parameters) paths.push_back(PathOf(parameter));
        return p.Evaluate(fs(action, paths));
    }

    // Members are initialised in the order they stand here. fs reads p.main, so p has to stay
    // above it, and all three are ready before the constructor's body fills the folder.
    TempFolder folder;
    Program p;
    Obj fs = Program::BuiltIn(p.main, TypeFileSystem);
};

// An empty after does more than skip the disk check: it makes the case run in the folder shared
// with others. A case that changes files therefore has to list at least one entry.
struct FileCase {
    const char* what;
    int action;
    std::vector<std::string> parameters;
    const char* result;
    std::vector<Entry> after;  // what must stand on disk afterwards (the rest is not looked at)
};

// The six bytes "xxxxxy" shrink to four: FF, the count 5 and x for the run, then y as it is.
// cut.rle in the fixture stops after the count, so its run has no byte to repeat. A string at
// namespace level keeps the c_str() pointer in the table valid. The escape \x05 ends before the x,
// which is no hex digit.
const std::string Compressed = "\xFF\x05xy";

TEST(FileSystemActionCases, AnswerAndLeaveTheDiskAsExpected)
{
    // A refused action has to leave its target alone, so most failures also name what stood there
    // before, such as "beta" in b.txt, or "(none)" where no half-made file may remain.
    const FileCase cases[] = {
        {"copy", FileSystem::CopyFile, {"@a.txt", "@c.txt"}, "1", {{"c.txt", "alpha"}, {"a.txt", "alpha"}}},
        {"copy onto a named file", FileSystem::CopyFile, {"@a.txt", "@b.txt"}, "1", {{"b.txt", "alpha"}}},
        {"copy of an empty file", FileSystem::CopyFile, {"@empty.txt", "@c.txt"}, "0", {{"c.txt", "(none)"}}},
        {"copy of a missing file", FileSystem::CopyFile, {"@none.txt", "@c.txt"}, "0", {{"c.txt", "(none)"}}},
        {"copy onto itself", FileSystem::CopyFile, {"@a.txt", "@a.txt"}, "0", {{"a.txt", "alpha"}}},
        {"copy onto itself by another name", FileSystem::CopyFile, {"@a.txt", "@sub\\..\\a.txt"}, "0", {{"a.txt", "alpha"}}},
        {"copy onto a folder", FileSystem::CopyFile, {"@a.txt", "@sub"}, "0", {{"sub", "(folder)"}}},
        {"copy of a folder", FileSystem::CopyFile, {"@full", "@c.txt"}, "0", {{"c.txt", "(none)"}}},
        {"copy onto a read-only file", FileSystem::CopyFile, {"@a.txt", "@ro.txt"}, "0", {{"ro.txt", "keep"}}},
        {"copy onto a locked file", FileSystem::CopyFile, {"@a.txt", "@locked.txt"}, "0", {{"locked.txt", "lock"}}},
        {"copy of a locked file", FileSystem::CopyFile, {"@locked.txt", "@c.txt"}, "0", {{"c.txt", "(none)"}}},
        {"copy into a missing folder", FileSystem::CopyFile, {"@a.txt", "@none\\c.txt"}, "0", {{"none", "(none)"}}},
        {"copy to an empty name", FileSystem::CopyFile, {"@a.txt", ""}, "0", {{"a.txt", "alpha"}}},

        {"append", FileSystem::AppendFile, {"@a.txt", "@b.txt"}, "1", {{"b.txt", "betaalpha"}, {"a.txt", "alpha"}}},
        {"append to a missing file", FileSystem::AppendFile, {"@a.txt", "@c.txt"}, "0", {{"c.txt", "(none)"}}},
        {"append a missing file", FileSystem::AppendFile, {"@none.txt", "@b.txt"}, "0", {{"b.txt", "beta"}}},
        {"append to itself", FileSystem::AppendFile, {"@a.txt", "@a.txt"}, "1", {{"a.txt", "alphaalpha"}}},
        {"append to a read-only file", FileSystem::AppendFile, {"@a.txt", "@ro.txt"}, "0", {{"ro.txt", "keep"}}},
        {"append to a locked file", FileSystem::AppendFile, {"@a.txt", "@locked.txt"}, "0", {{"locked.txt", "lock"}}},
        {"append to a folder", FileSystem::AppendFile, {"@a.txt", "@sub"}, "0", {{"sub", "(folder)"}}},

        {"compress", FileSystem::CompressFile, {"@runs.txt", "@c.rle"}, "1", {{"c.rle", Compressed.c_str()}}},
        {"compress onto an existing file", FileSystem::CompressFile, {"@runs.txt", "@b.txt"}, "0", {{"b.txt", "beta"}}},
        {"compress onto itself", FileSystem::CompressFile, {"@runs.txt", "@runs.txt"}, "0", {{"runs.txt", "xxxxxy"}}},
        {"compress onto a folder", FileSystem::CompressFile, {"@runs.txt", "@sub"}, "0", {{"sub", "(folder)"}}},
        {"compress an empty file", FileSystem::CompressFile, {"@empty.txt", "@c.rle"}, "0", {{"c.rle", "(none)"}}},
        {"compress a missing file", FileSystem::CompressFile, {"@none.txt", "@c.rle"}, "0", {{"c.rle", "(none)"}}},
        {"compress into a missing folder", FileSystem::CompressFile, {"@runs.txt", "@none\\c.rle"}, "0", {{"none", "(none)"}}},
        {"compress to an empty name", FileSystem::CompressFile, {"@runs.txt", ""}, "0", {}},
        {"expand a cut code", FileSystem::ExpandFile, {"@cut.rle", "@c.txt"}, "0", {{"c.txt", "(none)"}}},
        {"expand onto an existing file", FileSystem::ExpandFile, {"@cut.rle", "@b.txt"}, "0", {{"b.txt", "beta"}}},

        {"delete", FileSystem::DeleteFile, {"@a.txt"}, "1", {{"a.txt", "(none)"}}},
        {"delete a missing file", FileSystem::DeleteFile, {"@none.txt"}, "0", {}},
        {"delete a read-only file", FileSystem::DeleteFile, {"@ro.txt"}, "0", {{"ro.txt", "keep"}}},
        {"delete a locked file", FileSystem::DeleteFile, {"@locked.txt"}, "0", {{"locked.txt", "lock"}}},
        {"delete a folder", FileSystem::DeleteFile, {"@sub"}, "0", {{"sub", "(folder)"}}},
        {"delete an empty name", FileSystem::DeleteFile, {""}, "0", {}},

        {"rename", FileSystem::Rename, {"@a.txt", "@c.txt"}, "1", {{"a.txt", "(none)"}, {"c.txt", "alpha"}}},
        {"rename onto an existing file", FileSystem::Rename, {"@a.txt", "@b.txt"}, "0", {{"a.txt", "alpha"}, {"b.txt", "beta"}}},
        {"rename a folder", FileSystem::Rename, {"@full", "@moved"}, "1", {{"moved\\in.txt", "in"}}},
        {"rename a missing file", FileSystem::Rename, {"@none.txt", "@c.txt"}, "0", {{"c.txt", "(none)"}}},
        {"rename to an empty name", FileSystem::Rename, {"@a.txt", ""}, "0", {{"a.txt", "alpha"}}},

        {"create a file", FileSystem::CreateFile, {"@c.txt"}, "1", {{"c.txt", ""}}},
        {"create over a named file", FileSystem::CreateFile, {"@b.txt"}, "1", {{"b.txt", ""}}},
        {"create over a read-only file", FileSystem::CreateFile, {"@ro.txt"}, "0", {{"ro.txt", "keep"}}},
        {"create over a locked file", FileSystem::CreateFile, {"@locked.txt"}, "0", {{"locked.txt", "lock"}}},
        {"create over a folder", FileSystem::CreateFile, {"@sub"}, "0", {{"sub", "(folder)"}}},
        {"create an empty name", FileSystem::CreateFile, {""}, "0", {}},

        {"create folders", FileSystem::CreateFolder, {"@new\\deeper\\"}, "1", {{"new\\deeper", "(folder)"}}},
        {"create a folder over a file", FileSystem::CreateFolder, {"@a.txt"}, "0", {{"a.txt", "alpha"}}},
        {"create a folder of an empty name", FileSystem::CreateFolder, {""}, "0", {}},
        {"remove a folder", FileSystem::RemoveFolder, {"@sub\\"}, "1", {{"sub", "(none)"}}},
        {"remove a folder that is not empty", FileSystem::RemoveFolder, {"@full"}, "0", {{"full\\in.txt", "in"}}},
        {"remove a file as a folder", FileSystem::RemoveFolder, {"@a.txt"}, "0", {{"a.txt", "alpha"}}},
        {"remove an empty name", FileSystem::RemoveFolder, {""}, "0", {}},

        {"file exists", FileSystem::FileExists, {"@a.txt"}, "1", {}},
        {"an empty file exists", FileSystem::FileExists, {"@empty.txt"}, "1", {}},
        {"a read-only file exists", FileSystem::FileExists, {"@ro.txt"}, "1", {}},
        {"a missing file", FileSystem::FileExists, {"@none.txt"}, "0", {}},
        {"a folder is no file", FileSystem::FileExists, {"@sub"}, "0", {}},
        {"a locked file cannot be opened", FileSystem::FileExists, {"@locked.txt"}, "0", {}},
        {"an empty name", FileSystem::FileExists, {""}, "0", {}},
        {"folder exists", FileSystem::FolderExists, {"@sub"}, "1", {}},
        {"folder exists, with a backslash", FileSystem::FolderExists, {"@sub\\"}, "1", {}},
        {"a file is no folder", FileSystem::FolderExists, {"@a.txt"}, "0", {}},
        {"a missing folder", FileSystem::FolderExists, {"@none"}, "0", {}},
        {"a drive's root", FileSystem::FolderExists, {"C:\\"}, "1", {}},
        {"no folder name", FileSystem::FolderExists, {""}, "0", {}},

        {"size", FileSystem::GetFileSize, {"@a.txt"}, "5", {}},
        {"size of a read-only file", FileSystem::GetFileSize, {"@ro.txt"}, "4", {}},
        {"size of an empty file", FileSystem::GetFileSize, {"@empty.txt"}, "0", {}},
        {"size of a missing file", FileSystem::GetFileSize, {"@none.txt"}, "0", {}},
        {"size of a folder", FileSystem::GetFileSize, {"@sub"}, "0", {}},
        {"size of a locked file", FileSystem::GetFileSize, {"@locked.txt"}, "0", {}},
        {"times of a missing file", FileSystem::GetFileTime, {"@none.txt"}, "", {}},
        {"times of an empty name", FileSystem::GetFileTime, {""}, "", {}},
        {"short path of a missing file", FileSystem::GetShortPath, {"@none.txt"}, "", {}},
        {"start a missing program", FileSystem::Execute, {"@none.exe", "", "HIDE"}, "0", {}},
        {"shortcut into a missing folder", FileSystem::CreateShortcut, {"@a.txt", "@none\\a.lnk", "A"}, "0", {{"none", "(none)"}}},
        {"convert a missing picture", FileSystem::ConvertBmpToJpeg, {"@none.bmp", "@c.jpg", "80"}, "0", {{"c.jpg", "(none)"}}},
        {"convert what is no picture", FileSystem::ConvertBmpToJpeg, {"@a.txt", "@c.jpg", "80"}, "0", {{"c.jpg", "(none)"}}},
        {"extract what the program does not carry", FileSystem::ExtractEmbedded, {"none.bin", "@c.bin"}, "0", {{"c.bin", "(none)"}}},
    };
    Scratch shared;  // serves the cases that look at nothing afterwards
    for (const FileCase& c : cases) {
        // Declared inside the loop, so a case's own folder goes away before the next case begins.
        std::optional<Scratch> own;
        // Both sides are lvalues, so this binds a reference and copies nothing. emplace runs only
        // for a case with entries to check; the others create no folder.
        Scratch& scratch = c.after.empty() ? shared : own.emplace();
        {
            // The lock is held just while the action runs. The inner block has to end before the
            // disk is looked at, because StateOf could not read locked.txt while it is open
            // without sharing.
            LockedFile locked(scratch.folder.File("locked.txt"));
            // Without the lock the "locked" cases would meet an ordinary file and say nothing, so
            // the whole test stops here.
            ASSERT_TRUE(locked.IsLocked());
            EXPECT_EQ(scratch.Do(c.action, c.parameters), c.result) << c.what;
        }
        // Each entry is looked up by name in the case's own folder. The label c.what tells which
        // row failed, as all rows share these two checks.
        for (const Entry& entry : c.after)
            EXPECT_EQ(StateOf(scratch.folder.File(entry.name)), entry.state) << c.what << ": " << entry.name;
    }
}

TEST(FileSystemActionCases, PathParts)
{
    // These actions work on the text of the path, so none of the files has to exist. The extension
    // is looked for after the last backslash, so the dot of "dir.x" does not count, and
    // "file.tar.gz" yields only ".gz". Both kinds of slash separate parts.
    const struct {
        int action;
        const char* path;
        const char* part;
    } cases[] = {
        {FileSystem::GetDrive, "C:\\dir\\f.txt", "C:\\"},
        {FileSystem::GetDrive, "\\\\server\\share\\f.txt", "\\"},
        {FileSystem::GetDrive, "//server/share/f.txt", "/"},
        {FileSystem::GetDrive, "dir\\f.txt", ""},
        {FileSystem::GetExtension, "C:\\dir.x\\file", ""},
        {FileSystem::GetExtension, "C:\\dir\\file.tar.gz", ".gz"},
        {FileSystem::GetFolderNoDrive, "C:\\dir\\sub\\f.txt", "dir\\sub\\"},
        {FileSystem::GetFolderNoDrive, "C:\\f.txt", ""},
        {FileSystem::GetFolderNoDrive, "f.txt", ""},
        {FileSystem::GetFileTitle, "C:\\dir\\file.txt", "file"},
        {FileSystem::GetFileTitle, "C:\\dir\\file", "file"},
        {FileSystem::GetFileTitle, "file.txt", "file"},
        {FileSystem::GetFileName, "C:\\dir\\file.txt", "file.txt"},
        {FileSystem::GetFileName, "dir/file.txt", "file.txt"},
        {FileSystem::GetFileName, "file.txt", "file.txt"},
    };
    Scratch scratch;
    for (const auto& c : cases) EXPECT_EQ(scratch.Do(c.action, {c.path}), c.part) << c.action << " " << c.path;
}

// One fresh Scratch per test. Unlike in the table of cases, locked.txt is an ordinary file here,
// and a test that needs a lock takes it itself.
class FileSystemActions : public ::testing::Test {
protected:
    Scratch scratch;
    std::string Do(int action, const std::vector<std::string>& parameters = {})
    {
        return scratch.Do(action, parameters);
    }
    // Gives the full path for Windows calls and for expected answers. In parameters of Do, "@name"
    // leads to the same place.
    std::string File(const std::string& name) const { return scratch.folder.File(name); }
};

TEST_F(FileSystemActions, CompressedFilesExpandToTheirOriginal)
{
    std::string original;
    // The first half is one run of 300 bytes of FF, which is the value that opens a run in the
    // compressed form and is more than a one-byte count can hold. The second half cycles through 0
    // to 6, so no two neighbours are equal, and it contains zero bytes that would cut off a C
    // string.
    for (int i = 0; i < 600; ++i) original += static_cast<char>(i < 300 ? 0xFF : i % 7);
    ASSERT_TRUE(WriteFileBytes(File("data.bin"), original));
    EXPECT_EQ(Do(FileSystem::CompressFile, {"@data.bin", "@data.rle"}), "1");
    // Only the long run can make up for the half without runs, so a smaller size shows that it was
    // packed.
    EXPECT_LT(StateOf(File("data.rle")).size(), original.size());
    EXPECT_EQ(Do(FileSystem::ExpandFile, {"@data.rle", "@back.bin"}), "1");
    EXPECT_EQ(StateOf(File("back.bin")), original);
}

TEST_F(FileSystemActions, ListsFilesAndFoldersIntoTheObjectsList)
{
    const std::string root = File("list");
    // The parent comes first, as each call creates a single level. The tree is list with a.txt,
    // b.bmp and sub, and sub with c.txt.
    for (const char* folder : {"list", "list\\sub"}) ASSERT_TRUE(CreateDirectoryA(File(folder).c_str(), nullptr));
    for (const char* name : {"list\\a.txt", "list\\b.bmp", "list\\sub\\c.txt"})
        ASSERT_TRUE(WriteFileBytes(File(name), "x"));
    // Reads the listing back through the object, count first and then the names from index 0 to
    // count - 1, so it shows what the last ListFolder left.
    auto listed = [&] {
        std::vector<std::string> names;
        const int count = std::stoi(Do(FileSystem::GetListedCount));
        for (int i = 0; i < count; ++i) names.push_back(Do(FileSystem::GetListedName, {std::to_string(i)}));
        return names;
    };

    // Recursing, files and folders: the folder's entry comes right before its own content.
    EXPECT_EQ(Do(FileSystem::ListFolder, {root + "\\*.txt", "1", "FILESDIRS", ""}), "3");
    // The three are a.txt, sub and sub\\c.txt, while b.bmp does not match. The order of a.txt and
    // sub is left open, so they are searched for instead of compared by position.
    std::vector<std::string> names = listed();
    // Folders are listed with a backslash at the end, which tells them from files.
    auto sub = std::find(names.begin(), names.end(), root + "\\sub\\");
    // These two checks stop the test before sub[1] could read past the end of the vector.
    ASSERT_NE(sub, names.end());
    ASSERT_NE(sub + 1, names.end());
    EXPECT_EQ(sub[1], root + "\\sub\\c.txt");
    EXPECT_NE(std::find(names.begin(), names.end(), root + "\\a.txt"), names.end());

    // The pattern *.txt does not filter folders: sub is listed although its name does not match.
    EXPECT_EQ(Do(FileSystem::ListFolder, {root + "\\*.txt", "0", "ONLYDIRS", ""}), "1");
    EXPECT_EQ(listed(), std::vector<std::string>{root + "\\sub\\"});
    // The last parameter adds patterns to the one in the path, and the spaces around *.bmp are
    // ignored. Without recursion c.txt stays out.
    EXPECT_EQ(Do(FileSystem::ListFolder, {root + "\\*.txt", "0", "FILES", " *.bmp "}), "2");
    EXPECT_EQ(listed(), (std::vector<std::string>{root + "\\a.txt", root + "\\b.bmp"}));
    // Every further pattern lists the folders again.
    EXPECT_EQ(Do(FileSystem::ListFolder, {root + "\\*.txt", "0", "FILESDIRS", "*.bmp,*.jpg"}), "5");

    // Without a folder nothing is listed and the last listing stays.
    EXPECT_EQ(Do(FileSystem::ListFolder, {"*.txt", "1", "FILESDIRS", ""}), "");
    // Still the 5 of the listing before: a.txt, b.bmp and sub three times, once for each of the
    // patterns *.txt, *.bmp and *.jpg.
    EXPECT_EQ(Do(FileSystem::GetListedCount), "5");
    // With five names the valid indexes are 0 to 4. One past the end and one below zero both
    // answer an empty text.
    EXPECT_EQ(Do(FileSystem::GetListedName, {"5"}), "");
    EXPECT_EQ(Do(FileSystem::GetListedName, {"-1"}), "");
    // A path that names a folder which is not there differs from a path without one: it counts as
    // a listing of nothing and clears the names.
    EXPECT_EQ(Do(FileSystem::ListFolder, {File("none") + "\\*.*", "1", "FILESDIRS", ""}), "0");
    EXPECT_EQ(Do(FileSystem::GetListedCount), "0");
}

// The common dialog keeps its chosen files where the listing keeps its names.
TEST_F(FileSystemActions, TheCommonDialogCountsItsFilesAsTheListing)
{
    Obj dialog = scratch.p.Add(TypeCommonDialog);
    // Filled by hand so that no dialog has to open and wait for a user.
    scratch.p.Object(dialog)->m_strings = {"a", "b"};
    EXPECT_EQ(scratch.p.Evaluate(dialog(5)), "2");
}

TEST_F(FileSystemActions, TemporaryNamesAreNamesNothingStandsUnder)
{
    // The first two names are taken in ways FileExists would miss, as it answers "0" for a locked
    // file and for a folder. A search that relied on opening files would offer ~tmp0.tmp again.
    ASSERT_TRUE(WriteFileBytes(File("~tmp0.tmp"), ""));
    ASSERT_TRUE(CreateDirectoryA(File("~tmp1.tmp").c_str(), nullptr));
    LockedFile locked(File("~tmp0.tmp"));
    EXPECT_EQ(Do(FileSystem::GetTempFileName, {scratch.folder.Path()}), File("~tmp2.tmp"));
    // The same name comes back because the first call created nothing, and a backslash at the end
    // of the folder is not doubled.
    EXPECT_EQ(Do(FileSystem::GetTempFileName, {scratch.folder.Path() + "\\"}), File("~tmp2.tmp"));
    EXPECT_EQ(StateOf(File("~tmp2.tmp")), "(none)");
    const std::string rooted = Do(FileSystem::GetTempFileName, {""});
    // Only the start is compared, since the number depends on what already stands in the root of
    // the current drive.
    EXPECT_EQ(rooted.substr(0, 5), "\\~tmp");
}

TEST_F(FileSystemActions, CurrentFolderEndsWithOneBackslash)
{
    // The current folder belongs to the whole process, not to the program under test, so it is
    // saved here and put back at the end for the tests that follow.
    char before[MAX_PATH];
    ASSERT_TRUE(GetCurrentDirectoryA(MAX_PATH, before));
    Do(FileSystem::SetCurrentFolder, {scratch.folder.Path()});
    EXPECT_EQ(Do(FileSystem::GetCurrentFolder), scratch.folder.Path() + "\\");
    EXPECT_EQ(Do(FileSystem::FileExists, {"a.txt"}), "1");  // relative paths resolve there
    Do(FileSystem::SetCurrentFolder, {""});                 // nothing happens
    Do(FileSystem::SetCurrentFolder, {File("none")});       // refused
    // Neither the empty name nor the missing folder has moved the current folder.
    EXPECT_EQ(Do(FileSystem::GetCurrentFolder), scratch.folder.Path() + "\\");
    Do(FileSystem::SetCurrentFolder, {"C:\\"});
    // A root already ends with a backslash, so none is added. This also leaves the scratch folder,
    // which Windows would not remove while it is the current one.
    EXPECT_EQ(Do(FileSystem::GetCurrentFolder), "C:\\");
    SetCurrentDirectoryA(before);
}

TEST_F(FileSystemActions, DiskSpaceInKilobytesOfAnySize)
{
    ULARGE_INTEGER available, total;
    ASSERT_TRUE(GetDiskFreeSpaceExA("C:\\", &available, &total, nullptr));
    // Shifting right by 10 divides the 64-bit count of bytes by 1024.
    EXPECT_EQ(Do(FileSystem::GetDiskSize, {"C:\\"}), std::to_string(total.QuadPart >> 10));
    // Other programs write meanwhile: the free space is near, and never wraps below zero.
    const long long free = std::stoll(Do(FileSystem::GetDiskFree, {"C:\\"}));
    // The tolerance is 1024 * 1024 kilobytes, that is one gigabyte either way.
    EXPECT_NEAR(static_cast<double>(free), static_cast<double>(available.QuadPart >> 10), 1024.0 * 1024);
    EXPECT_GT(free, 0);
    // A path that does not exist answers "0" for both, not an error text.
    EXPECT_EQ(Do(FileSystem::GetDiskSize, {File("none\\")}), "0");
    EXPECT_EQ(Do(FileSystem::GetDiskFree, {File("none\\")}), "0");
}

// The times of the file as the system keeps them, in the current time zone.
TEST_F(FileSystemActions, FileTimesAsMonthDayYear)
{
    // The fields are year, month, day of the week, day, hour, minute, second and milliseconds, so
    // this is March 8, 10:00:00. The conversion ignores the day of the week, which may stay 0. The
    // second time lies just after midnight, to show that hours, minutes and seconds are padded to
    // two digits.
    const SYSTEMTIME written{2004, 3, 0, 8, 10, 0, 0, 0};
    const SYSTEMTIME read{2004, 3, 0, 9, 0, 5, 2, 0};
    // File times are kept in universal time, so the local time is converted first. The expected
    // text then holds in whatever time zone the test runs.
    auto fileTime = [](const SYSTEMTIME& local) {
        SYSTEMTIME universal;
        FILETIME time{};
        EXPECT_TRUE(TzSpecificLocalTimeToSystemTime(nullptr, &local, &universal));
        EXPECT_TRUE(SystemTimeToFileTime(&universal, &time));
        return time;
    };
    {
        // Opened without sharing, so the handle has to be closed before the object reads the file.
        HANDLE file = CreateFileA(File("a.txt").c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        const FILETIME write = fileTime(written), access = fileTime(read);
        // The parameters are creation, access and write time; null leaves the creation time alone.
        // The object answers in another order: created, written, read.
        EXPECT_TRUE(SetFileTime(file, nullptr, &access, &write));
        CloseHandle(file);
    }
    const std::string times = Do(FileSystem::GetFileTime, {"@a.txt"});
    // Three stamps of 19 characters, such as "03/08/2004 10:00:00", and two semicolons make 59.
    // The test stops on another length because substr(19) throws on a text that is too short.
    ASSERT_EQ(times.size(), 3 * 19 + 2) << times;
    EXPECT_EQ(times.substr(19), ";03/08/2004 10:00:00;03/09/2004 00:05:02");
    // The creation time is the moment the fixture was made and cannot be known beforehand, so only
    // its two slashes are checked.
    EXPECT_EQ(times[2], '/');
    EXPECT_EQ(times[5], '/');
    EXPECT_EQ(Do(FileSystem::GetFileTime, {"@sub"}), "");
}

TEST_F(FileSystemActions, SizesBeyondFourGigabytes)
{
    {
        HANDLE file = CreateFileA(File("big.bin").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        LARGE_INTEGER end;
        // 5 * 1073741824 = 5368709120 bytes. LL is needed because the shift would overflow an int.
        end.QuadPart = 5LL << 30;  // sparse: no disk space is taken
        // SetEndOfFile cuts or extends the file at the current position, so the pointer has to be
        // moved first; && keeps that order.
        EXPECT_TRUE(SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file));
        CloseHandle(file);
    }
    // An answer built from the low 32 bits alone would be 1073741824.
    EXPECT_EQ(Do(FileSystem::GetFileSize, {"@big.bin"}), "5368709120");
}

TEST_F(FileSystemActions, ShortPathNamesTheSameFile)
{
    ASSERT_TRUE(WriteFileBytes(File("a rather long name.text"), "long"));
    const std::string shortPath = Do(FileSystem::GetShortPath, {"@a rather long name.text"});
    // An empty answer has no space either and would pass here; reading the file through the path
    // below rules it out.
    EXPECT_EQ(shortPath.find(' '), std::string::npos) << shortPath;
    EXPECT_EQ(StateOf(shortPath), "long");
}

TEST_F(FileSystemActions, WritesWhatTheProgramCarriesShortcutsAndPictures)
{
    EmbeddedItem item;
    item.name = "data/carried.bin";
    item.file = std::make_unique<CMemoryFile>();
    item.file->Write("carried", 7);
    // Has to match the number of bytes written to the file above.
    item.size = 7;
    scratch.p.engine.EmbeddedFiles.push_back(std::move(item));
    // The name is found without regard to case, as for carried libraries.
    EXPECT_EQ(Do(FileSystem::ExtractEmbedded, {"DATA/Carried.bin", "@out.bin"}), "1");
    EXPECT_EQ(StateOf(File("out.bin")), "carried");
    EXPECT_EQ(Do(FileSystem::ExtractEmbedded, {"data/carried.bin", "@none\\out.bin"}), "0");

    EXPECT_EQ(Do(FileSystem::CreateShortcut, {"@a.txt", "@a.lnk", "Alpha"}), "1");
    // The expected bytes are given with their length, since a string made from the pointer alone
    // would end after the L.
    EXPECT_EQ(StateOf(File("a.lnk")).substr(0, 4), std::string("L\0\0\0", 4));

    ASSERT_TRUE(WriteFileBytes(File("red.bmp"), testing_support::BmpFile(8, 8, [](int, int) {
        return RGB(255, 0, 0);
    })));
    EXPECT_EQ(Do(FileSystem::ConvertBmpToJpeg, {"@red.bmp", "@red.jpg", "90"}), "1");
    // FF D8 FF opens every JPEG file. The rest depends on the encoder and is not compared.
    EXPECT_EQ(StateOf(File("red.jpg")).substr(0, 3), "\xFF\xD8\xFF");
}

TEST_F(FileSystemActions, StartsProgramsThroughTheShell)
{
    // The name has no folder, so the shell has to find the program itself. "/c exit" makes it end
    // at once and leaves no process behind. The "1" says that it was started, not how it ended.
    EXPECT_EQ(Do(FileSystem::Execute, {"cmd.exe", "/c exit", "HIDE"}), "1");
    EXPECT_EQ(Do(FileSystem::Execute, {"@none.exe", "", "NORMAL"}), "0");
}

}  // namespace
