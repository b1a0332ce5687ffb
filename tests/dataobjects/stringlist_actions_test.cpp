// String lists: editing, searching by wildcards, reordering and loading lines.
#include "runtime/actions/stringlist_actions.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/dataobjects/data_program.h"
#include "tests/support/test_support.h"

using namespace program;
using namespace data;
using testing_support::TempFolder;
using testing_support::WriteFileBytes;

namespace {

using Texts = std::vector<std::string>;

class StringListTest : public ::testing::Test {
protected:
    // Sets the texts directly, past the actions, so that a case tests its own action and does not
    // lean on Add.
    void Fill(const std::vector<std::string>& texts) { p.Object(list)->m_texts = texts; }
    const std::vector<std::string>& Held() { return p.Object(list)->m_texts; }
    std::string Do(int action, const std::vector<std::string>& parameters = {})
    {
        return p.Evaluate(list(action, parameters));
    }

    Program p;
    Obj list = p.Add(TypeStringList);
};

}  // namespace

// Each case starts from its own list and checks both the answer and the whole list afterwards, so
// an action that answers correctly but disturbs other elements is caught too.
TEST_F(StringListTest, EditsByIndex)
{
    struct Case {
        Texts before;
        int action;
        std::vector<std::string> parameters;
        const char* result;
        Texts after;
    };
    // An index out of range is treated differently by each action: Insert appends (99 in a list of
    // two answers 2), Get answers with an empty text, while Remove and Set change nothing. For
    // Set, -1 means every element, but -2 is merely out of range. Shift by more than the length, 5
    // on three texts, leaves only the fill text. Sort goes by byte value, which puts "A" and "B"
    // before "a" and "b".
    const Case cases[] = {
        {{"a"}, StringList::Add, {"b"}, "", {"a", "b"}},
        {{"a", "b"}, StringList::Insert, {"-5", "x"}, "2", {"a", "b", "x"}},
        {{"a", "b"}, StringList::Insert, {"99", "x"}, "2", {"a", "b", "x"}},
        {{"a", "b"}, StringList::Insert, {"0", "x"}, "0", {"x", "a", "b"}},
        {{"a", "b"}, StringList::Get, {"1"}, "b", {"a", "b"}},
        {{"a", "b"}, StringList::Get, {"2"}, "", {"a", "b"}},
        {{"a", "b"}, StringList::Get, {"-1"}, "", {"a", "b"}},
        {{"a", "b"}, StringList::GetCount, {}, "2", {"a", "b"}},
        {{"a", "b", "a"}, StringList::Find, {"a"}, "0", {"a", "b", "a"}},
        {{"a", "b"}, StringList::Find, {"A"}, "-1", {"a", "b"}},
        {{"a", "b"}, StringList::Remove, {"0"}, "", {"b"}},
        {{"a", "b"}, StringList::Remove, {"2"}, "", {"a", "b"}},
        {{"a", "b"}, StringList::Clear, {}, "", {}},
        {{"a", "b"}, StringList::Set, {"-1", "z"}, "", {"z", "z"}},
        {{"a", "b"}, StringList::Set, {"1", "z"}, "", {"a", "z"}},
        {{"a", "b"}, StringList::Set, {"2", "z"}, "", {"a", "b"}},
        {{"a", "b"}, StringList::Set, {"-2", "z"}, "", {"a", "b"}},
        {{"a", "b"}, StringList::SetSize, {"3"}, "", {"a", "b", ""}},
        {{"a", "b"}, StringList::SetSize, {"1"}, "", {"a"}},
        {{"a", "b"}, StringList::SetSize, {"-1"}, "", {}},
        {{"a", "b", "c"}, StringList::Move, {"0", "-1"}, "2", {"b", "c", "a"}},
        {{"a", "b", "c"}, StringList::Move, {"2", "0"}, "0", {"c", "a", "b"}},
        {{"a", "b", "c"}, StringList::Move, {"1", "1"}, "-1", {"a", "b", "c"}},
        {{"a", "b", "c"}, StringList::Move, {"3", "0"}, "-1", {"a", "b", "c"}},
        {{"a", "b", "c"}, StringList::Shift, {"1", "x"}, "", {"x", "a", "b"}},
        {{"a", "b", "c"}, StringList::Shift, {"-2", "x"}, "", {"c", "x", "x"}},
        {{"a", "b", "c"}, StringList::Shift, {"5", "x"}, "", {"x", "x", "x"}},
        {{"a", "b", "c"}, StringList::Shift, {"0", "x"}, "", {"a", "b", "c"}},
        {{"a", "b"}, StringList::Swap, {"0", "1"}, "1", {"b", "a"}},
        {{"a", "b"}, StringList::Swap, {"1", "1"}, "1", {"a", "b"}},
        {{"a", "b"}, StringList::Swap, {"0", "2"}, "0", {"a", "b"}},
        {{"b", "B", "a", "A"}, StringList::Sort, {}, "", {"A", "B", "a", "b"}},
    };
    for (const Case& c : cases) {
        Fill(c.before);
        EXPECT_EQ(Do(c.action, c.parameters), c.result) << c.action << " " << c.before.size();
        EXPECT_EQ(Held(), c.after) << c.action;
    }
}

