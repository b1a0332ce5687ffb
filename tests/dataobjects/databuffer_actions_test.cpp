// Data buffers: storage, values read and written at the position, whole-content copies,
// Base64 text and the cipher through the actions.
#include "runtime/actions/databuffer_actions.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "tests/dataobjects/data_program.h"
#include "tests/support/test_support.h"

using namespace program;
using namespace data;
using testing_support::ReadFileBytes;
using testing_support::TempFolder;
using testing_support::WriteFileBytes;

namespace {

// Fixture with one program holding two data buffers and a byte array. Actions run through
// Evaluate, so parameters and results are texts even where they are numbers; contents and
// positions are set and checked directly on the objects' memory files, so that a faulty read
// action cannot hide a faulty write.
class BufferTest : public ::testing::Test {
protected:
    std::string Do(Obj object, int action, const std::vector<std::string>& parameters = {})
    {
        return p.Evaluate(object(action, parameters));
    }
    // Short form for the buffer under test; calls on another object name it through the overload
    // above.
    std::string Do(int action, const std::vector<std::string>& parameters = {})
    {
        return Do(buffer, action, parameters);
    }
    // Reads the position past the actions. It dereferences the memory file, so the buffer must
    // have storage: after a Close, ask GetPosition instead, which answers 0.
    int64_t Position() { return p.Object(buffer)->m_pMemFile->GetPosition(); }

    Program p;
    Obj buffer = p.Add(TypeDataBuffer);
    // Serves as source, target or key buffer, and as an object of the wrong type where a byte
    // array is expected.
    Obj other = p.Add(TypeDataBuffer);
    Obj array = p.Add(TypeByteArray);
};

}  // namespace

// A new buffer has no memory file at all. Reads and lengths then answer as for an empty one, but
// writes are refused until Reset has created the storage.
TEST_F(BufferTest, WritesNeedStorage)
{
    EXPECT_EQ(Do(DataBuffer::WriteText, {"abc"}), "0");
    EXPECT_EQ(Do(DataBuffer::GetLength), "0");
    EXPECT_EQ(Do(DataBuffer::ReadText, {"-1"}), "");
    Do(DataBuffer::Reset);
    EXPECT_EQ(Do(DataBuffer::WriteText, {"abc"}), "1");
    EXPECT_EQ(Do(DataBuffer::GetLength), "3");
    EXPECT_EQ(Do(DataBuffer::GetPosition), "3");
    // Close drops the memory file itself instead of emptying it, which is why BufferText reports
    // "(none)" and not an empty text.
    Do(DataBuffer::Close);
    EXPECT_EQ(BufferText(p, buffer), "(none)");
    EXPECT_EQ(Do(DataBuffer::GetPosition), "0");
}

