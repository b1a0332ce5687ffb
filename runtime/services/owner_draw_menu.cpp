/*
 * Keeps Windows menus whose items the program measures and paints itself. AppendItem makes a
 * record for an item and gives Windows its address, which comes back as itemData in MeasureItem
 * and DrawItem; records are held by pointer, so the addresses stay good while the list grows. In
 * an item's text '&' marks the mnemonic and '|' parts the label from a right-aligned second text.
 * Living menus are also listed, so that a menu handle can be traced to its object and a typed
 * character answered by MenuChar.
 */
#include "runtime/services/owner_draw_menu.h"

#include <cstring>

namespace {

void CopyText(char (&field)[64], const std::string& text)
{
    // Longer text is cut to 63 bytes, which leaves one for the terminator.
    const size_t length = std::min(text.size(), sizeof field - 1);
    std::memcpy(field, text.data(), length);
    field[length] = '\0';
}

// The system has a menu-bar colour of its own (a brush answers for it).
bool HasMenuBarColor()
{
    return GetSysColorBrush(COLOR_MENUBAR) != nullptr;
}

void FillSolid(HDC dc, const RECT& rect, COLORREF colour)
{
    CBrushHandle brush(CreateSolidBrush(colour));
    FillRect(dc, &rect, brush.Get());
}

void FrameSolid(HDC dc, const RECT& rect, COLORREF colour)
{
    CBrushHandle brush(CreateSolidBrush(colour));
    FrameRect(dc, &rect, brush.Get());
}

// Grayed images: the darker half of the image's pixels in the grayed-text colour.
void DrawGrayedImage(HDC dc, const CImageBitmap& image, const RECT& at, COLORREF grayed)
{
    CBitmapDc source = image.GetMemoryDC(dc);
    if (!source) return;
    const SIZE size = image.GetSize();
    const COLORREF transparent = image.GetTransparentColour();
    // Stops at the edge of the image or of the target, whichever comes first. Pixels that fail the
    // test leave the background as it is.
    for (int y = 0; y < size.cy && at.top + y < at.bottom; ++y)
        for (int x = 0; x < size.cx && at.left + x < at.right; ++x) {
            const COLORREF pixel = GetPixel(source.Get(), x, y);
            if (pixel != transparent && pixel <= 0x808080) SetPixel(dc, at.left + x, at.top + y, grayed);
        }
}

}  // namespace

// Gives the text whose width the item needs: five spaces after the bar keep the two parts apart,
// and mnemonic marks are dropped because they take no width. "&Open|Ctrl+O" becomes "Open|
// Ctrl+O", and "&&" becomes "&".
std::string MenuMeasureText(const std::string& text)
{
    std::string s = text;
    const size_t bar = s.find('|');
    if (bar != std::string::npos) s.insert(bar + 1, "     ");
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '&') {
            if (i + 1 < s.size()) out += s[++i];
            continue;
        }
        out += s[i];
    }
    return out;
}

// Returns the marked character in upper case, or 0 without one: "Save && E&xit" gives 'X'. The
// loop ends one short of the last character, so a single '&' at the end marks nothing.
char MenuMnemonic(const std::string& text)
{
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {   // "&&" stands for one '&'
            ++i;
            continue;
        }
        char mnemonic[2] = {text[i + 1], '\0'};
        CharUpperBuffA(mnemonic, 1);
        return mnemonic[0];
    }
    return 0;
}

namespace {

// Every living menu, to answer WM_MENUCHAR for the menu it names.
std::vector<COwnerDrawMenu*>& LivingMenus()
{
    // Created on first use, so a menu constructed during program start can already enter itself.
    static std::vector<COwnerDrawMenu*> menus;
    return menus;
}

}  // namespace

const COwnerDrawMenu* FindOwnerDrawMenu(HMENU menu)
{
    // Menus without a handle hold null, so a null argument must be refused or it would match one
    // of them.
    for (const COwnerDrawMenu* candidate : LivingMenus())
        if (menu && candidate->MenuHandle() == menu) return candidate;
    return nullptr;
}

