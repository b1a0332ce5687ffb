// The installer build writes a payload that the stub's reader takes back whole; damaged and
// tampered payloads are refused before anything is installed; installing writes every file
// byte for byte and stops, with a message, at the first file it cannot expand or write.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "runtime/engine/folder_utils.h"
#include "runtime/services/rle_code.h"
#include "setup/install_paths.h"
#include "setup/setup_install.h"
#include "setup/setup_payload.h"
#include "tests/setup/setup_fixture.h"

using testing_support::ReadFileBytes;
using testing_support::TempFolder;
using testing_support::WriteFileBytes;

namespace {

// The length is 2 + 4094 = 4096, and the trailer check expects exactly that number as "00004096".
// Changing the size here means changing that check too.
const std::string StubBytes = "MZ" + std::string(4094, 'S');   // a stand-in of 4096 bytes

// Tests share one flow: SetUp writes the stub, project_ builds an installer from it, and Read
// parses a file into payload_ and problem_. Tests that need damage take the built bytes, change
// them and pass them through Variant. The framework makes a new fixture object for each test, so
// no state carries over between tests.
class InstallerPayload : public ::testing::Test {
protected:
    void SetUp() override
    {
        stub_ = out_.File("stub.bin");
        installer_ = out_.File("installer.exe");
        ASSERT_TRUE(WriteFileBytes(stub_, StubBytes));
    }

    // Both results are reset first. In loops over many damaged files, a message left by the
    // previous file would otherwise satisfy the check that problem_ is not empty.
    PayloadStatus Read(const std::string& path)
    {
        payload_ = SetupPayload();
        problem_.clear();
        return ReadSetupHeader(path, payload_, problem_);
    }

    // The installer with its bytes changed, written next to it.
    std::string Variant(const std::string& bytes)
    {
        // The counter gives each variant a path of its own, so no case overwrites the file of an
        // earlier one.
        std::string path = out_.File("variant" + std::to_string(++variants_) + ".exe");
        WriteFileBytes(path, bytes);
        return path;
    }

    // Reads the record's coded bytes from installer_, not from the path last given to Read, so
    // payload_ must come from that same file. The checks are EXPECT because ASSERT can only be
    // used in functions returning void.
    std::string Expanded(const SetupFileRecord& record)
    {
        CDiskFile file;
        EXPECT_TRUE(file.Open(installer_, CDiskFile::ModeRead));
        std::vector<unsigned char> coded, plain;
        EXPECT_TRUE(ReadRecordBytes(file, record, coded));
        EXPECT_TRUE(RleExpand(coded.data(), coded.size(), plain));
        return std::string(plain.begin(), plain.end());
    }

