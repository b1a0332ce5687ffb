#include "runtime/actions/trayicon_actions.h"

#include <commctrl.h>

#include <memory>
#include <string>

#include "framework/controls.h"
#include "runtime/engine/dialog_window.h"
#include "runtime/engine/embedded_image.h"
#include "runtime/engine/runtime_engine.h"
#include "runtime/engine/window_messages.h"
#include "runtime/services/image_bitmap.h"
#include "runtime/services/tray_icon.h"

namespace {

// The object's icon, which exists only once the area has taken it.
CTrayIcon* TrayOf(ObjectRecord& object)
{
    return dynamic_cast<CTrayIcon*>(object.m_pWindow.get());
}

// The picture's top-left 16 x 16 square as an icon; null when it cannot be made.
HICON IconFromBitmap(const CImageBitmap& picture)
{
    CImageListHandle list;
    if (!list.Create(16, 16, ILC_COLORDDB, 0, 1)) return nullptr;
    if (ImageList_AddMasked(list.Get(), picture.GetHandle(), RGB(0, 0, 0)) < 0) return nullptr;
    return ImageList_GetIcon(list.Get(), 0, ILD_NORMAL);
}

}  // namespace

// An icon the area refuses leaves the object without one, so that a later call may try again.
void TrayIcon_Create(const ActionCall& call)
{
    HWND window = call.dialog.GetHwnd();
    if (call.object.m_pWindow || !window) return;
    auto tray = std::make_unique<CTrayIcon>();
    HICON icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(ProgramIconResource));
    if (!tray->Create(window, UM_TRAY_NOTIFY, static_cast<UINT>(call.object.m_id + 3000), icon, "TrayIcon")) return;
    call.object.m_pWindow = std::move(tray);
}

void TrayIcon_Refresh(const ActionCall& call)
{
    if (CTrayIcon* tray = TrayOf(call.object)) tray->Refresh();
}

void TrayIcon_SetIconEmbedded(const ActionCall& call)
{
    std::string name;
    call.Read(name);
    CTrayIcon* tray = TrayOf(call.object);
    CImageBitmap picture;
    if (!tray || !LoadEmbeddedImage(call.engine, name, picture)) return;
    if (HICON icon = IconFromBitmap(picture)) tray->SetIcon(icon);
}

void TrayIcon_SetToolTip(const ActionCall& call)
{
    std::string tip;
    call.Read(tip);
    if (CTrayIcon* tray = TrayOf(call.object)) tray->SetTip(tip);
}

void TrayIcon_SetVisible(const ActionCall& call)
{
    const int visible = call.ReadInt();
    CTrayIcon* tray = TrayOf(call.object);
    if (!tray) return;
    if (visible > 0 || (visible < 0 && !tray->IsShown())) tray->Show();
    else tray->Hide();
}
