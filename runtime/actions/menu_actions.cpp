/*
 * Builds and changes the owner-drawn menus of menu bar and pop-up objects, then attaches a bar to
 * its dialog or tracks a pop-up. The adding and colour-setting handlers go through MenuOf, which
 * creates the menu on first use; the others use only a menu that already exists. Items are
 * addressed by zero-based position throughout. Submenus are menus of other objects, linked upwards
 * through m_pParentMenu, and that chain is what keeps a menu from ending up inside itself.
 */
#include "runtime/actions/menu_actions.h"

#include <memory>
#include <string>

#include "runtime/engine/embedded_image.h"
#include "runtime/engine/multibyte_text.h"
#include "runtime/engine/runtime_engine.h"
#include "runtime/services/image_bitmap.h"
#include "runtime/services/owner_draw_menu.h"

namespace {

// Ties a colour's name to the menu field that stores it, so setting and getting share one table.
struct MenuColor {
    const char* name;
    COLORREF COwnerDrawMenu::*member;
};

// In the order the names are compared.
constexpr MenuColor MenuColors[] = {
    {"BACK", &COwnerDrawMenu::m_clrBack},
    {"BAR", &COwnerDrawMenu::m_clrBar},
    {"SELBACK", &COwnerDrawMenu::m_clrSelBack},
    {"SELEDGE", &COwnerDrawMenu::m_clrSelEdge},
    {"SELTEXT", &COwnerDrawMenu::m_clrSelText},
    {"TEXT", &COwnerDrawMenu::m_clrText},
    {"TEXTGRAYED", &COwnerDrawMenu::m_clrTextGrayed},
};

// The name is taken by value because it is upper-cased for the comparison: "selText" becomes
// "SELTEXT" and yields the address of m_clrSelText. The pointer leads into the menu and is valid
// only as long as the menu is. An unknown name gives null.
COLORREF* ColorNamed(COwnerDrawMenu& menu, std::string name)
{
    ToUpperText(name);
    for (const MenuColor& color : MenuColors)
        if (name == color.name) return &(menu.*color.member);
    return nullptr;
}

// The object's menu, made on first use: a menu bar's with CreateMenu, a pop-up's with
// CreatePopupMenu. Every such menu reports a chosen item by its position and menu, which the
// dialog turns into the owning object's event. Null when the system gives no menu.
COwnerDrawMenu* MenuOf(ObjectRecord& object)
{
    if (object.m_pMenu) return object.m_pMenu.get();
    auto menu = std::make_unique<COwnerDrawMenu>();
    // On failure the unique_ptr discards the wrapper and the object stays without a menu, so the
    // next call tries again.
    if (!(object.m_type == TypeMenuBar ? menu->CreateMenuBar() : menu->CreatePopup())) return nullptr;
    MENUINFO info{};
    info.cbSize = sizeof info;
    // The mask limits the change to the style; the other fields of the structure are ignored.
    info.fMask = MIM_STYLE;
    info.dwStyle = MNS_NOTIFYBYPOS;
    SetMenuInfo(menu->MenuHandle(), &info);
    object.m_pMenu = std::move(menu);
    return object.m_pMenu.get();
}

// The item's picture, when the name is an embedded BMP; null otherwise.
std::unique_ptr<CImageBitmap> ItemImage(const ActionCall& call, const std::string& name)
{
    auto image = std::make_unique<CImageBitmap>();
    if (name.empty() || !LoadEmbeddedImage(call.engine, name, *image) || image->IsEmpty()) return nullptr;
    return image;
}

// The handle still belongs to the image, so the image must outlive the call that uses it.
HBITMAP HandleOf(const std::unique_ptr<CImageBitmap>& image)
{
    return image ? image->GetHandle() : nullptr;
}

void AddItemImage(const ActionCall& call)
{
    std::string text, name;
    call.Read(text);
    call.Read(name);
    COwnerDrawMenu* menu = MenuOf(call.object);
    if (!menu) return;
    const auto image = ItemImage(call, name);
    // The count before appending is the zero-based position the new item will take: with three
    // items present, the new one is at 3.
    const int position = GetMenuItemCount(menu->MenuHandle());
    menu->AppendItem(text, MenuCommandId(position, call.object.m_id), MF_BYPOSITION, HandleOf(image));
}

// A menu may not open itself, directly or through the menus that hold it.
bool HoldsMenu(const COwnerDrawMenu* holder, const COwnerDrawMenu* menu)
{
    // The walk starts at the holder itself, which catches a menu added to itself. If A holds B and
    // B holds C, adding A to C visits C, B, then A and is refused.
    for (const COwnerDrawMenu* at = holder; at; at = at->m_pParentMenu)
        if (at == menu) return true;
    return false;
}

void AddSubmenu(const ActionCall& call)
{
    const int id = call.ReadInt();
    std::string text, name;
    call.Read(text);
    call.Read(name);
    ObjectRecord* other = call.engine.FindObject(&call.dialog, id);
    // Both objects must be of the same type: a bar takes only another bar object's menu, a pop-up
    // only another pop-up's.
    if (!other || other->m_type != call.object.m_type) return;
    COwnerDrawMenu* menu = MenuOf(call.object);
    // The other object's menu is created here if it has none, so a submenu can be attached empty
    // and filled later.
    COwnerDrawMenu* submenu = menu ? MenuOf(*other) : nullptr;
    if (!submenu || HoldsMenu(menu, submenu)) return;
    const auto image = ItemImage(call, name);
    // With MF_POPUP the system reads the identifier argument as the handle of the submenu, not as
    // a command number.
    if (!menu->AppendItem(text, reinterpret_cast<UINT_PTR>(submenu->MenuHandle()), MF_POPUP | MF_BYPOSITION,
                          HandleOf(image)))
        return;
    // Linked only after the append succeeded; otherwise HoldsMenu would follow a parent that does
    // not show this menu.
    submenu->m_pParentMenu = menu;
}

void AddSeparator(const ActionCall& call)
{
    if (COwnerDrawMenu* menu = MenuOf(call.object)) menu->AppendItem("", 0, MF_SEPARATOR);
}

void SetColor(const ActionCall& call)
{
    std::string name;
    call.Read(name);
    const int colour = call.ReadInt();
    COwnerDrawMenu* menu = MenuOf(call.object);
    if (!menu) return;
    // An unknown colour name changes nothing, though the object's menu has been created by then.
    if (COLORREF* target = ColorNamed(*menu, name)) *target = static_cast<COLORREF>(colour);
}

// Unlike MenuOf, this never creates a menu, so queries and state changes leave an unused object as
// it was.
HMENU ExistingMenu(const ActionCall& call)
{
    return call.object.m_pMenu ? call.object.m_pMenu->MenuHandle() : nullptr;
}

}  // namespace