// Each case is one read from a given start, checked for its result and for where it leaves the
// position. The two can disagree: a text of three bytes with a zero in the middle returns "A" but
// moves on by all three.
TEST_F(BufferTest, ReadsValuesAtThePosition)
{
    struct Case {
        std::string bytes;
        int64_t position;
        int action;
        std::vector<std::string> parameters;
        std::string result;
        int64_t after;
    };
    // A count beyond the end is cut: 9 bytes asked at position 3 of 5 give "DE" and stop at 5.
    // ReadUntil takes a character code, so 61 is '='; the delimiter is consumed but not returned,
    // hence position 4 after "key". Only CR ends a line, and ReadLine keeps zero bytes where
    // ReadText stops at them. With 511 characters the CR is byte 511 and the LF byte 512, so the
    // line end straddles a 512-byte boundary; the position must still reach 513.
    const Case cases[] = {
        {"ABCDE", 0, DataBuffer::ReadText, {"-1"}, "ABCDE", 5},
        {"ABCDE", 1, DataBuffer::ReadText, {"2"}, "BC", 3},
        {"ABCDE", 3, DataBuffer::ReadText, {"9"}, "DE", 5},
        {"ABCDE", 5, DataBuffer::ReadText, {"1"}, "", 5},
        {"ABCDE", 9, DataBuffer::ReadText, {"1"}, "", 9},
        {std::string("A\0B", 3), 0, DataBuffer::ReadText, {"3"}, "A", 3},
        {"\xc8", 0, DataBuffer::ReadByte, {}, "200", 1},
        {"A", 1, DataBuffer::ReadByte, {}, "", 1},
        {"AB", 0, DataBuffer::ReadChar, {}, "A", 1},
        {std::string("\0B", 2), 0, DataBuffer::ReadChar, {}, "", 1},
        {"AB\r\nC", 0, DataBuffer::ReadLine, {}, "AB", 4},
        {"A\rB", 0, DataBuffer::ReadLine, {}, "A", 3},    // the byte after CR goes with it
        {"A\nB", 0, DataBuffer::ReadLine, {}, "A\nB", 3},
        {"C", 0, DataBuffer::ReadLine, {}, "C", 1},
        {"", 0, DataBuffer::ReadLine, {}, "", 0},
        {std::string("a\0b", 3), 0, DataBuffer::ReadLine, {}, std::string("a\0b", 3), 3},
        {"key=value;", 0, DataBuffer::ReadUntil, {"61"}, "key", 4},
        {"key", 0, DataBuffer::ReadUntil, {"61"}, "key", 3},
        {"key", 0, DataBuffer::ReadUntil, {""}, "", 0},
        {std::string(700, 'x') + "\r\n!", 0, DataBuffer::ReadLine, {}, std::string(700, 'x'), 702},
        {std::string(511, 'x') + "\r\n!", 0, DataBuffer::ReadLine, {}, std::string(511, 'x'), 513},
    };
    for (const Case& c : cases) {
        // A fresh memory file for each case, so no position or content carries over from the one
        // before.
        SetBuffer(p, buffer, c.bytes, c.position);
        EXPECT_EQ(Do(c.action, c.parameters), c.result) << c.action << " " << c.bytes.size();
        EXPECT_EQ(Position(), c.after) << c.action << " " << c.bytes.size();
    }
}

// WriteLine adds CR LF and WriteText adds nothing, so the buffer holds 2 + 2 + 1 bytes and its
// last line has no line end. Reading at the end gives an empty text, the same answer as for an
// empty line.
TEST_F(BufferTest, LinesWrittenReadBack)
{
    Do(DataBuffer::Reset);
    Do(DataBuffer::WriteLine, {"AB"});
    Do(DataBuffer::WriteText, {"C"});
    // Reads and writes share one position, which stands behind the "C" just written; without this
    // step ReadLine would find nothing.
    Do(DataBuffer::Seek, {"0"});
    EXPECT_EQ(Do(DataBuffer::ReadLine), "AB");
    EXPECT_EQ(Do(DataBuffer::ReadLine), "C");
    EXPECT_EQ(Do(DataBuffer::ReadLine), "");
    EXPECT_EQ(BufferText(p, buffer), "AB\r\nC");
}

