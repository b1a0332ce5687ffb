/*
 * Walks a tree view by asking it for one item after another with TVM_GETNEXTITEM. Children
 * collects one level, and the lookups by text are built on it; nothing is kept between calls, so
 * each sees the tree as it is then.
 */
#include "tests/authoring/remote_tree.h"

#include "tools/winprobe.h"

namespace ztxtest {

std::vector<HTREEITEM> RemoteTree::Children(HTREEITEM parent) const
{
    auto next = [&](HTREEITEM item, WPARAM how) {
        return reinterpret_cast<HTREEITEM>(
            probe::Send(tree_, TVM_GETNEXTITEM, how, reinterpret_cast<LPARAM>(item)));
    };
    std::vector<HTREEITEM> items;
    for (HTREEITEM item = parent ? next(parent, TVGN_CHILD) : next(nullptr, TVGN_ROOT); item;
         item = next(item, TVGN_NEXT))
        items.push_back(item);
    return items;
}

std::vector<std::string> RemoteTree::ChildTexts(HTREEITEM parent) const
{
    std::vector<std::string> texts;
    for (HTREEITEM item : Children(parent)) texts.push_back(Text(item));
    return texts;
}

HTREEITEM RemoteTree::Child(HTREEITEM parent, const std::string& text) const
{
    for (HTREEITEM item : Children(parent))
        if (Text(item) == text) return item;
    return nullptr;
}

HTREEITEM RemoteTree::Find(const std::vector<std::string>& path) const
{
    HTREEITEM item = nullptr;
    // The null start makes the first text a root item. Among equal texts the first one counts, and
    // an empty path gives null.
    for (const std::string& text : path)
        if (!(item = Child(item, text))) return nullptr;
    return item;
}

HTREEITEM RemoteTree::Selection() const
{
    return reinterpret_cast<HTREEITEM>(probe::Send(tree_, TVM_GETNEXTITEM, TVGN_CARET, 0));
}

}  // namespace ztxtest
