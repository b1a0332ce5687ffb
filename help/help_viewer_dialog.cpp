/*
 * Runs the help window around one piece of state, the tree's selection. Start-up, the search and a
 * followed link all just select an item; the tree's change notification then makes
 * OnSelChangedTree show that item's page. In the other direction, a mouse press in the page starts
 * a timer, and once the button is up SelectShownPage looks up the entry of the page on view. Each
 * tree item carries an index into m_links, which LoadContents rebuilds together with the tree. The
 * language folder must be set before the contents are loaded, and the browser made before the
 * first selection.
 */
#include "help/help_viewer_dialog.h"

#include <richedit.h>
#include <windowsx.h>

#include "authoring/shell/language_table.h"
#include "framework/gdi.h"
#include "framework/minimised_icon.h"
#include "runtime/engine/registry_utils.h"

namespace {

constexpr UINT_PTR ClickTimer = 1;
// The interval at which OnTimer looks again whether the mouse button has come up.
constexpr UINT ClickTimerMs = 10;
// Looked up in the language folder, and shown for entries that have no link.
constexpr char BlankPage[] = "blank.htm";
constexpr char ContentsFile[] = "data.txt";
// Where the page view lies in the template, in dialog units.
constexpr RECT BrowserPlace{158, 24, 158 + 297, 24 + 287};

}  // namespace

CHelpViewerDlg::CHelpViewerDlg(const std::string& helpBase, const std::string& topic)
    : CDialogBox(IDD_HELP_VIEWER),
      m_strHelpBase(helpBase),
      m_strTopic(topic),
      m_hIcon(LoadIconA(ModuleInstance(), MAKEINTRESOURCEA(IDR_HELP_ICON)))
{
}

CHelpViewerDlg::~CHelpViewerDlg()
{
    // A tree view does not destroy the image list it was given, so the dialog has to. The icon
    // from LoadIconA is shared and needs no release.
    if (m_imageList) ImageList_Destroy(m_imageList);
}

bool CHelpViewerDlg::OnInitDialog()
{
    HMENU systemMenu = GetSystemMenu(GetHwnd(), FALSE);
    char about[64] = "";
    if (systemMenu && LoadStringA(ModuleInstance(), IDS_HELP_ABOUT, about, sizeof about) > 0) {
        AppendMenuA(systemMenu, MF_SEPARATOR, 0, nullptr);
        AppendMenuA(systemMenu, MF_STRING, IDM_HELP_ABOUT, about);
    }
    SendMessageA(GetHwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    SendMessageA(GetHwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));

    const RECT client = ClientRect();
    m_lastClient = SIZE{client.right, client.bottom};
    const RECT window = WindowRect();
    // The size the window opens with becomes the smallest the user can drag it to, through
    // WM_GETMINMAXINFO. Until this line runs, the 250 by 250 of the member's initialiser applies.
    m_minSize = SIZE{window.right - window.left, window.bottom - window.top};

    m_imageList = ImageList_Create(16, 16, ILC_COLOR24, 3, 1);
    // The order fixes the image indexes: 0 is the book and 1 the page, which LoadContents relies
    // on. ImageList_Add copies the picture, so the bitmap need not outlive its turn of the loop.
    for (int bitmap : {IDB_HELP_BOOK, IDB_HELP_PAGE, IDB_HELP_OPEN_BOOK}) {
        CGdiHandle<HBITMAP> picture(LoadBitmapA(ModuleInstance(), MAKEINTRESOURCEA(bitmap)));
        ImageList_Add(m_imageList, picture.Get(), nullptr);
    }
    TreeView_SetImageList(Tree(), m_imageList, TVSIL_NORMAL);
    // Must come before the first selection, because OnSelChangedTree does nothing without a
    // browser.
    CreateBrowser();

    const std::string language =
        RegReadString(HKEY_CURRENT_USER, LanguageSettingsKey, LanguageValueName);
    m_strHelpFolder = m_strHelpBase + LanguageFolderFor(language);
    if (LanguageFolderFor(language) == "fr\\") ApplyLanguage();

    if (!LoadContents()) return true;  // an empty tree and no page
    HTREEITEM first = TreeView_GetRoot(Tree());
    TreeView_Expand(Tree(), first, TVE_EXPAND);
    // Selects the first entry below the first book, so a page is shown even if the topic selected
    // next matches no link.
    if (HTREEITEM child = TreeView_GetChild(Tree(), first)) TreeView_SelectItem(Tree(), child);
    if (!m_strTopic.empty()) SelectItemByLink(m_strTopic);
    return true;
}

