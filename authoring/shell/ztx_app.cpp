#include "authoring/shell/ztx_app.h"

#include <windows.h>
#include <objbase.h>

#include <memory>

#include "authoring/project/instruction_catalogue.h"
#include "authoring/project/project_script.h"
#include "authoring/project/resource_kinds.h"
#include "authoring/project/working_dialog.h"
#include "authoring/shell/build_switch.h"
#include "authoring/shell/language_table.h"
#include "authoring/shell/shell_settings.h"
#include "framework/app.h"
#include "framework/controls.h"
#include "runtime/engine/runtime_engine.h"

namespace {

// A project path as given on the command line, made absolute: the project's folder is where
// its resources are found and its program is written.
std::string FullPath(const std::string& path)
{
    const DWORD length = GetFullPathNameA(path.c_str(), 0, nullptr, nullptr);
    if (length == 0) return path;
    std::string full(length, '\0');
    const DWORD written = GetFullPathNameA(path.c_str(), length, full.data(), nullptr);
    if (written == 0 || written >= length) return path;
    full.resize(written);
    return full;
}

}  // namespace

CZtxApp::CZtxApp()
{
    for (size_t k = 0; k < ResourceKindFolders.size(); ++k)
        m_arrKindFolder[k] = m_arrKindName[k] = ResourceKindFolders[k];

    const std::string program = ModuleFilePath();
    const size_t slash = program.rfind('\\');
    const std::string folder =
        slash == std::string::npos ? std::string() : program.substr(0, slash);
    m_strAppFolder = slash == std::string::npos ? std::string() : folder + "\\";
    m_strHelpPath = folder + "\\Help\\Help.exe";
    m_strIconEditorPath = folder + "\\ZTX Pictova.exe";
    m_strAnimEditorPath = folder + "\\ZTX Movara.exe";
}

void CZtxApp::LoadKindDisplayNames()
{
    for (size_t k = 0; k < m_arrKindFolder.size(); ++k)
        m_arrKindName[k] = LanguageLookup("RESOURCE_NAME", m_arrKindFolder[k]);
}

bool CZtxApp::InitInstance()
{
    // The language file and the catalogues come first: every text and every engine needs them.
    // (They are read here rather than while globals are constructed, whose order between
    // files is not fixed.)
    LanguageTable.LoadLanguageFiles(m_strAppFolder);
    ParseCatalogue(theRunEngine, LanguageTable.CataloguePath());
    LoadKindDisplayNames();

    LoadRichEditLibrary();
    CoInitialize(nullptr);
    m_arrRecentFiles = ReadRecentFiles();

    if (const auto projectPath = FindBuildSwitch(GetCommandLineA())) {
        exitCode_ = BuildFromCommandLine(*projectPath);
        return false;
    }
    // The main window, the editors and the settings they use are not part of this program yet.
    return false;
}

int CZtxApp::BuildFromCommandLine(const std::string& projectPath)
{
    if (projectPath.empty()) return static_cast<int>(BuildResult::Failed);
    const std::string path = FullPath(projectPath);
    if (GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_DIRECTORY)   // also when missing
        return static_cast<int>(BuildResult::Failed);
    // The build reads the project from its file, and says what is wrong with it, once. Nothing
    // is saved first: the file is built as it stands, even when it is read-only.
    auto project = std::make_unique<RuntimeEngine>();
    SetProjectPaths(*project, path);
    CWorkingDlg working(BuildJob::Executable, *project, false);
    if (working.DoModal() == -1) return static_cast<int>(BuildResult::Failed);
    return static_cast<int>(working.Result());
}

int CZtxApp::ExitInstance()
{
    CoUninitialize();
    return exitCode_;
}
