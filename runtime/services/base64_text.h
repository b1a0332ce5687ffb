// Base64 text of byte blocks (alphabet A-Z a-z 0-9 + /).
// Written in the standard form other programs read: one line, no line ends, the last group of
// four padded with "=". Read leniently so that texts of both kinds decode: line ends and blanks
// are skipped, the first "=" ends the data, and a last group without padding still counts.
// That also reads the form earlier versions of the runtime wrote (lines of 256 characters
// ended by CR LF, no padding, one "=" at the very end), which projects have stored.
#pragma once
#include <string>
#include <string_view>

std::string EncodeBase64(std::string_view bytes);

// False, with bytes left empty, when the text holds a byte that is neither part of the
// alphabet nor a blank or line end.
bool DecodeBase64(std::string_view text, std::string& bytes);
