#include "authoring/shell/project_tree_model.h"

#include <algorithm>

#include "framework/text.h"

namespace {

// Names the system takes for devices whatever the extension (CON, NUL, COM1 ...).
bool IsDeviceName(const std::string& name)
{
    const std::string stem = ToUpperText(name.substr(0, name.find('.')));
    static const char* const devices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    for (const char* device : devices)
        if (stem == device) return true;
    return stem.size() == 4 && (stem.compare(0, 3, "COM") == 0 || stem.compare(0, 3, "LPT") == 0) &&
           stem[3] >= '1' && stem[3] <= '9';
}

}  // namespace

bool IsResourceFileName(const std::string& name)
{
    if (name.empty() || name.find_first_of("\\/:*?\"<>|") != std::string::npos) return false;
    if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 32; }))
        return false;
    // The system drops trailing dots and blanks, so "..", "..." and " " all name the folder
    // itself or its parent.
    if (name.find_first_not_of(". ") == std::string::npos) return false;
    return !IsDeviceName(name);
}

std::string TypeHelpTopic(const std::string& typeName, const std::string& anchor)
{
    std::string topic = "/ref_" + typeName + ".htm";
    if (!anchor.empty()) topic += "#" + anchor;
    return topic;
}