void CHelpViewerDlg::CreateBrowser()
{
    RECT place = BrowserPlace;
    // Dialog units depend on the dialog's font, so the rectangle is converted to pixels by this
    // dialog to line up with the template's controls.
    MapDialogRect(GetHwnd(), &place);
    // Without the control the tree and the search still work; only the pages are not shown.
    if (!m_browser.CreateBrowserHost("", WS_VISIBLE | WS_TABSTOP, place, GetHwnd(), IDC_HELP_BROWSER))
        return;
    // Puts the control right behind the tree in the z-order, which is also the tab order; its
    // place and size stay as created.
    SetWindowPos(m_browser.GetHwnd(), Tree(), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CHelpViewerDlg::ApplyLanguage()
{
    SetItemText(IDC_HELP_SEARCH_LABEL, "Rechercher");
    HMENU bar = GetMenu(GetHwnd());
    if (!bar) return;
    // With MF_POPUP the item's value is a menu handle and not a command, so the drop-down is
    // handed in again along with the new title.
    ModifyMenuA(bar, 0, MF_BYPOSITION | MF_STRING | MF_POPUP,
                reinterpret_cast<UINT_PTR>(GetSubMenu(bar, 0)), "Aide");
    // ModifyMenuA sets the identifier as well as the text; passing the item's own one keeps its
    // command reaching OnCommand.
    if (HMENU dropDown = GetSubMenu(bar, 0))
        ModifyMenuA(dropDown, 0, MF_BYPOSITION | MF_STRING, GetMenuItemID(dropDown, 0), "Imprimer");
    // A changed menu bar is not redrawn by itself.
    DrawMenuBar(GetHwnd());
}

bool CHelpViewerDlg::LoadContents()
{
    // Items go before the links they index, so no item is left pointing into an emptied list. If
    // the file then cannot be read, both stay empty.
    TreeView_DeleteAllItems(Tree());
    m_links.clear();
    std::vector<ContentsEntry> entries;
    if (!ReadContentsFile(m_strHelpFolder + ContentsFile, entries)) return false;

    // parents[d + 1] is the parent for depth d. The depth is at most 14, so the highest index used
    // is 15, the last of the 16 slots.
    HTREEITEM parents[DeepestContentsLevel + 2] = {TVI_ROOT};
    HTREEITEM last = TVI_ROOT;
    int previousDepth = -1;
    for (const ContentsEntry& entry : entries) {
        const int d = entry.depth;
        // A line deeper than the one before hangs below that line, even when it skips a level;
        // otherwise it goes beside the last entry of its depth.
        if (d > previousDepth)
            for (int k = previousDepth + 2; k <= d + 1; ++k) parents[k] = last;
        previousDepth = d;

        TVINSERTSTRUCTA insert{};
        insert.hParent = parents[d + 1];
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
        // The cast is only for the structure's type: inserting reads the text and the tree keeps
        // its own copy.
        insert.item.pszText = const_cast<char*>(entry.title.c_str());
        insert.item.iImage = insert.item.iSelectedImage = entry.book ? 0 : 1;
        // The index its link is about to get. The link is added only after the insertion succeeds,
        // so a failed item leaves no gap in the numbering.
        insert.item.lParam = static_cast<LPARAM>(m_links.size());
        HTREEITEM item = TreeView_InsertItem(Tree(), &insert);
        if (!item) continue;
        m_links.push_back(entry.link);
        last = item;
    }
    return true;
}

std::string CHelpViewerDlg::LinkOf(HTREEITEM item) const
{
    if (!item) return {};
    TVITEMA data{};
    data.mask = TVIF_PARAM;
    data.hItem = item;
    if (!TreeView_GetItem(Tree(), &data)) return {};
    const auto index = static_cast<size_t>(data.lParam);
    // An index outside the list yields an empty link, the same answer as for no item.
    return index < m_links.size() ? m_links[index] : std::string();
}

HTREEITEM CHelpViewerDlg::GetNextItemPreorder(HTREEITEM item) const
{
    if (HTREEITEM child = TreeView_GetChild(Tree(), item)) return child;
    // Without a child, the walk climbs until some ancestor has a next sibling. With A holding B
    // and D, and B holding C, the item after C is D: C has no sibling, but its parent B has.
    for (HTREEITEM at = item; at; at = TreeView_GetParent(Tree(), at))
        if (HTREEITEM next = TreeView_GetNextSibling(Tree(), at)) return next;
    return nullptr;
}

void CHelpViewerDlg::SelectItemByLink(const std::string& link)
{
    HTREEITEM first = TreeView_GetRoot(Tree());
    for (HTREEITEM item = first ? GetNextItemPreorder(first) : nullptr; item;
         item = GetNextItemPreorder(item)) {
        // The comparison is exact, including case and anchor. When nothing matches, the selection
        // stays as it was.
        if (LinkOf(item) == link) {
            TreeView_SelectItem(Tree(), item);
            return;
        }
    }
}

void CHelpViewerDlg::Search()
{
    HTREEITEM start = TreeView_GetSelection(Tree());
    if (!start) return;
    HCURSOR previous = SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_WAIT)));
    const std::string text = TrimWhiteSpace(ItemText(IDC_HELP_SEARCH));
    // Starting from the selected entry's page keeps the search from finding the page already on
    // view through a neighbouring entry.
    std::string lastPage = m_strHelpFolder + PageOfLink(LinkOf(start));
    auto successor = [&](HTREEITEM item) {
        HTREEITEM next = GetNextItemPreorder(item);
        return next ? next : TreeView_GetRoot(Tree());  // the search wraps around
    };
    // Ends when the walk is back at the start, so a text found nowhere costs one round and leaves
    // the selection alone.
    for (HTREEITEM item = successor(start); item && item != start; item = successor(item)) {
        const std::string page = m_strHelpFolder + PageOfLink(LinkOf(item));
        // Entries in a row that differ only in their anchor share one file, which is read once:
        // after a.htm#1, the entry a.htm#2 is passed over and b.htm is searched.
        if (page != lastPage) {
            lastPage = page;
            if (FindTextInFile(page, text) != -1) {
                TreeView_SelectItem(Tree(), item);
                break;
            }
        }
        // No messages are handled during this loop, so Esc is polled from the keyboard; the high
        // bit means it is down now.
        if (GetAsyncKeyState(VK_ESCAPE) & 0x8000) break;
    }
    SetCursor(previous ? previous : LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)));
}

