#include "authoring/shell/tree_items.h"

HTREEITEM InsertTreeItem(HWND tree, HTREEITEM parent, const std::string& text, int image, HTREEITEM after)
{
    TVINSERTSTRUCTA insert{};
    insert.hParent = parent;
    insert.hInsertAfter = after;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    insert.item.pszText = const_cast<char*>(text.c_str());
    insert.item.iImage = insert.item.iSelectedImage = image;
    return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
}

int TreeItemImage(HWND tree, HTREEITEM item)
{
    TVITEMA info{};
    info.mask = TVIF_HANDLE | TVIF_IMAGE;
    info.hItem = item;
    return item && TreeView_GetItem(tree, &info) ? info.iImage : 0;
}

void SetTreeItemImage(HWND tree, HTREEITEM item, int image)
{
    TVITEMA change{};
    change.mask = TVIF_HANDLE | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    change.hItem = item;
    change.iImage = change.iSelectedImage = image;
    TreeView_SetItem(tree, &change);
}

LPARAM TreeItemParam(HWND tree, HTREEITEM item)
{
    TVITEMA info{};
    info.mask = TVIF_HANDLE | TVIF_PARAM;
    info.hItem = item;
    return item && TreeView_GetItem(tree, &info) ? info.lParam : 0;
}

void SetTreeItemParam(HWND tree, HTREEITEM item, LPARAM value)
{
    TVITEMA change{};
    change.mask = TVIF_HANDLE | TVIF_PARAM;
    change.hItem = item;
    change.lParam = value;
    TreeView_SetItem(tree, &change);
}
