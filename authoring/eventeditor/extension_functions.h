// What the instruction wizard asks of an Extension object's library: its function names and
// the name and type of a function's parameters. The library is loaded from inside the project
// folder only, for the one question, and freed at once.
#pragma once
#include <string>
#include <vector>

// The library's function names in its own order; none when it does not load or lacks
// GetFunctionCount or GetFunctionName.
std::vector<std::string> ExtensionFunctionNames(const std::string& projectFolder, const std::string& library);

struct ExtensionParameter {
    bool found = false;   // the library answered and has a function of that name
    int count = 0;        // its parameter count
    std::string title;    // name and type of the parameter asked, "" when it has none
};

// Parameter param (from 0) of the library's function named functionName exactly.
ExtensionParameter ExtensionParameterOf(const std::string& projectFolder, const std::string& library,
                                        const std::string& functionName, int param);
