// Dialog names in the events of a sub-application carried by a program: its own dialogs answer
// to them before the program's dialogs of the same names, so the empty name, which stands for
// the calling dialog's own, finds the caller; the program's events keep finding its dialogs.
#include <gtest/gtest.h>

#include <string>

#include "authoring/project/packed_file_records.h"
#include "authoring/project/project_data_writer.h"
#include "runtime/engine/project_data_format.h"
#include "tests/e2e/generated_program.h"
#include "tests/support/test_support.h"

using namespace e2e;
using testing_support::ReadFileBytes;
using testing_support::TempFolder;
using testing_support::WriteFileBytes;

namespace {

constexpr uint32_t HiddenDialog = FramedDialog & ~static_cast<uint32_t>(WS_VISIBLE);

void SetFunction(TestProject& project, DialogRecord* dialog, int slot, const std::string& name,
                 const std::vector<std::string>& lines)
{
    dialog->m_functionNames[static_cast<size_t>(slot)] = name;
    project.SetEvent(dialog->Slot(TypeFunctions), slot, lines);
}

// A function that answers who it is.
void SetWho(TestProject& project, DialogRecord* dialog, const std::string& who)
{
    SetFunction(project, dialog, 4, "Who", {"#Application.Return<\"" + who + "\">"});
}

// The file "mysub.app" as the build writes it, with no items of its own.
std::string SubApplicationFile(const TestProject& sub, const std::string& folder)
{
    const std::string path = folder + "\\mysub.app";
    EXPECT_TRUE(WriteFileBytes(path, ""));
    EXPECT_TRUE(WriteProjectData(sub.engine, path, false));
    EXPECT_TRUE(AppendPackedFileCount(path, 0));
    return ReadFileBytes(path);
}

}  // namespace

TEST(SubApplicationNames, ASubApplicationsEventsOpenAndCallItsOwnDialogsFirst)
{
    TempFolder folder;

    // mysub: Tools, whose exported function Go opens Panel and calls by name Panel, itself and
    // MAIN, which only the program has; Panel. Both answer Who.
    TestProject sub;
    DialogRecord* subTools = sub.AddDialog("Tools", 200, 100, HiddenDialog);
    DialogRecord* subPanel = sub.AddDialog("Panel", 200, 100);
    subPanel->DialogObject()->m_caption = "mysub Panel";
    SetWho(sub, subTools, "sub Tools");
    SetWho(sub, subPanel, "sub Panel");
    SetFunction(sub, subTools, 0, "Go", {
        R"(#Tools.Open<"Panel", 300, 0, "OUT", "">)",
        R"(#Application.Return<#Functions.CallFunction<"Panel", "Who"> & "|" & )"
        R"(#Functions.CallFunction<"", "Who"> & "|" & #Functions.CallFunction<"MAIN", "Who">>)"});
    sub.engine.ExportNames = {"Go"};
    sub.engine.ExportTargets = {"Tools:Go"};
    sub.engine.ExportReturnKinds = {"String"};
    sub.engine.ExportParameters = {{}};

    // The program: MAIN, and a Tools and a Panel of its own, which also answer Who. It opens
    // its own Tools and the sub-application's; a click calls its Tools, then Go.
    TestProject host;
    DialogRecord* main = host.AddDialog("MAIN");
    DialogRecord* hostTools = host.AddDialog("Tools", 200, 100, HiddenDialog);
    DialogRecord* hostPanel = host.AddDialog("Panel", 200, 100);
    hostPanel->DialogObject()->m_caption = "host Panel";
    SetWho(host, main, "host MAIN");
    SetWho(host, hostTools, "host Tools");
    SetWho(host, hostPanel, "host Panel");
    host.SetEvent(main->DialogObject(), 16, {
        R"(#MAIN.Open<"Tools", 0, 0, "OUT", "">)",
        R"(#MAIN.Open<"mysub/Tools", 0, 0, "OUT", "">)"});
    ObjectRecord* button = host.AddObject(main, TypePushButton, "Go", {20, 20, 140, 60});
    host.SetEvent(button, 0, {
        R"(#MAIN.SetText<#Functions.CallFunction<"Tools", "Who"> & "/" & )"
        R"(#Functions.CallSubApplicationFunction<"Go">>)"});
    host.Embed("Application/mysub.app", SubApplicationFile(sub, folder.Path()), PackedApplication);

    probe::Process program;
    ASSERT_TRUE(program.Start(host.Build(folder.Path())));
    HWND shown = WaitForDialog(program, "MAIN caption");
    ASSERT_NE(shown, nullptr);
    HWND go = probe::FindChild(shown, button->m_id + 3000);
    ASSERT_NE(go, nullptr);
    ASSERT_TRUE(probe::BringToFront(shown));
    ASSERT_TRUE(probe::ClickAt(go, {60, 20}));

    EXPECT_TRUE(WaitForText(shown, "host Tools/sub Panel|sub Tools|host MAIN"))
        << probe::TextOf(shown);
    // The Panel that opened is the sub-application's; the program's stayed closed.
    EXPECT_NE(WaitForDialog(program, "mysub Panel"), nullptr);
    EXPECT_EQ(probe::FindTopWindow("", "host Panel", program.Id()), nullptr);
    probe::Send(shown, WM_CLOSE);
    EXPECT_EQ(program.Wait(10000), 0u);
}
