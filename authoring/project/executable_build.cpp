// The build of a project into a program (the runtime image, the project data, the resource
// files and the trailer) or into a sub-application file (the same without image and trailer).
// The output is written beside its final name and only takes that name once it is complete, so
// a failed build never leaves a program that looks built; the previous output goes too, since
// it no longer matches the project.
#include <windows.h>

#include <memory>
#include <vector>

#include "authoring/project/binary_resource_ids.h"
#include "authoring/project/binary_resources.h"
#include "authoring/project/instruction_catalogue.h"
#include "authoring/project/packed_file_records.h"
#include "authoring/project/project_data_writer.h"
#include "authoring/project/project_script.h"
#include "authoring/project/resource_kinds.h"
#include "authoring/project/runtime_image_patch.h"
#include "authoring/project/working_dialog.h"
#include "authoring/shell/language_table.h"
#include "framework/file.h"
#include "runtime/engine/folder_utils.h"
#include "runtime/engine/path_utils.h"
#include "runtime/engine/runtime_engine.h"

namespace {

struct OutputPaths {
    std::string releaseFolder;   // ends with a backslash
    std::string output;
    std::string partial;         // the output while it is written
};

OutputPaths MakeOutputPaths(const RuntimeEngine& project, bool executable)
{
    OutputPaths paths;
    paths.releaseFolder = project.ProjectFolder + "Release\\";
    paths.output = paths.releaseFolder + GetFileTitleOfPath(project.ProjectFilePath) +
                   (executable ? ".exe" : ".app");
    paths.partial = paths.output + ".part";
    return paths;
}

// The icon named after the project, else the first icon of the project folder; "" for none.
std::string ChooseProjectIcon(const RuntimeEngine& project)
{
    std::vector<std::string> icons;
    ListFolderRecursive(project.ProjectFolder + "*.ico", icons, false, false, true);
    const std::string named =
        project.ProjectFolder + GetFileTitleOfPath(project.ProjectFilePath) + ".ico";
    for (const std::string& icon : icons)
        if (icon == named) return icon;
    return icons.empty() ? std::string() : icons.front();
}

// The bytes of an icon file of the one size a program's icon can have; "" for any other file.
std::string ReadIconFile(const std::string& path)
{
    std::string bytes;
    CDiskFile file;
    const auto size = static_cast<int64_t>(ProgramIconFileSize);
    if (!file.Open(path, CDiskFile::ModeRead) || file.GetLength() != size) return bytes;
    bytes.resize(ProgramIconFileSize);
    if (file.Read(bytes.data(), bytes.size()) != bytes.size()) bytes.clear();
    return bytes;
}

int CurrentYear()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    return now.wYear;
}

// The runtime image the project asks for, with the project's icon (when usable) and names
// patched in before anything is appended. The MSG key of what failed, or null.
const char* MakeRuntimeImage(const RuntimeEngine& engine, const std::string& iconPath,
                             std::string& image, bool& iconUsed)
{
    const bool packed = engine.CompressRuntime != 0;
    if (!LoadBinaryResource(packed ? PACKED_RUNTIME_IMAGE_RESOURCE : RUNTIME_IMAGE_RESOURCE, image))
        return "EXE_RUNTIME_MISSING";
    const size_t searchStart = packed ? PackedImageSearchStart : PlainImageSearchStart;

    const std::string newIcon = ProgramIconImage(ReadIconFile(iconPath));
    iconUsed = !newIcon.empty();
    if (iconUsed) {
        std::string defaultIcon;
        LoadBinaryResource(PROGRAM_ICON_RESOURCE, defaultIcon);
        if (!ReplaceIconImage(image, ProgramIconImage(defaultIcon), newIcon, searchStart))
            return "EXE_ICON_FAILED";
    }
    const VersionTexts texts = MakeVersionTexts(engine.AuthorName, engine.AppName, CurrentYear());
    if (PatchVersionPlaceholders(image, texts, searchStart) != 3) return "EXE_VERSION_FAILED";
    return nullptr;
}

}  // namespace

