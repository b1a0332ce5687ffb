/*
 * Thin wrappers over tree-view messages, each working on the window handle it is given. The normal
 * and the selected image are written together, so an item keeps its look when it is selected and
 * reading one of them tells both. The two readers share a helper that turns a failed lookup into
 * zeros.
 */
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

namespace {

// The fields of the item that mask names; all zero for a null item or one the tree does not have.
TVITEMA ItemFields(HWND tree, HTREEITEM item, UINT mask)
{
    TVITEMA info{};
    info.mask = TVIF_HANDLE | mask;
    info.hItem = item;
    // The whole structure is cleared on failure, so callers read 0. For an image that equals
    // TreeImageFolder: a missing item and a folder look alike here.
    if (!item || !TreeView_GetItem(tree, &info)) info = TVITEMA{};
    return info;
}

}  // namespace

int TreeItemImage(HWND tree, HTREEITEM item)
{
    return ItemFields(tree, item, TVIF_IMAGE).iImage;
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
    return ItemFields(tree, item, TVIF_PARAM).lParam;
}

void SetTreeItemParam(HWND tree, HTREEITEM item, LPARAM value)
{
    TVITEMA change{};
    change.mask = TVIF_HANDLE | TVIF_PARAM;
    change.hItem = item;
    change.lParam = value;
    TreeView_SetItem(tree, &change);
}
