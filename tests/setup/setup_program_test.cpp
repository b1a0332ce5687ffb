// The installer as its users meet it: a real stub with a payload built by the installer build,
// run as its own program and driven through its panel and message boxes from outside.
#include <windows.h>
#include <objidl.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <vector>

#include "runtime/engine/folder_utils.h"
#include "tests/setup/setup_fixture.h"
#include "tools/winprobe.h"

using testing_support::ProgramPath;
using testing_support::ReadFileBytes;
using testing_support::TempFolder;
using testing_support::WriteFileBytes;

namespace {

// The limit for each single wait, not for a whole test; a wait ends as soon as its condition
// holds.
constexpr DWORD Patience = 15000;
constexpr int FolderBoxId = 3600, InstallId = 3602, QuitId = 3603;
constexpr int MessageTextId = 0xFFFF;   // the text of a message box

std::string ProgramsFolder()
{
    char path[MAX_PATH] = "";
    SHGetFolderPathA(nullptr, CSIDL_PROGRAMS, nullptr, SHGFP_TYPE_CURRENT, path);
    return path;
}

// The target a shortcut file points to; "" when it cannot be read.
std::string LinkTarget(const std::string& linkFile)
{
    std::string target;
    // A failed start returns at once because only a successful CoInitializeEx may be paired with
    // CoUninitialize.
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return target;
    IShellLinkA* link = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                   reinterpret_cast<void**>(&link)))) {
        IPersistFile* file = nullptr;
        WCHAR wide[MAX_PATH];
        // IPersistFile::Load takes a wide path, so the ANSI name is converted first.
        MultiByteToWideChar(CP_ACP, 0, linkFile.c_str(), -1, wide, MAX_PATH);
        if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
            char path[MAX_PATH] = "";
            if (SUCCEEDED(file->Load(wide, STGM_READ)) &&
                SUCCEEDED(link->GetPath(path, MAX_PATH, nullptr, 0)))
                target = path;
            file->Release();
        }
        link->Release();
    }
    // Comes after both Release calls, since the interfaces must be gone before COM is closed on
    // this thread.
    CoUninitialize();
    return target;
}

// The panel: the window of the installer's class that holds the folder box.
HWND WaitForPanel(DWORD processId)
{
    HWND panel = nullptr;
    // The class alone is not enough: a window counts only once its folder box exists, so callers
    // can look up controls straight away. Null is returned when none appears in time.
    probe::WaitUntil([&] {
        for (HWND window : probe::TopWindowsOf(processId))
            if (probe::ClassOf(window) == "ZENTRIXSETUP" && probe::FindChild(window, FolderBoxId))
                panel = window;
        return panel != nullptr;
    }, Patience);
    return panel;
}

// A message box once it shows its text: the window exists a moment before its controls do.
HWND WaitForMessageBox(DWORD processId)
{
    // "#32770" is the window class of Windows dialogs, message boxes included. Finding the box and
    // waiting for its text are two waits, each with its own limit.
    HWND box = probe::WaitForWindow("#32770", "", Patience, processId);
    if (box && !probe::WaitUntil([&] {
            return IsWindowVisible(box) &&
                   !probe::TextOf(probe::FindChild(box, MessageTextId)).empty();
        }, Patience))
        return nullptr;
    return box;
}

// Waits until the box is gone, so that a following WaitForMessageBox does not find the box just
// answered.
void Answer(HWND box, int button)
{
    probe::Click(probe::FindChild(box, button));
    probe::WaitUntil([&] { return !IsWindow(box); }, Patience);
}

bool WaitForText(HWND panel, const std::string& text)
{
    return probe::WaitUntil([&] { return probe::FindChildByClass(panel, "Static", text) != nullptr; },
                            Patience);
}

