// The System object's actions, held against what the system itself answers.
#include "runtime/actions/system_actions.h"

#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/file.h"
#include "tests/engine/program_builder.h"
#include "tests/support/system_facts.h"
#include "tests/support/test_support.h"

using namespace program;
using testing_support::ReadSystemFacts;
using testing_support::ShellFolder;
using testing_support::SystemFacts;

namespace {

namespace Sys {
// Runs the System object's actions in a small program and compares the outcome with what Windows
// reports directly. Each test builds a Program and takes its System object with SystemOf; Evaluate
// gives an action's result as text, while Run carries out actions for their effect. An action is
// chosen by its position in this enum, counted from 0, so an entry added in the middle would
// renumber those after it. The font test works on the real fonts folder and deletes the file it
// puts there.
enum Action : int {
    GetComputerName = 0, GetWorkAreaBottom, GetDesktopFolder, GetWorkAreaLeft, GetWorkAreaRight,
    GetWorkAreaTop, GetVolumeSerial, GetFontsFolder, ListFonts, GetQuickLaunchFolder,
    GetRecentFolder, GetColorDepth, GetScreenHeight, GetScreenWidth, GetProgramsFolder,
    GetStartupFolder, GetSysColor, GetSystemFolder, GetTempFolder, GetUserName, GetWindowsFolder,
    InstallFont, SetSysColor,
};
}  // namespace Sys

Obj SystemOf(const Program& p) { return Program::BuiltIn(p.main, TypeSystem); }

std::string Text(int value) { return std::to_string(value); }

// Indexes run from 0 to 30, the last being COLOR_MENUBAR.
constexpr int SysColorCount = 31;

std::array<COLORREF, SysColorCount> AllSysColors()
{
    std::array<COLORREF, SysColorCount> colours;
    // This is the Win32 call; the action of the same name is reached only through Sys, which keeps
    // it from hiding the function here.
    for (int i = 0; i < SysColorCount; ++i) colours[static_cast<size_t>(i)] = GetSysColor(i);
    return colours;
}

}  // namespace

TEST(SystemActions, NamesFoldersAndMetricsAreTheSystemsOwn)
{
    Program p;
    Obj system = SystemOf(p);

    SystemFacts facts;
    // Stops here on failure, since the table below is built from these facts.
    ASSERT_TRUE(ReadSystemFacts(facts));

    struct Case { int action; std::string expected; };
    const Case cases[] = {
        {Sys::GetComputerName, facts.computer},
        {Sys::GetUserName, facts.user},
        {Sys::GetWindowsFolder, facts.windowsFolder},
        {Sys::GetSystemFolder, facts.systemFolder},
        {Sys::GetTempFolder, facts.tempFolder},  // already ends with a backslash: nothing added
        {Sys::GetDesktopFolder, ShellFolder(CSIDL_DESKTOP)},
        {Sys::GetFontsFolder, ShellFolder(CSIDL_FONTS)},
        {Sys::GetRecentFolder, ShellFolder(CSIDL_RECENT)},
        {Sys::GetProgramsFolder, ShellFolder(CSIDL_PROGRAMS)},
        {Sys::GetStartupFolder, ShellFolder(CSIDL_STARTUP)},
        {Sys::GetQuickLaunchFolder,
         ShellFolder(CSIDL_LOCAL_APPDATA) + "Microsoft\\Internet Explorer\\Quick Launch\\"},
        {Sys::GetScreenWidth, Text(GetSystemMetrics(SM_CXSCREEN))},
        {Sys::GetScreenHeight, Text(GetSystemMetrics(SM_CYSCREEN))},
        {Sys::GetColorDepth, Text(facts.colourDepth)},
        {Sys::GetWorkAreaLeft, Text(facts.workArea.left)},
        {Sys::GetWorkAreaTop, Text(facts.workArea.top)},
        {Sys::GetWorkAreaRight, Text(facts.workArea.right)},
        {Sys::GetWorkAreaBottom, Text(facts.workArea.bottom)},
    };
    for (const Case& c : cases) {
        // Without this check, a lookup that failed on both sides would compare empty with empty
        // and pass.
        EXPECT_FALSE(c.expected.empty()) << c.action;
        EXPECT_EQ(p.Evaluate(system(c.action)), c.expected) << c.action;
    }
}

TEST(SystemActions, VolumeSerialOfADriveLetter)
{
    Program p;
    Obj system = SystemOf(p);
    DWORD serial = 0;
    ASSERT_TRUE(GetVolumeInformationA("C:\\", nullptr, 0, &serial, nullptr, nullptr, nullptr, 0));
    // The serial is an unsigned 32-bit value but is expected as signed text: 0x80000001 would read
    // -2147483647.
    EXPECT_EQ(p.Evaluate(system(Sys::GetVolumeSerial, {"C"})), Text(static_cast<int>(serial)));
    EXPECT_EQ(p.Evaluate(system(Sys::GetVolumeSerial, {"C:"})), "0");  // root "C::\" fails
    EXPECT_EQ(p.Evaluate(system(Sys::GetVolumeSerial, {""})), "0");
}

