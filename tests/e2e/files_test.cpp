// Files, INI settings, the registry and DLL calls in a generated program: it copies a file,
// lists a folder, edits an INI file made by hand, keeps a setting in the registry and reads it
// back, calls the library it carries and kernel32, and writes every answer to a log.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/engine/project_data_format.h"
#include "runtime/engine/registry_utils.h"
#include "tests/e2e/generated_program.h"
#include "tests/support/host_programs.h"
#include "tests/support/test_support.h"

using namespace e2e;
using testing_support::HostLink;
using testing_support::ProgramPath;
using testing_support::ReadFileBytes;
using testing_support::TempFolder;
using testing_support::WriteFileBytes;

namespace {

const char* const SettingsKey = "Software\\ZtxFilesProgramTest";

// The temporary copies ("~ztxtmp" files) in the temporary folder, with their paths.
std::set<std::string> TemporaryCopies()
{
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    std::set<std::string> copies;
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((std::string(folder) + "~ztxtmp*.tmp").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) return copies;
    do copies.insert(std::string(folder) + found.cFileName);
    while (FindNextFileA(find, &found));
    FindClose(find);
    return copies;
}

// MAIN with a library caller, Lib, in a project that carries the test library as dll/test.dll.
DialogRecord* CarryTheTestLibrary(TestProject& project, const std::string& library)
{
    project.Embed("dll/test.dll", library, PackedDll);
    DialogRecord* main = project.AddDialog("MAIN");
    project.AddObject(main, TypeDllCall, "Lib");
    return main;
}

// Loads the carried test library and shows what its AddInts answers for 20 and 22.
std::vector<std::string> LoadAndCallTheCarriedLibrary()
{
    return {
        R"(#Lib.LoadEmbedded<"dll/test.dll">)",
        R"(#Lib.DeclareFunction<"INT", "INT", "INT">)",
        R"(#MAIN.SetText<"sum " & #Lib.Call<"AddInts", "20", "22">>)",
    };
}

}  // namespace

