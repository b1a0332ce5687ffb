// Base64 text in the standard form, lenient reading of both forms, and the additive cipher.
#include <gtest/gtest.h>

#include "runtime/services/base64_text.h"
#include "runtime/services/buffer_cipher.h"

namespace {

std::string Decoded(std::string_view text)
{
    std::string bytes;
    EXPECT_TRUE(DecodeBase64(text, bytes)) << text;
    return bytes;
}

std::string Pattern(size_t length, int seed)
{
    std::string bytes;
    for (size_t i = 0; i < length; ++i) bytes += static_cast<char>((i * 37 + seed * 11) & 255);
    return bytes;
}

}  // namespace

TEST(Base64Text, EncodesTheStandardForm)
{
    struct Case {
        const char* bytes;
        const char* text;
    };
    const Case cases[] = {
        {"", ""}, {"a", "YQ=="}, {"ab", "YWI="}, {"abc", "YWJj"}, {"abcd", "YWJjZA=="},
        {"\xff\xfe\xfd", "//79"}, {"\xfb\xef", "++8="},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeBase64(c.bytes), c.text) << c.bytes;
        EXPECT_EQ(Decoded(c.text), c.bytes) << c.text;
    }
}

TEST(Base64Text, LongBlocksStayOnOneLine)
{
    for (size_t length : {191u, 192u, 193u, 194u, 1000u}) {
        std::string bytes = Pattern(length, 1);
        std::string text = EncodeBase64(bytes);
        EXPECT_EQ(text.size(), (length + 2) / 3 * 4);
        EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
        EXPECT_EQ(Decoded(text), bytes) << length;
    }
}

TEST(Base64Text, ReadsTheOlderFormAndOtherLayouts)
{
    struct Case {
        std::string text;
        std::string bytes;
    };
    std::string block = Pattern(193, 2);
    std::string full = EncodeBase64(block.substr(0, 192));       // 256 characters, no padding
    std::string last = EncodeBase64(block.substr(192)).substr(0, 2);
    const Case cases[] = {
        {"YWJj\r\n=", "abc"},                  // lines ended by CR LF, one "=" at the end
        {"YQ\r\n=", "a"},                      // a last group without padding
        {"=", ""},
        {"YQ==", "a"},                         // the first "=" ends the data
        {"YWJj", "abc"},                       // no "=" at all
        {"YW\r\nJj\r\n", "abc"},
        {"YW Jj\t", "abc"},
        {"YQ==garbage", "a"},                  // nothing after the padding counts
        {"Y", ""},                             // one value holds no whole byte
        {full + "\r\n" + last + "\r\n=", block},
    };
    for (const Case& c : cases) EXPECT_EQ(Decoded(c.text), c.bytes) << c.text;
}

TEST(Base64Text, RefusesTextsThatAreNotBase64)
{
    for (const char* text : {"YW-j", "YW_j", "abc!", "\x80YWJj", "YQ%3D%3D"}) {
        std::string bytes = "old";
        EXPECT_FALSE(DecodeBase64(text, bytes)) << text;
        EXPECT_EQ(bytes, "");
    }
}

TEST(BufferCipher, RoundTripsWithKeysOfSeveralLengths)
{
    for (size_t keyLength : {1u, 3u, 199u, 200u, 201u, 400u}) {
        std::string key = Pattern(keyLength, 5);
        for (size_t dataLength : {0u, 1u, 199u, 200u, 201u, 399u, 400u, 401u, 1000u}) {
            std::string data = Pattern(dataLength, 9);
            std::string hidden = AddKey(data, key);
            EXPECT_EQ(hidden.size(), data.size());
            if (dataLength > 0) {
                EXPECT_NE(hidden, data) << keyLength << " " << dataLength;
            }
            EXPECT_EQ(SubtractKey(hidden, key), data) << keyLength << " " << dataLength;
        }
    }
}

TEST(BufferCipher, AppliesTheKeyInBlocksOfTwoHundred)
{
    std::string zeros(401, '\0');
    std::string three = AddKey(zeros, "\x01\x02\x03");
    EXPECT_EQ(three[0], 1);
    EXPECT_EQ(three[199], 2);   // 199 % 3
    EXPECT_EQ(three[200], 1);   // a new block starts the key again
    EXPECT_EQ(three[400], 1);

    // A key of exactly 200 bytes: the third chunk comes back empty and the block uses the
    // previous chunk from its start.
    std::string key = Pattern(200, 4);
    std::string twoHundred = AddKey(zeros, key);
    EXPECT_EQ(twoHundred.substr(0, 200), key);
    EXPECT_EQ(twoHundred.substr(200, 200), key);
    EXPECT_EQ(twoHundred[400], key[0]);

    // 300 key bytes: block 0 uses bytes 0-199, block 1 bytes 200-299 twice over, block 2
    // starts again at byte 0.
    std::string longer = Pattern(300, 6);
    std::string mixed = AddKey(std::string(500, '\0'), longer);
    EXPECT_EQ(mixed.substr(0, 200), longer.substr(0, 200));
    EXPECT_EQ(mixed.substr(200, 100), longer.substr(200, 100));
    EXPECT_EQ(mixed.substr(300, 100), longer.substr(200, 100));
    EXPECT_EQ(mixed.substr(400, 100), longer.substr(0, 100));
    EXPECT_EQ(static_cast<unsigned char>(AddKey("\xff", "\x02")[0]), 1);
}
