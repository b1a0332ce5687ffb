// The installer job in process: the program is built, the author picks the installer's path in
// the save dialog (answered here from a second thread), and the installer is written.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <thread>

#include "authoring/project/installer_build.h"
#include "authoring/project/working_dialog.h"
#include "authoring/shell/language_table.h"
#include "framework/message_box.h"
#include "runtime/services/image_bitmap.h"
#include "runtime/services/rle_code.h"
#include "setup/setup_payload.h"
#include "tests/authoring/program_icons.h"
#include "tests/authoring/project_on_disk.h"
#include "tests/support/test_support.h"
#include "tools/winprobe.h"

using testing_support::ProgramPath;
using testing_support::ReadFileBytes;
using testing_support::TempFolder;
using testing_support::WriteFileBytes;

namespace {

// Answers the first save dialog of this process: with a file name, or cancelled when empty.
class SaveDialogAnswer {
public:
    explicit SaveDialogAnswer(std::string fileName)
        : thread_([this, name = std::move(fileName)] { Answer(name); })
    {
    }
    ~SaveDialogAnswer()
    {
        stop_ = true;
        thread_.join();
    }
    bool Answered() const { return answered_; }

private:
    // The job builds the program before it asks, which under load can take long: wait for
    // the dialog as long as the job may, and answer again if the answer was lost.
    void Answer(const std::string& name)
    {
        const DWORD deadline = GetTickCount() + 300000;
        while (!stop_ && GetTickCount() < deadline) {
            HWND window = FindSaveDialog();
            if (!window) {
                Sleep(20);
                continue;
            }
            HWND box = probe::FindChild(window, 1148);    // the file name, a combo box
            if (!box) box = probe::FindChild(window, 1152);   // or an edit box
            if (HWND edit = probe::FindChildByClass(box, "Edit")) box = edit;
            if (!name.empty())
                SendMessageTimeoutA(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name.c_str()),
                                    SMTO_ABORTIFHUNG, 2000, nullptr);
            probe::Command(window, name.empty() ? IDCANCEL : IDOK);
            answered_ = true;
            if (probe::WaitUntil([window] { return !IsWindow(window); }, 5000)) return;
        }
    }

    static HWND FindSaveDialog()
    {
        for (HWND window : probe::TopWindowsOf(GetCurrentProcessId()))
            // Shown only after its initialisation, which would empty a name set earlier.
            if (probe::ClassOf(window) == "#32770" && IsWindowVisible(window) &&
                (probe::FindChild(window, 1148) || probe::FindChild(window, 1152)))
                return window;
        return nullptr;
    }

    std::atomic<bool> stop_{false};
    std::atomic<bool> answered_{false};
    std::thread thread_;
};

// The picture of a BMP file saved again as a PNG file.
std::string AsPng(const std::string& bmp)
{
    CMemoryFile in;
    in.Write(bmp.data(), bmp.size());
    CImageBitmap picture;
    CMemoryFile out;
    if (!picture.LoadBmpFromStream(&in) || !picture.SavePngToStream(&out)) return "";
    return std::string(reinterpret_cast<const char*>(out.Data()),
                       static_cast<size_t>(out.GetLength()));
}

class SetupJob : public ::testing::Test {
protected:
    void SetUp() override
    {
        project.AddDialog("MAIN", "Setup test");
        project.AddFile("setup.bmp", MakeBmp(RGB(10, 20, 30)));
        project.AddFile("Setup Test.ico", MakeProgramIcon(RGB(255, 0, 0)));
        project.engine.SetupPicture = "setup.bmp";
        project.Save();
    }

    // Runs the job with its save dialog answered by name (cancelled when empty); whether the
    // dialog came and was answered.
    static bool RunJob(CWorkingDlg& job, const std::string& name)
    {
        SaveDialogAnswer answer(name);
        job.DoModal();
        return answer.Answered();
    }

    TempFolder folder;
    ProjectOnDisk project{folder.File("setup project"), "Setup Test"};
};

TEST_F(SetupJob, WritesTheInstallerWhereTheAuthorChooses)
{
    const std::string installer = folder.File("Install Setup Test.exe");
    CMessageBoxCapture boxes;
    CWorkingDlg job(BuildJob::ExecutableAndSetup, project.engine);
    EXPECT_TRUE(RunJob(job, installer));
    EXPECT_EQ(job.Result(), BuildResult::Built);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(job.InstallerPath(), installer);

    // The stub, then its payload, then the offset of the payload as eight plain digits.
    const std::string stub = ReadFileBytes(ProgramPath("setup.exe"));
    const std::string written = ReadFileBytes(installer);
    ASSERT_GT(written.size(), stub.size() + 9);
    EXPECT_EQ(written.compare(0, stub.size(), stub), 0);
    char digits[9];
    std::snprintf(digits, sizeof digits, "%08zu", stub.size());
    EXPECT_EQ(written.substr(written.size() - 9, 8), digits);

    // What the installer will show and install, read as the installer reads it: the texts of
    // the language file and the program just built, named as it is.
    SetupPayload payload;
    std::string problem;
    ASSERT_EQ(ReadSetupHeader(installer, payload, problem), PayloadStatus::Read) << problem;
    EXPECT_EQ(payload.header[HeaderExecutableName], "Setup Test.exe");
    for (size_t i = 0; i < SetupTextKeys.size(); ++i)
        EXPECT_EQ(payload.header[HeaderText1 + i], LanguageLookup("SETUP", SetupTextKeys[i]))
            << SetupTextKeys[i];
    EXPECT_EQ(payload.header[HeaderButton1], "Install");
    EXPECT_EQ(std::string(payload.picture.begin(), payload.picture.end()),
              ReadFileBytes(project.folder + "\\setup.bmp"));
    ASSERT_EQ(payload.files.size(), 1u);
    EXPECT_EQ(payload.files[0].name, "Setup Test.exe");
    CDiskFile file;
    ASSERT_TRUE(file.Open(installer, CDiskFile::ModeRead));
    std::vector<unsigned char> coded, program;
    ASSERT_TRUE(ReadRecordBytes(file, payload.files[0], coded));
    ASSERT_TRUE(RleExpand(coded.data(), coded.size(), program));
    const std::string built = ReadFileBytes(project.ReleasePath(".exe"));
    EXPECT_FALSE(built.empty());
    EXPECT_TRUE(std::string(program.begin(), program.end()) == built);
}

