// Releasing objects and dialogs: everything an object owns goes back to the system in a fixed
// order, then its record leaves its dialog and its id is free again.
#include <winsock2.h>
#include <windows.h>

#include "framework/controls.h"
#include "framework/file.h"
#include "framework/window.h"
#include "runtime/engine/extension_host.h"
#include "runtime/engine/runtime_engine.h"
#include "runtime/services/cd_audio.h"
#include "runtime/services/data_table.h"
#include "runtime/services/dvd_player.h"
#include "runtime/services/image_bitmap.h"
#include "runtime/services/media_player.h"
#include "runtime/services/midi_player.h"
#include "runtime/services/owner_draw_menu.h"
#include "runtime/services/print_job.h"
#include "runtime/services/serial_port.h"
#include "runtime/services/wave_sound.h"

namespace {

void CloseSocket(uintptr_t& socket)
{
    if (socket) closesocket(static_cast<SOCKET>(socket));
    socket = 0;
}

}  // namespace

// A menu leaves the dialog window that shows it as its bar, and lets go of the submenus of
// other objects before it goes, so that each menu is destroyed once, by its own object.
void RuntimeEngine::ReleaseMenu(ObjectRecord& object)
{
    if (!object.m_pMenu) return;
    HMENU menu = object.m_pMenu->MenuHandle();
    for (const auto& dialog : m_dialogs)
        if (HWND window = dialog->GetHwnd(); window && menu && GetMenu(window) == menu) SetMenu(window, nullptr);
    object.m_pMenu->RemoveAllItems();
    object.m_pMenu.reset();
}

void RuntimeEngine::ReleaseAttachments(ObjectRecord& object)
{
    if (object.m_hLibrary) {
        if (object.m_type == TypeExtension) ReleaseExtension(object);
        else if (object.m_type == TypeDllCall) FreeLibrary(object.m_hLibrary);
    }
    object.m_hLibrary = nullptr;

    if (object.m_type == TypeFont && !object.m_texts.empty())
        RemoveFontResourceA(object.m_texts[0].c_str());

    object.m_strings.clear();
    object.m_numbers.clear();
    object.m_texts.clear();
    object.m_numberList.clear();

    // Deleting a player stops it: the MIDI callback ends, the media graph is closed, the CD
    // device stopped and closed.
    object.m_pMidiPlayer.reset();
    object.m_pWaveSound.reset();
    object.m_pMediaPlayer.reset();
    object.m_pDvdPlayer.reset();
    object.m_pCdAudio.reset();
    object.m_pPrintJob.reset();
    object.m_bytes.clear();
    object.m_pFile.reset();
    object.m_pMemFile.reset();
    object.m_pImageList.reset();
    ReleaseMenu(object);

    CloseSocket(object.m_socket);
    for (uintptr_t& client : object.m_handles) CloseSocket(client);
    object.m_handles.clear();
    object.m_socketInput.clear();

    object.m_pTable.reset();
    object.m_pSerialPort.reset();  // closes the port
    if (object.m_pToolTip) {
        int index = FindToolTipIndex(object.m_pToolTip->GetHwnd());
        if (index >= 0) ToolTipWindows.erase(ToolTipWindows.begin() + index);
        object.m_pToolTip.reset();
    }

    if (object.m_hRegion) DeleteObject(object.m_hRegion);
    object.m_hRegion = nullptr;
    object.m_pFont.reset();
    // The further object goes here.
    object.m_pImage.reset();
}

void RuntimeEngine::ReleaseObject(ObjectRecord& object)
{
    ReleaseAttachments(object);
    object.m_events.clear();
}

bool RuntimeEngine::RemoveObject(int dialogId, int objectId)
{
    DialogRecord* dialog = FindDialog(dialogId);
    ObjectRecord* object = FindObjectInDialog(dialogId, objectId);
    if (!dialog || !object) return false;
    int position = FindObjectIndex(dialogId, objectId);
    ReleaseObject(*object);
    dialog->m_objects.erase(dialog->m_objects.begin() + position);
    return true;
}

bool RuntimeEngine::RemoveDialog(int dialogId)
{
    int position = FindDialogIndex(dialogId);
    if (position < 0) return false;
    DialogRecord& dialog = *m_dialogs[position];

    // The dialog window outlives its records: the window procedure destroys it when "MAIN"
    // closes, so only the window object goes here, after the objects, let go of its window.
    std::unique_ptr<CWindow> window;
    if (ObjectRecord* self = dialog.DialogObject()) window = std::move(self->m_pWindow);

    while (!dialog.m_objects.empty()) {
        ReleaseObject(*dialog.m_objects.back());
        dialog.m_objects.pop_back();
    }
    dialog.m_functionNames.clear();
    if (window) window->Detach();
    window.reset();
    m_dialogs.erase(m_dialogs.begin() + position);
    return true;
}

void RuntimeEngine::ClearProjectTables()
{
    m_dialogs.clear();
    m_dialogs.shrink_to_fit();
    EmbeddedFiles.clear();
    EmbeddedFiles.shrink_to_fit();
    ExecutablePath.clear();
    ExecutableFolder.clear();
    InstallFolder.clear();
    AppName.clear();
    AuthorName.clear();
    StartMenuShortcut.clear();
    DebugEventText.clear();
    DebugInstructionText.clear();
#ifdef ZTX_AUTHORING
    SetupPicture.clear();
    WorkingFolder.clear();
#endif
}