// The size a static of the panel needs for its text: wrapped at the static's width in the
// panel's font (12 points of "arial", as the installer makes it), as the static draws it.
SIZE NeededForText(HWND text, int width)
{
    HDC screen = GetDC(nullptr);
    // A negative height asks for character height rather than cell height. At 96 dots per inch, 12
    // points become 12 * 96 / 72 = 16 pixels.
    HFONT font = CreateFontA(-MulDiv(12, GetDeviceCaps(screen, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, 0, 0, 0,
                             DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH, "arial");
    HGDIOBJ old = SelectObject(screen, font);
    const std::string shown = probe::TextOf(text);
    // With DT_CALCRECT and DT_WORDBREAK the bottom grows with the number of lines, while the right
    // edge grows past width only when a single word is wider than it. That is why callers compare
    // both sizes.
    RECT measured = {0, 0, width, 0};
    DrawTextA(screen, shown.c_str(), static_cast<int>(shown.size()), &measured,
              DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS);
    // The font must leave the device context before it is deleted.
    SelectObject(screen, old);
    DeleteObject(font);
    ReleaseDC(nullptr, screen);
    return SIZE{measured.right, measured.bottom};
}

// Every text of the panel shows whole: it fits its static, and no other control lies over it.
void ExpectTextsWhole(HWND panel, const std::string& context)
{
    const std::vector<HWND> controls = probe::ChildrenOf(panel);
    for (HWND text : controls) {
        if (probe::ClassOf(text) != "Static" || !IsWindowVisible(text)) continue;
        RECT area{};
        GetClientRect(text, &area);
        // A client area starts at 0,0, so its right and bottom are the width and height available
        // to the text.
        const SIZE needed = NeededForText(text, area.right);
        EXPECT_LE(needed.cx, area.right) << context << ": " << probe::TextOf(text);
        EXPECT_LE(needed.cy, area.bottom) << context << ": " << probe::TextOf(text);
        RECT place{}, other{}, common{};
        // Window rectangles are in screen coordinates, so those of different controls can be
        // compared directly.
        GetWindowRect(text, &place);
        for (HWND control : controls) {
            if (control != text && IsWindowVisible(control) && GetWindowRect(control, &other)) {
                // IntersectRect reports no overlap for rectangles that only touch: one ending at x
                // = 100 and another starting at 100 pass.
                EXPECT_FALSE(IntersectRect(&common, &place, &other))
                    << context << ": " << probe::ClassOf(control) << " \"" << probe::TextOf(control)
                    << "\" over \"" << probe::TextOf(text) << "\"";
            }
        }
    }
}

// Gives each test a fresh project, a packed installer and a Start menu folder of its own. A test
// that changes project_ must call BuildInstaller again, because the installer made in SetUp holds
// the earlier state.
class SetupProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The shortcut lands in the user's real Programs folder; the process id keeps test
        // programs running side by side from sharing a folder there.
        shortcut_ = "ZtxSetupTest" + std::to_string(GetCurrentProcessId());
        project_.Engine().StartMenuShortcut = shortcut_ + "\\Demo Application";
        installer_ = out_.File("DemoSetup.exe");
        ASSERT_TRUE(project_.BuildInstaller(ProgramPath("setup.exe"), installer_));
    }
    // Runs after failed tests too. The link goes first because RemoveDirectoryA removes only an
    // empty folder; where no shortcut was made, both calls simply fail.
    void TearDown() override
    {
        const std::string folder = ProgramsFolder() + "\\" + shortcut_;
        DeleteFileA((folder + "\\Demo Application.lnk").c_str());
        RemoveDirectoryA(folder.c_str());
    }

    // Runs an installer that must refuse to start: the text of its one message box.
    std::string RefusalOf(const std::string& installer)
    {
        probe::Process run;
        EXPECT_TRUE(run.Start(installer));
        HWND box = WaitForMessageBox(run.Id());
        EXPECT_TRUE(box);
        if (!box) return std::string();
        std::string text = probe::TextOf(probe::FindChild(box, MessageTextId));
        // Looked at while the message box is still open, since the process is expected to end once
        // the box is answered.
        for (HWND window : probe::TopWindowsOf(run.Id()))
            EXPECT_NE(probe::ClassOf(window), "ZENTRIXSETUP") << "no panel for a refused payload";
        Answer(box, IDOK);
        // A refusal ends with exit code 1, whereas the tests that leave through the Quit button
        // expect 0.
        EXPECT_EQ(run.Wait(Patience), 1u);
        return text;
    }

    SetupProject project_;
    TempFolder out_;
    std::string installer_;
    // The folder name below Programs, without a path; the tests and TearDown build the link's full
    // path from it.
    std::string shortcut_;
};

