// Extension objects in a generated program: the library the program carries is written out,
// loaded into the object's host window and called by name; the Text-3D library draws into it.
#include <gtest/gtest.h>

#include <string>

#include "runtime/engine/project_data_format.h"
#include "tests/e2e/generated_program.h"
#include "tests/support/test_support.h"

using namespace e2e;
using testing_support::ProgramPath;
using testing_support::ReadFileBytes;
using testing_support::TempFolder;

namespace {

std::string Property(const std::string& name, const std::string& value)
{
    return name + PropertySeparator + value;
}

std::string LogPath()
{
    return "#Application.GetExeFolder<> & \"log.txt\"";
}

bool FileExists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Lines of a log, without their line ends.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

}  // namespace

// The host's calling rules, against a library that reports what it was given.
TEST(ExtensionProgram, CallsTheCarriedLibraryByItsRules)
{
    TestProject project;
    project.Embed("extension/rules.ext", ReadFileBytes(ProgramPath("ztx_testext_host.ext")), PackedExtension);
    project.Embed("extension/kept.ext", ReadFileBytes(ProgramPath("ztx_testext_nodestroy.ext")),
                  PackedExtension);
    DialogRecord* main = project.AddDialog("MAIN");
    ObjectRecord* rules = project.AddObject(main, TypeExtension, "Rules", {10, 10, 110, 60});
    rules->m_properties = {Property("Extension", "extension/rules.ext")};
    project.AddObject(main, TypeExtension, "Kept", {10, 70, 110, 120})->m_properties = {
        Property("Extension", "extension/kept.ext")};
    project.AddObject(main, TypeExtension, "Empty", {120, 10, 220, 60})->m_properties = {
        Property("Extension", "extension/missing.ext")};
    project.AddObject(main, TypeFile, "Log");
    const std::string tooLong(128, 'D');
    project.SetEvent(main->DialogObject(), 16, {
        "#Log.Open<" + LogPath() + R"(, "WRITE">)",
        "#Log.WriteLine<#Rules.GetExtensionFunctionCount<>>",
        R"(#Log.WriteLine<#Rules.CallExtensionFunction<"Created">>)",
        R"(#Log.WriteLine<#Rules.CallExtensionFunction<"Describe", "7.9", "-2.25", "abc">>)",
        // Parameters past the function's own are not passed.
        R"(#Log.WriteLine<#Rules.CallExtensionFunction<"Count", "1", "2", "3">>)",
        // A text result is copied before the next call overwrites it.
        R"(#Log.WriteLine<#Rules.CallExtensionFunction<"Created"> & "+" & #Rules.CallExtensionFunction<"Silent">>)",
        R"(#Log.WriteLine<"[" & #Rules.CallExtensionFunction<"describe", "1", "2", "x"> & "]">)",
        "#Log.WriteLine<\"[\" & #Rules.CallExtensionFunction<\"" + tooLong + "\"> & \"]\">",
        R"(#Log.WriteLine<"[" & #Rules.CallExtensionFunction<"Absent"> & "]">)",
        R"(#Log.WriteLine<#Rules.CallExtensionFunction<"ModulePath">>)",
        R"(#Log.WriteLine<#Kept.CallExtensionFunction<"ModulePath">>)",
        "#Log.WriteLine<#Empty.GetExtensionFunctionCount<>>",
        R"(#Log.WriteLine<"[" & #Empty.CallExtensionFunction<"Created"> & "]">)",
        "#Log.Close<>",
        "#Application.EndApplication<>",
    });

    TempFolder folder;
    const std::string path = project.Build(folder.Path());
    probe::Process program;
    ASSERT_TRUE(program.Start(path));
    EXPECT_EQ(program.Wait(15000), 0u);

    const std::vector<std::string> log = Lines(ReadFileBytes(folder.File("log.txt")));
    ASSERT_EQ(log.size(), 12u);
    const std::string created = "program.exe 1 1 " + std::to_string(main->m_id) + " " +
                                std::to_string(rules->m_id);
    EXPECT_EQ(log[0], "5");
    EXPECT_EQ(log[1], created);
    EXPECT_EQ(log[2], "7|-2.25|abc");
    EXPECT_EQ(log[3], "1.5");
    EXPECT_EQ(log[4], created + "+");
    EXPECT_EQ(log[5], "[]");
    EXPECT_EQ(log[6], "[]");
    EXPECT_EQ(log[7], "[]");
    EXPECT_EQ(log[10], "0");
    EXPECT_EQ(log[11], "[]");

    // Each object loaded its own copy; the one released through DestroyExtension is gone with
    // its file, the one without it stays loaded until the end, and its file stays behind.
    const std::string& released = log[8];
    const std::string& kept = log[9];
    EXPECT_NE(released, kept);
    EXPECT_NE(released.find("~ztxtmp"), std::string::npos) << released;
    EXPECT_FALSE(FileExists(released)) << released;
    EXPECT_TRUE(FileExists(kept)) << kept;
    DeleteFileA(kept.c_str());
}