    SetupProject project_;
    TempFolder out_;
    std::string stub_, installer_;
    SetupPayload payload_;
    std::string problem_;
    int variants_ = 0;
};

TEST_F(InstallerPayload, CarriesHeaderPictureAndEveryReleaseFile)
{
    ASSERT_TRUE(project_.BuildInstaller(stub_, installer_));
    const std::string bytes = ReadFileBytes(installer_);
    EXPECT_EQ(bytes.substr(0, StubBytes.size()), StubBytes);
    // The trailer is nine bytes: the stub's size as eight digits, then a zero byte.
    EXPECT_EQ(bytes.substr(bytes.size() - 9), std::string("00004096") + '\0');

    ASSERT_EQ(Read(installer_), PayloadStatus::Read) << problem_;
    const SetupTexts texts = TestSetupTexts();
    const std::string expected[] = {"Demo Application", "Demo Author",
                                    "c:\\Program Files\\Demo Application\\",
                                    "Demo Company\\Demo Application", "Demo.exe", "4"};
    // The header is one flat list of strings: six project values, then the setup texts from index
    // 6 on. Numbers are text as well, so the file count is "4".
    for (int i = 0; i < 6; ++i) EXPECT_EQ(payload_.header[i], expected[i]) << i;
    for (int i = 0; i < SetupTextCount; ++i) EXPECT_EQ(payload_.header[6 + i], texts[i]) << i;
    EXPECT_EQ(std::string(payload_.picture.begin(), payload_.picture.end()), MakeBmpFile(20, 30));

    // The loop sees only records that are present, so the names are collected and compared as a
    // set afterwards to reveal a file that was left out.
    std::set<std::string> names;
    for (const SetupFileRecord& record : payload_.files) {
        names.insert(record.name);
        // This has to be fatal: at() in the next line would throw for a name the project does not
        // have.
        ASSERT_TRUE(project_.Files().count(record.name)) << record.name;
        EXPECT_EQ(Expanded(record), project_.Files().at(record.name)) << record.name;
    }
    EXPECT_EQ(names, (std::set<std::string>{"Demo.exe", "readme.txt", "sub\\data\\a.txt",
                                            "empty.dat"}));
    auto empty = std::find_if(payload_.files.begin(), payload_.files.end(),
                              [](const SetupFileRecord& r) { return r.name == "empty.dat"; });
    // An empty file still gets a record, with size 0; without one it would be missing after
    // installing.
    EXPECT_EQ(empty->size, 0);
}

TEST_F(InstallerPayload, LeavesNoTemporaryFileAndNeverPacksItself)
{
    // Temporary files from other runs may already be there, so the test compares the count before
    // and after the build instead of expecting none.
    std::vector<std::string> before;
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    ListFolderRecursive(std::string(temp) + "~ztxtmp*.tmp", before, false, false, true);

    // Saved into the Release folder, the installer is among the files listed there.
    const std::string inside = project_.ReleaseFile("Setup.exe");
    ASSERT_TRUE(project_.BuildInstaller(stub_, inside));
    installer_ = inside;
    ASSERT_EQ(Read(inside), PayloadStatus::Read) << problem_;
    EXPECT_EQ(payload_.header[HeaderFileCount], "4");
    for (const SetupFileRecord& record : payload_.files) EXPECT_NE(record.name, "Setup.exe");

    std::vector<std::string> after;
    ListFolderRecursive(std::string(temp) + "~ztxtmp*.tmp", after, false, false, true);
    EXPECT_EQ(after.size(), before.size());
    EXPECT_FALSE(FileExists(project_.Engine().ProjectFolder + "~tmp.tmp"));
}

TEST_F(InstallerPayload, ABuildThatCannotReadAFileLeavesNoInstaller)
{
    const std::string locked = project_.ReleaseFile("readme.txt");
    // Share mode 0 keeps everyone else from opening the file while this handle is open, which
    // makes the build fail at readme.txt.
    HANDLE hold = CreateFileA(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(hold, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(project_.BuildInstaller(stub_, installer_));
    // The handle must be closed before the second build; otherwise that one could fail because of
    // the lock and prove nothing about the missing picture.
    CloseHandle(hold);
    EXPECT_FALSE(FileExists(installer_));

    project_.Engine().SetupPicture = "missing.bmp";
    EXPECT_FALSE(project_.BuildInstaller(stub_, installer_));
    EXPECT_FALSE(FileExists(installer_));
    EXPECT_FALSE(PackSetup(project_.Engine(), out_.File("no-stub.exe"), TestSetupTexts(), {}));
}

TEST_F(InstallerPayload, CutOrPatchedPayloadsAreRefused)
{
    ASSERT_TRUE(project_.BuildInstaller(stub_, installer_));
    const std::string good = ReadFileBytes(installer_);
    // Offset of the nine trailer bytes. The cases below use it to damage either the contents or
    // the trailer while leaving the other as it was.
    const size_t trailer = good.size() - 9;
    std::string moreFiles = good, fewerFiles = good, badTrailer = good, extraByte = good;
    // A one-digit count replaced by another keeps all offsets, so only the count is wrong: 5 asks
    // for a record that is not there, and 3 leaves bytes over between the last record and the
    // trailer.
    ASSERT_TRUE(ReplaceStored(moreFiles, "4", "5"));
    ASSERT_TRUE(ReplaceStored(fewerFiles, "4", "3"));
    // Turns "00004096" into "000x4096".
    badTrailer[trailer + 3] = 'x';
    extraByte.insert(trailer, 1, '\0');
    // Drops the last content byte and keeps the whole trailer, so the stub size still reads
    // correctly and only the extent of the contents can give the damage away.
    std::string cutTail = good.substr(0, trailer - 1) + good.substr(trailer);

    struct Case { const char* what; std::string bytes; };
    const Case cases[] = {
        {"the stub alone", StubBytes},
        {"nothing", ""},
        {"last byte cut", good.substr(0, good.size() - 1)},
        {"trailer cut", good.substr(0, trailer)},
        {"cut in the middle", good.substr(0, (StubBytes.size() + good.size()) / 2)},
        {"a content byte missing, trailer kept", cutTail},
        {"a byte too many before the trailer", extraByte},
        {"more files announced than held", moreFiles},
        {"fewer files announced than held", fewerFiles},
        {"trailer not a number", badTrailer},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Read(Variant(c.bytes)), PayloadStatus::Damaged) << c.what;
        EXPECT_FALSE(problem_.empty()) << c.what;
    }
    // A file that cannot be opened has its own status, distinct from one that opens but holds a
    // bad payload.
    EXPECT_EQ(Read(out_.File("absent.exe")), PayloadStatus::NotOpened);
}

TEST_F(InstallerPayload, NamesLeadingOutsideTheFolderAreRefused)
{
    // This name is 11 characters long, enough for each replacement below to fit in its place
    // without moving the bytes that follow.
    project_.AddFile("ab\\evil.txt", "evil");
    ASSERT_TRUE(project_.BuildInstaller(stub_, installer_));
    const std::string good = ReadFileBytes(installer_);
    // The unchanged installer must be accepted first, so that each refusal below can only come
    // from the changed name.
    ASSERT_EQ(Read(installer_), PayloadStatus::Read) << problem_;

    struct Case { const char* from; const char* to; };
    const Case cases[] = {
        {"ab\\evil.txt", "..\\evil.txt"},
        {"ab\\evil.txt", "ab\\..\\..\\x"},
        {"ab\\evil.txt", "C:\\evil.txt"},
        {"ab\\evil.txt", "\\b\\evil.txt"},
        {"ab\\evil.txt", "ab/../../xx"},
        {"ab\\evil.txt", "ab\\CON.txt"},
        {"Demo.exe", "..\\a.exe"},                                       // the shortcut's target
        {"Demo Company\\Demo Application", "..\\..\\..\\..\\Startup\\x"},  // the shortcut itself
    };
    for (const auto& c : cases) {
        std::string bytes = good;
        // The new name is padded with 'x' to the old length: "ab\\..\\..\\x" has 10 characters and
        // gets one more to fill 11. A replacement must never be longer than the original, since
        // the unsigned difference would wrap to a huge count.
        ASSERT_TRUE(ReplaceStored(bytes, c.from, std::string(c.to).append(
                                                     strlen(c.from) - strlen(c.to), 'x')))
            << c.to;
        EXPECT_EQ(Read(Variant(bytes)), PayloadStatus::Damaged) << c.to;
        // The message has to quote the offending name. Its first four characters are enough and
        // are not affected by the padding at the end.
        EXPECT_NE(problem_.find(std::string(c.to).substr(0, 4)), std::string::npos) << problem_;
    }
}

// Unlike a shortcut path that leads outside its folder, which makes the payload Damaged, these
// names are merely impossible as file names: a forbidden character or a reserved device name. The
// payload reads normally, keeps the name unchanged and holds all four files; only
// MakeStartMenuShortcut returns false.
TEST_F(InstallerPayload, AShortcutNameThatCannotBeAFileNameCostsOnlyTheShortcut)
{
    for (const char* name : {"Demo Company\\Demo: Application?", "Demo Company\\CON", "NUL.txt"}) {
        SCOPED_TRACE(name);
        // Must be set before building, because the name is stored in the installer's header.
        project_.Engine().StartMenuShortcut = name;
        ASSERT_TRUE(project_.BuildInstaller(stub_, installer_));
        ASSERT_EQ(Read(installer_), PayloadStatus::Read) << problem_;
        EXPECT_EQ(payload_.header[HeaderShortcutName], name);
        EXPECT_EQ(payload_.files.size(), 4u);
        TempFolder target;
        EXPECT_FALSE(MakeStartMenuShortcut(payload_, target.Path() + "\\"));
    }
}

TEST_F(InstallerPayload, InstallsEveryFileByteForByte)
{
    ASSERT_TRUE(project_.BuildInstaller(stub_, installer_));
    ASSERT_EQ(Read(installer_), PayloadStatus::Read) << problem_;
    TempFolder target;
    std::vector<int> steps;
    // The "new" folder does not exist yet, so installing has to create it, along with sub\\data
    // below it. The callback receives the running number of files, 1 to 4, in order.
    InstallOutcome outcome = InstallPayloadFiles(installer_, payload_, target.Path() + "\\new\\",
                                                 [&](int n) { steps.push_back(n); });
    EXPECT_EQ(outcome.problem, "");
    EXPECT_EQ(outcome.installed, 4);
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4}));
    for (const auto& [name, contents] : project_.Files()) {
        const std::string path = target.Path() + "\\new\\" + name;
        // Checked apart from the contents because empty.dat is expected to be empty, and comparing
        // empty contents is weak evidence that the file was created.
        EXPECT_TRUE(FileExists(path)) << name;
        EXPECT_EQ(ReadFileBytes(path), contents) << name;
    }
}