// Windows cannot find mnemonics in owner-drawn items and asks the program. The typed character
// goes through MenuMnemonic too, so both sides are in upper case. The first matching item wins;
// its index serves as its menu position, as records and menu entries are appended together. Zero
// tells Windows to ignore the key.
LRESULT COwnerDrawMenu::MenuChar(char character) const
{
    const char wanted = MenuMnemonic(std::string("&") + character);
    for (int i = 0; i < ItemCount(); ++i)
        if (!(items_[i]->flags & MF_SEPARATOR) && MenuMnemonic(items_[i]->text) == wanted)
            return MAKELRESULT(i, MNC_EXECUTE);
    return 0;
}

COwnerDrawMenu::COwnerDrawMenu()
{
    SetDefaultColors();
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = 340;   // the size every system since the first with this call accepts
    if (!SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0)) {
        metrics.cbSize = sizeof metrics;
        SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0);
    }
    // The description is kept beside the font because DrawItem creates its own font from it.
    fontDescription_ = metrics.lfMenuFont;
    font_.Reset(CreateFontIndirectA(&fontDescription_));
    LivingMenus().push_back(this);
}

COwnerDrawMenu::~COwnerDrawMenu()
{
    // Leaves the list first, so the loop below sees only other menus. Those that name this one as
    // parent lose the pointer before it dangles.
    std::erase(LivingMenus(), this);
    for (COwnerDrawMenu* menu : LivingMenus())
        if (menu->m_pParentMenu == this) menu->m_pParentMenu = nullptr;
    Destroy();
}

void COwnerDrawMenu::Destroy()
{
    items_.clear();
    if (menu_) DestroyMenu(menu_);
    menu_ = nullptr;
}

bool COwnerDrawMenu::CreateMenuBar()
{
    Attach(CreateMenu());
    return menu_ != nullptr;
}

bool COwnerDrawMenu::CreatePopup()
{
    Attach(CreatePopupMenu());
    return menu_ != nullptr;
}

void COwnerDrawMenu::Attach(HMENU menu)
{
    // What was held before is destroyed, records included. If creating the menu failed, null
    // arrives here and the object ends up empty.
    Destroy();
    menu_ = menu;
}

HMENU COwnerDrawMenu::Detach()
{
    // The caller takes over the handle, but the records stay here and the menu still points to
    // them, so this object must outlive the menu's use.
    HMENU menu = menu_;
    menu_ = nullptr;
    return menu;
}

void COwnerDrawMenu::SetDefaultColors()
{
    const bool menuBar = HasMenuBarColor();
    m_clrBar = GetSysColor(menuBar ? COLOR_MENUBAR : COLOR_BTNFACE);
    m_clrBack = GetSysColor(COLOR_MENU);
    m_clrText = GetSysColor(COLOR_MENUTEXT);
    m_clrTextGrayed = GetSysColor(COLOR_GRAYTEXT);
    m_clrSelText = m_clrText;
    // Without a menu-bar colour the selection has the same background as the menu, and only its
    // edge shows it.
    m_clrSelBack = menuBar ? RGB(193, 210, 238) : GetSysColor(COLOR_MENU);
    m_clrSelEdge = GetSysColor(COLOR_HIGHLIGHT);
}

const OwnerDrawMenuItem* COwnerDrawMenu::Item(int index) const
{
    return index >= 0 && index < ItemCount() ? items_[index].get() : nullptr;
}

std::unique_ptr<OwnerDrawMenuItem> COwnerDrawMenu::MakeItem(const std::string& text, UINT_PTR id,
                                                            UINT flags) const
{
    auto item = std::make_unique<OwnerDrawMenuItem>();
    item->id = static_cast<UINT>(id);
    item->flags = flags | MF_OWNERDRAW;
    CopyText(item->text, text);
    // New items follow the first one, so a mode set by SetMenuBarMode carries on to later items.
    // On an empty menu there is no item to remember it.
    item->menuBar = !items_.empty() && items_.front()->menuBar;
    return item;
}

