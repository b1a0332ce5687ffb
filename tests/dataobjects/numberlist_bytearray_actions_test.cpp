// Number lists and byte arrays.
#include "runtime/actions/bytearray_actions.h"
#include "runtime/actions/numberlist_actions.h"

#include <gtest/gtest.h>

#include "tests/dataobjects/data_program.h"
#include "tests/support/test_support.h"

using namespace program;
using namespace data;
using testing_support::TempFolder;
using testing_support::WriteFileBytes;

using Numbers = std::vector<double>;
using ByteVector = std::vector<unsigned char>;

// Each case puts numbers straight into a new list, runs one action and compares both the returned
// text and the list afterwards. Actions without a result return an empty text.
TEST(NumberListActions, EditByTable)
{
    struct Case {
        Numbers before;
        int action;
        std::vector<std::string> parameters;
        const char* result;
        Numbers after;
    };
    // The index -1 depends on the action: Insert appends, Move takes it as the last place, Set
    // fills the whole list, while Get and Swap treat it as out of range. Move returns the new
    // index, or -1 if the item already stands there. Shift by 2 puts two fill values in front and
    // drops the last two; a negative count shifts the other way. GetInteger cuts towards zero,
    // -2.9 to -2, and keeps the low 32 bits, so 4294967297 (2^32 + 1) gives 1.
    const Case cases[] = {
        {{1}, NumberList::Add, {"2.5"}, "", {1, 2.5}},
        {{1, 2}, NumberList::Find, {"2"}, "1", {1, 2}},
        {{1, 2}, NumberList::Find, {"3"}, "-1", {1, 2}},
        {{0.1}, NumberList::Find, {"0.1"}, "0", {0.1}},
        {{1, 2.5}, NumberList::Get, {"1"}, "2.5", {1, 2.5}},
        {{1, 2.5}, NumberList::Get, {"-1"}, "0", {1, 2.5}},
        {{1, 2.5}, NumberList::Get, {"2"}, "0", {1, 2.5}},
        {{1, 2}, NumberList::GetCount, {}, "2", {1, 2}},
        {{-2.9}, NumberList::GetInteger, {"0"}, "-2", {-2.9}},
        {{4294967297.0}, NumberList::GetInteger, {"0"}, "1", {4294967297.0}},  // low 32 bits
        {{1e30}, NumberList::GetInteger, {"0"}, "0", {1e30}},
        {{-2.9}, NumberList::GetInteger, {"1"}, "0", {-2.9}},
        {{1, 2}, NumberList::Insert, {"-1", "9"}, "2", {1, 2, 9}},
        {{1, 2}, NumberList::Insert, {"2", "9"}, "2", {1, 2, 9}},
        {{}, NumberList::Insert, {"0", "9"}, "0", {9}},
        {{1, 2, 3}, NumberList::Move, {"2", "-1"}, "-1", {1, 2, 3}},
        {{1, 2, 3}, NumberList::Move, {"0", "-1"}, "2", {2, 3, 1}},
        {{1, 2, 3, 4}, NumberList::Shift, {"2", "9"}, "", {9, 9, 1, 2}},
        {{1, 2, 3, 4}, NumberList::Shift, {"-1", "0"}, "", {2, 3, 4, 0}},
        {{1, 2, 3, 4}, NumberList::Shift, {"10", "5"}, "", {5, 5, 5, 5}},
        {{1, 2, 3}, NumberList::Remove, {"1"}, "", {1, 3}},
        {{1, 2, 3}, NumberList::Remove, {"3"}, "", {1, 2, 3}},
        {{1, 2, 3}, NumberList::Clear, {}, "", {}},
        {{1, 2, 3}, NumberList::Set, {"-1", "7"}, "0", {7, 7, 7}},
        {{1, 2, 3}, NumberList::Set, {"1", "2.50"}, "2.5", {1, 2.5, 3}},
        {{1, 2, 3}, NumberList::Set, {"3", "7"}, "0", {1, 2, 3}},
        {{1, 2}, NumberList::SetSize, {"4"}, "", {1, 2, 0, 0}},
        {{1, 2}, NumberList::SetSize, {"-3"}, "", {}},
        {{3, 1, 2}, NumberList::Sort, {}, "", {1, 2, 3}},
        {{1, 2}, NumberList::Swap, {"1", "1"}, "1", {1, 2}},
        {{1, 2}, NumberList::Swap, {"0", "1"}, "1", {2, 1}},
        {{1, 2}, NumberList::Swap, {"0", "-1"}, "0", {1, 2}},
    };
    for (const Case& c : cases) {
        // A program of its own for each case keeps lists and object ids independent of the cases
        // before.
        Program p;
        Obj list = p.Add(TypeNumberList);
        p.Object(list)->m_numberList = c.before;
        EXPECT_EQ(p.Evaluate(list(c.action, c.parameters)), c.result) << c.action;
        EXPECT_EQ(p.Object(list)->m_numberList, c.after) << c.action;
    }
}

TEST(NumberListActions, ShuffleKeepsEveryNumber)
{
    Program p;
    Obj list = p.Add(TypeNumberList);
    Numbers numbers;
    for (int i = 0; i < 40; ++i) numbers.push_back(i);
    p.Object(list)->m_numberList = numbers;
    // A fixed seed for std::rand, as the test also demands that the order changes.
    std::srand(3);
    p.Evaluate(list(NumberList::Shuffle));
    Numbers shuffled = p.Object(list)->m_numberList;
    EXPECT_NE(shuffled, numbers);
    // The numbers were added in ascending order, so sorting the shuffled copy must restore exactly
    // the original list; a lost or doubled number would show.
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, numbers);
}

