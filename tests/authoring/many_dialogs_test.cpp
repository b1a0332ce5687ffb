// A project of twenty thousand dialogs, as a generator would write one: ztx builds it and the
// program it builds comes up within seconds. The dialogs come from the three places that make
// dialogs in a row: the project file, the copies that "Clone Count" asks for, and a
// sub-application; the last of each opens when the program starts.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "runtime/engine/object_type.h"
#include "runtime/engine/project_data_format.h"
#include "tests/authoring/program_icons.h"
#include "tests/authoring/project_on_disk.h"
#include "tests/authoring/ztx_program.h"
#include "tests/engine/project_data_builder.h"
#include "tests/support/test_support.h"
#include "tools/winprobe.h"

using testing_support::ReadFileBytes;
using testing_support::TempFolder;
using testing_support::WriteFileBytes;
using ztxtest::Quoted;

namespace {

constexpr int PlainDialogs = 12000;
constexpr int CloneSources = 4;
constexpr int ClonesEach = 1000;        // the most a dialog may ask for
constexpr int SubApplicationDialogs = 4000;

// Each took many minutes while every new dialog searched all the others for each id and name
// it tried; now each takes a few seconds.
constexpr double BuildSeconds = 30;
constexpr DWORD StartMilliseconds = 30000;

// "D" + n, written so that GCC 12 sees no overlapping copy in it.
std::string Numbered(const char* prefix, int n)
{
    std::string name(prefix);
    name += std::to_string(n);
    return name;
}

// A dialog as short as the project file can write it: its built-in objects, without events.
std::string ShortDialog(const std::string& name)
{
    std::string text = "\t" + name + ":12\r\n\t\t";
    for (int n = 0; n < DialogFunctionCount; ++n) text += "f,";
    text += "\r\n";
    for (int slot = 0; slot < BuiltInObjectCount; ++slot) {
        const std::string type = ObjectTypeName(slot);
        text += "\t\t" + (slot == DialogObjectSlot ? name : type) + "\r\n\t\t\t" + type + "\r\n";
        text += "\t\t\t\r\n\t\t\t10,10,150,150\r\n\t\t\t\r\n\t\t\t\r\n\t\t\t\r\n\t\t\t\r\n";
        text += "\t\t\t0\r\n\t\t\t0\r\n\t\t\t-1,-1,-1\r\n\t\t\t-1,-1,-1\r\n\t\t\t\r\n";
        text += "\t\t\tEND\xA4\r\n\t\t\tEVENTS:0\r\n";
    }
    return text;
}

// "big.app": the dialogs S0, S1 ..., each shown once opened, with the caption "Caption S<n>".
std::string SubApplicationFile()
{
    test_data::ProjectFields data;
    data.Field(ProjectDataMagic).Field("").Field("").Field("").Number(SubApplicationDialogs);
    for (int i = 0; i < SubApplicationDialogs; ++i) data.Dialog(Numbered("S", i), 0);
    data.Number(0);
    return data.Bytes();
}


}  // namespace

TEST(ManyDialogs, AProjectOfTwentyThousandDialogsBuildsAndStartsInSeconds)
{
    TempFolder temp;
    ProjectOnDisk project(temp.File("many"), "many");
    project.engine.DebugEnabled = 0;
    DialogRecord* main = project.AddDialog("MAIN", "starting");
    const std::string lastClone = Numbered("C", CloneSources - 1) + std::to_string(ClonesEach - 1);
    const std::string lastSub = Numbered("S", SubApplicationDialogs - 1);
    project.SetEvent(main, main->DialogObject(), 16, {
        "#MAIN.Open<\"Last\", 0, 0, \"OUT\", \"\">",
        "#MAIN.Open<\"" + lastClone + "\", 0, 0, \"OUT\", \"\">",
        "#MAIN.Open<\"" + lastSub + "\", 0, 0, \"OUT\", \"\">",
        "#MAIN.SetText<\"up \" & #MAIN.IsOpen<\"Last\"> & #MAIN.IsOpen<\"" + lastClone +
            "\"> & #MAIN.IsOpen<\"" + lastSub + "\">>"});
    for (int k = 0; k < CloneSources; ++k) {
        DialogRecord* source = project.AddDialog(Numbered("C", k), Numbered("clone of C", k));
        source->DialogObject()->m_properties = {"Clone Count\xA4" + std::to_string(ClonesEach)};
    }
    project.AddDialog("Last", "last of the file");
    project.AddResource("Application", "big.app", SubApplicationFile());
    project.AddFile("many.ico", MakeProgramIcon(RGB(0, 0, 255)));
    project.Save();

    // The generated dialogs go between the clone sources and Last.
    std::string text = ReadFileBytes(project.path);
    const std::string before = std::to_string(2 + CloneSources);
    const size_t count = text.find("\r\nDIALOGS:" + before + "\r\n");
    const size_t last = text.find("\r\n\tLast:");
    ASSERT_NE(count, std::string::npos);
    ASSERT_NE(last, std::string::npos);
    std::string generated;
    for (int i = 0; i < PlainDialogs; ++i) generated += ShortDialog(Numbered("D", i));
    text.insert(last + 2, generated);
    text.replace(count + 10, before.size(), std::to_string(2 + CloneSources + PlainDialogs));
    ASSERT_TRUE(WriteFileBytes(project.path, text));

    const auto buildMilliseconds = static_cast<DWORD>(BuildSeconds * 1000);
    const ZtxRun run = RunZtx("/build " + Quoted(project.path), buildMilliseconds);
    ASSERT_EQ(run.exitCode, 0u) << (run.boxes.empty() ? "" : run.boxes.front());
    EXPECT_LT(run.seconds, BuildSeconds);

    probe::Process program;
    const DWORD started = GetTickCount();
    ASSERT_TRUE(program.Start(project.ReleasePath(".exe")));
    HWND shown = nullptr;
    const bool up = probe::WaitUntil([&] {
        shown = probe::FindTopWindow("", "up 111", program.Id());
        return shown != nullptr;
    }, StartMilliseconds);
    ASSERT_TRUE(up) << "not up after " << (GetTickCount() - started) << " ms";
    const std::string opened[] = {"last of the file", Numbered("clone of C", CloneSources - 1),
                                  "Caption " + lastSub};
    for (const std::string& caption : opened)
        EXPECT_NE(probe::FindTopWindow("", caption, program.Id()), nullptr) << caption;
    PostMessageA(shown, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.Wait(StartMilliseconds), 0u);
}