bool COwnerDrawMenu::AppendItem(const std::string& text, UINT_PTR id, UINT flags, HBITMAP image)
{
    if (!menu_) return false;
    auto item = MakeItem(text, id, flags);
    // Taken before the move; moving the unique_ptr does not move the record it points to.
    OwnerDrawMenuItem* record = item.get();
    items_.push_back(std::move(item));
    if (image) SetItemImage(ItemCount() - 1, image);
    return AppendMenuA(menu_, flags | MF_OWNERDRAW, id, reinterpret_cast<LPCSTR>(record)) != FALSE;
}

void COwnerDrawMenu::SetItemImage(int index, HBITMAP image)
{
    if (index < 0 || index >= ItemCount()) return;
    auto copy = std::make_unique<CImageBitmap>();
    // A null image, or one that cannot be taken over, removes the item's present image.
    if (!image || !copy->CopyFrom(image) || copy->IsEmpty()) {
        items_[index]->image.reset();
        return;
    }
    // Magenta pixels count as see-through when the image is drawn.
    copy->SetTransparentColour(RGB(255, 0, 255));
    items_[index]->image = std::move(copy);
}

void COwnerDrawMenu::SetMenuBarMode(bool menuBar)
{
    for (auto& item : items_) item->menuBar = menuBar;
}

void COwnerDrawMenu::RemoveAllItems()
{
    const size_t count = items_.size();
    items_.clear();
    // Position 0 is removed each time because the remaining entries move down. RemoveMenu, unlike
    // DeleteMenu, leaves submenus alive. The count was taken before the records were cleared.
    for (size_t i = 0; i < count && menu_; ++i) RemoveMenu(menu_, 0, MF_BYPOSITION);
}

void COwnerDrawMenu::MeasureItem(MEASUREITEMSTRUCT& measure)
{
    const auto* item = reinterpret_cast<const OwnerDrawMenuItem*>(measure.itemData);
    if (!item) return;
    if (item->flags & MF_SEPARATOR) {
        measure.itemHeight = 7;
        measure.itemWidth = 0;
        return;
    }
    const std::string s = MenuMeasureText(item->text);
    // A measuring request brings no device context, so the text is measured on one obtained here.
    CClientDc screen(nullptr);
    SIZE extent{0, 0};
    {
        CSelectScope select(screen.Get(), font_.Get());
        GetTextExtentPoint32A(screen.Get(), s.c_str(), static_cast<int>(s.size()), &extent);
    }
    // Text 13 pixels high gives an item of 21. Menu-bar items have no image column, so their width
    // is that of the text alone.
    measure.itemHeight = static_cast<UINT>(extent.cy + 8);
    measure.itemWidth = static_cast<UINT>(item->menuBar ? extent.cx : m_nImageWidth + extent.cx + 10);
}