TEST_F(StringListTest, FindsByWildcardPattern)
{
    Fill({"a.txt", "b.doc", "c.txt"});
    // The second parameter names the two wildcards: its first byte stands for any run of
    // characters, its second for exactly one. With "*?" the pattern "?.*" asks for one character,
    // a dot and anything after it, which fits all three texts. A wildcard text that is not exactly
    // two bytes long finds nothing.
    EXPECT_EQ(Do(StringList::FindPattern, {"*.txt", "*?"}), "0,2");
    EXPECT_EQ(Do(StringList::FindPattern, {"?.*", "*?"}), "0,1,2");
    EXPECT_EQ(Do(StringList::FindPattern, {"%.txt", "%_"}), "0,2");  // any pair of bytes
    EXPECT_EQ(Do(StringList::FindPattern, {"*.txt", "*"}), "");
    EXPECT_EQ(Do(StringList::FindPattern, {"*.txt", "*?!"}), "");
    EXPECT_EQ(Do(StringList::FindPattern, {"*.png", "*?"}), "");
}

TEST_F(StringListTest, ShuffleKeepsEveryText)
{
    Texts texts;
    for (int i = 0; i < 50; ++i) texts.push_back(std::to_string(i));
    Fill(texts);
    std::srand(7);
    Do(StringList::Shuffle);
    // Works on a copy, because the order has to be compared before sorting destroys it. Sorted,
    // both lists must be equal, which rules out lost and doubled texts.
    Texts shuffled = Held();
    EXPECT_NE(shuffled, texts);
    std::sort(shuffled.begin(), shuffled.end());
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(shuffled, texts);
}

TEST_F(StringListTest, LoadsLinesFromFilesBuffersAndEmbeddedItems)
{
    struct Case {
        std::string bytes;
        Texts lines;
    };
    // A CR LF at the very end closes the last line and opens no new one, so "a\r\n\r\n" holds two
    // lines, the second empty. The case with a zero byte passes its length, 5, because a
    // std::string built from a plain literal would stop at the zero.
    const Case cases[] = {
        {"a\r\nb", {"a", "b"}},                 // a last line without CR LF stays
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\r\n\r\n", {"a", ""}},
        {"a\nb", {"a\nb"}},                     // LF alone stays inside the line
        {"a\rxb", {"a", "b"}},                  // CR takes the byte after it along
        {std::string("a\0b\r\n", 5), {std::string("a\0b", 3)}},
    };
    TempFolder folder;
    Obj buffer = p.Add(TypeDataBuffer);
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteFileBytes(folder.File("lines.txt"), c.bytes));
        // The old text must be gone after the load: loading replaces the list and does not append
        // to it.
        Fill({"old"});
        EXPECT_EQ(Do(StringList::LoadFile, {folder.File("lines.txt")}), "1");
        EXPECT_EQ(Held(), c.lines) << c.bytes;

        // The buffer stands at position 2, yet the expected lines include its first bytes: the
        // load reads from the beginning and then puts the position back.
        SetBuffer(p, buffer, c.bytes, 2);
        Fill({"old"});
        EXPECT_EQ(Do(StringList::LoadFromBuffer, {Id(buffer)}), "1");
        EXPECT_EQ(Held(), c.lines);
        EXPECT_EQ(p.Object(buffer)->m_pMemFile->GetPosition(), 2);
    }
    // Stored in lower case and asked for in mixed case, since embedded names are found without
    // regard to case.
    Embed(p, "data/names.txt", "x\r\ny\r\n");
    EXPECT_EQ(Do(StringList::LoadEmbedded, {"Data/Names.txt"}), "1");
    EXPECT_EQ(Held(), (Texts{"x", "y"}));
}

TEST_F(StringListTest, LoadOfNothingKeepsTheList)
{
    TempFolder folder;
    ASSERT_TRUE(WriteFileBytes(folder.File("empty.txt"), ""));
    Obj buffer = p.Add(TypeDataBuffer);
    Obj other = p.Add(TypeStringList);
    // Filled only once: the check at the end covers all the failed loads together, so a single one
    // that cleared the list would fail it.
    Fill({"kept"});
    EXPECT_EQ(Do(StringList::LoadFile, {folder.File("empty.txt")}), "0");
    EXPECT_EQ(Do(StringList::LoadFile, {folder.File("missing.txt")}), "0");
    EXPECT_EQ(Do(StringList::LoadFromBuffer, {Id(buffer)}), "0");  // no memory file
    // Now the buffer has a memory file, but one without bytes. That is a different case from the
    // buffer above, which had none, with the same answer.
    SetBuffer(p, buffer, "");
    EXPECT_EQ(Do(StringList::LoadFromBuffer, {Id(buffer)}), "0");
    EXPECT_EQ(Do(StringList::LoadFromBuffer, {Id(other)}), "0");   // not a buffer
    EXPECT_EQ(Do(StringList::LoadEmbedded, {"missing"}), "0");
    EXPECT_EQ(Held(), Texts{"kept"});
}