TEST(FilesProgram, CopiesListsEditsSettingsAndCallsLibraries)
{
    RegDeleteTreeA(HKEY_CURRENT_USER, SettingsKey);
    TestProject project;
    project.Embed("dll/test.dll", ReadFileBytes(ProgramPath("ztx_testdll.dll")), PackedDll);
    DialogRecord* main = project.AddDialog("MAIN");
    project.AddObject(main, TypeIniFile, "Settings");
    project.AddObject(main, TypeRegistry, "Reg");
    project.AddObject(main, TypeDllCall, "Lib");
    project.AddObject(main, TypeFile, "Log");
    const std::string key = std::string("\"") + SettingsKey + "\"";
    project.SetEvent(main->DialogObject(), 16, {
        "#Log.Open<" + Beside("log.txt") + R"(, "WRITE">)",
        "#Log.WriteLine<#FileSystem.CopyFile<" + Beside("source.txt") + ", " + Beside("copy.txt") + ">>",
        "#Log.WriteLine<#FileSystem.CreateFolder<" + Beside("data\\sub\\") + ">>",
        "#Log.WriteLine<#FileSystem.CopyFile<" + Beside("copy.txt") + ", " + Beside("data\\sub\\again.txt") + ">>",
        "#Log.WriteLine<#FileSystem.ListFolder<" + Beside("data\\*.txt") + R"(, "1", "FILESDIRS", "">>)",
        R"(#Log.WriteLine<#FileSystem.GetFileName<#FileSystem.GetListedName<"1">>>)",
        "#Log.WriteLine<#FileSystem.GetFileSize<" + Beside("copy.txt") + ">>",

        "#Log.WriteLine<#Settings.Open<" + Beside("settings.ini") + ">>",
        R"(#Settings.WriteValue<"Window", "Width", "640">)",
        R"(#Settings.WriteValue<"Window", "Title", "Files = fun">)",
        R"(#Settings.DeleteKey<"Old", "gone">)",
        R"(#Log.WriteLine<#Settings.ReadValue<"Old", "stay"> & " " & #Settings.ReadValue<"Window", "Title">>)",
        "#Log.WriteLine<#Reg.WriteValue<\"HKEY_CURRENT_USER\", " + key +
            R"(, "Width", #Settings.ReadValue<"Window", "Width">>>)",
        "#Log.WriteLine<#Reg.ReadString<\"HKEY_CURRENT_USER\", " + key + R"(, "Width">>)",

        R"(#Log.WriteLine<#Lib.LoadEmbedded<"dll/test.dll">>)",
        R"(#Lib.DeclareFunction<"STRING", "INT", "FLOAT", "DOUBLE", "STRING", "INT", "DOUBLE", "FLOAT", "STRING">)",
        R"(#Log.WriteLine<#Lib.Call<"Describe", "7", "1.5", "-2.25", "abc", "-9", "1024.5", "0.125", "xyz">>)",
        R"(#Log.WriteLine<#Lib.Free<>>)",
        R"(#Log.WriteLine<#Lib.Load<"kernel32.dll">>)",
        R"(#Lib.DeclareFunction<"INT", "STRING">)",
        R"(#Log.WriteLine<#Lib.Call<"lstrlenA", "hello">>)",
        "#Log.Close<>",
        "#Application.EndApplication<>",
    });

    TempFolder folder;
    const std::string path = project.Build(folder.Path());
    ASSERT_TRUE(WriteFileBytes(folder.File("source.txt"), "copied text"));
    // Made by hand: LF line ends, a comment and a section the program edits.
    ASSERT_TRUE(WriteFileBytes(folder.File("settings.ini"), "; kept\n[Old]\ngone=1\nstay=2\n"));
    probe::Process program;
    ASSERT_TRUE(program.Start(path));
    EXPECT_EQ(program.Wait(10000), 0u);

    EXPECT_EQ(ReadFileBytes(folder.File("log.txt")),
              "1\r\n"
              "1\r\n"
              "1\r\n"
              "2\r\n"
              "again.txt\r\n"
              "11\r\n"
              "1\r\n"
              "2 Files = fun\r\n"
              "1\r\n"
              "640\r\n"
              "1\r\n"
              "7|1.5|-2.25|abc|-9|1024.5|0.125|xyz\r\n"
              "1\r\n"
              "1\r\n"
              "5\r\n");
    EXPECT_EQ(ReadFileBytes(folder.File("copy.txt")), "copied text");
    EXPECT_EQ(ReadFileBytes(folder.File("data\\sub\\again.txt")), "copied text");
    EXPECT_EQ(ReadFileBytes(folder.File("settings.ini")),
              "; kept\r\n[Old]\r\nstay=2\r\n\r\n[Window]\r\nWidth=640\r\nTitle=Files = fun\r\n");
    EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, SettingsKey, "Width"), "640");
    RegDeleteTreeA(HKEY_CURRENT_USER, SettingsKey);
}

