// The kinds of resource files a project holds, each in its own folder of the project folder,
// in the order the project tree and the builds use them. Kind 0 is the dialogs, which are not
// files of a folder.
#pragma once
#include <array>
#include <string>
#include <vector>

constexpr std::array<const char*, 9> ResourceKindFolders = {
    "Dialog", "Image", "Anim", "Sound", "Music", "Binary", "Extension", "DLL", "Application",
};

// How a file of the folder is packed into a program (a PackedFileKind): extension libraries,
// DLLs and sub-applications are treated apart, everything else is plain data.
int PackedKindOfFolder(const std::string& folder);

struct ResourceFile {
    std::string path;
    std::string name;   // kind folder "/" file name
    int kind;           // PackedFileKind
};

// Every file of every resource kind folder (not the dialogs) of the project folder (which ends
// with a backslash), folder by folder.
std::vector<ResourceFile> ListResourceFiles(const std::string& projectFolder);