UINT MenuCommandId(int position, int objectId)
{
    // Seven bits of position and eight of object id keep the result within 16 bits. Position 3 of
    // object 5 gives 0x8000 + 0x300 + 5 = 0x8305. Larger values wrap: position 130 is stored as 2,
    // so the number alone does not identify an item.
    return 0x8000u | ((static_cast<UINT>(position) & 0x7F) << 8) | (static_cast<UINT>(objectId) & 0xFF);
}

// The client area keeps its size: the window grows by the height the menu bar takes.
void MenuBar_Attach(const ActionCall& call)
{
    HWND window = call.dialog.GetHwnd();
    HMENU menu = ExistingMenu(call);
    if (!window || !menu) return;
    call.object.m_pMenu->SetMenuBarMode(true);
    RECT before{}, after{}, frame{};
    // Must be measured before SetMenu, since the bar takes its height out of the client area.
    GetClientRect(window, &before);
    SetMenu(window, menu);
    GetClientRect(window, &after);
    GetWindowRect(window, &frame);
    // The lost client height is added to the frame. With a frame of 340 and a client height going
    // from 300 to 280, the window becomes 340 + 300 - 280 = 360 high.
    const int height = frame.bottom - frame.top + (before.bottom - before.top) - (after.bottom - after.top);
    SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left, height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void MenuBar_AddItemImage(const ActionCall& call) { AddItemImage(call); }
void PopupMenu_AddItemImage(const ActionCall& call) { AddItemImage(call); }
void MenuBar_AddSubmenu(const ActionCall& call) { AddSubmenu(call); }
void PopupMenu_AddSubmenu(const ActionCall& call) { AddSubmenu(call); }
void MenuBar_AddSeparator(const ActionCall& call) { AddSeparator(call); }
void PopupMenu_AddSeparator(const ActionCall& call) { AddSeparator(call); }
void MenuBar_SetColor(const ActionCall& call) { SetColor(call); }
void PopupMenu_SetColor(const ActionCall& call) { SetColor(call); }

void MenuBar_GetColor(const ActionCall& call)
{
    std::string name;
    call.Read(name);
    // Stands for a missing menu or an unknown name. An RGB colour leaves the top byte zero, so it
    // cannot be mistaken for -1.
    call.SetResult("-1");
    if (!call.object.m_pMenu) return;
    if (const COLORREF* colour = ColorNamed(*call.object.m_pMenu, name))
        call.SetResultInt(static_cast<int>(*colour));
}

void MenuBar_GetItemText(const ActionCall& call)
{
    const int index = call.ReadInt();
    if (!call.object.m_pMenu) return;
    // Without a menu or an item at this index, no result is set.
    if (const OwnerDrawMenuItem* item = call.object.m_pMenu->Item(index)) call.SetResult(item->text);
}

// A position without an item answers -1, which has every flag set: it is neither.
void MenuBar_IsChecked(const ActionCall& call)
{
    const int position = call.ReadInt();
    call.SetResult("0");
    HMENU menu = ExistingMenu(call);
    if (!menu) return;
    const UINT state = GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION);
    if (state != static_cast<UINT>(-1) && (state & MF_CHECKED)) call.SetResult("1");
}

