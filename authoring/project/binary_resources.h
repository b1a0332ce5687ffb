// The authoring program's "BINARY" resources (binary_resource_ids.h): the programs and files
// it carries and writes out when it builds.
#pragma once
#include <string>

// The bytes of the resource of this program; false when it is missing or empty.
bool LoadBinaryResource(int id, std::string& bytes);

// Writes the resource to the file, which is created or truncated. False when the resource is
// missing (nothing is created then), or the file cannot be created or written.
bool ExtractBinaryResource(const std::string& targetPath, int id);
