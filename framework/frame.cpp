/*
 * Runs the main window: it divides the client area among fixed bars, dock sites and the view,
 * routes commands and update requests, and keeps floating bars in front. Changes to bars update
 * the site and floating state first and then call RecalcLayout, which works from the edges inward
 * and leaves the rest to the view. Commands pass through the view, the document, the frame and the
 * application until one handles them. Bars, view and document are held as plain pointers and are
 * not deleted here.
 */
#include "framework/frame.h"

#include "framework/app.h"
#include "framework/doc_template.h"
#include "framework/document.h"
#include "framework/dropped_files.h"
#include "framework/floating_frame.h"
#include "framework/owner_draw_menu.h"
#include "framework/status_bar.h"
#include "framework/view.h"

#include <commctrl.h>
#include <shellapi.h>

#include <climits>

namespace {

constexpr DWORD kSides[] = {BarAlignTop, BarAlignBottom, BarAlignLeft, BarAlignRight};
// In pixels, measured inward from the outer edge of the site.
constexpr int kDockZone = 24;  // how near an empty side the pointer docks a dragged bar
// Posted by the frame to itself, so that the bars are raised after the show or activation message
// has run its course.
constexpr UINT kRaiseFloatingBars = WM_APP + 0x3F01;

bool IsHorizontalSide(DWORD side)
{
    return side == BarAlignTop || side == BarAlignBottom;
}

// The key indicators and the key whose toggle each shows.
struct Indicator {
    UINT id;
    int key;
};
const Indicator kIndicators[] = {
    {cmd::IndicatorCaps, VK_CAPITAL}, {cmd::IndicatorNum, VK_NUMLOCK}, {cmd::IndicatorScroll, VK_SCROLL},
};

}  // namespace

// This order is also the layout order: the top and bottom strips take the full width, the left and
// right strips the height between them.
CFrameWindow::CFrameWindow()
    : sites_{CDockSite(BarAlignTop), CDockSite(BarAlignBottom), CDockSite(BarAlignLeft),
             CDockSite(BarAlignRight)}
{
}

CFrameWindow::~CFrameWindow()
{
    // The bars may outlive the frame, so their pointers back into it, and into its sites, are
    // cleared.
    for (CControlBar* bar : bars_) {
        bar->frame_ = nullptr;
        bar->site_ = nullptr;
    }
    if (ownsAccelerators_ && accelerators_) DestroyAcceleratorTable(accelerators_);
}

bool CFrameWindow::LoadFrame(UINT resourceId, DWORD style, HWND owner)
{
    HINSTANCE module = ModuleInstance();
    HICON icon = LoadIconA(module, MAKEINTRESOURCEA(resourceId));
    std::string className = "ZtxFrame" + std::to_string(resourceId);
    if (!RegisterWindowClass(className.c_str(), CS_DBLCLKS,
                             reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), icon))
        return false;
    // A name set beforehand is kept. Otherwise the resource string up to its first line break is
    // used, or the whole string when it has none.
    if (appName_.empty()) {
        std::string text = LoadResourceString(resourceId);
        appName_ = text.substr(0, text.find('\n'));
    }
    if (!accelerators_) {
        accelerators_ = LoadAcceleratorsA(module, MAKEINTRESOURCEA(resourceId));
        ownsAccelerators_ = false;  // resource tables are freed with the module
    }
    HMENU menu = LoadMenuA(module, MAKEINTRESOURCEA(resourceId));
    if (!Create(0, className.c_str(), appName_, style, CW_USEDEFAULT, CW_USEDEFAULT,
                CW_USEDEFAULT, CW_USEDEFAULT, owner, reinterpret_cast<UINT_PTR>(menu))) {
        // Only a created window takes over the menu; after a failure it is still ours to destroy.
        if (menu) DestroyMenu(menu);
        return false;
    }
    DragAcceptFiles(GetHwnd(), TRUE);
    // The first frame loaded becomes the main window; later ones leave it as it is.
    if (CApplication* app = CApplication::Current(); app && !app->MainWindow())
        app->SetMainWindow(this);
    return true;
}

void CFrameWindow::UpdateTitle()
{
    if (!GetHwnd()) return;
    std::string title = appName_;
    if (document_ && !document_->Title().empty())
        title = appName_.empty() ? document_->Title() : document_->Title() + " - " + appName_;
    // Setting the text only when it differs avoids needless caption repaints.
    if (GetText() != title) SetText(title);
}

