/*
 * Reads cells and cell rectangles of a list view in another process by placing each request in
 * memory of that process, sending the message and copying the answer back.
 */
#include "tools/list_probe.h"

#include "tools/lent_memory.h"
#include "tools/winprobe.h"

namespace probe {

std::string ListViewText(HWND list, int row, int column)
{
    constexpr int Capacity = 512;
    LentMemory lent(list, sizeof(LVITEMA) + Capacity);
    LVITEMA request{};
    request.iSubItem = column;
    // The control follows this pointer in its own process, so it must be an address there: the
    // space right behind the request.
    request.pszText = lent.Address() + sizeof request;
    request.cchTextMax = Capacity;
    if (!lent.Write(&request, sizeof request)) return "";
    const LRESULT length = Send(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(lent.Address()));
    // The answer is the text length without the terminator, so exactly that much is read.
    std::string text(static_cast<size_t>(length > 0 ? length : 0), '\0');
    if (length > 0 && !lent.Read(text.data(), text.size(), sizeof request)) return "";
    return text;
}

RECT ListViewCellRect(HWND list, int row, int column)
{
    // The message takes its input from the rectangle it fills: the wanted part in left, the column
    // in top.
    RECT rect{LVIR_BOUNDS, column, 0, 0};
    LentMemory lent(list, sizeof rect);
    if (!lent.Write(&rect, sizeof rect) ||
        !Send(list, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(lent.Address())) ||
        !lent.Read(&rect, sizeof rect))
        return RECT{};
    return rect;
}

std::vector<std::string> ListViewTexts(HWND list)
{
    std::vector<std::string> texts;
    const LRESULT count = Send(list, LVM_GETITEMCOUNT);
    for (LRESULT row = 0; row < count; ++row) texts.push_back(ListViewText(list, static_cast<int>(row)));
    return texts;
}

}  // namespace probe
