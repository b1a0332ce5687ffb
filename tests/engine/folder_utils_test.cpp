// Files and folders on a real disk: existence, creation, listing and temporary files.
#include "runtime/engine/folder_utils.h"

#include "tests/support/host_programs.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <future>

using testing_support::HostLink;
using testing_support::TempFolder;
using testing_support::ReadFileBytes;
using testing_support::WriteFileBytes;

namespace {

// Runs the folder helpers against real files, mostly inside a TempFolder, and checks both their
// answers and what is on the disk. IsFolder asks Windows directly, so CreateFolderPath is not
// judged by its own return value alone. Sorted lets a listing be compared without relying on the
// order the disk gives, while IndexOf checks the one order that matters, a folder before its
// content. Occupied blocks a temporary name to force the name helpers on to another.
bool IsFolder(const std::string& path)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A missing item gives list.size(), which is behind all real indices. An order check therefore
// means something only once the content has been compared.
size_t IndexOf(const std::vector<std::string>& list, const std::string& item)
{
    return static_cast<size_t>(std::find(list.begin(), list.end(), item) - list.begin());
}

// Works on a copy, so the caller's list keeps the order that the later checks look at.
std::vector<std::string> Sorted(std::vector<std::string> list)
{
    std::sort(list.begin(), list.end());
    return list;
}

// Takes a temporary name out of use for the life of the test.
class Occupied {
public:
    explicit Occupied(const std::string& path, bool asFolder) : path_(path), folder_(asFolder)
    {
        if (folder_) CreateDirectoryA(path.c_str(), nullptr);
        else WriteFileBytes(path, "taken");
    }
    // Removal must match the kind that was made: DeleteFileA does not remove a folder, nor
    // RemoveDirectoryA a file.
    ~Occupied()
    {
        if (folder_) RemoveDirectoryA(path_.c_str());
        else DeleteFileA(path_.c_str());
    }

private:
    std::string path_;
    bool folder_;
};

}  // namespace

TEST(FolderUtils, TellsWhetherAFileExists)
{
    TempFolder temp;
    ASSERT_TRUE(WriteFileBytes(temp.File("a.txt"), "x"));
    EXPECT_TRUE(FileExists(temp.File("a.txt")));
    EXPECT_FALSE(FileExists(temp.File("missing.txt")));
    EXPECT_FALSE(FileExists(temp.Path()));
}

TEST(FolderUtils, CreatesFolderPaths)
{
    TempFolder temp;
    // Three levels are missing at once, and the path ends in a backslash; neither may hinder the
    // creation.
    std::string deep = temp.File("x\\y\\z\\");
    EXPECT_TRUE(CreateFolderPath(deep));
    EXPECT_TRUE(IsFolder(temp.File("x\\y\\z")));
    EXPECT_TRUE(CreateFolderPath(deep));  // already there
    EXPECT_TRUE(CreateFolderPath(temp.Path()));
    EXPECT_FALSE(CreateFolderPath(""));

    // A file in the way is a failure, not a folder.
    ASSERT_TRUE(WriteFileBytes(temp.File("file"), "x"));
    EXPECT_FALSE(CreateFolderPath(temp.File("file")));
    // No folder can be made below "file", since that name belongs to a plain file.
    EXPECT_FALSE(CreateFolderPath(temp.File("file\\sub")));
    EXPECT_FALSE(CreateFolderPath(temp.File("bad<name>")));
    EXPECT_FALSE(IsFolder(temp.File("file\\sub")));
}