// A folder holding a link to itself, and a subfolder holding one back up to it: the recursive
// listing names each link once as a folder and goes no further into it, and the program goes on.
TEST(FilesProgram, ARecursiveListingNamesLinksButDoesNotGoRoundThroughThem)
{
    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN");
    project.AddObject(main, TypeFile, "Log");
    std::vector<std::string> lines = {
        "#Log.Open<" + Beside("log.txt") + R"(, "WRITE">)",
        "#Log.WriteLine<#FileSystem.ListFolder<" + Beside("data\\*.txt") + R"(, "1", "FILESDIRS", "">>)",
    };
    for (int n = 0; n <= 5; ++n)
        lines.push_back(R"(#Log.WriteLine<#FileSystem.GetListedName<")" + std::to_string(n) + R"(">>)");
    lines.insert(lines.end(), {"#Log.Close<>", "#Application.EndApplication<>"});
    project.SetEvent(main->DialogObject(), 16, lines);

    TempFolder folder;
    const std::string path = project.Build(folder.Path());
    const std::string data = folder.File("data");
    ASSERT_TRUE(CreateDirectoryA(data.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA((data + "\\sub").c_str(), nullptr));
    ASSERT_TRUE(WriteFileBytes(data + "\\a.txt", "a"));
    ASSERT_TRUE(WriteFileBytes(data + "\\sub\\b.txt", "b"));
    HostLink self(data + "\\self", "."), up(data + "\\sub\\up", "..");
    ASSERT_TRUE(self.Made() && up.Made());
    probe::Process program;
    ASSERT_TRUE(program.Start(path));
    ASSERT_EQ(program.Wait(20000), 0u) << "the listing went round through the links";

    // The count, then the five names in the folder's own order, then nothing.
    std::istringstream log(ReadFileBytes(folder.File("log.txt")));
    std::vector<std::string> logged;
    for (std::string line; std::getline(log, line);) logged.push_back(line.substr(0, line.find('\r')));
    ASSERT_EQ(logged.size(), 7u);
    EXPECT_EQ(logged.front(), "5");
    EXPECT_EQ(logged.back(), "");
    std::vector<std::string> names(logged.begin() + 1, logged.end() - 1);
    std::sort(names.begin(), names.end());
    const std::string root = data + "\\";
    EXPECT_EQ(names, (std::vector<std::string>{root + "a.txt", root + "self\\", root + "sub\\",
                                               root + "sub\\b.txt", root + "sub\\up\\"}));
}

// A file another program holds open (here, the test) is not read into an edit box, which opens
// its file for itself alone, and the box is left empty; a rich edit, which shares, reads it.
// Once the file is let go, the edit box reads it too.
TEST(FilesProgram, AnEditBoxLeavesAFileAnotherProgramHoldsOpenUnread)
{
    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN", 320, 200);
    ObjectRecord* edit = project.AddObject(main, TypeEditBox, "Edit", {10, 10, 300, 35});
    ObjectRecord* rich = project.AddObject(main, TypeRichEdit, "Rich", {10, 45, 300, 100});
    ObjectRecord* load = project.AddObject(main, TypePushButton, "Load", {10, 110, 110, 135});
    project.AddObject(main, TypeNumberVar, "N");
    project.SetEvent(main->DialogObject(), 16, {
        R"(#Edit.SetText<"before">)",
        R"(#MAIN.SetText<"ready">)",
    });
    project.SetEvent(load, 0, {
        "#Edit.LoadFile<" + Beside("notes.txt") + ">",
        "#Rich.LoadFile<" + Beside("notes.txt") + R"(, "0">)",
        "#N.AddOne<>",
        R"(#MAIN.SetText<"loaded " & #N.Get<>>)",
    });
    TempFolder folder;
    const std::string path = project.Build(folder.Path());
    const std::string notes = folder.File("notes.txt");
    ASSERT_TRUE(WriteFileBytes(notes, "the notes"));
    probe::Process program;
    ASSERT_TRUE(program.Start(path));
    HWND window = WaitForDialog(program, "ready");
    ASSERT_NE(window, nullptr);
    HWND editBox = probe::FindChild(window, edit->m_id + 3000);
    HWND richEdit = probe::FindChild(window, rich->m_id + 3000);
    HWND button = probe::FindChild(window, load->m_id + 3000);
    EXPECT_EQ(probe::TextOf(editBox), "before");

    HANDLE holder = CreateFileA(notes.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    probe::Click(button);
    EXPECT_TRUE(WaitForText(window, "loaded 1"));
    EXPECT_EQ(probe::TextOf(editBox), "");
    EXPECT_EQ(probe::TextOf(richEdit), "the notes");
    CloseHandle(holder);

    probe::Click(button);
    EXPECT_TRUE(WaitForText(window, "loaded 2"));
    EXPECT_EQ(probe::TextOf(editBox), "the notes");
    probe::Send(window, WM_CLOSE);
    EXPECT_EQ(program.Wait(10000), 0u);
}

// The copy of the library a program carries is written at start and held until the program
// ends: meanwhile nobody can write, rename or delete it, so the library the program loads from
// there is its own. It loads and answers, and the copy is gone when the program ends.
TEST(FilesProgram, TheCopyOfACarriedLibraryCannotBeReplacedWhileTheProgramRuns)
{
    const std::string library = ReadFileBytes(ProgramPath("ztx_testdll.dll"));
    ASSERT_FALSE(library.empty());
    TestProject project;
    DialogRecord* main = CarryTheTestLibrary(project, library);
    ObjectRecord* call = project.AddObject(main, TypePushButton, "Call");
    project.SetEvent(main->DialogObject(), 16, {R"(#MAIN.SetText<"ready">)"});
    project.SetEvent(call, 0, LoadAndCallTheCarriedLibrary());
    TempFolder folder;
    const std::string path = project.Build(folder.Path());
    const std::set<std::string> earlier = TemporaryCopies();
    probe::Process program;
    ASSERT_TRUE(program.Start(path));
    HWND window = WaitForDialog(program, "ready");
    ASSERT_NE(window, nullptr);

    std::vector<std::string> copies;
    for (const std::string& copy : TemporaryCopies())
        if (!earlier.count(copy) && ReadFileBytes(copy) == library) copies.push_back(copy);
    ASSERT_FALSE(copies.empty());
    for (const std::string& copy : copies) {
        EXPECT_FALSE(testing_support::OpensForWriting(copy)) << copy;
        EXPECT_FALSE(MoveFileA(copy.c_str(), (copy + ".moved").c_str())) << copy;
    }

    probe::Click(probe::FindChild(window, call->m_id + 3000));
    EXPECT_TRUE(WaitForText(window, "sum 42"));
    probe::Send(window, WM_CLOSE);
    EXPECT_EQ(program.Wait(10000), 0u);
    for (const std::string& copy : copies)
        EXPECT_EQ(GetFileAttributesA(copy.c_str()), INVALID_FILE_ATTRIBUTES) << copy;
}

// A carried library whose record claims more bytes than the program holds (99 million, the file
// ending long before): the copy written at start holds the bytes that are there, no zeros made
// up for the rest, and the library loads from it and answers.
TEST(FilesProgram, ACarriedLibraryClaimingMoreBytesThanThereAreIsCopiedAsItIs)
{
    const std::string library = ReadFileBytes(ProgramPath("ztx_testdll.dll"));
    ASSERT_FALSE(library.empty());
    TestProject project;
    DialogRecord* main = CarryTheTestLibrary(project, library);
    project.SetEvent(main->DialogObject(), 16, LoadAndCallTheCarriedLibrary());
    TempFolder folder;
    const std::string path = project.Build(folder.Path());
    // The record's name and size fields, as stored, and the same with the size overstated.
    auto shifted = [](std::string text) {
        for (char& c : text) c = static_cast<char>(ShiftByte(static_cast<unsigned char>(c), AppendedDataShift));
        return text;
    };
    const std::string name = std::string("dll/test.dll") + '\0';
    std::string program = ReadFileBytes(path);
    const size_t record = program.rfind(shifted(name + std::to_string(library.size()) + '\0'));
    ASSERT_NE(record, std::string::npos);
    program.replace(record, name.size() + std::to_string(library.size()).size() + 1,
                    shifted(name + "99000000" + '\0'));
    ASSERT_TRUE(WriteFileBytes(path, program));

    const std::set<std::string> earlier = TemporaryCopies();
    probe::Process running;
    ASSERT_TRUE(running.Start(path));
    HWND window = WaitForDialog(running, "sum 42");
    EXPECT_NE(window, nullptr);
    std::vector<std::string> copies;
    for (const std::string& copy : TemporaryCopies())
        if (!earlier.count(copy)) copies.push_back(copy);
    ASSERT_EQ(copies.size(), 1u);
    const std::string copied = ReadFileBytes(copies[0]);
    EXPECT_TRUE(copied == library) << copied.size() << " bytes written for " << library.size();
    if (window) probe::Send(window, WM_CLOSE);
    EXPECT_EQ(running.Wait(10000), 0u);
}
