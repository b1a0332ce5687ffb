/*
 * Translates between key words and virtual-key codes by walking one constant table from its start.
 * Both directions use the same entries, and since no name or code stands there twice, a name
 * turned into a code and back comes out the same but in upper case.
 */
#include "runtime/engine/key_names.h"

#include <cctype>

namespace {

// The name must be in upper case, because KeyNameToCode raises its input to upper case and then
// compares exactly.
struct KeyName {
    const char* name;
    uint16_t code;
};

// Windows' own names without the VK_ prefix, except the digits, letters and keypad digits, in
// code order. Keys outside this list (VK_PRINT, F17-F24, left/right modifier variants, OEM
// keys) have no name: stored projects rely on exactly these names.
constexpr KeyName KeyNameTable[] = {
    {"LBUTTON", 1}, {"RBUTTON", 2}, {"CANCEL", 3}, {"MBUTTON", 4}, {"BACK", 8}, {"TAB", 9},
    {"CLEAR", 12}, {"RETURN", 13}, {"SHIFT", 16}, {"CONTROL", 17}, {"MENU", 18}, {"PAUSE", 19},
    {"CAPITAL", 20}, {"ESCAPE", 27}, {"SPACE", 32}, {"PRIOR", 33}, {"NEXT", 34}, {"END", 35},
    {"HOME", 36}, {"LEFT", 37}, {"UP", 38}, {"RIGHT", 39}, {"DOWN", 40}, {"SELECT", 41},
    {"EXECUTE", 43}, {"SNAPSHOT", 44}, {"INSERT", 45}, {"DELETE", 46}, {"HELP", 47}, {"0", 48},
    {"1", 49}, {"2", 50}, {"3", 51}, {"4", 52}, {"5", 53}, {"6", 54}, {"7", 55}, {"8", 56},
    {"9", 57}, {"A", 65}, {"B", 66}, {"C", 67}, {"D", 68}, {"E", 69}, {"F", 70}, {"G", 71},
    {"H", 72}, {"I", 73}, {"J", 74}, {"K", 75}, {"L", 76}, {"M", 77}, {"N", 78}, {"O", 79},
    {"P", 80}, {"Q", 81}, {"R", 82}, {"S", 83}, {"T", 84}, {"U", 85}, {"V", 86}, {"W", 87},
    {"X", 88}, {"Y", 89}, {"Z", 90}, {"LWIN", 91}, {"RWIN", 92}, {"APPS", 93}, {"NUM0", 96},
    {"NUM1", 97}, {"NUM2", 98}, {"NUM3", 99}, {"NUM4", 100}, {"NUM5", 101}, {"NUM6", 102},
    {"NUM7", 103}, {"NUM8", 104}, {"NUM9", 105}, {"MULTIPLY", 106}, {"ADD", 107},
    {"SEPARATOR", 108}, {"SUBTRACT", 109}, {"DECIMAL", 110}, {"DIVIDE", 111}, {"F1", 112},
    {"F2", 113}, {"F3", 114}, {"F4", 115}, {"F5", 116}, {"F6", 117}, {"F7", 118}, {"F8", 119},
    {"F9", 120}, {"F10", 121}, {"F11", 122}, {"F12", 123}, {"F13", 124}, {"F14", 125},
    {"F15", 126}, {"F16", 127}, {"NUMLOCK", 144}, {"SCROLL", 145}, {"ATTN", 246}, {"PLAY", 250},
    {"ZOOM", 251},
};
// Stops the build when an entry is lost or added by accident; a deliberate change to the table has
// to change this count too.
static_assert(sizeof(KeyNameTable) / sizeof(KeyNameTable[0]) == 105);

}  // namespace

uint16_t KeyNameToCode(const std::string& name)
{
    std::string upper = name;
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // bytes above 127 can be as plain char. "escape" becomes "ESCAPE" and gives 27.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const KeyName& key : KeyNameTable)
        if (upper == key.name) return key.code;
    // No entry has code 0, so 0 can stand for an unknown name.
    return 0;
}

std::string KeyCodeToName(unsigned code)
{
    // Higher bits are dropped before the search: 0x1001B becomes 0x1B, which is 27, and gives
    // "ESCAPE".
    code &= 0xFFFF;
    for (const KeyName& key : KeyNameTable)
        if (key.code == code) return key.name;
    return {};
}