bool CFrameWindow::CreateView(CView& view)
{
    if (!RegisterWindowClass("ZtxView")) return false;
    // The links are set before the window is made, so that messages the view gets during creation
    // already find its frame and document.
    view.frame_ = this;
    view.document_ = document_;
    view_ = &view;
    // Created with no size; RecalcLayout gives it its area.
    if (!view.Create(WS_EX_CLIENTEDGE, "ZtxView", "",
                     WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0, 0, 0,
                     GetHwnd(), kViewId)) {
        view_ = nullptr;
        return false;
    }
    return true;
}

void CFrameWindow::SetDocument(CDocument* document)
{
    document_ = document;
    if (view_) view_->document_ = document;
    UpdateTitle();
}

void CFrameWindow::AddControlBar(CControlBar& bar)
{
    bar.frame_ = this;
    bars_.push_back(&bar);
}

void CFrameWindow::RemoveControlBar(CControlBar& bar)
{
    // The site is told first, while the bar still knows it; otherwise its row would keep a pointer
    // to a bar that may be destroyed.
    if (bar.site_) bar.site_->Remove(bar);
    std::erase(bars_, &bar);
    bar.frame_ = nullptr;
}

CControlBar* CFrameWindow::FindControlBar(UINT id) const
{
    for (CControlBar* bar : bars_)
        if (bar->GetHwnd() && bar->Id() == id) return bar;
    return nullptr;
}

CDockSite* CFrameWindow::DockSite(DWORD side)
{
    for (auto& site : sites_)
        if (site.Side() == side) return &site;
    return nullptr;
}

void CFrameWindow::EnableDocking(DWORD sides)
{
    dockingSides_ = sides & BarAlignAny;
}

void CFrameWindow::DockControlBar(CControlBar& bar, DWORD side)
{
    DockPlace place;
    place.side = side;
    DockControlBar(bar, place);
}

