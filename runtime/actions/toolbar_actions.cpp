/*
 * Each action reads its parameters, looks up the toolbar control and forwards to it; without a
 * toolbar nothing is changed. Buttons and separators both go through AddPicture, which loads an
 * embedded image and reports success, and they differ only in the transparent colour and the
 * separator flag.
 */
#include "runtime/actions/toolbar_actions.h"

#include <string>

#include "runtime/actions/control_access.h"
#include "runtime/engine/embedded_image.h"
#include "runtime/services/image_bitmap.h"
#include "runtime/services/image_toolbar.h"

namespace {

CImageToolBar* ToolBarOf(const ActionCall& call)
{
    return ControlOf<CImageToolBar>(call);
}

// "1" when the embedded picture was read and its item added.
void AddPicture(const ActionCall& call, const std::string& name, COLORREF transparent, bool separator)
{
    // Failure is the standing answer, and only a successful AddItem replaces it.
    call.SetResult("0");
    CImageToolBar* toolbar = ToolBarOf(call);
    CImageBitmap image;
    // The toolbar is tested first, so no picture is loaded when there is nowhere to put it. The
    // image is a local object that ends with this function, so AddItem must not keep its address.
    if (!toolbar || !LoadEmbeddedImage(call.engine, name, image, false)) return;
    if (toolbar->AddItem(&image, transparent, separator)) call.SetResult("1");
}

}  // namespace

// Any nonzero flag turns tips on, whereas the two enabling actions below accept only 1: a flag of
// 2 activates tips but passes false for buttons.
void Toolbar_ActivateToolTips(const ActionCall& call)
{
    int flag = call.ReadInt();
    if (CImageToolBar* toolbar = ToolBarOf(call)) toolbar->ActivateToolTips(flag != 0);
}

void Toolbar_AddButton(const ActionCall& call)
{
    std::string name;
    call.Read(name);
    int transparent = call.ReadInt();
    AddPicture(call, name, static_cast<COLORREF>(transparent), false);
}

void Toolbar_AddSeparator(const ActionCall& call)
{
    std::string name;
    call.Read(name);
    // A separator has no colour parameter, so 0 is passed in its place.
    AddPicture(call, name, 0, true);
}

void Toolbar_EnableAllButtons(const ActionCall& call)
{
    int flag = call.ReadInt();
    if (CImageToolBar* toolbar = ToolBarOf(call)) toolbar->EnableAllButtons(flag == 1);
}

void Toolbar_EnableButton(const ActionCall& call)
{
    int index = call.ReadInt();
    int flag = call.ReadInt();
    if (CImageToolBar* toolbar = ToolBarOf(call)) toolbar->EnableButton(index, flag == 1);
}

// Without a toolbar no result is written, and the call keeps the one it had.
void Toolbar_GetBackColor(const ActionCall& call)
{
    if (CImageToolBar* toolbar = ToolBarOf(call)) call.SetResultInt(static_cast<int>(toolbar->GetBackColor()));
}

void Toolbar_GetButtonToolTip(const ActionCall& call)
{
    int index = call.ReadInt();
    if (CImageToolBar* toolbar = ToolBarOf(call)) call.SetResult(toolbar->GetButtonToolTip(index));
}

void Toolbar_RemoveAllItems(const ActionCall& call)
{
    if (CImageToolBar* toolbar = ToolBarOf(call)) toolbar->RemoveAllItems();
}

void Toolbar_SetBackColor(const ActionCall& call)
{
    int colour = call.ReadInt();
    if (CImageToolBar* toolbar = ToolBarOf(call)) toolbar->SetBackColor(static_cast<COLORREF>(colour));
}

void Toolbar_SetButtonToolTip(const ActionCall& call)
{
    int index = call.ReadInt();
    std::string text;
    call.Read(text);
    if (CImageToolBar* toolbar = ToolBarOf(call)) toolbar->SetButtonToolTip(index, text);
}
