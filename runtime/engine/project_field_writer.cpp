// Kept apart from the readers: only the authoring program writes fields, and a stream written
// here would bring the whole C++ stream library into every generated program.
#include <ostream>

#include "runtime/engine/project_data_format.h"

bool WriteField(const std::string& text, std::ostream& out, char terminator, unsigned char shift)
{
    std::string stored;
    stored.reserve(text.size() + 2);
    for (char c : text) stored.push_back(static_cast<char>(ShiftByte(static_cast<unsigned char>(c), shift)));
    stored.push_back(static_cast<char>(ShiftByte(static_cast<unsigned char>(terminator), shift)));
    if (terminator == LineTerminator) stored.push_back('\n');
    out.write(stored.data(), static_cast<std::streamsize>(stored.size()));
    return static_cast<bool>(out);
}
