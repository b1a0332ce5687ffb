/*
 * Copies a file in small pieces through binary streams, so that no byte is translated on the way.
 */
#include "authoring/project/file_copy.h"

#include <fstream>

bool CopyFileTo(const std::string& source, const std::string& target, bool overwrite)
{
    if (!overwrite && std::ifstream(target, std::ios::binary)) return false;
    std::ifstream in(source, std::ios::binary);
    if (!in) return false;
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    char piece[100];
    for (;;) {
        in.read(piece, sizeof piece);
        std::streamsize got = in.gcount();
        if (!out.write(piece, got)) return false;
        // A short piece marks the end: 250 bytes go as 100, 100 and 50, while 200 bytes need a
        // third, empty read.
        if (got < static_cast<std::streamsize>(sizeof piece)) break;
    }
    out.close();
    return !in.bad() && !out.fail();
}