TEST_F(SetupProgram, InstallsEveryFileAndTheShortcutThroughItsPanel)
{
    TempFolder target;
    const std::string folder = target.Path() + "\\Installed";   // the backslash is added
    ASSERT_TRUE(CreateFolderPath(folder));
    // This file makes the folder non-empty, which brings up the question, and later shows that
    // installing leaves unrelated files alone.
    ASSERT_TRUE(WriteFileBytes(folder + "\\old.txt", "kept"));

    probe::Process run;
    ASSERT_TRUE(run.Start(installer_));
    HWND panel = WaitForPanel(run.Id());
    ASSERT_TRUE(panel);
    // The title joins AppName, the tenth setup text ("by") and AuthorName. The heading checked
    // next puts AppName between the third and fourth texts, "Install" and "today".
    EXPECT_EQ(probe::TextOf(panel), "Demo Application by Demo Author");
    EXPECT_TRUE(probe::FindChildByClass(panel, "Static", "Install Demo Application today"));
    HWND folderBox = probe::FindChild(panel, FolderBoxId);
    EXPECT_EQ(probe::TextOf(folderBox), "c:\\Program Files\\Demo Application\\");
    // The system carries the string of WM_SETTEXT into the other process, so a pointer from this
    // one can be passed.
    probe::Send(folderBox, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(folder.c_str()));

    // The folder holds a file: the question comes first, and No leaves everything as it was.
    probe::Click(probe::FindChild(panel, InstallId));
    HWND box = WaitForMessageBox(run.Id());
    ASSERT_TRUE(box);
    EXPECT_EQ(probe::TextOf(box), "Folder not empty");
    EXPECT_EQ(probe::TextOf(probe::FindChild(box, MessageTextId)),
              "The folder is not empty. Install anyway?");
    Answer(box, IDNO);
    EXPECT_FALSE(FileExists(folder + "\\Demo.exe"));
    // The next click needs an enabled button, so the test waits for that before trying again.
    EXPECT_TRUE(probe::WaitUntil([&] { return IsWindowEnabled(probe::FindChild(panel, InstallId)); },
                                 Patience));

    probe::Click(probe::FindChild(panel, InstallId));
    box = WaitForMessageBox(run.Id());
    ASSERT_TRUE(box);
    Answer(box, IDYES);
    // The closing text marks the end of the work; files and shortcut are read only after it, or
    // the checks would race with the installer.
    ASSERT_TRUE(WaitForText(panel, "Installation complete."));

    for (const auto& [name, contents] : project_.Files()) {
        EXPECT_TRUE(FileExists(folder + "\\" + name)) << name;
        EXPECT_EQ(ReadFileBytes(folder + "\\" + name), contents) << name;
    }
    EXPECT_EQ(ReadFileBytes(folder + "\\old.txt"), "kept");
    const std::string link = ProgramsFolder() + "\\" + shortcut_ + "\\Demo Application.lnk";
    EXPECT_TRUE(FileExists(link));
    // Windows paths ignore case, so a target spelled with other capitals still counts as equal.
    // The two -1 lengths mean null-terminated strings.
    EXPECT_EQ(CompareStringA(LOCALE_SYSTEM_DEFAULT, NORM_IGNORECASE, LinkTarget(link).c_str(), -1,
                             (folder + "\\Demo.exe").c_str(), -1),
              CSTR_EQUAL)
        << LinkTarget(link);

    probe::Click(probe::FindChild(panel, QuitId));
    EXPECT_EQ(run.Wait(Patience), 0u);
}

