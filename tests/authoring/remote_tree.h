// The project bar's tree views and tabs of a ztx started for a test, read from outside: their
// items' texts and where they lie, so that a test can click and check them as a user does.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

namespace ztxtest {

class RemoteTree {
public:
    RemoteTree(HANDLE process, HWND tree) : process_(process), tree_(tree) {}

    HWND Window() const { return tree_; }
    std::string Text(HTREEITEM item) const;
    std::vector<std::string> ChildTexts(HTREEITEM parent) const;   // null: the root items
    // The child of parent with this text; null when there is none.
    HTREEITEM Child(HTREEITEM parent, const std::string& text) const;
    // The item down a path of texts from the root ("Project Resources", "Images", "pic.bmp").
    HTREEITEM Find(const std::vector<std::string>& path) const;
    HTREEITEM Selection() const;
    // The middle of the item's text in the tree's client coordinates; {-1, -1} while it is not
    // shown (its parent collapsed).
    POINT Center(HTREEITEM item) const;

private:
    std::vector<HTREEITEM> Children(HTREEITEM parent) const;

    HANDLE process_;
    HWND tree_;
};

// The middle of a tab of a tab control, in its client coordinates.
POINT TabCenter(HANDLE process, HWND tab, int index);

}  // namespace ztxtest