// Same scheme as for the number lists, on raw bytes.
TEST(ByteArrayActions, EditByTable)
{
    struct Case {
        ByteVector before;
        int action;
        std::vector<std::string> parameters;
        const char* result;
        ByteVector after;
    };
    // GetByte reports a bad index as -1, which no byte can be, where a number list answers 0.
    // Stored values keep their low eight bits: 300 becomes 44 and -1 becomes 255. Resize fills new
    // places with zeros and takes a negative size as 0.
    const Case cases[] = {
        {{1, 200}, ByteArray::GetByte, {"1"}, "200", {1, 200}},
        {{1, 200}, ByteArray::GetByte, {"2"}, "-1", {1, 200}},
        {{}, ByteArray::GetByte, {"0"}, "-1", {}},
        {{1, 2}, ByteArray::GetSize, {}, "2", {1, 2}},
        {{}, ByteArray::GetSize, {}, "0", {}},
        {{}, ByteArray::GetAddress, {}, "0", {}},
        {{1, 2}, ByteArray::SetByte, {"0", "300"}, "", {44, 2}},
        {{1, 2}, ByteArray::SetByte, {"2", "5"}, "", {1, 2}},
        {{1, 2}, ByteArray::Fill, {"-1"}, "", {255, 255}},
        {{1, 2}, ByteArray::Resize, {"3"}, "", {1, 2, 0}},
        {{1, 2}, ByteArray::Resize, {"1"}, "", {1}},
        {{1, 2}, ByteArray::Resize, {"-4"}, "", {}},
    };
    for (const Case& c : cases) {
        Program p;
        Obj array = p.Add(TypeByteArray);
        p.Object(array)->m_bytes = c.before;
        EXPECT_EQ(p.Evaluate(array(c.action, c.parameters)), c.result) << c.action;
        EXPECT_EQ(p.Object(array)->m_bytes, c.after) << c.action;
    }
}

// The address points into the array's own storage, so it holds only until that storage is
// reallocated, for example by a resize. An empty array answers 0, as in the table above.
TEST(ByteArrayActions, AddressIsThatOfTheFirstByte)
{
    Program p;
    Obj array = p.Add(TypeByteArray);
    p.Object(array)->m_bytes = {7};
    std::string address = p.Evaluate(array(ByteArray::GetAddress));
    EXPECT_EQ(address, std::to_string(reinterpret_cast<intptr_t>(p.Object(array)->m_bytes.data())));
}

TEST(ByteArrayActions, LoadsWholeSources)
{
    TempFolder folder;
    std::string bytes;
    // 450 bytes with values that wrap around. The last one is 449 * 7 = 3143, stored as 71, so the
    // combined text below reads "450,71,-1".
    for (int i = 0; i < 450; ++i) bytes += static_cast<char>(i * 7);
    ASSERT_TRUE(WriteFileBytes(folder.File("450.bin"), bytes));
    ASSERT_TRUE(WriteFileBytes(folder.File("empty.bin"), ""));
    Program p;
    Obj array = p.Add(TypeByteArray);
    Obj buffer = p.Add(TypeDataBuffer);
    // Compares the complete array. It also follows the failed loads, to show that they kept the
    // earlier bytes.
    auto expectBytes = [&](const std::string& expected) {
        const ByteVector& held = p.Object(array)->m_bytes;
        EXPECT_EQ(std::string(held.begin(), held.end()), expected);
    };

    EXPECT_EQ(p.Evaluate(array(ByteArray::LoadFile, {folder.File("450.bin")})), "1");
    expectBytes(bytes);
    EXPECT_EQ(p.Evaluate(Cat({array(ByteArray::GetSize), ",", array(ByteArray::GetByte, {"449"}),
                              ",", array(ByteArray::GetByte, {"450"})})),
              "450," + std::to_string(static_cast<unsigned char>(bytes[449])) + ",-1");
    // An empty file counts as a failure and keeps the array, whereas a data buffer is emptied by
    // loading one.
    EXPECT_EQ(p.Evaluate(array(ByteArray::LoadFile, {folder.File("empty.bin")})), "0");
    EXPECT_EQ(p.Evaluate(array(ByteArray::LoadFile, {folder.File("missing.bin")})), "0");
    expectBytes(bytes);

    // The buffer stands at 3, but the load takes it from the first byte and leaves its position
    // alone.
    SetBuffer(p, buffer, "buffer", 3);
    EXPECT_EQ(p.Evaluate(array(ByteArray::LoadFromBuffer, {Id(buffer)})), "1");
    expectBytes("buffer");
    EXPECT_EQ(p.Object(buffer)->m_pMemFile->GetPosition(), 3);
    // Storage of length 0 is refused like an empty file, and "buffer" stays in the array.
    SetBuffer(p, buffer, "");
    EXPECT_EQ(p.Evaluate(array(ByteArray::LoadFromBuffer, {Id(buffer)})), "0");
    expectBytes("buffer");

    Embed(p, "binary/x.bin", "embedded");
    EXPECT_EQ(p.Evaluate(array(ByteArray::LoadEmbedded, {"binary/x.bin"})), "1");
    expectBytes("embedded");
    // An unknown item name fails without clearing what the previous load brought in.
    EXPECT_EQ(p.Evaluate(array(ByteArray::LoadEmbedded, {"binary/none.bin"})), "0");
    expectBytes("embedded");
}
