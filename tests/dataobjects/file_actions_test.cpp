// The File object on real files: modes, reading and writing values, positions.
#include "runtime/actions/file_actions.h"

#include <gtest/gtest.h>

#include "tests/dataobjects/data_program.h"
#include "tests/support/test_support.h"

using namespace program;
using namespace data;
using testing_support::ReadFileBytes;
using testing_support::TempFolder;
using testing_support::WriteFileBytes;

namespace {

// Fixture that runs the File actions on real files in a temporary folder. The order of the members
// matters: path is built from folder, and the objects are added to p.
class FileTest : public ::testing::Test {
protected:
    std::string Do(int action, const std::vector<std::string>& parameters = {})
    {
        return p.Evaluate(file(action, parameters));
    }
    // Looks at the object itself, because GetLength answers 0 for a closed file as well as for an
    // empty one.
    bool IsOpen() { return p.Object(file)->m_pFile != nullptr; }

    TempFolder folder;
    const std::string path = folder.File("f.txt");
    Program p;
    Obj file = p.Add(TypeFile);
    Obj array = p.Add(TypeByteArray);
    Obj buffer = p.Add(TypeDataBuffer);
};

}  // namespace

// ADD and READ need an existing file; WRITE creates it or empties it.
TEST_F(FileTest, OpensByMode)
{
    EXPECT_EQ(Do(File::Open, {path, "ADD"}), "0");
    EXPECT_EQ(Do(File::Open, {path, "READ"}), "0");
    EXPECT_FALSE(IsOpen());
    // Path and mode are stored only by an open that succeeds.
    EXPECT_TRUE(p.Object(file)->m_strings.empty());
    EXPECT_EQ(Do(File::Open, {path, "WRITE"}), "1");
    EXPECT_EQ(p.Object(file)->m_strings, (std::vector<std::string>{path, "WRITE"}));
    EXPECT_EQ(Do(File::WriteLine, {"first"}), "1");
    Do(File::Close);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(ReadFileBytes(path), "first\r\n");

    // ADD starts at the end, behind the 7 bytes of "first" and its line end; "second" with CR LF
    // adds 8, which makes 15.
    EXPECT_EQ(Do(File::Open, {path, "ADD"}), "1");
    EXPECT_EQ(Do(File::GetPosition), "7");
    EXPECT_EQ(Do(File::WriteLine, {"second"}), "1");
    EXPECT_EQ(p.Evaluate(Cat({file(File::GetPosition), "=", file(File::GetLength)})), "15=15");
    Do(File::Close);
    EXPECT_EQ(ReadFileBytes(path), "first\r\nsecond\r\n");

    EXPECT_EQ(Do(File::Open, {path, "WRITE"}), "1");  // empties the file
    EXPECT_EQ(Do(File::GetLength), "0");
    // A failed open closes the file that was open.
    EXPECT_EQ(Do(File::Open, {folder.File("none.txt"), "READ"}), "0");
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(Do(File::GetLength), "0");
    EXPECT_EQ(Do(File::WriteText, {"x"}), "0");
}

TEST_F(FileTest, ModeDecidesWhatIsAllowed)
{
    ASSERT_TRUE(WriteFileBytes(path, "data"));
    EXPECT_EQ(Do(File::Open, {path, "READ"}), "1");
    EXPECT_EQ(Do(File::WriteText, {"x"}), "0");
    EXPECT_EQ(Do(File::WriteLine, {"x"}), "0");
    EXPECT_EQ(Do(File::WriteByte, {"65"}), "0");
    EXPECT_EQ(Do(File::ReadText, {"2"}), "da");
    // Any other word reads too, but writes are allowed by the word and refused by the file.
    EXPECT_EQ(Do(File::Open, {path, "read"}), "1");
    EXPECT_EQ(Do(File::ReadLine), "");
    EXPECT_EQ(Do(File::WriteText, {"x"}), "0");
    EXPECT_EQ(ReadFileBytes(path), "data");
    // WRITE empties the file, and reads in this mode return an empty text.
    EXPECT_EQ(Do(File::Open, {path, "WRITE"}), "1");
    EXPECT_EQ(Do(File::ReadLine), "");
    EXPECT_EQ(Do(File::ReadByte), "");
    EXPECT_EQ(Do(File::WriteByte, {""}), "0");  // an empty number writes nothing
    // 321 - 256 = 65, the code of "A". It is the only byte in the file at the end, so the empty
    // number before it really wrote nothing.
    EXPECT_EQ(Do(File::WriteByte, {"321"}), "1");
    Do(File::Close);
    EXPECT_EQ(ReadFileBytes(path), "A");
}