void COwnerDrawMenu::DrawItem(const DRAWITEMSTRUCT& draw)
{
    auto* item = reinterpret_cast<OwnerDrawMenuItem*>(draw.itemData);
    if (!item) return;
    const int w = draw.rcItem.right - draw.rcItem.left;
    const int h = draw.rcItem.bottom - draw.rcItem.top;
    if (w <= 0 || h <= 0) return;
    // The item is painted in memory and copied in one step at the end, so half-drawn states do not
    // flicker on the screen.
    CMemoryDc memory(draw.hDC);
    // Made compatible with the target, since a fresh memory context holds a monochrome bitmap and
    // would yield another of that kind.
    CBitmapHandle bitmap(CreateCompatibleBitmap(draw.hDC, w, h));
    if (!memory.Get() || !bitmap) return;
    CSelectScope selectBitmap(memory.Get(), bitmap.Get());
    HDC dc = memory.Get();

    const RECT local{0, 0, w, h};
    // Zero for menu-bar items, which makes the image column empty and starts the text area at the
    // left edge.
    const int column = item->menuBar ? 0 : m_nImageWidth + 10;
    const RECT imageColumn{0, 0, column, h};
    RECT textArea{column, 0, w, h};
    FillSolid(dc, imageColumn, m_clrBar);

    if (item->flags & MF_SEPARATOR) {
        FillSolid(dc, textArea, m_clrBack);
        // A rectangle's lower edge is not filled, so 3 to 4 is a line one pixel high in the middle
        // of the 7 that MeasureItem gives a separator.
        FillSolid(dc, RECT{column, 3, w, 4}, m_clrTextGrayed);
    } else {
        const bool selected = (draw.itemState & (ODS_SELECTED | ODS_HOTLIGHT)) != 0;
        const bool grayed = (draw.itemState & ODS_GRAYED) != 0;
        COLORREF textColour = grayed ? m_clrTextGrayed : m_clrText;
        // A grayed item gets no highlight under the cursor, since it cannot be chosen.
        if (selected && grayed) {
            FillSolid(dc, textArea, m_clrBack);
        } else if (selected) {
            FillSolid(dc, local, m_clrSelBack);
            FrameSolid(dc, local, m_clrSelEdge);
            textColour = m_clrSelText;
        } else if (item->menuBar) {
            FillSolid(dc, local, GetSysColor(COLOR_BTNFACE));
        } else {
            FillSolid(dc, textArea, m_clrBack);
        }

        // Centres the image: with images 16 wide the column is 26, and x is 13 - 8 = 5.
        const int x = imageColumn.left + column / 2 - m_nImageWidth / 2;
        const int y = imageColumn.top + h / 2 - m_nImageHeight / 2;
        RECT imageRect{x, y, x + m_nImageWidth, y + m_nImageHeight};
        // The check mark takes the place of an image. It is a dot half the image's size: at 16
        // wide it runs from x + 4 to x + 12.
        if (draw.itemState & ODS_CHECKED) {
            const COLORREF mark = grayed ? m_clrTextGrayed : m_clrSelEdge;
            CPenHandle pen(CreatePen(PS_SOLID, 1, mark));
            CBrushHandle brush(CreateSolidBrush(mark));
            CSelectScope selectPen(dc, pen.Get());
            CSelectScope selectBrush(dc, brush.Get());
            const int left = x + m_nImageWidth / 2 - m_nImageWidth / 4;
            const int top = y + m_nImageHeight / 2 - m_nImageHeight / 4;
            Ellipse(dc, left, top, left + m_nImageWidth / 2, top + m_nImageHeight / 2);
        } else if (item->image && grayed) {
            DrawGrayedImage(dc, *item->image, imageRect, m_clrTextGrayed);
        } else if (item->image) {
            if (selected) OffsetRect(&imageRect, -1, -1);
            item->image->DrawTransparentRect(dc, imageRect.left, imageRect.top, imageRect.right,
                                             imageRect.bottom, false);
        }

        const std::string text = item->text;
        if (!text.empty()) {
            textArea.left += 5;
            textArea.right -= 5;
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, textColour);
            CFontHandle font(CreateFontIndirectA(&fontDescription_));
            CSelectScope selectFont(dc, font.Get());
            const size_t bar = text.find('|');
            // Without a bar the position is npos, and the whole text is the left part.
            const std::string left = text.substr(0, bar);
            // The text goes in with its '&' marks, because DrawTextA itself underlines the
            // mnemonic and shows "&&" as one '&'.
            DrawTextA(dc, left.c_str(), static_cast<int>(left.size()), &textArea,
                      DT_SINGLELINE | DT_VCENTER);
            if (bar != std::string::npos) {
                const std::string right = text.substr(bar + 1);
                DrawTextA(dc, right.c_str(), static_cast<int>(right.size()), &textArea,
                          DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
            }
        }
    }
    BitBlt(draw.hDC, draw.rcItem.left, draw.rcItem.top, w, h, dc, 0, 0, SRCCOPY);
}
