// The functions that the project's sub-application files export, read from the head of each
// file: what the wizard lists for a sub-application call and how it names the parameters.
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

// The title of a declared parameter: its name and, in brackets, its kind.
std::string ExportParameterTitle(const std::string& declared);
