// The authoring program's edits of its owner-drawn menus in place: the main frame retexts its
// menus when the interface language is read, the editors' popups insert and remove items.
#include "runtime/services/owner_draw_menu.h"

#ifdef ZTX_AUTHORING

// Only the seven colours are taken over; items, font, image size and parent menu stay as they are.
// A null source leaves this menu unchanged.
void COwnerDrawMenu::CopyItemLook(const COwnerDrawMenu* source)
{
    if (!source) return;
    m_clrBack = source->m_clrBack;
    m_clrBar = source->m_clrBar;
    m_clrSelBack = source->m_clrSelBack;
    m_clrSelEdge = source->m_clrSelEdge;
    m_clrSelText = source->m_clrSelText;
    m_clrText = source->m_clrText;
    m_clrTextGrayed = source->m_clrTextGrayed;
}

void COwnerDrawMenu::RemoveItemAt(int position, UINT)
{
    // The position indexes both the system menu and items_, so it must lie inside both before
    // either is touched.
    if (!menu_ || position < 0 || position >= GetMenuItemCount(menu_) || position >= ItemCount())
        return;
    items_.erase(items_.begin() + position);
    // RemoveMenu, unlike DeleteMenu, does not destroy a submenu the item opened, so that handle
    // stays usable.
    RemoveMenu(menu_, static_cast<UINT>(position), MF_BYPOSITION);
}

void COwnerDrawMenu::InsertItemAt(int position, const std::string& text, UINT_PTR id, UINT flags,
                                  HBITMAP image)
{
    // A position equal to ItemCount() is accepted and appends.
    if (!menu_ || position < 0 || position > ItemCount()) return;
    auto item = MakeItem(text, id, flags);
    // The raw pointer is taken before the move empties item; the record itself stays at this
    // address when the vector shifts or grows. The menu stores the address as item data, which
    // RenameItemAt compares later.
    OwnerDrawMenuItem* record = item.get();
    items_.insert(items_.begin() + position, std::move(item));
    if (image) SetItemImage(position, image);
    InsertMenuA(menu_, static_cast<UINT>(position), flags | MF_OWNERDRAW, id,
                reinterpret_cast<LPCSTR>(record));
}

void COwnerDrawMenu::RenameItemAt(int position, const std::string& text)
{
    if (!menu_ || position < 0 || position >= GetMenuItemCount(menu_)) return;
    // 63 characters and the closing zero fill the record's 64 bytes; an 80-character text loses
    // its last 17.
    const std::string cut = text.substr(0, 63);
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_DATA | MIIM_SUBMENU;
    if (!GetMenuItemInfoA(menu_, static_cast<UINT>(position), TRUE, &info)) return;
    if (!(info.fType & MFT_OWNERDRAW)) {
        const UINT_PTR id = info.hSubMenu ? reinterpret_cast<UINT_PTR>(info.hSubMenu) : info.wID;
        ModifyMenuA(menu_, static_cast<UINT>(position),
                    MF_BYPOSITION | MF_STRING | (info.hSubMenu ? MF_POPUP : 0), id, cut.c_str());
        return;
    }
    // The record is matched by address, not by position. Its text is changed in place, so the menu
    // entry keeps its item data.
    for (auto& item : items_)
        if (reinterpret_cast<ULONG_PTR>(item.get()) == info.dwItemData) {
            std::snprintf(item->text, sizeof item->text, "%s", cut.c_str());
            return;
        }
}

#endif
