// The byte-run code of the compress actions and the installer: the coder's cases, random round
// trips, cut codes, and the file functions' results.
#include "runtime/services/rle_code.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <random>

#include "tests/support/test_support.h"

using testing_support::ReadFileBytes;
using testing_support::TempFolder;
using testing_support::WriteFileBytes;

namespace {

using Bytes = std::vector<unsigned char>;

// The parentheses matter: Bytes(n, b) makes n copies of b, while braces would list the two numbers
// as elements.
Bytes Repeat(unsigned char b, size_t n) { return Bytes(n, b); }

// Appends the parts in order, so a table entry can mix listed bytes with runs: {1, 2} and
// Repeat(0, 4) give 1, 2, 0, 0, 0, 0.
Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

Bytes Compress(const Bytes& in) { return RleCompress(in.data(), in.size()); }

// For codes that must be valid. A refusal is recorded as a test failure, yet the bytes expanded so
// far are still returned for the caller's comparison. Codes expected to fail call RleExpand
// directly.
Bytes Expand(const Bytes& code)
{
    Bytes out;
    EXPECT_TRUE(RleExpand(code.data(), code.size(), out));
    return out;
}

// The file helpers work with std::string. Copying by iterators keeps zero bytes, which a
// conversion through a C string would cut at.
std::string AsText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }
Bytes AsBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

}  // namespace

TEST(RleCode, CodesRunsEscapesAndLiterals)
{
    struct Case { const char* what; Bytes in; Bytes code; };
    // 0xFF opens an item: followed by another 0xFF it is one literal 0xFF, otherwise a count and
    // the byte to repeat. Hence a count stops at 254, and 300 equal bytes become runs of 254 and
    // 46. Runs start at three bytes; the one or two left over from 255 or 256 stay literal. Two
    // 0xFF are escaped singly, although a run would be a byte shorter.
    const Case cases[] = {
        {"three equal bytes", Repeat(0x41, 3), {0xFF, 0x03, 0x41}},
        {"two equal bytes", Repeat(0x41, 2), {0x41, 0x41}},
        {"one 0xFF", {0xFF}, {0xFF, 0xFF}},
        {"two 0xFF", {0xFF, 0xFF}, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"five 0xFF", Repeat(0xFF, 5), {0xFF, 0x05, 0xFF}},
        {"254 equal", Repeat(7, 254), {0xFF, 254, 7}},
        {"255 equal", Repeat(7, 255), {0xFF, 254, 7, 7}},
        {"256 equal", Repeat(7, 256), {0xFF, 254, 7, 7, 7}},
        {"300 equal", Repeat(9, 300), {0xFF, 254, 9, 0xFF, 46, 9}},
        {"run at the end", Join({{1, 2}, Repeat(0, 4)}), {1, 2, 0xFF, 4, 0}},
        {"pairs stay literal", {5, 5, 6, 6, 5}, {5, 5, 6, 6, 5}},
        {"zero bytes are plain", {0, 0x41, 0}, {0, 0x41, 0}},
        {"nothing", {}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Compress(c.in), c.code) << c.what;
        EXPECT_EQ(Expand(c.code), c.in) << c.what;
    }
}

TEST(RleCode, ExpandsWhatTheCoderNeverWrites)
{
    struct Case { const char* what; Bytes code; Bytes out; };
    // The expander has to accept counts below the coder's minimum of three. A count of 0 still
    // uses up its byte: in 1, 0xFF, 0, 9, 2 the 9 is skipped and 1, 2 remain.
    const Case cases[] = {
        {"escape, literal, run", {0xFF, 0xFF, 0x41, 0xFF, 0x05, 0x42},
         Join({{0xFF, 0x41}, Repeat(0x42, 5)})},
        {"run of one", {0xFF, 1, 3}, {3}},
        {"run of two", {0xFF, 2, 3}, {3, 3}},
        {"count 0 stands for nothing", {1, 0xFF, 0, 9, 2}, {1, 2}},
    };
    for (const auto& c : cases) EXPECT_EQ(Expand(c.code), c.out) << c.what;
}

TEST(RleCode, CodeEndingInsideAnItemIsRefused)
{
    // The before field is what was expanded ahead of the incomplete item. A refusal leaves those
    // bytes in out, so a caller has to look at the result and not at whether out is empty.
    struct Case { const char* what; Bytes code; Bytes before; };
    const Case cases[] = {
        {"last escape", {0x41, 0xFF}, {0x41}},
        {"count without byte", {0x41, 0xFF, 0x05}, {0x41}},
        {"only an escape", {0xFF}, {}},
    };
    for (const auto& c : cases) {
        Bytes out;
        EXPECT_FALSE(RleExpand(c.code.data(), c.code.size(), out)) << c.what;
        EXPECT_EQ(out, c.before) << c.what;
    }
}

