/*
 * Passes owner-draw menu messages to the drawer whose menu holds the item. Drawers enter a shared
 * list on construction and leave it on destruction, so routing meets only living ones.
 * RouteMenuOwnerDraw looks one up through DrawerOf and returns false for other controls and
 * unclaimed items, leaving them to the caller.
 */
#include "framework/owner_draw_menu.h"

#include <algorithm>
#include <vector>

namespace {

// Every living drawer, newest last; the user-interface thread's alone.
std::vector<CMenuDrawer*>& Drawers()
{
    static std::vector<CMenuDrawer*> drawers;
    return drawers;
}

// The menu holds an item with this identifier (a submenu's entry: its menu) and item data.
bool HoldsItem(HMENU menu, UINT id, ULONG_PTR data)
{
    int count = menu ? GetMenuItemCount(menu) : 0;
    for (int i = 0; i < count; ++i) {
        MENUITEMINFOA info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_ID | MIIM_DATA | MIIM_SUBMENU;
        if (!GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &info)) continue;
        // For an entry that opens a submenu, the identifier may be the submenu's handle cut to 32
        // bits.
        bool sameId = info.wID == id || static_cast<UINT>(reinterpret_cast<UINT_PTR>(info.hSubMenu)) == id;
        if (sameId && info.dwItemData == data) return true;
    }
    return false;
}

CMenuDrawer* DrawerOf(UINT id, ULONG_PTR data, HMENU named)
{
    auto& drawers = Drawers();
    // A known menu handle decides first; failing that, the oldest drawer whose menu holds both
    // identifier and data wins.
    if (named)
        for (CMenuDrawer* drawer : drawers)
            if (drawer->MenuHandle() == named) return drawer;
    for (CMenuDrawer* drawer : drawers)
        if (HoldsItem(drawer->MenuHandle(), id, data)) return drawer;
    return nullptr;
}

}  // namespace

CMenuDrawer::CMenuDrawer()
{
    Drawers().push_back(this);
}

CMenuDrawer::~CMenuDrawer()
{
    std::erase(Drawers(), this);
}

bool RouteMenuOwnerDraw(UINT message, LPARAM lParam)
{
    if (!lParam) return false;
    if (message == WM_MEASUREITEM) {
        auto& item = *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        if (item.CtlType != ODT_MENU) return false;
        // WM_MEASUREITEM does not name the menu, so only identifier and data can find the drawer.
        CMenuDrawer* drawer = DrawerOf(item.itemID, item.itemData, nullptr);
        if (!drawer) return false;
        drawer->MeasureItem(item);
        return true;
    }
    if (message == WM_DRAWITEM) {
        auto& item = *reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        if (item.CtlType != ODT_MENU) return false;
        // For menus, hwndItem carries the menu's handle, not a window.
        CMenuDrawer* drawer = DrawerOf(item.itemID, item.itemData, reinterpret_cast<HMENU>(item.hwndItem));
        if (!drawer) return false;
        drawer->DrawItem(item);
        return true;
    }
    return false;
}
