#include "runtime/engine/project_data_format.h"

#include <cstdlib>

#include "runtime/engine/field_source.h"

bool ReadField(std::string& out, CFieldSource& in, char terminator, unsigned char shift)
{
    out.clear();
    for (;;) {
        const int stored = in.Next();
        if (stored < 0) return false;
        char value = static_cast<char>(UnshiftByte(static_cast<unsigned char>(stored), shift));
        if (value == terminator) {
            if (terminator == LineTerminator) in.Next();
            return true;
        }
        out.push_back(value);
    }
}

int ParseFieldNumber(const std::string& text)
{
    // Wider than int so that an unsigned style word written as its bit pattern still reads
    // back; the conversion to int keeps the low 32 bits.
    return static_cast<int>(std::strtoll(text.c_str(), nullptr, 10));
}