void CHelpViewerDlg::OnSelChangedTree()
{
    if (!Browser()) return;
    const std::string link = LinkOf(TreeView_GetSelection(Tree()));
    // This also ends the circle with SelectShownPage: selecting the entry of a page the user has
    // just reached must not load that page again.
    if (link == ShownLinkOf(m_browser.GetLocationURL())) return;  // already shown: no reload
    m_browser.Navigate(m_strHelpFolder + (link.empty() ? BlankPage : link));
}

void CHelpViewerDlg::OnBrowserClicked(POINT screen)
{
    // While one press is pending, further ones are ignored, so a single timer serves them all.
    if (!Browser() || m_bClicked) return;
    RECT browser = m_browser.WindowRect();
    if (!PtInRect(&browser, screen)) return;
    m_bClicked = true;
    SetTimer(GetHwnd(), ClickTimer, ClickTimerMs, nullptr);
}

void CHelpViewerDlg::OnTimer()
{
    // The timer repeats, so returning while the button is still down simply waits for the next
    // tick.
    if (!m_bClicked || (GetAsyncKeyState(VK_LBUTTON) & 0x8000)) return;
    KillTimer(GetHwnd(), ClickTimer);
    m_bClicked = false;
    SelectShownPage();
}

void CHelpViewerDlg::SelectShownPage()
{
    const std::string shown = ShownLinkOf(m_browser.GetLocationURL());
    // Several entries may have the same link; keeping a selection that already fits stops it from
    // jumping to the first of them.
    if (shown == TrimWhiteSpace(LinkOf(TreeView_GetSelection(Tree())))) return;
    HTREEITEM first = TreeView_GetRoot(Tree());
    for (HTREEITEM item = first ? GetNextItemPreorder(first) : nullptr; item;
         item = GetNextItemPreorder(item)) {
        // ShownLinkOf returns trimmed text, so the entry's link is trimmed too. A page without an
        // entry leaves the selection unchanged.
        if (TrimWhiteSpace(LinkOf(item)) == shown) {
            TreeView_SelectItem(Tree(), item);
            return;
        }
    }
}

