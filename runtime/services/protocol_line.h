// Texts that are written into one line of a protocol (an SMTP command or header line, an FTP
// command, the request line of a URL) or of a line-based file (an INI entry): a line break or a
// NUL in one would end the line early and let the rest reach the server as a command, or the
// file as lines, of its own.
#pragma once
#include <string_view>

inline bool IsSingleLine(std::string_view text)
{
    return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}