TEST(RleCode, RandomDataComesBackByteForByte)
{
    // The fixed seed repeats the same sequence on each run, so the round number in a failure
    // message is enough to find the input again.
    std::mt19937 random(20261217);
    for (int round = 0; round < 300; ++round) {
        // Few distinct values and long stretches, so runs of every length and 0xFF bytes occur.
        std::uniform_int_distribution<int> lengthOf(1, round < 200 ? 64 : 4000);
        // Two rounds in three draw from only four values, 3 being turned into 0xFF below, which
        // makes escapes frequent. The others cover the full byte range.
        std::uniform_int_distribution<int> valueOf(0, round % 3 == 0 ? 255 : 3);
        // Odd rounds use stretches of one to three bytes, around the point where runs begin; even
        // rounds go up to 600, past the 254 a single count can hold.
        std::uniform_int_distribution<int> stretchOf(1, round % 2 ? 3 : 600);
        Bytes in;
        const size_t length = static_cast<size_t>(lengthOf(random));
        while (in.size() < length) {
            int v = valueOf(random);
            unsigned char b = static_cast<unsigned char>(v == 3 ? 0xFF : v);
            in.insert(in.end(), static_cast<size_t>(stretchOf(random)), b);
        }
        // The last stretch may overshoot, so the input is cut back to the drawn length.
        in.resize(length);
        Bytes code = Compress(in);
        ASSERT_EQ(Expand(code), in) << "round " << round;
        // The coder's own output never holds a count of 0xFF or 0.
        for (size_t i = 0; i < code.size(); ++i) {
            if (code[i] != 0xFF) continue;
            // Has to come before the next byte is looked at, as an escape at the very end would
            // make that index invalid.
            ASSERT_LT(i + 1, code.size());
            if (code[i + 1] == 0xFF) { ++i; continue; }
            ASSERT_GE(code[i + 1], 3) << "round " << round;
            // Together with the loop's own step this passes the three bytes of a run: for 0xFF, 5,
            // 0x42 at index 0 the walk goes on at index 3. Landing on the repeated byte instead
            // would misread a repeated 0xFF as a new escape.
            i += 2;
        }
    }
}

TEST(RleCode, FilesRoundTripAndReportTheirFailures)
{
    TempFolder folder;
    const std::string plain = folder.File("plain.bin");
    const std::string coded = folder.File("coded.rle");
    const std::string back = folder.File("back.bin");
    // The content mixes all kinds of items. Its 1008 bytes shrink to 20: four runs for the 1000
    // letters (254 three times, then 238), one run for the three 0xFF, and five literals. The
    // zeros are added by count because a literal would end at the first.
    std::string content = std::string(1000, 'a') + "\xFF\xFF\xFFxyz" + std::string(2, '\0');
    ASSERT_TRUE(WriteFileBytes(plain, content));

    EXPECT_EQ(RleCompressFile(plain, coded), RleDone);
    // The coded file holds exactly what the in-memory coder returns, with no header or length
    // around it.
    EXPECT_EQ(ReadFileBytes(coded), AsText(Compress(AsBytes(content))));
    EXPECT_EQ(RleExpandFile(coded, back), RleDone);
    EXPECT_EQ(ReadFileBytes(back), content);

    // Coding a file onto itself works: the input is read whole first.
    EXPECT_EQ(RleCompressFile(back, back), RleDone);
    EXPECT_EQ(RleExpandFile(back, back), RleDone);
    EXPECT_EQ(ReadFileBytes(back), content);

    const std::string missing = folder.File("missing.bin");
    // Shared as the output of all failing calls up to the attribute check, so a file made by any
    // one of them is noticed there.
    const std::string untouched = folder.File("untouched.bin");
    EXPECT_EQ(RleCompressFile(missing, untouched), RleInputNotOpened);
    EXPECT_EQ(RleExpandFile(missing, untouched), RleInputNotOpened);

    const std::string empty = folder.File("empty.bin");
    ASSERT_TRUE(WriteFileBytes(empty, ""));
    EXPECT_EQ(RleCompressFile(empty, untouched), RleInputEmpty);
    EXPECT_EQ(RleExpandFile(empty, untouched), RleInputEmpty);

    const std::string cut = folder.File("cut.rle");
    ASSERT_TRUE(WriteFileBytes(cut, "ab\xFF\x05"));
    // The a and b before the cut could be expanded, but no partial file may appear, so the code
    // has to be checked to its end before the output is created.
    EXPECT_EQ(RleExpandFile(cut, untouched), RleInputCut);
    EXPECT_EQ(GetFileAttributesA(untouched.c_str()), INVALID_FILE_ATTRIBUTES)
        << "no output is made on a failure";

    // Missing folders in the output path are not created; the call reports that the output could
    // not be written.
    EXPECT_EQ(RleCompressFile(plain, folder.File("no\\such\\folder.rle")), RleOutputNotWritten);
    EXPECT_EQ(RleExpandFile(coded, folder.File("no\\such\\folder.bin")), RleOutputNotWritten);
}
