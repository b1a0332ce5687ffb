#include "authoring/project/resource_kinds.h"

#include "runtime/engine/project_data_format.h"

int PackedKindOfFolder(const std::string& folder)
{
    if (folder == "Extension") return PackedExtension;
    if (folder == "DLL") return PackedDll;
    if (folder == "Application") return PackedApplication;
    return PackedOther;
}