TEST_F(InstallerPayload, StopsWithAMessageAtAFileItCannotExpandOrWrite)
{
    project_.AddFile("cut.bin", "abc");   // coded as the three bytes themselves
    ASSERT_TRUE(project_.BuildInstaller(stub_, installer_));
    std::string bytes = ReadFileBytes(installer_);
    // A record is the name, a zero byte, the size as text, a zero byte and the coded bytes, here 7
    // + 1 + 1 + 1 + 3 = 13 bytes. Stored turns them into the form they have in the installer, so
    // they can be searched for.
    const std::string record = Stored(std::string("cut.bin") + '\0' + "3" + '\0' + "abc");
    size_t at = bytes.find(record);
    ASSERT_NE(at, std::string::npos);
    // Only the last coded byte, the 'c', changes. Name, size and all offsets stay valid, so Read
    // still accepts the payload and the fault appears only when the file is expanded.
    bytes[at + record.size() - 1] = Stored("\xFF")[0];   // the code now ends inside an item
    installer_ = Variant(bytes);
    ASSERT_EQ(Read(installer_), PayloadStatus::Read) << problem_;

    TempFolder target;
    InstallOutcome cut = InstallPayloadFiles(installer_, payload_, target.Path() + "\\", nullptr);
    EXPECT_NE(cut.problem.find("cut.bin"), std::string::npos) << cut.problem;
    // The project now has five files. The test does not depend on where cut.bin comes in the
    // order, only on the install stopping before all five are done.
    EXPECT_LT(cut.installed, 5);
    // A file that failed to expand must not leave a partial copy behind.
    EXPECT_FALSE(FileExists(target.Path() + "\\cut.bin"));

    // A folder where a file must go cannot be written over.
    TempFolder blocked;
    CreateFolderPath(blocked.Path() + "\\readme.txt");
    InstallOutcome unwritten = InstallPayloadFiles(installer_, payload_, blocked.Path() + "\\",
                                                   nullptr);
    EXPECT_LT(unwritten.installed, 5);
    EXPECT_FALSE(unwritten.problem.empty());
}