BuildResult CWorkingDlg::BuildExecutable(bool executable)
{
    SetTitle("EXE_GENERATE");
    SetProgressRange(10);
    SetProgress(0);

    const OutputPaths paths = MakeOutputPaths(project_, executable);
    outputPath_ = paths.output;
    const std::string iconPath = executable ? ChooseProjectIcon(project_) : std::string();
    BuildResult success = BuildResult::Built;
    bool madeReleaseFolder = false;

    const auto fail = [&](const char* key, const std::string& detail) {
        if (key) Report(key, detail);
        DeleteFileA(paths.partial.c_str());
        DeleteFileA(paths.output.c_str());
        // A folder this build made holds nothing of the author's: it goes with the output.
        if (madeReleaseFolder) RemoveDirectoryA(paths.releaseFolder.c_str());
        return BuildResult::Failed;
    };

    if (projectModified_ && !SaveProjectScript(project_, project_.ProjectFilePath))
        return fail("EXE_SAVE_FAILED", project_.ProjectFilePath);
    projectSaved_ = true;
    // A file named on the command line may be anything, and the reader says nothing of a file
    // that is no project at all. The Release folder then belongs to no project of it: it stays.
    if (const char* refusal = ProjectScriptRefusal(project_.ProjectFilePath)) {
        Report(refusal, project_.ProjectFilePath);
        return BuildResult::Failed;
    }

    // The build writes a fresh engine read back from the saved file, whose dialog and object
    // ids equal their positions, as the project data requires.
    SetTitle("EXE_GENERATE2");
    auto engine = std::make_unique<RuntimeEngine>();
    if (!ParseCatalogue(*engine, LanguageTable.CataloguePath()))
        return fail("EXE_CATALOGUE_FAILED", LanguageTable.CataloguePath());
    size_t leftOut = 0;
    if (!LoadProjectScript(*engine, project_.ProjectFilePath, &leftOut))
        return fail(nullptr, "");   // the reader has shown why

    const std::vector<ResourceFile> resources = ListResourceFiles(project_.ProjectFolder);
    const int count = static_cast<int>(resources.size());
    SetProgressRange(count + 3);
    SetProgress(1);

    SetTitle("EXE_GENERATE3");
    std::string image;
    if (executable) {
        bool iconUsed = false;
        if (const char* failure = MakeRuntimeImage(*engine, iconPath, image, iconUsed))
            return fail(failure, "");
        if (!iconUsed) {
            Report("ICON_NOTFOUND", iconPath);
            success = BuildResult::BuiltWithDefaultIcon;
        }
    }

    // The Release folder is made only now that there is a program to write into it.
    madeReleaseFolder = GetFileAttributesA(paths.releaseFolder.c_str()) == INVALID_FILE_ATTRIBUTES;
    if (!CreateFolderPath(paths.releaseFolder)) {
        madeReleaseFolder = false;
        return fail("EXE_FOLDER_FAILED", paths.releaseFolder);
    }
    {
        CDiskFile out;
        if (!out.Open(paths.partial, CDiskFile::ModeWrite | CDiskFile::ModeCreate))
            return fail("EXE_OPENED", paths.output);
        const bool written = out.Write(image.data(), image.size());
        out.Close();   // before a failure deletes it
        if (!written) return fail("EXE_WRITE_FAILED", paths.output);
    }
    SetProgress(2);

    SetTitle("EXE_GENERATE4");
    if (!WriteProjectData(*engine, paths.partial, executable) ||
        !AppendPackedFileCount(paths.partial, count))
        return fail("EXE_WRITE_FAILED", paths.output);
    SetProgress(3);

    SetTitle("EXE_GENERATE5");
    for (const ResourceFile& file : resources) {
        // The count is written already: a file that cannot be packed fails the build, or the
        // runtime would look for a record that is not there.
        if (!AppendPackedFile(paths.partial, file.path, file.name, file.kind))
            return fail("EXE_RESOURCE_FAILED", file.path);
        AdvanceProgress();
    }
    if (executable && !AppendOffsetTrailer(paths.partial, static_cast<int64_t>(image.size())))
        return fail("EXE_WRITE_FAILED", paths.output);

    if (!MoveFileExA(paths.partial.c_str(), paths.output.c_str(), MOVEFILE_REPLACE_EXISTING))
        return fail("EXE_OPENED", paths.output);
    // The reader has said what it left out; the program lacks it, so the build is no success.
    if (leftOut > 0)
        return success == BuildResult::BuiltWithDefaultIcon
                   ? BuildResult::BuiltWithLeftOutAndDefaultIcon
                   : BuildResult::BuiltWithLeftOut;
    return success;
}