TEST_F(FileTest, ReadsValues)
{
    // The length 11 is needed because a plain literal would end at the zero byte. By offset: "B"
    // is at 3, the zero at 4, "C" at 5, ";" at 6 and "rest" from 7 on.
    ASSERT_TRUE(WriteFileBytes(path, std::string("A\r\nB\0C;rest", 11)));
    EXPECT_EQ(Do(File::Open, {path, "READ"}), "1");
    EXPECT_EQ(Do(File::ReadLine), "A");
    EXPECT_EQ(Do(File::ReadChar), "B");
    EXPECT_EQ(Do(File::ReadChar), "");  // the zero byte
    // 59 is the code of ";", which is consumed too and leaves the position at 7. The empty
    // delimiter after it reads nothing and does not move.
    EXPECT_EQ(Do(File::ReadUntil, {"59"}), "C");
    EXPECT_EQ(Do(File::ReadUntil, {""}), "");
    EXPECT_EQ(Do(File::GetPosition), "7");
    // A negative count reads to the end.
    EXPECT_EQ(Do(File::ReadText, {"-5"}), "rest");
    EXPECT_EQ(Do(File::ReadLine), "");
    EXPECT_EQ(Do(File::ReadByte), "");
    Do(File::Seek, {"3"});
    EXPECT_EQ(Do(File::ReadByte), "66");
    // Takes the zero byte, "C" and ";", so the position goes from 4 to 7 although the text is
    // empty.
    EXPECT_EQ(Do(File::ReadText, {"3"}), "");  // a C string ends at the zero byte
    EXPECT_EQ(Do(File::GetPosition), "7");
    Do(File::Seek, {"-1"});                    // refused: the position stays
    EXPECT_EQ(Do(File::GetPosition), "7");
    // Unlike a negative position, one past the end is accepted; reading there gives an empty text.
    Do(File::Seek, {"100"});
    EXPECT_EQ(Do(File::ReadText, {"-1"}), "");
}

// All three reads stand in one expression and are evaluated from left to right. The last line
// counts without a line end, and the read after it is empty.
TEST_F(FileTest, LastLineWithoutLineEnd)
{
    ASSERT_TRUE(WriteFileBytes(path, "A\r\nB"));
    Do(File::Open, {path, "READ"});
    EXPECT_EQ(p.Evaluate(Cat({file(File::ReadLine), "|", file(File::ReadLine), "|",
                              file(File::ReadLine)})),
              "A|B|");
}

TEST_F(FileTest, ByteArraysAndBuffers)
{
    ASSERT_TRUE(WriteFileBytes(path, "0123456789"));
    Do(File::Open, {path, "READ"});
    Do(File::Seek, {"6"});
    EXPECT_EQ(Do(File::ReadToByteArray, {"10", Id(array)}), "4");
    EXPECT_EQ(p.Object(array)->m_bytes,
              (std::vector<unsigned char>{'6', '7', '8', '9', 0, 0, 0, 0, 0, 0}));
    // Neither a count of 0 nor a target of the wrong type touches the array, which keeps its ten
    // bytes.
    EXPECT_EQ(Do(File::ReadToByteArray, {"0", Id(array)}), "0");
    EXPECT_EQ(Do(File::ReadToByteArray, {"2", Id(buffer)}), "0");
    EXPECT_EQ(p.Object(array)->m_bytes.size(), 10u);
    EXPECT_EQ(Do(File::ReadToByteArray, {"4", Id(array)}), "0");   // at the end: all zeros
    EXPECT_EQ(p.Object(array)->m_bytes, (std::vector<unsigned char>{0, 0, 0, 0}));
    p.Object(array)->m_bytes = {'6', '7', '8', '9'};

    const std::string out = folder.File("out.bin");
    // Opening a second file on the same object replaces the one open for reading.
    Do(File::Open, {out, "WRITE"});
    EXPECT_EQ(Do(File::WriteByteArray, {Id(array)}), "1");
    EXPECT_EQ(Do(File::WriteBuffer, {Id(buffer)}), "0");  // no memory file
    // The whole buffer is written although it stands at 2, and its position is kept.
    SetBuffer(p, buffer, "-buf-", 2);
    EXPECT_EQ(Do(File::WriteBuffer, {Id(buffer)}), "1");
    EXPECT_EQ(p.Object(buffer)->m_pMemFile->GetPosition(), 2);
    p.Object(array)->m_bytes.clear();
    EXPECT_EQ(Do(File::WriteByteArray, {Id(array)}), "0");
    Do(File::Close);
    EXPECT_EQ(ReadFileBytes(out), "6789-buf-");
    EXPECT_EQ(Do(File::WriteBuffer, {Id(buffer)}), "0");  // no file
}
