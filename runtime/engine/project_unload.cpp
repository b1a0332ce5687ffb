// The project an engine holds as a whole: unloading it (every dialog and object released,
// temporary copies of embedded files deleted, the engine back at the defaults a new project
// starts from), and handing it to another engine.
#include <windows.h>

#include <utility>

#include "framework/file.h"
#include "framework/window.h"
#include "runtime/engine/project_swap.h"
#include "runtime/engine/runtime_engine.h"
#include "runtime/services/dvd_player.h"
#include "runtime/services/media_player.h"

bool RuntimeEngine::UnloadProject()
{
    // Control windows still open go first; dialog windows are their window procedure's.
    for (const auto& dialog : m_dialogs)
        for (const auto& object : dialog->m_objects) {
            // Pictures of players live in windows about to go: the players go first.
            object->m_pMediaPlayer.reset();
            object->m_pDvdPlayer.reset();
            if (object->m_type == TypeDialog) continue;
            object->m_pWindow.reset();
            object->m_pWindow2.reset();
            object->m_pWindowFont.reset();
        }
    while (!m_dialogs.empty()) RemoveDialog(m_dialogs.front()->m_id);

    AppName = "ZTX Application";
    AuthorName = "MyName";
    InstallFolder = "c:\\Program Files\\ZTX Application\\";
    StartMenuShortcut = "MyCompany\\ZTX Application";
    DebugEnabled = 1;
#ifdef ZTX_AUTHORING
    SetupPicture.clear();
    WorkingFolder.clear();
    ProjectFilePath.clear();
    ProjectFolder.clear();
    ReleaseFolder.clear();
    CompressRuntime = 1;
    Builder = {};
#endif

    ExportNames.clear();
    ExportTargets.clear();
    ExportReturnKinds.clear();
    ExportParameters.clear();
    ExportSubApplications.clear();
    SubApplications.clear();
    ToolTipWindows.clear();  // its entries belonged to the removed objects

    for (EmbeddedItem& item : EmbeddedFiles) {
        item.tempHold.Release();  // a held file cannot be deleted
        if (!item.tempPath.empty()) DeleteFileA(item.tempPath.c_str());
    }
    EmbeddedFiles.clear();
    return true;
}

void SwapProjects(RuntimeEngine& one, RuntimeEngine& other)
{
    using std::swap;
    swap(one.m_dialogs, other.m_dialogs);
    swap(one.AppName, other.AppName);
    swap(one.AuthorName, other.AuthorName);
    swap(one.InstallFolder, other.InstallFolder);
    swap(one.StartMenuShortcut, other.StartMenuShortcut);
    swap(one.DebugEnabled, other.DebugEnabled);
#ifdef ZTX_AUTHORING
    swap(one.SetupPicture, other.SetupPicture);
    swap(one.WorkingFolder, other.WorkingFolder);
    swap(one.ProjectFilePath, other.ProjectFilePath);
    swap(one.ProjectFolder, other.ProjectFolder);
    swap(one.ReleaseFolder, other.ReleaseFolder);
    swap(one.CompressRuntime, other.CompressRuntime);
    swap(one.Builder, other.Builder);
#endif
    swap(one.ExportNames, other.ExportNames);
    swap(one.ExportTargets, other.ExportTargets);
    swap(one.ExportReturnKinds, other.ExportReturnKinds);
    swap(one.ExportParameters, other.ExportParameters);
    swap(one.ToolTipWindows, other.ToolTipWindows);
    swap(one.EmbeddedFiles, other.EmbeddedFiles);
}
