// Shortcuts written and read back through the shell, and the folder browser's cancel path.
#include "runtime/engine/shell_utils.h"

#include "tests/engine/dialog_canceller.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <objidl.h>
#include <shlobj.h>

namespace {

// Checks shortcuts by writing them with CreateShellLink and loading them again through the shell's
// own COM reader, so the writer is not judged by its own code. ReadLink fills a LinkFields, which
// the round trip compares with the target, its folder and the description. The fixture enters a
// COM apartment before each test, because ReadLink needs one for CoCreateInstance. The last test
// opens the folder browser under a DialogCanceller and expects empty text.
struct LinkFields {
    std::string path, folder, description;
};

// Loads a shortcut with the shell's own reader.
bool ReadLink(const std::string& linkFile, LinkFields& fields)
{
    bool done = false;
    IShellLinkA* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                reinterpret_cast<void**>(&link))))
        return false;
    IPersistFile* file = nullptr;
    // Files are loaded through a second interface of the same object; each interface holds its own
    // reference and needs its own Release.
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
        WCHAR wide[MAX_PATH];
        MultiByteToWideChar(CP_ACP, 0, linkFile.c_str(), -1, wide, MAX_PATH);
        char path[MAX_PATH] = "", folder[MAX_PATH] = "", description[MAX_PATH] = "";
        // The chain stops at the first failure, and the buffers not reached stay empty strings, so
        // the copy below still reads ended text.
        done = SUCCEEDED(file->Load(wide, STGM_READ)) &&
               SUCCEEDED(link->GetPath(path, MAX_PATH, nullptr, 0)) &&
               SUCCEEDED(link->GetWorkingDirectory(folder, MAX_PATH)) &&
               SUCCEEDED(link->GetDescription(description, MAX_PATH));
        fields = {path, folder, description};
        file->Release();
    }
    link->Release();
    return done;
}

// Takes a copy so that CharLowerA can change it in place; paths are compared without regard to
// case.
std::string Lower(std::string text)
{
    CharLowerA(text.data());
    return text;
}

class ShellUtils : public ::testing::Test {
protected:
    void SetUp() override { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    void TearDown() override { CoUninitialize(); }
};

}  // namespace

TEST_F(ShellUtils, ShortcutRoundTrip)
{
    testing_support::TempFolder temp;
    const std::string target = temp.File("tool.txt");
    ASSERT_TRUE(testing_support::WriteFileBytes(target, "x"));
    const std::string linkFile = temp.File("Tool.lnk");

    ASSERT_TRUE(CreateShellLink(target, linkFile, "Starts the tool"));
    LinkFields fields;
    ASSERT_TRUE(ReadLink(linkFile, fields));
    EXPECT_EQ(Lower(fields.path), Lower(target));
    EXPECT_EQ(Lower(fields.folder), Lower(temp.Path() + "\\"));
    EXPECT_EQ(fields.description, "Starts the tool");

    EXPECT_FALSE(CreateShellLink(target, temp.File("no such folder\\Tool.lnk"), ""));
    // 300 characters are more than MAX_PATH (260), so the name must be refused, not cut.
    EXPECT_FALSE(CreateShellLink(target, temp.File(std::string(300, 'n') + ".lnk"), ""));
}

TEST_F(ShellUtils, CancelledFolderBrowserGivesEmptyText)
{
    // Must exist before the browser opens, since the next call waits for the dialog to close.
    DialogCanceller canceller;
    EXPECT_EQ(BrowseForFolder(nullptr, "Pick a folder"), "");
    // Shows that the empty text came from a cancelled dialog, not from one that never opened.
    EXPECT_TRUE(canceller.Cancelled());
}