TEST(SystemActions, SystemColoursByExactName)
{
    Program p;
    Obj system = SystemOf(p);
    struct Case { const char* name; int index; };
    // Two names may share one index: BTNFACE and 3DFACE both stand for COLOR_BTNFACE.
    const Case cases[] = {
        {"BTNFACE", COLOR_BTNFACE},   {"3DFACE", COLOR_BTNFACE},
        {"WINDOW", COLOR_WINDOW},     {"DESKTOP", COLOR_BACKGROUND},
        {"3DHILIGHT", COLOR_BTNHIGHLIGHT}, {"INFOBK", COLOR_INFOBK},
        {"SCROLLBAR", COLOR_SCROLLBAR}, {"WINDOWTEXT", COLOR_WINDOWTEXT},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(p.Evaluate(system(Sys::GetSysColor, {c.name})),
                  Text(static_cast<int>(GetSysColor(c.index)))) << c.name;
    }
    EXPECT_EQ(SysColorIndex("INACTIVECAPTIONTEXT"), COLOR_INACTIVECAPTIONTEXT);
    // Case counts, so "btnface" is as unknown as "BUTTON". The action answers 0, which is also the
    // value of black; only the -1 of SysColorIndex tells the two apart.
    for (const char* name : {"btnface", "Window", "", "BUTTON"}) {
        EXPECT_EQ(p.Evaluate(system(Sys::GetSysColor, {name})), "0") << name;
        EXPECT_EQ(SysColorIndex(name), -1) << name;
    }
}

TEST(SystemActions, SettingAColourOfAnUnknownNameChangesNothing)
{
    // Only refused settings are tried: a test never changes the machine's colours.
    Program p;
    Obj system = SystemOf(p);
    // A snapshot of the whole table also catches a refused name that changes some other colour.
    auto before = AllSysColors();
    for (const char* name : {"btnface", "3dFace", "", "BUTTONFACE"})
        p.Run({system(Sys::SetSysColor, {name, "255"})});
    EXPECT_EQ(AllSysColors(), before);
}

TEST(SystemActions, FontFamiliesJoinTheListOnceEach)
{
    Program p;
    Obj system = SystemOf(p);
    Obj list = p.Add(TypeStringList);
    Obj number = p.Add(TypeNumberVar);
    // The pointer is used after each run below, so the test relies on the record staying in place
    // while actions run.
    ObjectRecord* strings = p.Object(list);
    // The first entry shows that names already in the list survive; the second, a font Windows
    // installs, shows that a name already there is not added again.
    strings->m_texts = {"zzz not a font", "Tahoma"};

    // The list is handed over as the text of its object id.
    p.Run({system(Sys::ListFonts, {Text(list.id)})});
    std::vector<std::string> once = strings->m_texts;
    EXPECT_GT(once.size(), 3u);
    EXPECT_NE(std::find(once.begin(), once.end(), "zzz not a font"), once.end());
    EXPECT_EQ(std::count(once.begin(), once.end(), "Tahoma"), 1);
    // Order ignores case but equality does not, so two names that differ only in case may stand
    // side by side.
    for (size_t i = 1; i < once.size(); ++i) {
        EXPECT_NE(once[i], once[i - 1]);
        EXPECT_LE(_stricmp(once[i - 1].c_str(), once[i].c_str()), 0) << once[i];
    }

    p.Run({system(Sys::ListFonts, {Text(list.id)})});
    EXPECT_EQ(strings->m_texts, once);  // twice gives each name once

    // One id belongs to a number variable and 999 is meant to belong to nothing; both calls must
    // pass without filling anything.
    p.Run({system(Sys::ListFonts, {Text(number.id)}), system(Sys::ListFonts, {"999"})});
    EXPECT_TRUE(p.Object(number)->m_texts.empty());  // not a string list: nothing
}

TEST(SystemActions, AnEmbeddedFontIsCopiedIntoTheFontsFolderOnce)
{
    Program p;
    Obj system = SystemOf(p);
    EmbeddedItem item;
    item.name = "font/ztxtestface.ttf";
    item.file = std::make_unique<CMemoryFile>();
    // The length of "font bytes" is 10, and item.size below has to agree with it.
    item.file->Write("font bytes", 10);
    item.size = 10;
    // The item owns its memory file through a unique_ptr, so it can only be moved into the
    // engine's list.
    p.engine.EmbeddedFiles.push_back(std::move(item));
    const std::string target = ShellFolder(CSIDL_FONTS) + "ZtxTestFace.ttf";
    // A file left by an interrupted run would be kept by the action, and the first check would
    // then read old bytes.
    DeleteFileA(target.c_str());

    // The name asked for differs in case from the stored one, so the lookup has to ignore case.
    // Only the part after the slash becomes the file name.
    p.Run({system(Sys::InstallFont, {"Font/ZtxTestFace.ttf"})});
    EXPECT_EQ(testing_support::ReadFileBytes(target), "font bytes");

    // A file already there stays as it is.
    ASSERT_TRUE(testing_support::WriteFileBytes(target, "older"));
    p.Run({system(Sys::InstallFont, {"font/ztxtestface.ttf"})});
    EXPECT_EQ(testing_support::ReadFileBytes(target), "older");
    DeleteFileA(target.c_str());

    // A name with no embedded item must not leave even an empty file behind.
    p.Run({system(Sys::InstallFont, {"font/notembedded.ttf"})});
    EXPECT_EQ(GetFileAttributesA((ShellFolder(CSIDL_FONTS) + "notembedded.ttf").c_str()),
              INVALID_FILE_ATTRIBUTES);
}
