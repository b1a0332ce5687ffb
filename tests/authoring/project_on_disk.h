// Projects for the build tests: made in an engine as the editors make them, saved as project
// files with their resource folders, and built by ztx.exe run from outside.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "runtime/engine/runtime_engine.h"

// A dialog shown with a captioned, resizable frame when opened.
constexpr uint32_t ShownFramedDialog = 0x100B0001;

class ProjectOnDisk {
public:
    // The project file folder + "\" + name + ".ztx"; the folder is created.
    ProjectOnDisk(const std::string& folder, const std::string& name);

    DialogRecord* AddDialog(const std::string& name, const std::string& caption);
    ObjectRecord* AddObject(DialogRecord* dialog, int type, const std::string& name);
    // Lines as authors type them; a line that does not encode fails the test.
    void SetEvent(DialogRecord* dialog, ObjectRecord* object, int event,
                  const std::vector<std::string>& lines);
    // A file of a resource kind folder ("Image", "Binary" ...).
    void AddResource(const std::string& kindFolder, const std::string& fileName,
                     const std::string& bytes);
    void AddFile(const std::string& fileName, const std::string& bytes);
    void Save();

    std::string ReleasePath(const std::string& extension) const
    {
        return folder + "\\Release\\" + name + extension;
    }

    RuntimeEngine engine;
    std::string folder;
    std::string name;
    std::string path;
};

// A run of ztx.exe with its command-line arguments; every message box it shows is read and
// answered with OK.
struct ZtxRun {
    DWORD exitCode = STILL_ACTIVE;
    std::vector<std::string> boxes;     // caption + ": " + text, in order
    std::vector<std::string> windows;   // title of every window it showed, in order
    std::vector<std::string> output;    // the lines it wrote to its standard output and error
    double seconds = 0;
};
ZtxRun RunZtx(const std::string& arguments, DWORD timeoutMs = 120000);

// A 16 x 16 picture of one colour, as a BMP file.
std::string MakeBmp(COLORREF color);