TEST(InstallPaths, OnlyPathsBelowTheFolderAreSafe)
{
    struct Case { const char* name; bool safe; };
    // The less obvious rows: "COM10" passes because device names end at 9, while "com1 .log" fails
    // since case, extension and the blank before the dot do not hide the device. "C:a" is relative
    // to a drive's current folder, "a:stream" has a colon too, and "a\\" names no file.
    const Case cases[] = {
        {"app.exe", true}, {"sub\\data\\a.txt", true}, {"sub/a.txt", true},
        {"a..b.txt", true}, {".hidden", true}, {"console.txt", true}, {"COM10", true},
        {"", false}, {"..", false}, {"..\\a", false}, {"a\\..\\..\\b", false}, {"a/../b", false},
        {".", false}, {"a\\.\\b", false}, {"...", false}, {".. \\a", false},
        {"\\a", false}, {"/a", false}, {"\\\\server\\share\\a", false},
        {"C:\\a", false}, {"C:a", false}, {"a:stream", false},
        {"a\\\\b", false}, {"a\\", false}, {"CON", false}, {"nul.txt", false},
        {"sub\\LPT1", false}, {"com1 .log", false}, {"a?b", false}, {"a\tb", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsSafeRelativeName(c.name), c.safe) << c.name;

    struct Kind { const char* name; RelativeName kind; };
    // Leaving the folder outranks an impossible name: "..\\CON" and "a?\\..\\..\\b" are both
    // LeavesFolder. A colon after a single letter counts as a drive, so "C:a" leaves the folder,
    // whereas "My: App" is only NotAFileName. The distinction decides whether a bad shortcut name
    // costs the shortcut or the whole payload.
    const Kind kinds[] = {
        {"a\\b.txt", RelativeName::Safe},
        {"a?b", RelativeName::NotAFileName}, {"My: App", RelativeName::NotAFileName},
        {"sub\\LPT1", RelativeName::NotAFileName}, {"a\tb", RelativeName::NotAFileName},
        {"..\\a", RelativeName::LeavesFolder}, {"..\\CON", RelativeName::LeavesFolder},
        {"a?\\..\\..\\b", RelativeName::LeavesFolder}, {"C:a", RelativeName::LeavesFolder},
        {"\\a", RelativeName::LeavesFolder}, {"a\\", RelativeName::LeavesFolder},
        {"", RelativeName::LeavesFolder},
    };
    for (const auto& k : kinds) EXPECT_EQ(ClassifyRelativeName(k.name), k.kind) << k.name;

    // The closing backslash is added when missing, so that joining a relative name yields a path
    // below the folder.
    const std::string folder = FullFolderPath("C:\\apps\\demo");
    EXPECT_EQ(folder, "C:\\apps\\demo\\");
    EXPECT_EQ(TargetInsideFolder(folder, "sub\\a.txt"), "C:\\apps\\demo\\sub\\a.txt");
    // An empty result means refusal. The target here would be C:\\apps\\demo2\\a.txt, which starts
    // with the same letters as the folder, so a plain prefix comparison without the closing
    // backslash would let it through.
    EXPECT_EQ(TargetInsideFolder(folder, "..\\demo2\\a.txt"), "");
    // A single dot would be the folder itself, not a file in it.
    EXPECT_EQ(TargetInsideFolder(folder, "."), "");
}

}  // namespace
