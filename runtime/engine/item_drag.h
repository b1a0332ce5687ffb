// The drag of a list-view or tree-view item onto itself or onto the objects its drop-target
// list names, in any dialog. The engine holds the one drag state; the dialog window that
// started the drag captures the mouse until the drop or Escape.
#pragma once
#include <windows.h>

#include <cstdint>

struct DialogRecord;
struct ObjectRecord;

bool IsDragging();
// kind 1 a ListView item (listItem), 2 a TreeView item (treeItem); point in the control's
// client coordinates.
void StartItemDrag(DialogRecord* dialog, ObjectRecord* source, int kind, int listItem,
                   intptr_t treeItem, POINT point);
// WM_MOUSEMOVE of the dialog window while a drag runs: follow the cursor and the drop target.
void MoveItemDrag(DialogRecord* dialog);
// WM_LBUTTONUP: end the drag and fire the source's drop event when the drop is allowed.
void DropItem(DialogRecord* dialog);
// Escape or the capture lost: end the drag without an event.
void CancelItemDrag();
