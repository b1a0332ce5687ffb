// Owner-drawn menus: a menu object that draws its own items derives from CMenuDrawer. Every
// living one is known, so that the window that receives WM_MEASUREITEM or WM_DRAWITEM for a menu
// item (the frame for its menu bar, the view or any owner of a tracked popup) hands the message
// to the object whose menu holds the item: RouteMenuOwnerDraw. The frame and the view do this by
// default; other windows that own such menus call it from their procedure.
#pragma once
#include <windows.h>

class CMenuDrawer {
public:
    CMenuDrawer();
    virtual ~CMenuDrawer();
    CMenuDrawer(const CMenuDrawer&) = delete;
    CMenuDrawer& operator=(const CMenuDrawer&) = delete;

    // The menu whose items this object draws (null while it has none).
    virtual HMENU MenuHandle() const = 0;
    virtual void MeasureItem(MEASUREITEMSTRUCT& item) = 0;
    virtual void DrawItem(const DRAWITEMSTRUCT& item) = 0;
};

// For WM_MEASUREITEM and WM_DRAWITEM: when the item is a menu item held by a menu drawer's menu,
// that drawer measures or draws it and the result is true. A draw names its menu; a measure is
// matched by the item's data and identifier (the identifier of a submenu's entry is its menu).
bool RouteMenuOwnerDraw(UINT message, LPARAM lParam);
