// Sub-applications as an author makes and uses them: a project is built into "mysub.app" by
// ztx itself (Build, Build Sub Application), put among another project's Sub Applications, and
// that project is run by F5 and built into a program by ztx. A click on its button calls the
// functions the sub-application exports, calls its DLL and takes out its picture.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>

#include "runtime/engine/folder_utils.h"
#include "runtime/engine/object_type.h"
#include "runtime/services/image_bitmap.h"
#include "tests/authoring/program_icons.h"
#include "tests/authoring/project_on_disk.h"
#include "tests/authoring/ztx_program.h"
#include "tests/support/bmp_file.h"
#include "tests/support/test_support.h"
#include "tools/winprobe.h"

using testing_support::ProgramPath;
using testing_support::ReadFileBytes;
using testing_support::TempFolder;
using testing_support::WriteFileBytes;
using ztxtest::Patience;
using ztxtest::Quoted;
using ztxtest::Ztx;

namespace {

constexpr int FunctionsSlot = 2;
constexpr int ClickEvent = 0;
constexpr int StartEvent = 16;
const COLORREF Green = RGB(0, 160, 0);

// Dialogs that open without showing: their functions are there to be called.
constexpr uint32_t HiddenDialog = ShownFramedDialog & ~static_cast<uint32_t>(WS_VISIBLE);

// What the button writes into MAIN's title: the two exported functions, the DLL's sum and
// whether the picture came out. Before the sub-application's dialogs were looked up among its
// own, the program's dialogs of the same names answered, and a test run had none of its files.
const std::string Expected = "[hi from mysub||5|1]";

void SetFunction(ProjectOnDisk& project, DialogRecord* dialog, int slot, const std::string& name,
                 const std::string& result)
{
    dialog->m_functionNames[static_cast<size_t>(slot)] = name;
    project.SetEvent(dialog, dialog->Slot(FunctionsSlot), slot,
                     {"#Application.Return<\"" + result + "\">"});
}

std::string PngPicture()
{
    TempFolder temp;
    CImageBitmap picture;
    EXPECT_TRUE(WriteFileBytes(temp.File("p.bmp"), testing_support::BmpFile(4, 2, [](int, int) { return Green; })));
    EXPECT_TRUE(picture.LoadBmpFromFile(temp.File("p.bmp")) && picture.SavePngToFile(temp.File("p.png")));
    return ReadFileBytes(temp.File("p.png"));
}

HWND WindowAtButton(HWND button)
{
    POINT middle{60, 20};
    ClientToScreen(button, &middle);
    return WindowFromPoint(middle);
}

class SubApplication : public ::testing::Test {
protected:
    void SetUp() override
    {
        MakeSubApplication();
        MakeHost();
    }

    // "mysub": its MAIN, where its author tries it, and Tools, each with a function SayHiFn;
    // it exports both, carries a picture that is no BMP file and a DLL, and is built by ztx.
    void MakeSubApplication()
    {
        ProjectOnDisk sub(temp.File("mysub"), "mysub");
        SetFunction(sub, sub.AddDialog("MAIN", "mysub alone"), 0, "SayHiFn", "mysub MAIN");
        DialogRecord* tools = sub.AddDialog("Tools", "mysub tools");
        tools->DialogObject()->m_style = HiddenDialog;
        SetFunction(sub, tools, 7, "SayHiFn", "hi from mysub");
        sub.engine.ExportNames = {"SayHi", "SayMain"};
        sub.engine.ExportTargets = {"Tools:SayHiFn", "MAIN:SayHiFn"};
        sub.engine.ExportReturnKinds = {"String", "String"};
        sub.engine.ExportParameters = {{}, {}};
        sub.AddResource("Image", "pic.png", PngPicture());
        sub.AddResource("DLL", "sums.dll", ReadFileBytes(ProgramPath("ztx_testdll.dll")));
        sub.Save();

        Ztx ztx(Quoted(sub.path));
        ASSERT_NE(ztx.Frame(), nullptr);
        ASSERT_TRUE(ztx.Activate());
        probe::PressKey('B', {VK_MENU});
        probe::PressKey('U');
        // The file is made at the start of the build, which holds the main window disabled.
        const std::string built = sub.ReleasePath(".app");
        ASSERT_TRUE(probe::WaitUntil([&] { return FileExists(built) && IsWindowEnabled(ztx.Frame()); },
                                    Patience));
        subApplication = ReadFileBytes(built);
        ASSERT_FALSE(subApplication.empty());
    }

