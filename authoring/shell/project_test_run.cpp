// The test run of the open project inside the authoring program (F5): the main frame hides,
// the project (as its file holds it) runs on the test-run engine (theRunEngine) through the
// runtime's own code, and the frame shows again. Resource files are not copied: the run reads
// each from the project folder on first use. Whatever happens inside the run, the engine is
// emptied again, the current folder restored and the frame shown.
#include <windows.h>
#include <mmsystem.h>

#include <cstdlib>
#include <exception>
#include <memory>

#include "authoring/project/project_script.h"
#include "authoring/project/resource_kinds.h"
#include "authoring/shell/language_table.h"
#include "authoring/shell/main_frame.h"
#include "authoring/shell/single_step_debugger.h"
#include "authoring/shell/ztx_app.h"
#include "framework/file.h"
#include "framework/message_box.h"
#include "framework/text.h"
#include "runtime/engine/field_source.h"
#include "runtime/engine/folder_utils.h"
#include "runtime/engine/path_utils.h"
#include "runtime/engine/project_data_format.h"
#include "runtime/engine/run_application.h"
#include "runtime/engine/runtime_engine.h"

namespace {

std::string CurrentFolderWithBackslash()
{
    char folder[MAX_PATH] = {};
    const DWORD length = GetCurrentDirectoryA(sizeof folder, folder);
    if (length == 0 || length >= sizeof folder) return "";
    std::string text(folder, length);
    if (text.back() != '\\') text += '\\';
    return text;
}

// Hides the frame for the run and brings everything back on every way out.
class TestRunScope {
public:
    TestRunScope(HWND frame, RuntimeEngine& engine)
        : frame_(frame), engine_(engine), folder_(CurrentFolderWithBackslash())
    {
        if (frame_) ShowWindow(frame_, SW_HIDE);
    }
    ~TestRunScope()
    {
        engine_.UnloadProject();
        engine_.ClearProjectTables();
        if (!folder_.empty()) SetCurrentDirectoryA(folder_.c_str());
        if (frame_) {
            ShowWindow(frame_, SW_SHOW);
            SetForegroundWindow(frame_);
        }
    }
    TestRunScope(const TestRunScope&) = delete;
    TestRunScope& operator=(const TestRunScope&) = delete;

private:
    HWND frame_;
    RuntimeEngine& engine_;
    std::string folder_;
};

// Resource files become items read from disk on first use; sub-applications are read whole at
// once, as a built program holds them. False when a sub-application is not one.
bool ListEmbeddedItems(RuntimeEngine& engine, const std::string& projectFolder)
{
    for (const ResourceFile& resource : ListResourceFiles(projectFolder)) {
        if (resource.kind == PackedApplication) {
            CDiskFile file;
            if (!file.Open(resource.path, CDiskFile::ModeRead)) continue;
            CFieldSource data(file, file.GetLength());
            if (!engine.ReadSubApplicationData(data, resource.name)) return false;
            continue;
        }
        EmbeddedItem item;
        item.file = std::make_unique<CMemoryFile>(1024);
        item.name = ToLowerText(resource.name);
        item.kind = resource.kind;
        item.diskPath = resource.path;
        engine.EmbeddedFiles.push_back(std::move(item));
    }
    return true;
}

void RunLoadedProject(RuntimeEngine& engine)
{
    if (engine.DialogCount() == 0) {
        ShowMessageBox(nullptr, LanguageLookup("MSG", "DIALOG_NOTFOUND"), "ZTX", MB_ICONEXCLAMATION);
        return;
    }
    // A failure the run cannot recover from ends the run, never the authoring program.
    try {
        CSteppingScope stepping(engine);
        RunApplication();
    } catch (const std::exception& error) {
        ShowMessageBox(nullptr, LanguageLookup("MSG", "TEST_RUN_ERROR") + " " + error.what(),
                       "ZTX", MB_ICONERROR);
    }
}

}  // namespace

bool CZtxApp::RunProjectTest()
{
    RuntimeEngine& engine = theRunEngine;
    const std::string projectPath = m_pProject ? m_pProject->ProjectFilePath : std::string();
    if (projectPath.empty()) return false;
    TestRunScope scope(frame_ ? frame_->GetHwnd() : nullptr, engine);
    std::srand(timeGetTime());

    engine.UnloadProject();
    engine.ClearProjectTables();
    engine.m_hInstance = GetModuleHandleA(nullptr);
    if (!LoadProjectScript(engine, projectPath)) return false;

    const std::string projectFolder = projectPath.substr(0, projectPath.find_last_of('\\') + 1);
    engine.ExecutableFolder = projectFolder + "Release";
    CreateFolderPath(engine.ExecutableFolder);
    engine.ExecutableFolder += '\\';
    engine.ExecutablePath = engine.ExecutableFolder + GetFileNameOfPath(projectPath);

    // As in a built program, exports come only from the sub-applications it embeds.
    engine.ExportNames.clear();
    engine.ExportTargets.clear();
    engine.ExportReturnKinds.clear();
    engine.ExportParameters.clear();
    engine.ExportSubApplications.clear();

    if (!ListEmbeddedItems(engine, projectFolder)) return false;
    if (!engine.ExpandClones()) return false;
    engine.PreloadEmbeddedFiles();

    SetCurrentDirectoryA(engine.ExecutableFolder.c_str());
    if (!engine.WorkingFolder.empty()) SetCurrentDirectoryA(engine.WorkingFolder.c_str());
    engine.m_startTime = timeGetTime();
    RunLoadedProject(engine);
    return false;
}