void CHelpViewerDlg::OnPrint()
{
    if (Browser()) m_browser.PrintPreview();
}

void CHelpViewerDlg::ShowAbout()
{
    CDialogBox about(IDD_HELP_ABOUT);
    about.DoModal(GetHwnd());
}

bool CHelpViewerDlg::OnCommand(int id, int code, HWND control)
{
    if (id == IDC_HELP_GO && code == BN_CLICKED) {
        Search();
        return true;
    }
    // A command chosen from a menu arrives with code 0.
    if (id == ID_HELP_PRINT && code == 0) {
        OnPrint();
        return true;
    }
    return CDialogBox::OnCommand(id, code, control);
}

bool CHelpViewerDlg::PreTranslateMessage(MSG& message)
{
    // Enter in the search box searches (the box would otherwise take a line break, or the
    // dialog end); Esc there only stops a search, it does not close the viewer.
    if (message.message == WM_KEYDOWN && message.hwnd == Item(IDC_HELP_SEARCH)) {
        // Returning true keeps the key from being translated as well, so the box gets no character
        // message for it either.
        if (message.wParam == VK_RETURN) {
            Search();
            return true;
        }
        if (message.wParam == VK_ESCAPE) return true;
    }
    return CDialogBox::PreTranslateMessage(message);
}

LRESULT CHelpViewerDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->idFrom == IDC_HELP_TREE && header->code == TVN_SELCHANGEDA) {
            OnSelChangedTree();
            return 0;
        }
        break;
    }
    case WM_PARENTNOTIFY:
        if (LOWORD(wParam) == WM_LBUTTONDOWN) {
            POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            // The notification gives the point in this window's client coordinates, while
            // OnBrowserClicked compares it with a window rectangle in screen coordinates.
            ClientToScreen(GetHwnd(), &point);
            OnBrowserClicked(point);
        }
        break;
    case WM_TIMER:
        if (wParam == ClickTimer) {
            OnTimer();
            return 0;
        }
        break;
    case WM_GETMINMAXINFO:
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = POINT{m_minSize.cx, m_minSize.cy};
        return 0;
    case WM_SIZE:
        OnSize(LOWORD(lParam), HIWORD(lParam));
        break;
    case WM_SETCURSOR:
        // wParam names the window under the cursor, so child controls keep their own cursors. TRUE
        // stops the default handling from setting another one.
        if (reinterpret_cast<HWND>(wParam) == GetHwnd() && LOWORD(lParam) == HTCLIENT && OnSetCursor())
            return TRUE;
        break;
    case WM_LBUTTONDOWN:
        OnLButtonDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_MOUSEMOVE:
        if (m_bDragging) OnSplitterDrag(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
        // ReleaseCapture sends WM_CAPTURECHANGED, which re-enters this case; the message test
        // keeps that inner call from releasing again. Losing the capture to another window ends
        // the drag in the same way.
        if (m_bDragging && message == WM_LBUTTONUP) ReleaseCapture();
        m_bDragging = false;
        return 0;
    case WM_SYSCOMMAND:
        // The system uses the low four bits of wParam itself, so they are masked off; the
        // identifier 0x0010 has them clear and still compares equal.
        if ((wParam & 0xFFF0) == IDM_HELP_ABOUT) {
            ShowAbout();
            return 0;
        }
        break;
    case WM_PAINT:
        // A minimised window has no controls to show, so only the icon is drawn; otherwise the
        // base class paints.
        if (IsIconic(GetHwnd())) {
            PaintIconCentred(GetHwnd(), m_hIcon);
            return 0;
        }
        break;
    case WM_QUERYDRAGICON:
        return reinterpret_cast<LRESULT>(m_hIcon);
    }
    return CDialogBox::WindowProc(message, wParam, lParam);
}
