// A tree view of a ztx started for a test, walked from outside: its items found by their
// texts, so that a test can click and check them as a user does.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "tests/authoring/ztx_program.h"

namespace ztxtest {

class RemoteTree {
public:
    RemoteTree(Ztx& ztx, HWND tree) : ztx_(&ztx), tree_(tree) {}

    HWND Window() const { return tree_; }
    std::string Text(HTREEITEM item) const { return ztx_->TreeItemText(tree_, item); }
    std::vector<std::string> ChildTexts(HTREEITEM parent) const;   // null: the root items
    // The child of parent with this text; null when there is none.
    HTREEITEM Child(HTREEITEM parent, const std::string& text) const;
    // The item down a path of texts from the root ("Project Resources", "Images", "pic.bmp").
    HTREEITEM Find(const std::vector<std::string>& path) const;
    HTREEITEM Selection() const;
    // {-1, -1} while the item is not shown.
    POINT Center(HTREEITEM item) const { return ztx_->TreeItemCenter(tree_, item); }

private:
    std::vector<HTREEITEM> Children(HTREEITEM parent) const;

    Ztx* ztx_;
    HWND tree_;
};

}  // namespace ztxtest
