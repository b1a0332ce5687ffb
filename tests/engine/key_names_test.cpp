// The 105 key names that keyboard events pass and keyboard actions take.
#include "runtime/engine/key_names.h"

#include <gtest/gtest.h>

TEST(KeyNames, NamesAndCodes)
{
    // Each pair is checked both ways, so the names must be spelled exactly as KeyCodeToName
    // returns them.
    struct Case { const char* name; unsigned code; };
    const Case cases[] = {
        {"ESCAPE", 27}, {"TAB", 9}, {"ADD", 107}, {"END", 35}, {"0", 48}, {"9", 57},
        {"A", 65}, {"Z", 90}, {"NUM0", 96}, {"NUM9", 105}, {"F1", 112}, {"F16", 127},
        {"LBUTTON", 1}, {"SNAPSHOT", 44}, {"HELP", 47}, {"APPS", 93}, {"NUMLOCK", 144},
        {"SCROLL", 145}, {"ATTN", 246}, {"PLAY", 250}, {"ZOOM", 251}, {"RETURN", 13},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyNameToCode(c.name), c.code) << c.name;
        EXPECT_EQ(KeyCodeToName(c.code), c.name) << c.code;
    }
}

TEST(KeyNames, NamesIgnoreCase)
{
    EXPECT_EQ(KeyNameToCode("escape"), 27);
    EXPECT_EQ(KeyNameToCode("Escape"), 27);
    EXPECT_EQ(KeyNameToCode("num5"), 101);
    EXPECT_EQ(KeyNameToCode("f12"), 123);
}

TEST(KeyNames, KeysWithoutAName)
{
    // No key is answered by 0 for a name and by an empty text for a code. F17 comes just after the
    // last function key tested above, F16.
    for (const char* name : {"", "PRINT", "F17", "LSHIFT", "NUMPAD0", "OEM_1", "ESC"})
        EXPECT_EQ(KeyNameToCode(name), 0) << name;
    for (unsigned code : {0u, 42u, 128u, 160u, 186u, 255u, 1000u})
        EXPECT_EQ(KeyCodeToName(code), "") << code;
    // 65563 keeps only its low 16 bits, which are 27.
    EXPECT_EQ(KeyCodeToName(0x10000 + 27), "ESCAPE");  // taken as a 16-bit code
}

TEST(KeyNames, TableHasExactlyOneHundredFiveKeysMappingOneToOne)
{
    int count = 0;
    // Two codes sharing a name would fail here, because the name can lead back to only one of
    // them. Codes without a name are skipped and not counted.
    for (unsigned code = 0; code < 256; ++code) {
        std::string name = KeyCodeToName(code);
        if (name.empty()) continue;
        ++count;
        EXPECT_EQ(KeyNameToCode(name), code) << name;
    }
    EXPECT_EQ(count, 105);
}
