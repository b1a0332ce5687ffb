// What the wizard lists of the project's sub-application files: the functions they export, read
// from the head of each file, with the names of their parameters; and their dialogs.
#pragma once
#include <string>
#include <vector>

struct SubApplicationExport {
    std::string name;
    std::vector<std::string> parameters;  // name, byte 0xA4, kind
};

// The exports of every sub-application file in the folder and its subfolders, file after file.
// A file that does not open or is no sub-application adds nothing.
std::vector<SubApplicationExport> ReadSubApplicationExports(const std::string& folder);

// The dialogs of every sub-application file in the folder and its subfolders, each named as a
// program reaches it whatever its other dialogs are called: the name of the sub-application
// that holds it, "/" and its own name ("mysub/Tools").
std::vector<std::string> ReadSubApplicationDialogs(const std::string& folder);

// The title of a declared parameter: its name and, in brackets, its kind.
std::string ExportParameterTitle(const std::string& declared);
