/*
 * Moves a dialog's anchored controls after a resize and unchecks the rest of a radio group when
 * one button is checked. ApplyAnchors measures the growth of the client area once, then has
 * AnchoredRect turn each design rectangle into a new place. Both dialog functions walk the slots
 * from BuiltInObjectCount on and send nothing to objects without a window.
 */
#include "runtime/engine/control_layout.h"

#include "runtime/engine/engine_records.h"
#include "runtime/services/media_player.h"

LayoutRect AnchoredRect(int mode, const LayoutRect& design, int dx, int dy)
{
    // Mode 7 is 4 x 1 + 3: with dx = 5 and dy = 20, x moves by 2 and the height grows by 20. Mode
    // 0 and values outside 1 to 15 keep the design rectangle.
    LayoutRect r = design;
    if (mode < 1 || mode > 15) return r;
    switch (mode / 4) {           // horizontal
    case 1: r.x += dx / 2; break;
    case 2: r.x += dx; break;
    case 3: r.width += dx; break;
    }
    switch (mode % 4) {           // vertical
    case 1: r.y += dy / 2; break;
    case 2: r.y += dy; break;
    case 3: r.height += dy; break;
    }
    return r;
}

void ApplyAnchors(const DialogRecord* dialog)
{
    if (!dialog) return;
    const ObjectRecord* self = dialog->DialogObject();
    HWND window = dialog->GetHwnd();
    if (!self || !window) return;
    RECT client;
    GetClientRect(window, &client);
    // Growth is the current client size less the dialog's recorded size, so it is negative once
    // the dialog is smaller than that.
    int dx = (client.right - client.left) - self->m_width;
    int dy = (client.bottom - client.top) - self->m_height;
    for (int slot = BuiltInObjectCount; slot < dialog->ObjectCount(); ++slot) {
        ObjectRecord* object = dialog->Slot(slot);
        if (object->m_type < FirstControlType || object->m_anchor == 0) continue;
        HWND control = object->GetHwnd();
        if (!control) continue;
        LayoutRect r = AnchoredRect(object->m_anchor,
                                    {object->m_x, object->m_y, object->m_width, object->m_height},
                                    dx, dy);
        MoveWindow(control, r.x, r.y, r.width, r.height, TRUE);
        if (object->m_type == TypeVideo && object->m_pMediaPlayer)
            object->m_pMediaPlayer->FitVideo(control);
    }
}

void CheckRadioInGroup(const DialogRecord* dialog, ObjectRecord* radio)
{
    if (!dialog || !radio) return;
    if (HWND window = radio->GetHwnd()) SendMessageA(window, BM_SETCHECK, BST_CHECKED, 0);
    // Stores "no group" explicitly, so that element 0 exists when it is read below.
    if (radio->m_numbers.empty()) radio->m_numbers.push_back(-1);
    double group = radio->m_numbers[0];
    if (group == -1) return;
    for (int slot = BuiltInObjectCount; slot < dialog->ObjectCount(); ++slot) {
        ObjectRecord* other = dialog->Slot(slot);
        if (other->m_type != TypeRadioButton || other->m_id == radio->m_id) continue;
        if (other->m_numbers.empty() || other->m_numbers[0] != group) continue;
        if (HWND window = other->GetHwnd()) SendMessageA(window, BM_SETCHECK, BST_UNCHECKED, 0);
    }
}