void MenuBar_IsEnabled(const ActionCall& call)
{
    const int position = call.ReadInt();
    call.SetResult("0");
    HMENU menu = ExistingMenu(call);
    if (!menu) return;
    const UINT state = GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION);
    // Only the grayed flag is tested, matching MenuBar_SetEnabled, which disables by graying.
    if (state != static_cast<UINT>(-1) && !(state & MF_GRAYED)) call.SetResult("1");
}

void MenuBar_RemoveAllItems(const ActionCall& call)
{
    // Only the items go; the menu stays with the object and can be filled again.
    if (call.object.m_pMenu) call.object.m_pMenu->RemoveAllItems();
}

void MenuBar_SetChecked(const ActionCall& call)
{
    const int position = call.ReadInt();
    const int number = call.ReadInt();
    // Only 1 checks the item; any other number, 2 or -1 included, clears the mark.
    if (HMENU menu = ExistingMenu(call))
        CheckMenuItem(menu, static_cast<UINT>(position), MF_BYPOSITION | (number == 1 ? MF_CHECKED : MF_UNCHECKED));
}

void MenuBar_SetEnabled(const ActionCall& call)
{
    const int position = call.ReadInt();
    const int number = call.ReadInt();
    if (HMENU menu = ExistingMenu(call))
        EnableMenuItem(menu, static_cast<UINT>(position), MF_BYPOSITION | (number == 1 ? MF_ENABLED : MF_GRAYED));
}

// Negative coordinates are the cursor's. The chosen item reaches the dialog as a menu command
// once the menu has closed.
void PopupMenu_Show(const ActionCall& call)
{
    int x = call.ReadInt();
    int y = call.ReadInt();
    HWND window = call.dialog.GetHwnd();
    HMENU menu = ExistingMenu(call);
    if (!window || !menu) return;
    POINT cursor{};
    GetCursorPos(&cursor);
    // Each axis is replaced on its own: x = -1 with y = 200 opens at the cursor's column and row
    // 200.
    if (x < 0) x = cursor.x;
    if (y < 0) y = cursor.y;
    // Only a foreground owner sees the menu close when the user clicks elsewhere.
    SetForegroundWindow(window);
    // The call returns only when the menu has closed. It is made without TPM_RETURNCMD, so the
    // choice arrives as a message and the return value is not needed.
    TrackPopupMenu(menu, TPM_LEFTBUTTON, x, y, 0, window, nullptr);
    // An empty message makes the window's thread go round its message loop once more; without it,
    // the next pop-up may vanish as soon as it appears.
    PostMessageA(window, WM_NULL, 0, 0);
}
