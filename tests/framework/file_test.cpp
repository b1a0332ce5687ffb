// Memory and disk files behave alike behind the stream interface.
#include "framework/file.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

TEST(MemoryFile, GrowsInStepsAndSeeksPastTheEnd)
{
    // The file grows in steps of the size given here. 3 bytes fit in one step of 1024; 3 + 1500 =
    // 1503 need a second, which makes 2048.
    CMemoryFile file(1024);
    EXPECT_TRUE(file.Write("abc", 3));
    EXPECT_EQ(file.GetLength(), 3);
    EXPECT_EQ(file.Capacity(), 1024u);
    std::string big(1500, 'x');
    EXPECT_TRUE(file.Write(big.data(), big.size()));
    EXPECT_EQ(file.Capacity(), 2048u);

    // The end is at 1503, so the new position is 1503 + 10 = 1513. The one byte written there
    // makes the length 1514.
    EXPECT_EQ(file.Seek(10, CStreamFile::FromEnd), 1513);
    char buffer[4] = {1, 1, 1, 1};
    EXPECT_EQ(file.Read(buffer, 4), 0u);  // past the end: nothing read, nothing touched
    EXPECT_EQ(buffer[0], 1);
    EXPECT_TRUE(file.Write("z", 1));     // the gap is zero-filled
    EXPECT_EQ(file.GetLength(), 1514);
    // 1503 is the first byte of the gap. Reading four bytes from it leaves the position at 1507,
    // which the refused seek below must not move.
    file.Seek(1503, CStreamFile::FromBegin);
    EXPECT_EQ(file.Read(buffer, 4), 4u);
    EXPECT_EQ(buffer[0], 0);

    EXPECT_EQ(file.Seek(-1, CStreamFile::FromBegin), -1);
    EXPECT_EQ(file.GetPosition(), 1507);
    // Cutting the file to 2 bytes also pulls the position back from 1507 to the new end.
    EXPECT_TRUE(file.SetLength(2));
    EXPECT_EQ(file.GetPosition(), 2);
    file.SeekToBegin();
    EXPECT_EQ(file.Read(buffer, 4), 2u);
    EXPECT_EQ(std::string(buffer, 2), "ab");
}

TEST(DiskFile, WritesReadsAndTruncates)
{
    testing_support::TempFolder temp;
    std::string path = temp.File("a.bin");
    {
        // The inner block ends the file object before the bytes are read back by path.
        CDiskFile file;
        ASSERT_TRUE(file.Open(path, CDiskFile::ModeReadWrite | CDiskFile::ModeCreate));
        EXPECT_TRUE(file.Write("hello world", 11));
        EXPECT_EQ(file.GetLength(), 11);
        // 11 - 5 = 6, where "world" starts. Reading it reaches the end, so the next read gives 0.
        EXPECT_EQ(file.Seek(-5, CStreamFile::FromEnd), 6);
        char word[5];
        EXPECT_EQ(file.Read(word, 5), 5u);
        EXPECT_EQ(std::string(word, 5), "world");
        EXPECT_EQ(file.Read(word, 5), 0u);
        EXPECT_TRUE(file.SetLength(5));
    }
    EXPECT_EQ(testing_support::ReadFileBytes(path), "hello");
    CDiskFile missing;
    EXPECT_FALSE(missing.Open(temp.File("none.bin"), CDiskFile::ModeRead));
    EXPECT_TRUE(CDiskFile::Remove(path));
}