TEST_F(SetupJob, CancelledKeepsOnlyTheProgram)
{
    CMessageBoxCapture boxes;
    CWorkingDlg job(BuildJob::ExecutableAndSetup, project.engine);
    RunJob(job, "");
    EXPECT_EQ(job.Result(), BuildResult::Cancelled);
    EXPECT_TRUE(job.InstallerPath().empty());
    EXPECT_NE(ReadFileBytes(project.ReleasePath(".exe")), "");
}

TEST_F(SetupJob, WithoutAPictureSaysSo)
{
    project.engine.SetupPicture = "missing.bmp";
    CMessageBoxCapture boxes;
    CWorkingDlg job(BuildJob::ExecutableAndSetup, project.engine);
    job.DoModal();
    EXPECT_EQ(job.Result(), BuildResult::Failed);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].type, static_cast<UINT>(MB_ICONINFORMATION));
    EXPECT_NE(boxes.Boxes()[0].text.find("setup picture"), std::string::npos);
}

// Only a bitmap that decodes goes into the installer, which shows nothing else. Any other file
// named as the setup picture is refused, named in the message, before the author is asked where
// to save: no installer is written, and the picture and the project stay as they were.
TEST_F(SetupJob, RefusesASetupPictureThatIsNoBitmap)
{
    const std::string bmp = MakeBmp(RGB(10, 20, 30));
    const std::string png = AsPng(bmp);
    ASSERT_FALSE(png.empty());
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"a text", "not a picture at all"},
        {"an empty file", ""},
        {"a bitmap cut short", bmp.substr(0, bmp.size() - 100)},
        {"the header of a bitmap alone", bmp.substr(0, 54)},
        {"a PNG picture named .bmp", png},
    };
    const std::string installer = folder.File("Install Setup Test.exe");
    const std::string picture = project.folder + "\\setup.bmp";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteFileBytes(picture, c.bytes));
        const std::string script = ReadFileBytes(project.path);
        CMessageBoxCapture boxes;
        CWorkingDlg job(BuildJob::ExecutableAndSetup, project.engine);
        EXPECT_FALSE(RunJob(job, installer));
        EXPECT_EQ(job.Result(), BuildResult::Failed);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text,
                  LanguageLookup("MSG", "SETUP_IMAGE_UNREADABLE") + "\n" + picture);
        EXPECT_EQ(GetFileAttributesA(installer.c_str()), INVALID_FILE_ATTRIBUTES);
        EXPECT_EQ(ReadFileBytes(picture), c.bytes);
        EXPECT_EQ(ReadFileBytes(project.path), script);
        DeleteFileA(installer.c_str());  // so that a wrongly written one asks nothing next time
    }
}

TEST_F(SetupJob, WarnsOfAShortcutNameThatCannotBeAFileName)
{
    project.engine.StartMenuShortcut = "Demo Company\\Demo: Application?";
    project.Save();
    const std::string installer = folder.File("Install Setup Test.exe");
    CMessageBoxCapture boxes;
    CWorkingDlg job(BuildJob::ExecutableAndSetup, project.engine);
    RunJob(job, installer);
    EXPECT_EQ(job.Result(), BuildResult::Built);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, LanguageLookup("MSG", "SETUP_SHORTCUT_NAME") +
                                         "\nDemo Company\\Demo: Application?");
    SetupPayload payload;
    std::string problem;
    EXPECT_EQ(ReadSetupHeader(installer, payload, problem), PayloadStatus::Read) << problem;
}

TEST_F(SetupJob, RefusesAShortcutLeadingOutOfTheProgramsFolder)
{
    for (const char* shortcut : {"..\\Startup\\Demo", "C:\\Demo", "Demo Company\\"}) {
        SCOPED_TRACE(shortcut);
        project.engine.StartMenuShortcut = shortcut;
        project.Save();
        CMessageBoxCapture boxes;
        CWorkingDlg job(BuildJob::ExecutableAndSetup, project.engine);
        EXPECT_FALSE(RunJob(job, folder.File("never.exe")));
        EXPECT_EQ(job.Result(), BuildResult::Failed);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text.rfind(LanguageLookup("MSG", "SETUP_SHORTCUT_PATH"), 0), 0u);
        EXPECT_EQ(GetFileAttributesA(folder.File("never.exe").c_str()), INVALID_FILE_ATTRIBUTES);
    }
}

}  // namespace
