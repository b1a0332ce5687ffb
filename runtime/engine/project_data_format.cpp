#include "runtime/engine/project_data_format.h"

#include <cstdlib>
#include <istream>
#include <ostream>

bool ReadField(std::string& out, std::istream& in, char terminator, unsigned char shift)
{
    out.clear();
    std::streambuf* buffer = in.rdbuf();
    for (;;) {
        int stored = buffer ? buffer->sbumpc() : std::char_traits<char>::eof();
        if (stored == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit | std::ios::failbit);
            return false;
        }
        char value = static_cast<char>(UnshiftByte(static_cast<unsigned char>(stored), shift));
        if (value == terminator) {
            if (terminator == LineTerminator) buffer->sbumpc();
            return true;
        }
        out.push_back(value);
    }
}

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

int ParseFieldNumber(const std::string& text)
{
    // Wider than int so that an unsigned style word written as its bit pattern still reads
    // back; the conversion to int keeps the low 32 bits.
    return static_cast<int>(std::strtoll(text.c_str(), nullptr, 10));
}
