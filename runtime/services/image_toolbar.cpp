/*
 * Keeps a row of buttons and separators as child windows, with a running x position where the next
 * one goes. Adding an item creates its window there, stores it in the list of its kind and notes
 * the kind in kinds_, which alone records the mixed order. Layout walks kinds_ to place the items
 * again whenever the bar is resized. Clicks come in from the buttons as WM_COMMAND and go on to
 * the parent as an index. The bar's window must exist before items are added.
 */
#include "runtime/services/image_toolbar.h"

#include <commctrl.h>

#include <utility>

#include "framework/gdi.h"
#include "runtime/engine/window_messages.h"
#include "runtime/services/image_bitmap.h"
#include "runtime/services/image_button.h"
#include "runtime/services/image_static.h"

namespace {

constexpr unsigned char ButtonItem = 0, SeparatorItem = 1;
constexpr const char* ToolBarClass = "ZtxImageToolBar";
// The text of each new button until SetButtonToolTip replaces it.
constexpr const char* DefaultTip = "Tool Tip";
constexpr int TipTextLimit = 256;

// Only the low byte of enable counts, so 1 enables and 256 disables. The redraw is done before
// this returns, so the new state shows even if the caller stays busy.
void EnableAndShow(HWND button, int enable)
{
    EnableWindow(button, static_cast<BYTE>(enable));
    RedrawWindow(button, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

}  // namespace

CImageToolBar::CImageToolBar() : backColour_(GetSysColor(COLOR_BTNFACE)) {}

// The items, then the tips (a member), then the bar's own window (the base) go.
CImageToolBar::~CImageToolBar()
{
    RemoveAllItems();
}

bool CImageToolBar::Create(DWORD style, HWND parent, const RECT& rect, UINT id)
{
    parent_ = parent;
    id_ = static_cast<int>(id);
    // The bar paints its whole face itself: no class brush.
    RegisterWindowClass(ToolBarClass, CS_DBLCLKS, nullptr);
    // The tooltip control is made with the bar's window as its argument, so it has to wait until
    // that window exists.
    if (!CWindow::Create(0, ToolBarClass, "", style, rect, parent, id)) return false;
    tips_.Create(GetHwnd(), 0);
    ActivateToolTips(FALSE);
    return true;
}

int CImageToolBar::ClientHeight() const
{
    RECT client{};
    GetClientRect(GetHwnd(), &client);
    return client.bottom;
}

int CImageToolBar::ItemHeight() const
{
    return ClientHeight() - 2 * Margin;
}

// The item is inset by Margin at top and bottom. In a bar 32 high, a first button of width 32 gets
// x from 2 to 34 and y from 2 to 30.
RECT CImageToolBar::NextItemRect(int width) const
{
    return {nextX_, Margin, nextX_ + width, Margin + ItemHeight()};
}

bool CImageToolBar::AddItem(const CImageBitmap* image, COLORREF transparent, bool separator)
{
    if (!GetHwnd()) return false;
    return separator ? AddSeparator(image, transparent) : AddButton(image, transparent);
}

bool CImageToolBar::AddSeparator(const CImageBitmap* image, COLORREF transparent)
{
    auto item = std::make_unique<CImageStatic>();
    // The picture is copied before the window is made because the separator's width comes from it.
    if (image && !image->IsEmpty()) item->m_image.CopyFrom(image->GetHandle());
    int width = SeparatorWidth(*item);
    // On failure the item is destroyed on return, and the lists and nextX_ stay as they were.
    if (!item->Create("", WS_CHILD | WS_VISIBLE, NextItemRect(width), GetHwnd(), 0)) return false;
    item->m_verticalAlign = 1;
    item->m_backColour = backColour_;
    item->m_transparentColour = transparent;
    separators_.push_back(std::move(item));
    kinds_.push_back(SeparatorItem);
    nextX_ += width;
    return true;
}

// A button without a usable picture is still added, only bare. The width is the full client
// height, while NextItemRect takes the margins off the height.
bool CImageToolBar::AddButton(const CImageBitmap* image, COLORREF transparent)
{
    int size = ClientHeight();
    auto button = std::make_unique<CImageButton>();
    if (!button->Create("", WS_CHILD | WS_VISIBLE, NextItemRect(size), GetHwnd(),
                        FirstButtonId + ButtonCount()))
        return false;
    button->SetAlign(CImageButton::ImageTop);
    if (image && !image->IsEmpty()) {
        auto copy = std::make_unique<CImageBitmap>();
        if (copy->CopyFrom(image->GetHandle()))
            button->SetImages(std::move(copy), transparent, nullptr, transparent);
    }
    tips_.AddTool(button->GetHwnd(), DefaultTip);
    buttons_.push_back(std::move(button));
    kinds_.push_back(ButtonItem);
    nextX_ += size;
    return true;
}

// Tools are registered by window handle, so they are taken out while the buttons still exist. The
// three lists are cleared together, since Layout relies on kinds_ matching the other two.
void CImageToolBar::RemoveAllItems()
{
    for (const auto& button : buttons_)
        if (tips_.GetHwnd()) tips_.RemoveTool(button->GetHwnd());
    buttons_.clear();
    separators_.clear();
    kinds_.clear();
    nextX_ = Margin;
}

// Null for an index out of range; the callers turn that into doing nothing or an empty text.
CImageButton* CImageToolBar::Button(int index) const
{
    return index >= 0 && index < ButtonCount() ? buttons_[static_cast<size_t>(index)].get() : nullptr;
}

void CImageToolBar::EnableButton(int index, int enable)
{
    if (CImageButton* button = Button(index)) EnableAndShow(button->GetHwnd(), enable);
}

void CImageToolBar::EnableAllButtons(int enable)
{
    for (const auto& button : buttons_) EnableAndShow(button->GetHwnd(), enable);
}

void CImageToolBar::ActivateToolTips(int flag)
{
    if (tips_.GetHwnd()) SendMessageA(tips_.GetHwnd(), TTM_ACTIVATE, static_cast<BYTE>(flag), 0);
}

void CImageToolBar::SetBackColor(COLORREF colour)
{
    backColour_ = colour;
    // Each separator holds its own copy of the colour; those added later take it from backColour_.
    for (const auto& separator : separators_) separator->m_backColour = colour;
}

void CImageToolBar::SetButtonToolTip(int index, const std::string& text)
{
    if (CImageButton* button = Button(index); button && tips_.GetHwnd())
        tips_.UpdateTipText(button->GetHwnd(), text);
}

std::string CImageToolBar::GetButtonToolTip(int index) const
{
    CImageButton* button = Button(index);
    return button && tips_.GetHwnd() ? tips_.GetText(button->GetHwnd(), TipTextLimit) : std::string();
}

int CImageToolBar::SeparatorWidth(const CImageStatic& separator)
{
    return separator.m_image.IsEmpty() ? BareSeparatorWidth : static_cast<int>(separator.m_image.GetSize().cx);
}

// The items in the order they were added, each taken from its own list.
void CImageToolBar::Layout()
{
    int height = ClientHeight();
    nextX_ = Margin;
    size_t button = 0, separator = 0;
    for (unsigned char kind : kinds_) {
        HWND item;
        int width;
        if (kind == ButtonItem) {
            item = buttons_[button++]->GetHwnd();
            width = height;
        } else {
            const CImageStatic& picture = *separators_[separator++];
            item = picture.GetHwnd();
            width = SeparatorWidth(picture);
        }
        SetWindowPos(item, nullptr, nextX_, Margin, width, height - 2 * Margin, SWP_NOZORDER);
        nextX_ += width;
    }
}

void CImageToolBar::Paint()
{
    // BeginPaint and EndPaint also validate the window; without them Windows would keep sending
    // WM_PAINT.
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(GetHwnd(), &paint);
    RECT client;
    GetClientRect(GetHwnd(), &client);
    FillSolidRect(dc, client, backColour_);
    EndPaint(GetHwnd(), &paint);
}

LRESULT CImageToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        // Reports the background as erased, because Paint fills the whole client area; erasing
        // first would only flicker.
        return 1;
    case WM_SIZE: {
        LRESULT result = CWindow::WindowProc(message, wParam, lParam);
        Layout();
        return result;
    }
    case WM_COMMAND:
        // A button's click; its hover reports (other codes) stay here.
        if (HIWORD(wParam) == BN_CLICKED && lParam && parent_) {
            CWindowWatch watch(*this);
            // Sent, not posted: the parent's handler runs to its end before this returns and may
            // destroy the bar meanwhile. Identifier 3002 goes out as index 2.
            SendMessageA(parent_, UM_CONTROL_INPUT, static_cast<WPARAM>(id_ & 0xFFFF),
                         static_cast<LPARAM>(LOWORD(wParam)) - FirstButtonId);
            if (!watch.Alive()) return 0;  // the click's event closed the dialog, and the bar
        }
        break;
    default:
        break;
    }
    return CWindow::WindowProc(message, wParam, lParam);
}
