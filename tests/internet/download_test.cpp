// Downloads of a generated program from a real HTTP server on 127.0.0.1: the progress window,
// the overwrite question, Escape, and a target that no failed download may damage.
#include <gtest/gtest.h>

#include <string>

#include "runtime/engine/object_type.h"
#include "tests/e2e/generated_program.h"
#include "tests/internet/host_peer.h"
#include "tests/support/test_support.h"

using namespace e2e;
using internet_test::HostPeer;
using testing_support::ReadFileBytes;
using testing_support::TempFolder;
using testing_support::WriteFileBytes;

namespace {

constexpr size_t BigSize = 2500000;

std::string BigFile()
{
    std::string bytes(BigSize, '\0');
    unsigned state = 12345;
    for (char& c : bytes) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 16);
    }
    return bytes;
}

void SendKey(UINT key, bool down)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = static_cast<WORD>(key);
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    SendInput(1, &input, sizeof input);
}

// Answers the program's overwrite question with a click on the button.
bool AnswerOverwrite(const probe::Process& program, int button)
{
    const SeenBox box = WaitForMessageBox(program.Id());
    if (box.caption != "Overwrite" ||
        box.text != "The target file already exists. Do you want to overwrite it ?")
        return false;
    HWND control = probe::FindChild(box.window, button);
    if (!control) return false;
    const RECT rect = ClientRectOf(control);
    if (!probe::ClickAt(control, POINT{rect.right / 2, rect.bottom / 2})) return false;
    return probe::WaitUntil([&] { return !IsWindow(box.window); }, 5000);
}

HWND ProgressWindow(const probe::Process& program, const std::string& title)
{
    return probe::WaitForWindow("ZENTRIXEMPTY", title, 10000, program.Id());
}

bool LeavesNoPartFile(const TempFolder& folder)
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(folder.File("~zt*.tmp").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return true;
    FindClose(search);
    return false;
}

class DownloadProgram : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(http.Port(), 0) << http.Log();
        ASSERT_TRUE(WriteFileBytes(http.File("www\\big.bin"), big));
        ASSERT_TRUE(WriteFileBytes(http.File("www\\small.bin"), "new contents"));
    }

    std::string Url(const std::string& path) const
    {
        return "\"http://127.0.0.1:" + std::to_string(http.Port()) + "/" + path + "\"";
    }

    // A program whose button runs the lines, each adding its answer and ";" to the caption.
    bool Start(const std::vector<std::string>& downloads)
    {
        TestProject project;
        DialogRecord* main = project.AddDialog("MAIN");
        project.AddObject(main, TypeInternet, "Net");
        ObjectRecord* button = project.AddObject(main, TypePushButton, "Go", {10, 10, 110, 40});
        std::vector<std::string> lines;
        for (const std::string& download : downloads)
            lines.push_back("#MAIN.SetText<#MAIN.GetText<> & " + download + " & \";\">");
        project.SetEvent(button, 0, lines);
        if (!program.Start(project.Build(folder.Path()))) return false;
        window = WaitForDialog(program, "MAIN caption");
        if (!window) return false;
        probe::Send(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
        return probe::BringToFront(window) && probe::ClickAt(window, POINT{60, 25});
    }

    void Close()
    {
        probe::Send(window, WM_CLOSE);
        EXPECT_EQ(program.Wait(10000), 0u);
    }

    HostPeer http{"http"};
    const std::string big = BigFile();
    TempFolder folder;
    probe::Process program;
    HWND window = nullptr;
};

}  // namespace

TEST_F(DownloadProgram, ShowsItsProgressAndWritesTheServedBytes)
{
    ASSERT_TRUE(Start({"#Net.Download<" + Url("held/big.bin") + ", " + Beside("big.bin") + ">"}));
    // The server holds the body back, so the window is seen before the first block arrives.
    ASSERT_NE(ProgressWindow(program, "Downloading... (0 of 2441Kb)"), nullptr);
    ASSERT_TRUE(WriteFileBytes(http.File("release-big.bin"), ""));
    ASSERT_TRUE(WaitForText(window, "1;", 20000));
    EXPECT_EQ(probe::FindTopWindow("ZENTRIXEMPTY", "", program.Id()), nullptr);
    EXPECT_TRUE(ReadFileBytes(folder.File("big.bin")) == big);
    EXPECT_TRUE(LeavesNoPartFile(folder));
    Close();
}

TEST_F(DownloadProgram, EscapeStopsItWithZeroAndTheOldFileStays)
{
    ASSERT_TRUE(WriteFileBytes(folder.File("old.bin"), "old contents"));
    ASSERT_TRUE(Start({"#Net.Download<" + Url("held/big.bin") + ", " + Beside("old.bin") + ">"}));
    ASSERT_TRUE(AnswerOverwrite(program, IDYES));
    ASSERT_NE(ProgressWindow(program, "Downloading... (0 of 2441Kb)"), nullptr);
    // Held down as a keyboard holds a key, repeating: Wine's X11 driver lets go of a
    // synthesised key whenever it takes the keyboard's state from the display.
    SendKey(VK_ESCAPE, true);
    ASSERT_TRUE(WriteFileBytes(http.File("release-big.bin"), ""));
    const bool answered = probe::WaitUntil([&] {
        SendKey(VK_ESCAPE, true);
        char text[16] = {};
        GetWindowTextA(window, text, sizeof text);  // the caption as the system keeps it: no waiting
        return std::string(text) == "0;";
    }, 20000);
    SendKey(VK_ESCAPE, false);
    ASSERT_TRUE(answered) << probe::TextOf(window);
    EXPECT_EQ(ReadFileBytes(folder.File("old.bin")), "old contents");
    EXPECT_TRUE(LeavesNoPartFile(folder));
    Close();
}

TEST_F(DownloadProgram, AFailedOrRefusedDownloadLeavesTheTargetAsItWas)
{
    struct Case {
        std::string url;
        int answer;
    };
    const Case cases[] = {
        {Url("nolength/small.bin"), IDYES},   // no length given: refused before anything is read
        {Url("short/small.bin"), IDYES},      // the connection ends halfway
        {Url("files/missing.bin"), IDYES},    // the server has no such file
        {"\"http://127.0.0.1:1/small.bin\"", IDYES},  // nobody listens
        {Url("files/small.bin"), IDNO},
        {Url("files/small.bin"), IDYES},
    };
    ASSERT_TRUE(WriteFileBytes(folder.File("keep.txt"), "old contents"));
    std::vector<std::string> downloads;
    for (const Case& c : cases) downloads.push_back("#Net.Download<" + c.url + ", " + Beside("keep.txt") + ">");
    downloads.push_back("#Net.Download<" + Url("nolength/small.bin") + ", " + Beside("fresh.bin") + ">");
    ASSERT_TRUE(Start(downloads));
    for (const Case& c : cases) {
        ASSERT_TRUE(AnswerOverwrite(program, c.answer)) << c.url;
        if (&c != &cases[std::size(cases) - 1]) {
            EXPECT_EQ(ReadFileBytes(folder.File("keep.txt")), "old contents") << c.url;
        }
    }
    ASSERT_TRUE(WaitForText(window, "0;0;0;0;0;1;0;", 20000));
    EXPECT_EQ(ReadFileBytes(folder.File("keep.txt")), "new contents");
    EXPECT_EQ(GetFileAttributesA(folder.File("fresh.bin").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(LeavesNoPartFile(folder));
    Close();
}
