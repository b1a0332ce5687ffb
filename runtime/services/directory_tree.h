// The window of a TreeView object: a tree-view control that serves as a general tree (items
// inserted, copied, moved, found, written to and read from tree files) and, once given a root
// folder, as a browser of drives, folders and files with the shell's small icons, listing a
// folder when its item expands and dropping the listing when it collapses.
//
// Projects name items by the numbers of their handles, so the tree keeps the set of items it
// holds: a number that names none of them is never handed to the control.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "framework/controls.h"

class CStreamFile;

class CDirectoryTree : public CTreeViewControl {
public:
    // The item whose handle has this value, when the tree holds it; null otherwise.
    HTREEITEM ItemFromValue(intptr_t value) const;
    bool HasItem(HTREEITEM item) const { return item && items_.count(item) != 0; }

    // TVGN_ relatives: null when there is none.
    HTREEITEM GetRelative(HTREEITEM item, UINT relation) const;
    HTREEITEM GetChild(HTREEITEM item) const { return GetRelative(item, TVGN_CHILD); }
    HTREEITEM GetNextSibling(HTREEITEM item) const { return GetRelative(item, TVGN_NEXT); }
    HTREEITEM GetParentItem(HTREEITEM item) const { return GetRelative(item, TVGN_PARENT); }
    // The next item in pre-order over all items, collapsed or not, and its depth change.
    HTREEITEM GetNextInTree(HTREEITEM item, int* depthChange = nullptr) const;

    bool IsItemExpanded(HTREEITEM item) const;
    // The first child of parent (TVI_ROOT: the top level) whose text equals text, case aside.
    HTREEITEM FindChildItem(HTREEITEM parent, const std::string& text) const;

    // Copies item with its subtree into this tree or into target tree: with no target, first
    // (or last) at the top level; as child, last under target; else just before target. Null,
    // with nothing changed, for a null item or a placement inside the item's own subtree.
    HTREEITEM CopyItem(HTREEITEM item, HTREEITEM target, bool asChild, bool atLast,
                       CDirectoryTree* targetTree = nullptr);
    // Copies within this tree as CopyItem does, then deletes the item; null, with nothing
    // changed, when the copy is refused or the target is the item itself.
    HTREEITEM MoveItem(HTREEITEM item, HTREEITEM target, bool asChild, bool atLast);

    // Writes every item as a tree file at the stream's position, then moves the stream to its
    // start. False when a byte could not be written.
    bool WriteTree(CStreamFile& stream, bool withData) const;
    // Appends the items of the whole stream (read from its start; its position stays).
    bool ReadTree(CStreamFile& stream);
    bool SaveToFile(const std::string& path, bool withData) const;
    bool LoadFromFile(const std::string& path);

    // Browsing: empties the tree and shows the drives (empty path) or the folder, with its
    // files too when showFiles. False when the shell's icons or the drives cannot be had.
    bool SetRootFolder(const std::string& path, bool showFiles);
    // The item of a browsing tree expanded or collapsed (TVN_ITEMEXPANDED): lists its folder
    // into it when it is expanded (unless the folder is listed in it already), else leaves one
    // empty placeholder child so that it can expand again.
    void OnItemExpanded(HTREEITEM item);
    // The texts of the item and its ancestors from the top, joined by '\' (C:, Windows gives
    // C:\Windows); trimmed of the backslashes the last text may end with, as a folder's path.
    std::string GetItemPath(HTREEITEM item, bool trimTrailing = true) const;

    // The control tells its parent of every item it deletes; once the parent has heard of it,
    // the item is gone for the project too.
    void ForgetItem(HTREEITEM item) { items_.erase(item); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct ItemCopy {
        std::string text;
        int image = 0;
        int selectedImage = 0;
        LPARAM data = 0;
    };
    ItemCopy ReadItem(HTREEITEM item) const;
    HTREEITEM InsertCopy(const ItemCopy& copy, HTREEITEM parent, HTREEITEM after);
    HTREEITEM CopySubtree(const CDirectoryTree& source, HTREEITEM item, HTREEITEM parent,
                          HTREEITEM after);
    bool IsInSubtree(HTREEITEM item, HTREEITEM root) const;
    std::vector<HTREEITEM> Subtree(HTREEITEM item) const;

    bool AttachSystemImageList();
    bool ListDrives();
    void ListFolder(HTREEITEM parent, const std::string& path);
    HTREEITEM InsertPathItem(HTREEITEM parent, const std::string& path);
    bool HasChildren(const std::string& path) const;
    void InsertPlaceholder(HTREEITEM parent);
    // False when an item's deletion event closed the dialog and the tree with it.
    bool DeleteChildren(HTREEITEM item);
    // More than the placeholder: the folder is listed in it.
    bool HoldsListing(HTREEITEM item) const;

    std::unordered_set<HTREEITEM> items_;
    int selecting_ = 0;  // inside TVM_SELECTITEM or TVM_ENSUREVISIBLE
    bool showFiles_ = false;
};