TEST(FolderUtils, ListsFoldersAndMatchingFiles)
{
    TempFolder temp;
    const std::string root = temp.Path() + "\\";
    // CreateDirectoryA makes one level only, so "sub2" has to come before "sub2\\deep".
    for (const char* folder : {"sub1", "sub2", "sub2\\deep"})
        ASSERT_TRUE(CreateDirectoryA((root + folder).c_str(), nullptr));
    for (const char* file : {"a.txt", "b.dat", "sub1\\c.txt", "sub1\\d.bin", "sub2\\deep\\e.txt"})
        ASSERT_TRUE(WriteFileBytes(root + file, "x"));

    struct Case { bool recurse, folders, files; std::vector<std::string> expected; };
    const Case cases[] = {
        {false, true, true, {"a.txt", "sub1\\", "sub2\\"}},
        {false, false, true, {"a.txt"}},
        {true, true, true, {"a.txt", "sub1\\", "sub1\\c.txt", "sub2\\", "sub2\\deep\\",
                            "sub2\\deep\\e.txt"}},
        {true, false, true, {"a.txt", "sub1\\c.txt", "sub2\\deep\\e.txt"}},
        {true, true, false, {"sub1\\", "sub2\\", "sub2\\deep\\"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> list = {"kept"};
        int count = ListFolderRecursive(root + "*.txt", list, c.recurse, c.folders, c.files);
        // The count covers the added items alone, without the "kept" that stood there before.
        EXPECT_EQ(count, static_cast<int>(c.expected.size()));
        ASSERT_EQ(list.size(), c.expected.size() + 1);
        EXPECT_EQ(list.front(), "kept");  // appended, never replaced
        list.erase(list.begin());
        std::vector<std::string> expected;
        for (const auto& item : c.expected) expected.push_back(root + item);
        EXPECT_EQ(Sorted(list), Sorted(expected)) << c.recurse << c.folders << c.files;
        if (c.recurse && c.folders) {  // a folder's content follows the folder
            EXPECT_LT(IndexOf(list, root + "sub2\\"), IndexOf(list, root + "sub2\\deep\\"));
            if (c.files) {
                EXPECT_LT(IndexOf(list, root + "sub2\\deep\\"),
                          IndexOf(list, root + "sub2\\deep\\e.txt"));
            }
        }
    }

    std::vector<std::string> list;
    // A pattern without a folder part lists nothing, instead of falling back to the current
    // directory.
    EXPECT_EQ(ListFolderRecursive("*.txt", list, true, true, true), 0);
    EXPECT_EQ(ListFolderRecursive(root + "none\\*.txt", list, true, true, true), 0);
    EXPECT_TRUE(list.empty());
}

TEST(FolderUtils, ListsLinksToFoldersWithoutEnteringThem)
{
    TempFolder temp;
    const std::string root = temp.Path() + "\\";
    ASSERT_TRUE(CreateDirectoryA((root + "sub").c_str(), nullptr));
    for (const char* file : {"a.txt", "sub\\b.txt"}) ASSERT_TRUE(WriteFileBytes(root + file, "x"));
    // The folder holds a link to itself, and its subfolder one back up to it: followed, they
    // lead round and round, two ways at every turn.
    HostLink self(root + "self", "."), up(root + "sub\\up", "..");
    ASSERT_TRUE(self.Made() && up.Made());
    // Reaching a.txt through both links proves that they resolve. With dead links the test would
    // pass without any circle to avoid.
    ASSERT_TRUE(FileExists(root + "self\\sub\\up\\self\\a.txt"));

    // A listing that went round would not come back: after a while the links go, which ends it.
    auto listing = std::async(std::launch::async, [&] {
        std::vector<std::string> list;
        const int count = ListFolderRecursive(root + "*.txt", list, true, true, true);
        return std::make_pair(count, list);
    });
    if (listing.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        // The links must go before the wait: with the circle still in place, listing.wait() might
        // not return.
        self.Remove();
        up.Remove();
        listing.wait();
        FAIL() << "the listing followed the links round";
    }
    const auto [count, list] = listing.get();
    const std::vector<std::string> expected = {root + "a.txt", root + "self\\", root + "sub\\",
                                               root + "sub\\b.txt", root + "sub\\up\\"};
    // Each link counts as one folder entry, and nothing is listed beneath it: two files, the
    // folder sub and two links make 5.
    EXPECT_EQ(count, 5);
    EXPECT_EQ(Sorted(list), Sorted(expected));
}

TEST(FolderUtils, TemporaryNamesAreFree)
{
    std::string first = MakeTempFileName();
    EXPECT_NE(first.find("~ztxtmp"), std::string::npos) << first;
    EXPECT_EQ(first.substr(first.size() - 4), ".tmp");
    char tempPath[MAX_PATH];
    GetTempPathA(MAX_PATH, tempPath);
    // rfind with start 0 can match only at the front, so this asks whether the name begins with
    // the temporary folder.
    EXPECT_EQ(first.rfind(tempPath, 0), 0u) << first;
    // Asking for a name creates nothing; it can still be taken by someone else until a file is
    // made there.
    EXPECT_EQ(GetFileAttributesA(first.c_str()), INVALID_FILE_ATTRIBUTES);

    Occupied file(first, false);
    std::string second = MakeTempFileName();
    EXPECT_NE(second, first);
    // The first name is still held by the file, so the third call has to avoid both.
    Occupied folder(second, true);  // a folder of that name takes the name too
    std::string third = MakeTempFileName();
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
}

TEST(FolderUtils, CreatesTemporaryFilesExclusively)
{
    // A name someone else took first is skipped, and what stands there is left alone.
    std::string planted = MakeTempFileName();
    Occupied other(planted, false);

    // The length is passed because the data has a zero byte at index 3; read as a C string it
    // would end after 3 of its 8 bytes.
    std::string path = CreateTempFile("MZ\x90\0data", 8);
    ASSERT_FALSE(path.empty());
    EXPECT_NE(path, planted);
    EXPECT_EQ(ReadFileBytes(planted), "taken");
    EXPECT_EQ(ReadFileBytes(path), std::string("MZ\x90\0data", 8));

    std::string empty = CreateTempFile();
    // An empty path is the sign of failure, so it is ruled out before the file is looked at.
    ASSERT_FALSE(empty.empty());
    EXPECT_NE(empty, path);
    EXPECT_TRUE(FileExists(empty));
    EXPECT_EQ(ReadFileBytes(empty), "");
    // Created files stay until someone deletes them. The planted one is left to Occupied.
    DeleteFileA(path.c_str());
    DeleteFileA(empty.c_str());
}

TEST(FolderUtils, SortsNamesIgnoringCaseAndKeepsTies)
{
    std::vector<std::string> names = {"beta", "Alpha", "gamma", "alpha", "BETA", "Beta2"};
    SortStringsNoCase(names);
    // Names that differ only in case keep their input order, "Alpha" before "alpha" and "beta"
    // before "BETA", which calls for a stable sort.
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "alpha", "beta", "BETA", "Beta2", "gamma"}));
}
