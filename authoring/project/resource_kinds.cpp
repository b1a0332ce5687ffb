/*
 * Gathers the files of the project's resource folders into one flat list, folder by folder, each
 * with its path, a "folder/file" name and a packing kind. The kind follows from the folder's name
 * alone, never from the file's extension.
 */
#include "authoring/project/resource_kinds.h"

#include "runtime/engine/folder_utils.h"
#include "runtime/engine/path_utils.h"
#include "runtime/engine/project_data_format.h"

int PackedKindOfFolder(const std::string& folder)
{
    if (folder == "Extension") return PackedExtension;
    if (folder == "DLL") return PackedDll;
    if (folder == "Application") return PackedApplication;
    return PackedOther;
}

std::vector<ResourceFile> ListResourceFiles(const std::string& projectFolder)
{
    std::vector<ResourceFile> files;
    // Starts at 1 because index 0, "Dialog", has no files to list.
    for (size_t k = 1; k < ResourceKindFolders.size(); ++k) {
        const std::string folder = ResourceKindFolders[k];
        std::vector<std::string> paths;
        ListFolderRecursive(projectFolder + folder + "\\*.*", paths, false, false, true);
        for (const std::string& path : paths)
            files.push_back(
                {path, folder + "/" + GetFileNameOfPath(path), PackedKindOfFolder(folder)});
    }
    return files;
}