// Moves a bar to a dock site from another site, from its floating window or from nowhere. The
// window, the site and the orientation are settled before RecalcLayout, which positions the bar.
void CFrameWindow::DockControlBar(CControlBar& bar, const DockPlace& requested)
{
    DockPlace place = requested;
    // Without a side the first one the bar allows is taken, in kSides order: a bar for left and
    // right goes left. A bar that allows none goes to the top.
    if (!place.side) {
        place.side = BarAlignTop;
        for (DWORD side : kSides)
            if (bar.DockingSides() & side) {
                place.side = side;
                break;
            }
    }
    // A site matches one exact side, so a combination of sides finds none and the bar stays where
    // it is.
    CDockSite* site = DockSite(place.side);
    if (!site || !bar.GetHwnd()) return;
    if (bar.floater_) {
        // The bar leaves the floating window before that is hidden. The window is kept, and
        // ShowFloatingBar uses it again.
        SetParent(bar.GetHwnd(), GetHwnd());
        ShowWindow(bar.floater_->GetHwnd(), SW_HIDE);
    }
    bar.floating_ = false;
    // Only a change of site needs this; within one site Insert takes the bar out of its old row
    // itself.
    if (bar.site_ && bar.site_ != site) bar.site_->Remove(bar);
    site->Insert(bar, place);
    bar.SetOrientation(IsHorizontalSide(place.side));
    SetWindowPos(bar.GetHwnd(), nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    RecalcLayout();
}

void CFrameWindow::FloatControlBar(CControlBar& bar, POINT topLeft)
{
    if (!bar.GetHwnd()) return;
    if (bar.site_) {
        // The place must be read before Remove, since a bar that is not in the site has row -1.
        // Double-clicking the floating caption docks it there again.
        bar.lastDocked_ = bar.site_->PlaceOf(bar);
        bar.site_->Remove(bar);
    }
    bar.floating_ = true;
    bar.floatAt_ = topLeft;
    if (IsWindowVisible(GetHwnd())) ShowFloatingBar(bar);
    else ShowWindow(bar.GetHwnd(), bar.IsVisible() ? SW_SHOWNA : SW_HIDE);  // its window comes with the frame's
    RecalcLayout();
}

// Gives a floating bar its window, or moves it back into the one it had, at floatAt_. It can run
// long after FloatControlBar, because a hidden frame postpones it until RaiseFloatingBars.
void CFrameWindow::ShowFloatingBar(CControlBar& bar)
{
    if (!bar.floater_) bar.floater_ = std::make_unique<CFloatingFrame>();
    POINT topLeft = bar.floatAt_;
    if (!bar.floater_->GetHwnd()) {
        if (!bar.floater_->Create(*this, bar, topLeft)) {
            // Without a floating window the bar would have nowhere to sit, so it returns to its
            // last docked place.
            bar.floating_ = false;
            DockControlBar(bar, bar.lastDocked_);
            return;
        }
    } else {
        SetParent(bar.GetHwnd(), bar.floater_->GetHwnd());
        bar.SetOrientation(true);
        SetWindowPos(bar.GetHwnd(), nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        SetWindowPos(bar.floater_->GetHwnd(), nullptr, topLeft.x, topLeft.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        bar.floater_->FitToBar();
    }
    if (!bar.IsVisible()) return;
    ShowWindow(bar.floater_->GetHwnd(), SW_SHOWNA);
    if (floatOnTop_)
        SetWindowPos(bar.floater_->GetHwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CFrameWindow::RaiseFloatingBars()
{
    // Floating bars get their windows once the frame shows (made before, they could end up
    // beneath it). While the program is in front they stay on top: not every system keeps
    // owned windows above their owner. Behind, they go just above the frame, not above the
    // program now in front.
    if (raisingFloaters_) return;
    // The SetWindowPos calls on the frame below send it WM_WINDOWPOSCHANGED, whose handler calls
    // this method again; the flag ends that recursion at once.
    raisingFloaters_ = true;
    for (CControlBar* bar : bars_) {
        if (!bar->floating_) continue;
        // True for a bar that was floated while the frame was hidden, or whose window still has
        // another parent.
        if (!bar->floater_ || !bar->floater_->GetHwnd() || GetParent(bar->GetHwnd()) != bar->floater_->GetHwnd()) {
            ShowFloatingBar(*bar);
            continue;
        }
        if (!bar->IsVisible()) continue;
        HWND floater = bar->floater_->GetHwnd();
        constexpr UINT kZOnly = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
        if (floatOnTop_) {
            SetWindowPos(floater, HWND_TOPMOST, 0, 0, 0, 0, kZOnly);
        } else {
            // SetWindowPos puts a window behind the one named, so two steps are needed. With
            // another program A in front and B behind, the order A, frame, B becomes A, frame,
            // floater, B and then A, floater, frame, B; A stays in front.
            SetWindowPos(floater, GetHwnd(), 0, 0, 0, 0, kZOnly);  // below the frame, not topmost
            SetWindowPos(GetHwnd(), floater, 0, 0, 0, 0, kZOnly);  // and the frame below it
        }
    }
    raisingFloaters_ = false;
}

void CFrameWindow::ShowControlBar(CControlBar& bar, bool show)
{
    if (!bar.GetHwnd()) return;
    ShowWindow(bar.GetHwnd(), show ? SW_SHOWNA : SW_HIDE);
    // A floating bar needs both windows switched, or an empty tool window would stay behind.
    if (bar.floating_ && bar.floater_) ShowWindow(bar.floater_->GetHwnd(), show ? SW_SHOWNA : SW_HIDE);
    RecalcLayout();
}

// Lays out everything inside the frame, each part taking its share from what the previous ones
// left. Hidden bars take no space, so showing or hiding one must end here.
void CFrameWindow::RecalcLayout()
{
    // A minimized frame has no useful client area; the layout is done again when it is restored.
    if (!GetHwnd() || IsIconic(GetHwnd())) return;
    RECT area = ClientRect();
    // Fixed bars (the status bar) first: they take their whole edge.
    for (CControlBar* bar : bars_) {
        if (bar->site_ || bar->floating_ || !bar->IsVisible()) continue;
        DWORD align = bar->GetBarStyle() & BarAlignAny;
        SIZE size = bar->CalcSize(IsHorizontalSide(align));
        RECT r = area;
        // r keeps the outer edge while area gives up the bar's share: with a bottom of 600 and a
        // bar 20 high, r runs from 580 to 600 and area ends at 580. The limits keep area from
        // turning inside out in a small window.
        if (align & BarAlignBottom) area.bottom = r.top = std::max(area.top, area.bottom - size.cy);
        else if (align & BarAlignLeft) area.left = r.right = std::min(area.right, area.left + size.cx);
        else if (align & BarAlignRight) area.right = r.left = std::max(area.left, area.right - size.cx);
        else area.top = r.bottom = std::min(area.bottom, area.top + size.cy);
        SetWindowPos(bar->GetHwnd(), nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Example: with area 0,0 to 800,580, a top strip of 30 and a left strip of 50 leave the view
    // 50,30 to 800,580.
    for (auto& site : sites_) {
        RECT band = area;
        if (site.Horizontal()) {
            int thickness = std::min<int>(site.Thickness(area.right - area.left), area.bottom - area.top);
            if (site.Side() == BarAlignTop) area.top = band.bottom = area.top + thickness;
            else area.bottom = band.top = area.bottom - thickness;
        } else {
            int thickness = std::min<int>(site.Thickness(area.bottom - area.top), area.right - area.left);
            if (site.Side() == BarAlignLeft) area.left = band.right = area.left + thickness;
            else area.right = band.left = area.right - thickness;
        }
        // Sites are laid out even without bars, because DockPlaceAt measures from the area they
        // remember.
        site.Layout(band);
    }
    viewArea_ = area;
    if (view_ && view_->GetHwnd())
        SetWindowPos(view_->GetHwnd(), nullptr, area.left, area.top, area.right - area.left,
                     area.bottom - area.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Works out where a dragged bar would land, without moving it. The floating position is filled in
// first; a side, row and offset are added only when the pointer is in the zone of a side that both
// the frame and the bar allow.
DockPlace CFrameWindow::DockPlaceAt(const CControlBar& bar, POINT pointer, POINT topLeft,
                                    bool allowDocking) const
{
    DockPlace place;
    place.floatAt = topLeft;
    if (!allowDocking || !GetHwnd()) return place;
    POINT at = pointer;
    POINT corner = topLeft;
    ScreenToClient(GetHwnd(), &at);
    ScreenToClient(GetHwnd(), &corner);
    int best = INT_MAX;
    for (const auto& site : sites_) {
        DWORD side = site.Side();
        if (!(dockingSides_ & side) || !(bar.DockingSides() & side)) continue;
        // The site's strip, reaching a little further in, and at least kDockZone deep.
        RECT zone = site.Area();
        int distance = -1;
        switch (side) {
        case BarAlignTop:
            // An empty strip at the top edge gives a zone of max(0 + 8, 0 + 24) = 24 deep; a strip
            // 30 thick gives max(38, 24) = 38.
            zone.bottom = std::max(zone.bottom + 8, zone.top + kDockZone);
            distance = at.y - zone.top;
            break;
        case BarAlignBottom:
            zone.top = std::min(zone.top - 8, zone.bottom - kDockZone);
            distance = zone.bottom - at.y;
            break;
        case BarAlignLeft:
            zone.right = std::max(zone.right + 8, zone.left + kDockZone);
            distance = at.x - zone.left;
            break;
        default:
            zone.left = std::min(zone.left - 8, zone.right - kDockZone);
            distance = zone.right - at.x;
            break;
        }
        // Zones overlap in the corners, where the nearer outer edge wins: 5 from the top and 10
        // from the left docks at the top. On a tie the earlier site keeps the bar.
        if (!PtInRect(&zone, at) || distance >= best) continue;
        best = distance;
        place.side = side;
        site.DropPosition(at, corner, place);
    }
    return place;
}

bool CFrameWindow::RouteCommand(UINT id)
{
    // The order is from the most specific target to the most general, and the first to return true
    // ends the search. Any of the pointers may be null.
    CCommandTarget* targets[] = {view_, document_, this, CApplication::Current()};
    for (CCommandTarget* target : targets)
        if (target && target->OnCommand(id)) return true;
    return false;
}

bool CFrameWindow::RouteUpdate(CCommandState& state)
{
    // The same order as in RouteCommand, so an item's state is asked of the targets in the turn in
    // which they would get its command.
    CCommandTarget* targets[] = {view_, document_, this, CApplication::Current()};
    for (CCommandTarget* target : targets)
        if (target && target->OnUpdateCommand(state)) return true;
    return false;
}

void CFrameWindow::OnIdleUpdate()
{
    if (!GetHwnd()) return;
    for (CControlBar* bar : bars_)
        if (bar->IsVisible()) bar->OnUpdateCommands(*this);
}

void CFrameWindow::UpdateMenuItems(HMENU popup)
{
    // The count is read again on each pass, because an update handler gets the menu and the index
    // and may add or delete items.
    for (int i = 0; i < GetMenuItemCount(popup); ++i) {
        MENUITEMINFOA info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_ID | MIIM_FTYPE | MIIM_SUBMENU;
        if (!GetMenuItemInfoA(popup, static_cast<UINT>(i), TRUE, &info)) continue;
        // Submenus, separators and items without an id carry no command to ask about.
        if (info.hSubMenu || (info.fType & MFT_SEPARATOR) || info.wID == 0) continue;
        CCommandState state;
        state.id = info.wID;
        state.menu = popup;
        state.index = static_cast<UINT>(i);
        // An item nobody answers for keeps the state it has; likewise, below, each property the
        // handler left unset.
        if (!RouteUpdate(state)) continue;
        UINT position = static_cast<UINT>(i);
        if (state.enabled)
            EnableMenuItem(popup, position, MF_BYPOSITION | (*state.enabled ? MF_ENABLED : MF_GRAYED));
        if (state.check)
            CheckMenuItem(popup, position, MF_BYPOSITION | (*state.check ? MF_CHECKED : MF_UNCHECKED));
        if (state.text && !(info.fType & MFT_OWNERDRAW)) {
            MENUITEMINFOA text{};
            text.cbSize = sizeof(text);
            text.fMask = MIIM_STRING;
            text.dwTypeData = state.text->data();
            SetMenuItemInfoA(popup, position, TRUE, &text);
        }
    }
}

CStatusBar* CFrameWindow::StatusBar() const
{
    for (CControlBar* bar : bars_)
        if (auto* status = dynamic_cast<CStatusBar*>(bar)) return status;
    return nullptr;
}

void CFrameWindow::SetMessageText(const std::string& text)
{
    // Matches no command id, so the next ShowCommandPrompt writes its text even if that prompt was
    // shown before this message.
    promptShown_ = ~0u;
    if (CStatusBar* status = StatusBar()) status->SetPaneText(0, text);
}

void CFrameWindow::ShowCommandPrompt(UINT id)
{
    if (id == promptShown_) return;
    SetMessageText(id ? PromptOf(id) : IdleMessage());
    // Must follow SetMessageText, which resets promptShown_.
    promptShown_ = id;
}

void CFrameWindow::OnMenuSelect(UINT item, UINT flags, HMENU menu)
{
    // For an item that opens a submenu Windows passes an index rather than a command id, so no
    // prompt can be looked up and the text is cleared.
    if (flags == 0xFFFF && !menu) ShowCommandPrompt(0);  // the menu closed
    else if (flags & (MF_POPUP | MF_SEPARATOR | MF_SYSMENU)) SetMessageText("");
    else ShowCommandPrompt(item);
}

void CFrameWindow::GetPlacement(RECT& normal, bool& maximized) const
{
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    GetWindowPlacement(GetHwnd(), &placement);
    normal = placement.rcNormalPosition;
    // A minimized frame that would be restored to full size counts as maximized.
    maximized = placement.showCmd == SW_SHOWMAXIMIZED ||
                (placement.showCmd == SW_SHOWMINIMIZED && (placement.flags & WPF_RESTORETOMAXIMIZED));
}

void CFrameWindow::SetPlacement(const RECT& normal, bool maximized)
{
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    // The current placement is read first, so that the fields not set below keep their values.
    GetWindowPlacement(GetHwnd(), &placement);
    placement.rcNormalPosition = normal;
    // A frame not yet visible stays hidden unless it is to be maximized, which shows it.
    placement.showCmd = maximized ? SW_SHOWMAXIMIZED
                                  : (IsWindowVisible(GetHwnd()) ? SW_SHOWNORMAL : SW_HIDE);
    SetWindowPlacement(GetHwnd(), &placement);
}

bool CFrameWindow::PreTranslateMessage(MSG& message)
{
    if (!accelerators_ || message.message < WM_KEYFIRST || message.message > WM_KEYLAST) return false;
    // Only keys meant for this frame, its bars or its floating bars; not a dialog's.
    HWND root = GetAncestor(message.hwnd, GA_ROOT);
    if (root != GetHwnd() && !dynamic_cast<CFloatingFrame*>(FromHandle(root))) return false;
    // The command goes to this frame even when the key was pressed in a floating bar.
    return TranslateAcceleratorA(GetHwnd(), accelerators_, &message) != 0;
}

bool CFrameWindow::OnClose()
{
    // The question comes first: when the user cancels or saving fails, the document is not told
    // that it is closing.
    if (document_ && !document_->SaveModified()) return false;
    if (document_) document_->OnCloseDocument();
    return true;
}

void CFrameWindow::OnDropFiles(const std::vector<std::string>& paths)
{
    // During a drop the source program is usually in front; coming forward first puts any question
    // about the open document before the user.
    SetForegroundWindow(GetHwnd());
    CApplication* app = CApplication::Current();
    CSingleDocTemplate* docTemplate = app ? app->DocTemplate() : nullptr;
    if (!docTemplate) return;
    for (const auto& path : paths) docTemplate->OpenDocumentFile(path);
}

bool CFrameWindow::OnCommand(UINT id)
{
    if (id != cmd::ViewToolBar && id != cmd::ViewStatusBar) return false;
    // The bar's window id is the id of the command that shows and hides it.
    CControlBar* bar = FindControlBar(id);
    if (!bar) return false;
    ShowControlBar(*bar, !bar->IsVisible());
    return true;
}

bool CFrameWindow::OnUpdateCommand(CCommandState& state)
{
    for (const auto& indicator : kIndicators) {
        if (indicator.id != state.id) continue;
        // The low bit of GetKeyState is the toggle, not whether the key is down. An indicator is
        // shown as on by being enabled.
        state.Enable((GetKeyState(indicator.key) & 1) != 0);
        return true;
    }
    if (state.id != cmd::ViewToolBar && state.id != cmd::ViewStatusBar) return false;
    CControlBar* bar = FindControlBar(state.id);
    if (!bar) return false;
    state.SetCheck(bar->IsVisible() ? 1 : 0);
    return true;
}

bool CFrameWindow::OnNotify(NMHDR& header, LRESULT&)
{
    // Tooltips of toolbar buttons (and of any tool named by a command): the prompt's second half.
    if (header.code == TTN_GETDISPINFOA) {
        auto& info = reinterpret_cast<NMTTDISPINFOA&>(header);
        // With this flag idFrom is a window handle, not a command id.
        if (info.uFlags & TTF_IDISHWND) return false;
        // The tooltip control reads the text after this method returns, so it is kept in a member.
        tooltip_ = TooltipOf(static_cast<UINT>(header.idFrom));
        info.lpszText = tooltip_.data();
        info.hinst = nullptr;
        return true;
    }
    if (header.code == TTN_GETDISPINFOW) {
        auto& info = reinterpret_cast<NMTTDISPINFOW&>(header);
        if (info.uFlags & TTF_IDISHWND) return false;
        std::string text = TooltipOf(static_cast<UINT>(header.idFrom));
        // The length -1 includes the terminating null, so "Save" needs 5 characters. If the
        // conversion fails the result is 0, and one null character is kept as an empty text.
        int length = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
        wideTooltip_.assign(static_cast<size_t>(std::max(length, 1)), L'\0');
        MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wideTooltip_.data(), length);
        info.lpszText = wideTooltip_.data();
        info.hinst = nullptr;
        return true;
    }
    return false;
}

LRESULT CFrameWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        // Either -1 makes the window's creation fail. The prompt and the layout come after
        // OnCreate, so that bars and a view made there are included.
        if (DefaultProc(message, wParam, lParam) == -1) return -1;
        if (!OnCreate(*reinterpret_cast<CREATESTRUCTA*>(lParam))) return -1;
        UpdateTitle();
        ShowCommandPrompt(0);
        RecalcLayout();
        return 0;
    case WM_SIZE:
        if (wParam != SIZE_MINIMIZED) RecalcLayout();
        return 0;
    case WM_SHOWWINDOW:
    case WM_ACTIVATE:
        if (message == WM_SHOWWINDOW ? wParam != FALSE : LOWORD(wParam) != WA_INACTIVE)
            PostMessageA(GetHwnd(), kRaiseFloatingBars, 0, 0);  // once the frame has come forward
        break;
    case kRaiseFloatingBars:
        RaiseFloatingBars();
        return 0;
    case WM_ACTIVATEAPP:
        // While the program is in front its floating bars stay on top (not every system keeps
        // owned windows above their owner); behind, they go back among the windows.
        floatOnTop_ = wParam != FALSE;
        RaiseFloatingBars();
        break;
    case WM_WINDOWPOSCHANGED: {
        // Brought forward: the floating bars come along (not every system keeps owned windows
        // above their owner).
        auto* position = reinterpret_cast<WINDOWPOS*>(lParam);
        // The message must still reach the default handling, because DefWindowProc is what sends
        // WM_SIZE from it.
        if (!(position->flags & SWP_NOZORDER) && IsWindowVisible(GetHwnd())) RaiseFloatingBars();
        break;
    }
    case WM_SETFOCUS:
        if (view_ && view_->GetHwnd()) {
            // The frame passes the keyboard on, so activating it puts the focus in the view.
            SetFocus(view_->GetHwnd());
            return 0;
        }
        break;
    case WM_COMMAND:
        // Menus and toolbar buttons (code 0) and accelerators (code 1); controls' own
        // notifications are not commands.
        if (HIWORD(wParam) <= 1 && RouteCommand(LOWORD(wParam))) return 0;
        break;
    case WM_NOTIFY: {
        LRESULT result = 0;
        if (lParam && OnNotify(*reinterpret_cast<NMHDR*>(lParam), result)) return result;
        break;
    }
    case WM_INITMENUPOPUP:
        // A nonzero high word marks the window menu, whose items are not the program's commands.
        if (!HIWORD(lParam)) UpdateMenuItems(reinterpret_cast<HMENU>(wParam));
        break;
    case WM_MENUSELECT:
        OnMenuSelect(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HMENU>(lParam));
        return 0;
    case WM_EXITMENULOOP:
        ShowCommandPrompt(0);
        break;
    case WM_MEASUREITEM:
    case WM_DRAWITEM:
        if (RouteMenuOwnerDraw(message, lParam)) return TRUE;
        break;
    case WM_GETMINMAXINFO: {
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        // A zero width or height leaves the system's minimum in place.
        if (minTrackSize_.cx > 0) info->ptMinTrackSize.x = minTrackSize_.cx;
        if (minTrackSize_.cy > 0) info->ptMinTrackSize.y = minTrackSize_.cy;
        return 0;
    }
    case WM_DROPFILES:
        OnDropFiles(TakeDroppedFiles(reinterpret_cast<HDROP>(wParam)));
        return 0;
    case WM_CLOSE:
        // Returning 0 without destroying the window is what keeps the frame open when closing was
        // refused.
        if (OnClose()) DestroyWindow(GetHwnd());
        return 0;
    case WM_QUERYENDSESSION:
        // Only asks about saving. OnCloseDocument is not called here, since the session may still
        // go on if another program refuses.
        return document_ && !document_->SaveModified() ? FALSE : TRUE;
    }
    return CWindow::WindowProc(message, wParam, lParam);
}

// Does for the direct children of a window what UpdateMenuItems does for a menu: each control's id
// is taken as a command id and routed for its state.
void UpdateChildControls(HWND parent, CFrameWindow& frame)
{
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        int id = GetDlgCtrlID(child);
        // Labels commonly have the id -1, which names no command.
        if (id <= 0) continue;
        CCommandState state;
        state.id = static_cast<UINT>(id);
        if (!frame.RouteUpdate(state)) continue;
        // Applied only on a change, so that repeated updates do not make the control repaint.
        if (state.enabled && (IsWindowEnabled(child) != FALSE) != *state.enabled)
            EnableWindow(child, *state.enabled);
        if (state.check) SendMessageA(child, BM_SETCHECK, static_cast<WPARAM>(*state.check), 0);
        // Compared first for the same reason, and because setting the text of an edit control
        // would move its caret.
        if (state.text && GetWindowTextString(child) != *state.text)
            SetWindowTextA(child, state.text->c_str());
    }
}
