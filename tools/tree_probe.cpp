/*
 * Reads item texts of a tree view in another process through a request and a text buffer lent in
 * that process.
 */
#include "tools/tree_probe.h"

#include "tools/lent_memory.h"
#include "tools/winprobe.h"

namespace probe {

std::string TreeItemText(HWND tree, HTREEITEM item)
{
    constexpr int Capacity = 260;
    if (!item) return "";
    LentMemory lent(tree, sizeof(TVITEMA) + Capacity);
    TVITEMA request{};
    request.mask = TVIF_TEXT;
    request.hItem = item;
    request.pszText = lent.Address() + sizeof request;
    request.cchTextMax = Capacity;
    char text[Capacity] = "";
    // One byte less than the capacity is read, so the last zero of the local array always ends the
    // text.
    if (!lent.Write(&request, sizeof request) ||
        !Send(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(lent.Address())) ||
        !lent.Read(text, Capacity - 1, sizeof request))
        return "";
    return text;
}

std::string SelectedTreeText(HWND tree)
{
    return TreeItemText(tree, reinterpret_cast<HTREEITEM>(Send(tree, TVM_GETNEXTITEM, TVGN_CARET)));
}

}  // namespace probe
