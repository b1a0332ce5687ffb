/*
 * Copies a resource out of the running program's own module into a string and, on request, writes
 * that string to a file.
 */
#include "authoring/project/binary_resources.h"

#include <windows.h>

#include <fstream>

bool LoadBinaryResource(int id, std::string& bytes)
{
    bytes.clear();
    HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(id), "BINARY");
    if (!found) return false;
    HGLOBAL loaded = LoadResource(nullptr, found);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    const DWORD size = SizeofResource(nullptr, found);
    if (!data || size == 0) return false;
    bytes.assign(static_cast<const char*>(data), size);
    return true;
}

bool ExtractBinaryResource(const std::string& targetPath, int id)
{
    std::string bytes;
    // Loading comes first, so a missing resource leaves an existing target file untouched.
    if (!LoadBinaryResource(id, bytes)) return false;
    std::ofstream out(targetPath, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Closing writes out what is still buffered, so the stream is asked for failure only
    // afterwards.
    return !out.fail();
}
