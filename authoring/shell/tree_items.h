// Items of the project tree's panes (tree-view controls): inserting one with its image, and
// reading and setting the image, which tells what the item stands for.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>

// The text, image and selected image together, after `after` under the parent.
HTREEITEM InsertTreeItem(HWND tree, HTREEITEM parent, const std::string& text, int image,
                         HTREEITEM after = TVI_LAST);
// 0 for a null item.
int TreeItemImage(HWND tree, HTREEITEM item);
// The image and the selected image.
void SetTreeItemImage(HWND tree, HTREEITEM item, int image);
// The item's own value (0 for a null item), kept beside its text.
LPARAM TreeItemParam(HWND tree, HTREEITEM item);
void SetTreeItemParam(HWND tree, HTREEITEM item, LPARAM value);