TEST_F(SetupProgram, EveryTextOfThePanelShowsWholeInEnglishAndInFrench)
{
    struct Case {
        const char* language;
        const char* appName;
    };
    // Each language is tried with a short name and one that has to wrap, because wrapped lines are
    // what could outgrow a static or run into the next control.
    const Case cases[] = {
        {"english", "Demo Application"},
        {"french", "Demo Application"},
        {"english", "Demo Application, whose name is long enough to take two lines of its own"},
        {"french", "Demo Application, whose name is long enough to take two lines of its own"},
    };
    for (const Case& c : cases) {
        const std::string context = std::string(c.language) + ", " + c.appName;
        project_.Engine().AppName = c.appName;
        const SetupTexts texts = ShippedSetupTexts(c.language);
        // AppName and the texts are packed into the payload, so each case needs its own build over
        // the same installer path.
        ASSERT_TRUE(project_.BuildInstaller(ProgramPath("setup.exe"), installer_, texts)) << context;
        TempFolder target;
        probe::Process run;
        ASSERT_TRUE(run.Start(installer_)) << context;
        HWND panel = WaitForPanel(run.Id());
        ASSERT_TRUE(panel) << context;
        // Shows that the panel carries this language's texts before their sizes are judged.
        ASSERT_TRUE(probe::FindChildByClass(panel, "Static", texts[0])) << context;   // TEXT1
        ExpectTextsWhole(panel, context);

        // The final heading too, once every file is installed.
        probe::Send(probe::FindChild(panel, FolderBoxId), WM_SETTEXT, 0,
                    reinterpret_cast<LPARAM>((target.Path() + "\\App").c_str()));
        probe::Click(probe::FindChild(panel, InstallId));
        ASSERT_TRUE(WaitForText(panel, texts[7])) << context;   // TEXT8
        ExpectTextsWhole(panel, context + ", installed");
        probe::Click(probe::FindChild(panel, QuitId));
        EXPECT_EQ(run.Wait(Patience), 0u) << context;
    }
}

TEST_F(SetupProgram, InstallsWithoutAShortcutWhoseNameCannotBeAFileName)
{
    // Windows file names cannot hold ':' or '?', so this link cannot be created, yet the files
    // must still install.
    project_.Engine().StartMenuShortcut = shortcut_ + "\\Demo: Application?";
    ASSERT_TRUE(project_.BuildInstaller(ProgramPath("setup.exe"), installer_));
    TempFolder target;
    probe::Process run;
    ASSERT_TRUE(run.Start(installer_));
    HWND panel = WaitForPanel(run.Id());
    ASSERT_TRUE(panel);
    probe::Send(probe::FindChild(panel, FolderBoxId), WM_SETTEXT, 0,
                reinterpret_cast<LPARAM>((target.Path() + "\\App").c_str()));
    probe::Click(probe::FindChild(panel, InstallId));
    ASSERT_TRUE(WaitForText(panel, "Installation complete."));
    for (const auto& [name, contents] : project_.Files())
        EXPECT_EQ(ReadFileBytes(target.Path() + "\\App\\" + name), contents) << name;
    // Not even the shortcut's folder may be left in Programs; INVALID_FILE_ATTRIBUTES is the
    // answer for a path that does not exist.
    EXPECT_EQ(GetFileAttributesA((ProgramsFolder() + "\\" + shortcut_).c_str()),
              INVALID_FILE_ATTRIBUTES);
    // Checked before Quit, while the installer still runs and a message box could be seen.
    for (HWND window : probe::TopWindowsOf(run.Id()))
        EXPECT_NE(probe::ClassOf(window), "#32770") << "no message for a missing shortcut";
    probe::Click(probe::FindChild(panel, QuitId));
    EXPECT_EQ(run.Wait(Patience), 0u);
}