TEST_F(BufferTest, WritesBytesAndArrays)
{
    Do(DataBuffer::Reset);
    // Only the low eight bits are stored: 300 - 256 = 44 (0x2c), and -1 becomes 255. An empty
    // parameter counts as 0 and still writes a byte, unlike in the File object.
    for (const char* value : {"300", "-1", ""}) EXPECT_EQ(Do(DataBuffer::WriteByte, {value}), "1");
    EXPECT_EQ(BufferText(p, buffer), std::string("\x2c\xff\0", 3));
    // The two reads after this leave the position at 2, so the array written below replaces the
    // zero byte and extends the data by one.
    Do(DataBuffer::Seek, {"0"});
    EXPECT_EQ(Do(DataBuffer::ReadByte), "44");
    EXPECT_EQ(Do(DataBuffer::ReadByte), "255");

    EXPECT_EQ(Do(DataBuffer::WriteByteArray, {Id(array)}), "0");  // no data
    p.Object(array)->m_bytes = {'x', 'y'};
    EXPECT_EQ(Do(DataBuffer::WriteByteArray, {Id(array)}), "1");
    // A data buffer is not accepted as a byte array; the refused write changes neither content nor
    // position.
    EXPECT_EQ(Do(DataBuffer::WriteByteArray, {Id(other)}), "0");
    EXPECT_EQ(BufferText(p, buffer), std::string("\x2c\xffxy", 4));
    // Seeking past the end is allowed and does not grow the data by itself. The write at 10 does:
    // bytes 4 to 9 become zeros and the length 11.
    Do(DataBuffer::Seek, {"10"});
    Do(DataBuffer::WriteText, {"z"});  // past the end: the gap reads as zeros
    EXPECT_EQ(BufferText(p, buffer), std::string("\x2c\xffxy\0\0\0\0\0\0z", 11));
}

