// The owner-drawn menu: every item is drawn by this object, with a 16 x 16 image or a check
// mark in a column on the left, seven colours, the system's menu font, and a second text (a
// shortcut) drawn right-aligned after a '|' in the item text. The menus of MenuBar and
// PopupMenu objects and every menu of the authoring program are of this class. The window that
// receives WM_MEASUREITEM and WM_DRAWITEM for an item hands them on (RouteMenuOwnerDraw finds
// this object by the item).
#pragma once
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/gdi.h"
#include "framework/owner_draw_menu.h"
#include "runtime/services/image_bitmap.h"

struct OwnerDrawMenuItem {
    UINT id = 0;                       // the command, or the submenu's handle for a popup item
    UINT flags = MF_OWNERDRAW;
    std::unique_ptr<CImageBitmap> image;
    char text[64] = "";                // at most 63 characters; a longer text is cut
    bool menuBar = false;              // drawn as an item of a menu bar
};

class COwnerDrawMenu : public CMenuDrawer {
public:
    COwnerDrawMenu();
    ~COwnerDrawMenu() override;   // destroys the menu it holds

    // The menu handle: a new menu (CreateMenu or CreatePopupMenu) is taken over; the one held
    // before is destroyed with its items.
    HMENU MenuHandle() const override { return menu_; }
    bool CreateMenuBar();
    bool CreatePopup();
    void Attach(HMENU menu);
    // Gives the handle up without destroying it (the items' records stay with this object).
    HMENU Detach();

    // Appends an item (MF_SEPARATOR, MF_POPUP with a submenu handle as id, MF_GRAYED ...); the
    // image, when given, is copied and the caller keeps its bitmap.
    bool AppendItem(const std::string& text, UINT_PTR id, UINT flags, HBITMAP image = nullptr);
    // A copy of the bitmap with magenta as its transparent colour becomes the item's image.
    void SetItemImage(int index, HBITMAP image);
    void SetMenuBarMode(bool menuBar);
    void RemoveAllItems();
    void SetDefaultColors();
    int ItemCount() const { return static_cast<int>(items_.size()); }
    const OwnerDrawMenuItem* Item(int index) const;

    // WM_MENUCHAR for this menu: the item whose text marks the character with '&' opens or runs
    // (owner-drawn items have no mnemonics of their own); 0 when none does.
    LRESULT MenuChar(char character) const;

    void MeasureItem(MEASUREITEMSTRUCT& item) override;
    void DrawItem(const DRAWITEMSTRUCT& item) override;

#ifdef ZTX_AUTHORING
    // The authoring program edits its menus in place.
    void CopyItemLook(const COwnerDrawMenu* source);
    void RemoveItemAt(int position, UINT flags);
    void InsertItemAt(int position, const std::string& text, UINT_PTR id, UINT flags,
                      HBITMAP image = nullptr);
    void RenameItemAt(int position, const std::string& text);
#endif

    // Colours, read and written directly (the handlers' names: "BAR", "BACK" ...).
    COLORREF m_clrBar = 0;          // the image column of popup items
    COLORREF m_clrBack = 0;         // the text area
    COLORREF m_clrText = 0;
    COLORREF m_clrTextGrayed = 0;   // grayed items and separator lines
    COLORREF m_clrSelText = 0;
    COLORREF m_clrSelBack = 0;
    COLORREF m_clrSelEdge = 0;      // the selection frame and the check mark

    COwnerDrawMenu* m_pParentMenu = nullptr;  // the menu holding the item that opens this one
    int m_nImageWidth = 16;
    int m_nImageHeight = 16;

private:
    std::unique_ptr<OwnerDrawMenuItem> MakeItem(const std::string& text, UINT_PTR id,
                                                UINT flags) const;
    void Destroy();

    HMENU menu_ = nullptr;
    std::vector<std::unique_ptr<OwnerDrawMenuItem>> items_;
    LOGFONTA fontDescription_{};
    CFontHandle font_;
};

// The character after the first single '&' of the text (upper case); 0 when there is none.
char MenuMnemonic(const std::string& text);
// The owner-drawn menu holding this menu handle, or null.
const COwnerDrawMenu* FindOwnerDrawMenu(HMENU menu);

// The item text as it is measured: five blanks after the first '|', every '&' taken out (the
// character after one is kept as it is, so "&&" leaves one '&').
std::string MenuMeasureText(const std::string& text);
