// Unloading the project: every dialog and object released, temporary copies of embedded files
// deleted, and the engine back at the defaults a new project starts from.
#include <windows.h>

#include "framework/file.h"
#include "framework/window.h"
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
    ToolTipWindows.clear();  // its entries belonged to the removed objects

    for (const EmbeddedItem& item : EmbeddedFiles)
        if (!item.tempPath.empty()) DeleteFileA(item.tempPath.c_str());
    EmbeddedFiles.clear();
    return true;
}