    // The program that uses it has a MAIN and a Tools of its own, with their own SayHiFn. It
    // opens both Tools dialogs, its own and the sub-application's, when it starts.
    void MakeHost()
    {
        main = host.AddDialog("MAIN", "host");
        SetFunction(host, main, 0, "SayHiFn", "host MAIN");
        DialogRecord* tools = host.AddDialog("Tools", "host tools");
        tools->DialogObject()->m_style = HiddenDialog;
        SetFunction(host, tools, 7, "SayHiFn", "host Tools");
        host.SetEvent(main, main->DialogObject(), StartEvent,
                      {"#MAIN.Open<\"Tools\", 0, 0, \"OUT\", \"\">",
                       "#MAIN.Open<\"mysub/Tools\", 0, 0, \"OUT\", \"\">"});
        ObjectRecord* button = host.AddObject(main, TypePushButton, "Say");
        button->m_x = 20, button->m_y = 20, button->m_width = 120, button->m_height = 40;
        button->m_caption = "Say";
        buttonId = button->m_id + 3000;
        host.AddObject(main, TypeDllCall, "Lib");
        host.SetEvent(main, button, ClickEvent,
                      {"#Lib.LoadEmbedded<\"dll/sums.dll\">",
                       "#Lib.DeclareFunction<\"INT\", \"INT\", \"INT\">",
                       "#MAIN.SetText<\"[\" & #Functions.CallSubApplicationFunction<\"SayHi\"> & \"|\" & "
                       "#Functions.CallSubApplicationFunction<\"SayMain\"> & \"|\" & "
                       "#Lib.Call<\"AddInts\", 2, 3> & \"|\" & "
                       "#FileSystem.ExtractEmbedded<\"image/pic.png\", #Application.GetExeFolder<> & "
                       "\"pic.bmp\"> & \"]\">"});
        host.AddResource("Application", "mysub.app", subApplication);
        host.AddFile("host.ico", MakeProgramIcon(RGB(255, 0, 0)));
        host.engine.DebugEnabled = 0;   // no debug window over the dialogs of the test run
        host.Save();
    }

    // MAIN of the program once its button is there.
    HWND WaitForMain(DWORD processId)
    {
        HWND shown = nullptr;
        probe::WaitUntil([&] {
            for (HWND window : probe::TopWindowsOf(processId))
                if (probe::TextOf(window) == "host" && probe::FindChild(window, buttonId)) shown = window;
            return shown != nullptr;
        }, Patience);
        return shown;
    }

    // Clicks the button of the shown MAIN as a user does; the title MAIN then shows.
    std::string ClickSay(HWND shown)
    {
        HWND button = probe::FindChild(shown, buttonId);
        EXPECT_TRUE(probe::BringToFront(shown));
        EXPECT_TRUE(ztxtest::WaitUntilUncovered(button, {60, 20})) << probe::ClassOf(WindowAtButton(button));
        EXPECT_TRUE(probe::ClickAt(button, {60, 20}));
        probe::WaitUntil([&] { return probe::TextOf(shown) != "host"; }, Patience);
        return probe::TextOf(shown);
    }

    // The picture the program took out: the sub-application's PNG, served as a BMP file.
    void ExpectPictureTakenOut()
    {
        const std::string taken = ReadFileBytes(host.folder + "\\Release\\pic.bmp");
        EXPECT_EQ(taken.substr(0, 2), "BM");
        CImageBitmap picture;
        ASSERT_TRUE(picture.LoadBmpFromFile(host.folder + "\\Release\\pic.bmp"));
        EXPECT_EQ(picture.GetSize().cx, 4);
        EXPECT_EQ(picture.GetSize().cy, 2);
        CBitmapDc pixels = picture.GetMemoryDC(nullptr);
        ASSERT_TRUE(pixels);
        EXPECT_EQ(GetPixel(pixels.Get(), 3, 1), Green);
    }

    TempFolder temp;
    std::string subApplication;
    ProjectOnDisk host{temp.File("host"), "host"};
    DialogRecord* main = nullptr;
    int buttonId = 0;
};

TEST_F(SubApplication, TheBuiltProgramCallsTheSubApplicationsOwnFunctionsAndUsesItsFiles)
{
    const ZtxRun run = RunZtx("/build " + Quoted(host.path));
    ASSERT_EQ(run.exitCode, 0u) << (run.boxes.empty() ? "" : run.boxes.front());
    probe::Process program;
    ASSERT_TRUE(program.Start(host.ReleasePath(".exe")));
    HWND shown = WaitForMain(program.Id());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(ClickSay(shown), Expected);
    ExpectPictureTakenOut();
    PostMessageA(shown, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.Wait(Patience), 0u);
}

TEST_F(SubApplication, TheTestRunCallsTheSubApplicationsOwnFunctionsAndUsesItsFiles)
{
    Ztx ztx(Quoted(host.path));
    ASSERT_NE(ztx.Frame(), nullptr);
    ASSERT_TRUE(ztx.Activate());
    probe::PressKey(VK_F5);
    HWND shown = WaitForMain(ztx.Process().Id());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(ClickSay(shown), Expected);
    ExpectPictureTakenOut();
    PostMessageA(shown, WM_CLOSE, 0, 0);
    EXPECT_TRUE(probe::WaitUntil([&] { return IsWindowVisible(ztx.Frame()); }, Patience));
}

}  // namespace
