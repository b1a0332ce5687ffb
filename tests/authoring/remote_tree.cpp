#include "tests/authoring/remote_tree.h"

#include "tools/winprobe.h"

namespace ztxtest {

namespace {

constexpr size_t TextRoom = 260;

// Memory in the tree's process, which the control reads and writes for the messages that take
// a pointer.
class RemoteBlock {
public:
    RemoteBlock(HANDLE process, size_t size)
        : process_(process), address_(VirtualAllocEx(process, nullptr, size, MEM_COMMIT, PAGE_READWRITE))
    {
    }
    ~RemoteBlock()
    {
        if (address_) VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
    }
    RemoteBlock(const RemoteBlock&) = delete;
    RemoteBlock& operator=(const RemoteBlock&) = delete;

    char* Address() const { return static_cast<char*>(address_); }
    LPARAM Param() const { return reinterpret_cast<LPARAM>(address_); }
    bool Write(const void* data, size_t size, size_t at = 0) const
    {
        return address_ && WriteProcessMemory(process_, Address() + at, data, size, nullptr);
    }
    bool Read(void* data, size_t size, size_t at = 0) const
    {
        return address_ && ReadProcessMemory(process_, Address() + at, data, size, nullptr);
    }

private:
    HANDLE process_;
    void* address_;
};

POINT Middle(const RECT& rect)
{
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

}  // namespace

std::string RemoteTree::Text(HTREEITEM item) const
{
    if (!item) return "";
    RemoteBlock block(process_, sizeof(TVITEMA) + TextRoom);
    TVITEMA query{};
    query.mask = TVIF_TEXT;
    query.hItem = item;
    query.pszText = block.Address() + sizeof(TVITEMA);
    query.cchTextMax = static_cast<int>(TextRoom);
    char text[TextRoom] = {};
    if (!block.Write(&query, sizeof query) || !probe::Send(tree_, TVM_GETITEMA, 0, block.Param()) ||
        !block.Read(text, sizeof text - 1, sizeof(TVITEMA)))
        return "";
    return text;
}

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
    for (const std::string& text : path)
        if (!(item = Child(item, text))) return nullptr;
    return item;
}

HTREEITEM RemoteTree::Selection() const
{
    return reinterpret_cast<HTREEITEM>(probe::Send(tree_, TVM_GETNEXTITEM, TVGN_CARET, 0));
}

POINT RemoteTree::Center(HTREEITEM item) const
{
    // The control takes the item in the rectangle's place and writes the rectangle over it.
    RemoteBlock block(process_, sizeof(RECT));
    RECT rect{};
    if (!item || !block.Write(&item, sizeof item) ||
        !probe::Send(tree_, TVM_GETITEMRECT, TRUE, block.Param()) || !block.Read(&rect, sizeof rect))
        return POINT{-1, -1};
    return Middle(rect);
}

POINT TabCenter(HANDLE process, HWND tab, int index)
{
    RemoteBlock block(process, sizeof(RECT));
    RECT rect{};
    if (!probe::Send(tab, TCM_GETITEMRECT, static_cast<WPARAM>(index), block.Param()) ||
        !block.Read(&rect, sizeof rect))
        return POINT{-1, -1};
    return Middle(rect);
}

}  // namespace ztxtest