TEST_F(SetupProgram, AFileThatCannotBeExpandedStopsTheInstallationWithAMessage)
{
    project_.AddFile("cut.bin", "abc");
    ASSERT_TRUE(project_.BuildInstaller(ProgramPath("setup.exe"), installer_));
    std::string bytes = ReadFileBytes(installer_);
    // The record is the name, a zero byte, "3", a zero byte and the contents: 8 + 2 + 3 = 13
    // bytes. Appending '\0' as a character keeps the zeros, which a plain literal would end at.
    // Searching for the whole record avoids hitting the name or "abc" elsewhere.
    const std::string record = Stored(std::string("cut.bin") + '\0' + "3" + '\0' + "abc");
    size_t at = bytes.find(record);
    ASSERT_NE(at, std::string::npos);
    // Changes only the last content byte, at offset 12 of the record, from 'c' to 0xFF. Name, "3"
    // and file size stay as packed, so the installer still starts and meets the damage while
    // installing.
    bytes[at + record.size() - 1] = Stored("\xFF")[0];
    ASSERT_TRUE(WriteFileBytes(installer_, bytes));

    TempFolder target;
    probe::Process run;
    ASSERT_TRUE(run.Start(installer_));
    HWND panel = WaitForPanel(run.Id());
    ASSERT_TRUE(panel);
    probe::Send(probe::FindChild(panel, FolderBoxId), WM_SETTEXT, 0,
                reinterpret_cast<LPARAM>((target.Path() + "\\App").c_str()));
    probe::Click(probe::FindChild(panel, InstallId));
    HWND box = WaitForMessageBox(run.Id());
    ASSERT_TRUE(box);
    // The message has to name the file; the rest of its wording is left open.
    EXPECT_NE(probe::TextOf(probe::FindChild(box, MessageTextId)).find("cut.bin"),
              std::string::npos);
    Answer(box, IDOK);
    EXPECT_TRUE(WaitForText(panel, "Installation incomplete."));
    // No partly expanded file may stay behind under the real name.
    EXPECT_FALSE(FileExists(target.Path() + "\\App\\cut.bin"));
    probe::Click(probe::FindChild(panel, QuitId));
    EXPECT_EQ(run.Wait(Patience), 0u);
}

TEST_F(SetupProgram, RefusesANameLeadingOutsideTheInstallFolder)
{
    // Packed under an ordinary folder name and altered afterwards. "ab\evil.txt" and "..\evil.txt"
    // both have 11 characters, as ReplaceStored demands.
    project_.AddFile("ab\\evil.txt", "evil");
    ASSERT_TRUE(project_.BuildInstaller(ProgramPath("setup.exe"), installer_));
    std::string bytes = ReadFileBytes(installer_);
    ASSERT_TRUE(ReplaceStored(bytes, "ab\\evil.txt", "..\\evil.txt"));
    ASSERT_TRUE(WriteFileBytes(installer_, bytes));

    // The refusal has to quote the offending name, and RefusalOf also checks that no panel was
    // opened.
    EXPECT_NE(RefusalOf(installer_).find("..\\evil.txt"), std::string::npos);
    EXPECT_FALSE(FileExists(out_.Path() + "\\..\\evil.txt"));
    EXPECT_FALSE(FileExists(ProgramsFolder() + "\\" + shortcut_ + "\\Demo Application.lnk"));
}

TEST_F(SetupProgram, ACutInstallerInstallsNothing)
{
    const std::string bytes = ReadFileBytes(installer_);
    // The cut is taken from the end, where the payload lies, so the stub itself can still start
    // and report the problem.
    ASSERT_TRUE(WriteFileBytes(installer_, bytes.substr(0, bytes.size() - 100)));
    EXPECT_FALSE(RefusalOf(installer_).empty());
    EXPECT_FALSE(FileExists(ProgramsFolder() + "\\" + shortcut_ + "\\Demo Application.lnk"));
}

}  // namespace
