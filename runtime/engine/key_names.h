// Projects name keys by words ("ESCAPE", "A", "F5"), never by numbers: keyboard events pass the
// name as their argument and the keyboard actions take one. One fixed table of 105 keys maps
// the names to virtual-key codes and back.
#pragma once
#include <cstdint>
#include <string>

// The code of the key so named, compared without regard to case; 0 for any other name.
uint16_t KeyNameToCode(const std::string& name);
// The upper-case name of the key (the code taken as 16 bits); "" for a code not in the table.
std::string KeyCodeToName(unsigned code);