TEST_F(BufferTest, ReadIntoAByteArrayKeepsOnlyWhatWasRead)
{
    SetBuffer(p, buffer, "ABCDEF", 2);
    p.Object(array)->m_bytes = {1, 2, 3};
    // The array takes the count asked for; what the data could not fill is zero.
    EXPECT_EQ(Do(DataBuffer::ReadToByteArray, {"10", Id(array)}), "4");
    EXPECT_EQ(p.Object(array)->m_bytes,
              (std::vector<unsigned char>{'C', 'D', 'E', 'F', 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(p.Evaluate(array(ByteArray::GetSize)), "10");
    // A count of 0 leaves the array as it was, with its ten bytes.
    EXPECT_EQ(Do(DataBuffer::ReadToByteArray, {"0", Id(array)}), "0");
    EXPECT_EQ(p.Object(array)->m_bytes.size(), 10u);
    EXPECT_EQ(Do(DataBuffer::ReadToByteArray, {"3", Id(other)}), "0");
    p.Object(array)->m_bytes = {7, 7, 7, 7, 7};
    // The result 0 does not mean an untouched array: at the end of the data it is still resized to
    // the count and zeroed.
    EXPECT_EQ(Do(DataBuffer::ReadToByteArray, {"3", Id(array)}), "0");  // at the end
    EXPECT_EQ(p.Object(array)->m_bytes, (std::vector<unsigned char>{0, 0, 0}));
}

TEST_F(BufferTest, LoadsAndSavesFiles)
{
    TempFolder folder;
    const std::string path = folder.File("data.bin");
    ASSERT_TRUE(WriteFileBytes(path, std::string("bin\0ary", 7)));
    ASSERT_TRUE(WriteFileBytes(folder.File("empty.bin"), ""));
    // Old content tells the two failures apart. Both return 0, but a missing file keeps it while
    // an empty file replaces it with nothing.
    SetBuffer(p, buffer, "old");
    EXPECT_EQ(Do(DataBuffer::LoadFile, {folder.File("missing.bin")}), "0");
    EXPECT_EQ(BufferText(p, buffer), "old");
    EXPECT_EQ(Do(DataBuffer::LoadFile, {folder.File("empty.bin")}), "0");
    EXPECT_EQ(BufferText(p, buffer), "");
    EXPECT_EQ(Do(DataBuffer::LoadFile, {path}), "1");
    EXPECT_EQ(BufferText(p, buffer), std::string("bin\0ary", 7));
    EXPECT_EQ(Position(), 0);

    // A position inside the data shows that a save writes from the first byte and puts the
    // position back afterwards.
    Do(DataBuffer::Seek, {"2"});
    const std::string copy = folder.File("copy.bin");
    EXPECT_EQ(Do(DataBuffer::SaveFile, {copy}), "1");
    EXPECT_EQ(ReadFileBytes(copy), std::string("bin\0ary", 7));
    EXPECT_EQ(Position(), 2);
    EXPECT_EQ(Do(DataBuffer::SaveFile, {folder.File("no\\such\\folder.bin")}), "0");
    // Reset leaves storage of length 0. Saving that fails and must not leave an empty file behind,
    // which the attribute check confirms.
    Do(DataBuffer::Reset);
    EXPECT_EQ(Do(DataBuffer::SaveFile, {folder.File("none.bin")}), "0");
    EXPECT_EQ(GetFileAttributesA(folder.File("none.bin").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(BufferTest, CopiesBetweenBuffers)
{
    // The source stands at 3, yet the copy takes all of it and does not move it; the target starts
    // again at 0.
    SetBuffer(p, other, "source", 3);
    EXPECT_EQ(Do(DataBuffer::LoadFromBuffer, {Id(other)}), "1");
    EXPECT_EQ(BufferText(p, buffer), "source");
    EXPECT_EQ(Position(), 0);
    EXPECT_EQ(p.Object(other)->m_pMemFile->GetPosition(), 3);

    // The same copy in the other direction: here the buffer under test is the source and keeps its
    // position.
    SetBuffer(p, buffer, "mine", 1);
    EXPECT_EQ(Do(DataBuffer::SaveToBuffer, {Id(other)}), "1");
    EXPECT_EQ(BufferText(p, other), "mine");
    EXPECT_EQ(p.Object(other)->m_pMemFile->GetPosition(), 0);
    EXPECT_EQ(Position(), 1);

    // WriteBuffer overwrites at the target's position instead of replacing the content: "ab" lands
    // on "34", giving "12ab5". The source is again taken whole, although it stands at 1.
    SetBuffer(p, buffer, "12345", 2);
    SetBuffer(p, other, "ab", 1);
    EXPECT_EQ(Do(DataBuffer::WriteBuffer, {Id(other)}), "1");
    EXPECT_EQ(BufferText(p, buffer), "12ab5");
    EXPECT_EQ(p.Object(other)->m_pMemFile->GetPosition(), 1);

    // An empty source and one without storage both return 0, but only the empty one clears the
    // target.
    SetBuffer(p, other, "");
    EXPECT_EQ(Do(DataBuffer::LoadFromBuffer, {Id(other)}), "0");
    EXPECT_EQ(BufferText(p, buffer), "");
    p.Object(other)->m_pMemFile.reset();
    SetBuffer(p, buffer, "kept");
    EXPECT_EQ(Do(DataBuffer::LoadFromBuffer, {Id(other)}), "0");
    EXPECT_EQ(BufferText(p, buffer), "kept");
    EXPECT_EQ(Do(DataBuffer::WriteBuffer, {Id(other)}), "0");
    EXPECT_EQ(Do(DataBuffer::LoadFromBuffer, {Id(array)}), "0");
    EXPECT_EQ(Do(DataBuffer::SaveToBuffer, {Id(array)}), "0");

    // Without storage of its own, a save leaves the other buffer empty.
    p.Object(buffer)->m_pMemFile.reset();
    SetBuffer(p, other, "gone");
    EXPECT_EQ(Do(DataBuffer::SaveToBuffer, {Id(other)}), "0");
    EXPECT_EQ(BufferText(p, other), "");
}

// With itself as source, WriteBuffer appends and keeps the position. The rule for two buffers
// would overwrite from position 2 and give "seself". Loading from and saving to itself must not
// clear the content before it has been copied.
TEST_F(BufferTest, CopiesOntoItself)
{
    SetBuffer(p, buffer, "self", 2);
    EXPECT_EQ(Do(DataBuffer::WriteBuffer, {Id(buffer)}), "1");
    EXPECT_EQ(BufferText(p, buffer), "selfself");
    EXPECT_EQ(Position(), 2);
    EXPECT_EQ(Do(DataBuffer::LoadFromBuffer, {Id(buffer)}), "1");
    EXPECT_EQ(BufferText(p, buffer), "selfself");
    EXPECT_EQ(Do(DataBuffer::SaveToBuffer, {Id(buffer)}), "1");
    EXPECT_EQ(BufferText(p, buffer), "selfself");
    EXPECT_EQ(Position(), 0);
}

// A name that is not found keeps the old content; a match ignores upper and lower case.
TEST_F(BufferTest, LoadsEmbeddedItems)
{
    Embed(p, "binary/a.bin", "embedded");
    SetBuffer(p, buffer, "old");
    EXPECT_EQ(Do(DataBuffer::LoadEmbedded, {"binary/none.bin"}), "0");
    EXPECT_EQ(BufferText(p, buffer), "old");
    EXPECT_EQ(Do(DataBuffer::LoadEmbedded, {"BINARY/A.BIN"}), "1");
    EXPECT_EQ(BufferText(p, buffer), "embedded");
    EXPECT_EQ(Position(), 0);
}

TEST_F(BufferTest, ConvertsToAndFromBase64)
{
    struct Case {
        std::string bytes;
        std::string text;
    };
    // Lengths 0 to 4 cover each remainder of division by three, and so each form of padding.
    const Case cases[] = {
        {"", ""}, {"a", "YQ=="}, {"ab", "YWI="}, {"abc", "YWJj"}, {"abcd", "YWJjZA=="},
    };
    for (const Case& c : cases) {
        // Starting at the end shows that the conversion takes the whole content, not just what
        // follows the position.
        SetBuffer(p, buffer, c.bytes, static_cast<int64_t>(c.bytes.size()));
        Do(DataBuffer::ToBase64);
        EXPECT_EQ(BufferText(p, buffer), c.text);
        EXPECT_EQ(Position(), 0);
        Do(DataBuffer::FromBase64);
        EXPECT_EQ(BufferText(p, buffer), c.bytes);
    }
    SetBuffer(p, buffer, "YWJj\r\n=");  // as earlier versions stored it
    Do(DataBuffer::FromBase64);
    EXPECT_EQ(BufferText(p, buffer), "abc");
    // Text that does not decode leaves both content and position alone, whereas a successful
    // conversion goes back to 0.
    SetBuffer(p, buffer, "not base64!", 4);
    Do(DataBuffer::FromBase64);
    EXPECT_EQ(BufferText(p, buffer), "not base64!");
    EXPECT_EQ(Position(), 4);
    p.Object(buffer)->m_pMemFile.reset();
    Do(DataBuffer::ToBase64);
    EXPECT_EQ(BufferText(p, buffer), "(none)");
}

TEST_F(BufferTest, EncryptsAndDecryptsWithAKeyBuffer)
{
    std::string data;
    // The values run through all 256 bytes and wrap around, zeros included.
    for (int i = 0; i < 450; ++i) data += static_cast<char>(i);
    SetBuffer(p, buffer, data, 7);
    SetBuffer(p, other, "key", 2);
    Do(DataBuffer::Encrypt, {Id(other)});
    std::string hidden = BufferText(p, buffer);
    EXPECT_NE(hidden, data);
    // 'k' is 107, so 200 + 107 = 307 is stored as 51. A key merely repeated every three bytes
    // would have reached 'y' at index 200. The key is also used from its first letter although its
    // buffer stands at 2.
    EXPECT_EQ(static_cast<unsigned char>(hidden[200]), static_cast<unsigned char>(200 + 'k'));
    EXPECT_EQ(Position(), 0);
    EXPECT_EQ(p.Object(other)->m_pMemFile->GetPosition(), 2);
    Do(DataBuffer::Decrypt, {Id(other)});
    EXPECT_EQ(BufferText(p, buffer), data);

    // A key that does not qualify changes nothing.
    SetBuffer(p, other, "");
    Do(DataBuffer::Encrypt, {Id(other)});
    Do(DataBuffer::Encrypt, {Id(array)});
    EXPECT_EQ(BufferText(p, buffer), data);
}
