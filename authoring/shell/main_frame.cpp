/*
 * Builds the main window around one view: the toolbars, the status bar, the project bar with its
 * three trees and the property bar, and then connects them to the application object. OnCreate
 * runs the steps in order, since the trees need the project bar's tab control and the editors need
 * the view's window. While the window lives, the application holds plain pointers and handles to
 * these parts; ReleaseParts clears them on WM_DESTROY. WindowProc passes messages to the tree,
 * menu and placement handling, and leaves the rest to the base class.
 */
#include "authoring/shell/main_frame.h"

#include "authoring/dialogeditor/dialog_editor.h"
#include "authoring/eventeditor/event_editor.h"
#include "authoring/shell/hex_view.h"
#include "authoring/shell/image_viewer.h"
#include "authoring/shell/language_table.h"
#include "authoring/shell/sound_preview.h"
#include "authoring/shell/selection_link.h"
#include "authoring/shell/shell_resource_ids.h"
#include "authoring/shell/ztx_view.h"
#include "framework/doc_template.h"
#include "framework/message_box.h"

namespace {

// The buttons of the toolbars, 0 for a gap.
const std::vector<UINT> MainButtons = {
    ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, 0, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, 0,
    ID_FILE_PRINT, 0, ID_BUILD_PROJECT_BUTTON, ID_TEST_APPLICATION_BUTTON, 0, ID_HELP_BUTTON,
};
const std::vector<UINT> DialogButtons = {
    ID_NEW_OBJECT, 0, ID_ALIGN_LEFT, ID_ALIGN_RIGHT, ID_ALIGN_TOP, ID_ALIGN_BOTTOM, 0,
    ID_ALIGN_VCENTER, ID_ALIGN_HCENTER, 0, ID_SAME_HSPACE, ID_SAME_VSPACE, 0, ID_SAME_WIDTH,
    ID_SAME_HEIGHT, ID_SAME_SIZE, 0, ID_TO_FRONT, ID_TO_BACK, ID_FORWARD_ONE, ID_BACKWARD_ONE,
};
// The buttons greyed until the dialog editor's selection allows them, in this order.
constexpr UINT GreyedDialogButtons[] = {
    ID_NEW_OBJECT, ID_ALIGN_LEFT, ID_ALIGN_RIGHT, ID_ALIGN_TOP, ID_ALIGN_BOTTOM, ID_ALIGN_VCENTER,
    ID_ALIGN_HCENTER, ID_SAME_HSPACE, ID_SAME_VSPACE, ID_SAME_WIDTH, ID_SAME_HEIGHT, ID_SAME_SIZE,
    ID_TO_FRONT, ID_TO_BACK, ID_FORWARD_ONE, ID_BACKWARD_ONE,
};
// The tree images, in the order of their indexes.
constexpr UINT TreeImages[] = {IDB_TREE_FOLDER, IDB_TREE_FILE, IDB_TREE_OBJECT_CODE,
                               IDB_TREE_DEBUG, IDB_TREE_EVENT_CODE, IDB_TREE_RESOURCE};
// TreeIds, TabTexts, the tab images and m_tree share one index: 0 for resources, 1 for events, 2
// for objects. A change of order has to be made in all of them.
constexpr UINT TreeIds[] = {ID_TREE_RESOURCES, ID_TREE_EVENTS, ID_TREE_OBJECTS};
constexpr const char* TabTexts[] = {"Res", "Event", "Object"};
constexpr DWORD DockedBarStyle = WS_CHILD | WS_VISIBLE | BarAlignTop;
constexpr DWORD BarExtras = BarTooltips | BarFlyBy | BarSizeDynamic;

// ImageList_Add copies the bitmap, so the handle may be released on return. Indexes follow the
// order of adding, so the order in TreeImages is what the tree items depend on.
void AddBitmap(HIMAGELIST list, UINT id)
{
    CBitmapHandle bitmap(LoadBitmapA(ModuleInstance(), MAKEINTRESOURCEA(id)));
    if (bitmap) ImageList_Add(list, bitmap.Get(), nullptr);
}

}  // namespace

CMainFrame::CMainFrame()
    : m_arrKindFolder(theApp.m_arrKindFolder), m_arrKindName(theApp.m_arrKindName),
      m_pApp(&theApp), view_(std::make_unique<CZtxView>())
{
}

CMainFrame::~CMainFrame() = default;

bool CMainFrame::OnCreate(CREATESTRUCTA&)
{
    // The view comes first because AttachEditors hands its window to the editors. The first step
    // that fails ends the creation before the application has received any pointer.
    if (!CreateView(*view_) || !CreateBars() || !CreateProjectTree()) return false;

    // These point into this frame and its child windows, so each one set here needs its
    // counterpart in ReleaseParts.
    m_pApp->m_pStatusBar = &m_wndStatusBar;
    m_pApp->m_pDialogToolBar = &m_wndDialogBar;
    m_pApp->m_hTabControl = m_hTab;
    m_pApp->m_hResourceTree = m_tree[0];
    m_pApp->m_pTreeFlags = &m_treeRefresh;
    m_pApp->m_pPropertyBar = &m_wndPropertyBar;
    m_pApp->m_hTreeRefreshWindow = m_wndProjectBar.GetHwnd();

    AttachEditors();
    GreyDialogToolBar();
    BuildMenus(GetMenu(GetHwnd()));
    BuildTreePopups();
    BuildLocalizedMenus();
    SetMinTrackSize(SIZE{400, 300});
    // Until this is set, RecordPlacement ignores size changes, so those sent while the window is
    // being built do not replace the stored size.
    m_bCreated = true;
    // Filling the trees comes last, when the bars, the trees and the application's pointers to
    // them are all in place.
    RefreshProjectTree(-1);
    return true;
}

bool CMainFrame::CreateBars()
{
    if (!m_wndStatusBar.Create(*this) ||
        !m_wndStatusBar.SetIndicators({0, cmd::IndicatorCaps, cmd::IndicatorNum, cmd::IndicatorScroll}))
        return false;
    if (!m_wndMainBar.Create(*this, DockedBarStyle | BarGripper | BarExtras, cmd::ViewToolBar) ||
        !m_wndMainBar.LoadToolBar(IDB_MAIN_TOOLBAR, MainButtons))
        return false;
    m_wndMainBar.SetText(LanguageLookup("TOOLBAR", "MAIN"));
    if (!m_wndDialogBar.Create(*this, DockedBarStyle | BarGripper | BarExtras, cmd::ViewToolBar) ||
        !m_wndDialogBar.LoadToolBar(IDB_DIALOG_TOOLBAR, DialogButtons))
        return false;
    m_wndDialogBar.SetText(LanguageLookup("TOOLBAR", "DIALOG"));
    // The width comes from the application object, where ReleaseParts stores it again when the
    // window goes, so a width the user has dragged is kept there.
    if (!m_wndProjectBar.Create(LanguageLookup("TOOLBAR_PROJECT", "TITLE"), *this,
                                SIZE{m_pApp->m_nProjectBarWidth, 300}, true,
                                ID_PROJECT_BAR, DockedBarStyle))
        return false;
    // Create was given only the docked style, so the tooltip, fly-by and sizing flags are added to
    // whatever style the bar now has.
    m_wndProjectBar.SetBarStyle(m_wndProjectBar.GetBarStyle() | BarExtras);
    // The property bar is given the application before its window is created.
    m_wndPropertyBar.Attach(*m_pApp);
    if (!m_wndPropertyBar.Create(LanguageLookup("TOOLBAR_PROPERTY", "TITLE"), *this,
                                 SIZE{m_pApp->m_nPropertyBarWidth, 300}, true,
                                 ID_PROPERTY_BAR, DockedBarStyle))
        return false;
    m_wndPropertyBar.SetBarStyle(m_wndPropertyBar.GetBarStyle() | BarExtras);

    // Docking is enabled on the frame and on each bar before the first DockControlBar call.
    EnableDocking(BarAlignAny);
    for (CControlBar* bar : std::initializer_list<CControlBar*>{
             &m_wndMainBar, &m_wndDialogBar, &m_wndProjectBar, &m_wndPropertyBar})
        bar->EnableDocking(BarAlignAny);
    DockControlBar(m_wndMainBar, BarAlignTop);
    DockControlBar(m_wndDialogBar, BarAlignTop);
    DockControlBar(m_wndProjectBar, BarAlignLeft);
    DockControlBar(m_wndPropertyBar, BarAlignRight);
    return true;
}

bool CMainFrame::CreateProjectTree()
{
    if (!m_imlTree.Create(16, 16, ILC_COLORDDB, 1, 1)) return false;
    // This one list serves all three trees. A tree view does not destroy its normal image list, so
    // the frame owns it and has to keep it while the trees exist.
    for (UINT id : TreeImages) AddBitmap(m_imlTree.Get(), id);
    // Magenta, RGB(255, 0, 255), is the mask colour: pixels of that colour are drawn transparent.
    m_imlTab.Reset(ImageList_LoadImageA(ModuleInstance(), MAKEINTRESOURCEA(IDB_TAB_IMAGES), 16, 1,
                                        RGB(255, 0, 255), IMAGE_BITMAP, LR_CREATEDIBSECTION));

    m_hTab = m_wndProjectBar.Tab();
    SendMessageA(m_hTab, TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(m_imlTab.Get()));
    for (int i = 0; i < 3; ++i) {
        TCITEMA item{};
        item.mask = TCIF_TEXT | TCIF_IMAGE;
        // The structure's text pointer is not const because it is also used for reading texts
        // back; inserting a tab only copies from it.
        item.pszText = const_cast<char*>(TabTexts[i]);
        item.iImage = i;
        SendMessageA(m_hTab, TCM_INSERTITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    }
    for (int i = 0; i < 3; ++i) {
        // The trees are children of the tab control, not of the frame. Their size of 10 by 10 is
        // only a start value, and SetPages below hands them to the project bar.
        m_tree[i] = CreateWindowExA(0, WC_TREEVIEWA, "Tree View",
                                    WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASBUTTONS |
                                        TVS_HASLINES | TVS_EDITLABELS | TVS_SHOWSELALWAYS |
                                        TVS_TRACKSELECT,
                                    0, 0, 10, 10, m_hTab,
                                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(TreeIds[i])),
                                    ModuleInstance(), nullptr);
        if (!m_tree[i]) return false;
        TreeView_SetImageList(m_tree[i], m_imlTree.Get(), TVSIL_NORMAL);
    }
    m_wndProjectBar.SetPages(m_tree[0], m_tree[1], m_tree[2]);
    return true;
}

void CMainFrame::AttachEditors()
{
    // All editors and viewers share this one window. The image and hex viewers copy the
    // application's project pointer in Init, so the project has to exist by now for them to show
    // files.
    const HWND view = view_->GetHwnd();
    m_pApp->m_pEventEditor->Init(view);
    m_pApp->m_pDialogEditor->Init(view);
    m_pApp->m_pSelectionLink->Attach(view);
    m_pApp->m_pImageViewer->Init(view);
    m_pApp->m_pSoundPreview->Init(view);
    m_pApp->m_pHexView->Init(view);
}

void CMainFrame::GreyDialogToolBar()
{
    // The indeterminate state greys a button's face and is separate from its enabled state, so
    // code that lifts the greying has to clear this same state.
    for (UINT id : GreyedDialogButtons)
        SendMessageA(m_wndDialogBar.GetHwnd(), TB_INDETERMINATE, id, MAKELPARAM(TRUE, 0));
}

void CMainFrame::OnDropFiles(const std::vector<std::string>& paths)
{
    // The editors let go of the open project only once the dropped one is read whole: a file that
    // is no project leaves them as they were.
    if (paths.empty()) return;
    // Only the first of several dropped files is opened.
    const std::string& path = paths.front();
    // ZTX opens files by paths of at most MAX_PATH - 1 characters: a longer one, cut to that,
    // would name another file.
    if (path.size() >= MAX_PATH) {
        // MAX_PATH is 260, so a path of 259 characters goes on to be opened and one of 260 ends
        // here with the message.
        ShowMessageBox(GetHwnd(), LanguageLookup("MSG", "FILE_PATH_TOO_LONG") + "\n" + path, "ZTX",
                       MB_ICONEXCLAMATION);
        return;
    }
    if (CSingleDocTemplate* docTemplate = m_pApp->DocTemplate()) docTemplate->OpenDocumentFile(path);
}

void CMainFrame::RecordPlacement(bool sized)
{
    // Moves and size changes before the program has started are ignored, so the placement to be
    // restored is not overwritten during start-up.
    if (!m_pApp->m_bStarted) return;
    const RECT window = WindowRect();
    // A move updates only the corner; the size and the maximized flag are left to the WM_SIZE
    // branch below.
    if (!sized) {
        m_pApp->m_rcPlacement.x = window.left;
        m_pApp->m_rcPlacement.y = window.top;
        return;
    }
    if (!m_bCreated) return;
    WINDOWPLACEMENT placement{};
    // GetWindowPlacement requires the length to be filled in before the call.
    placement.length = sizeof placement;
    GetWindowPlacement(GetHwnd(), &placement);
    if (placement.showCmd == SW_SHOWMAXIMIZED) {
        // Width and height keep their last values, so the size from before maximizing remains
        // available. A window sized to 800 by 600 and then maximized is stored as 800 by 600 with
        // the flag set.
        m_pApp->m_rcPlacement.maximized = true;
        return;
    }
    // The window rectangle is in screen coordinates, so the size is a difference: left 100 and
    // right 900 give 800.
    m_pApp->m_rcPlacement.width = window.right - window.left;
    m_pApp->m_rcPlacement.height = window.bottom - window.top;
    m_pApp->m_rcPlacement.maximized = false;
}

void CMainFrame::ReleaseParts()
{
    // Taken by reference, so that the member itself becomes null and no later code can use a
    // destroyed tree.
    for (HWND& tree : m_tree) {
        if (tree) DestroyWindow(tree);
        tree = nullptr;
    }
    m_pActiveTree = nullptr;
    // The widths have to be read while the bars still have windows. That holds here because
    // WM_DESTROY reaches a parent before its children are destroyed.
    m_pApp->m_nProjectBarWidth = m_wndProjectBar.WindowRect().right - m_wndProjectBar.WindowRect().left;
    m_pApp->m_nPropertyBarWidth =
        m_wndPropertyBar.WindowRect().right - m_wndPropertyBar.WindowRect().left;
    m_wndPropertyBar.ClearObject(false);
    // From here on the application sees null for each part, so code that runs later in the
    // shutdown can test for it.
    m_pApp->m_pPropertyBar = nullptr;
    m_pApp->m_pStatusBar = nullptr;
    m_pApp->m_pDialogToolBar = nullptr;
    m_pApp->m_pTreeFlags = nullptr;
    m_pApp->m_hTabControl = nullptr;
    m_pApp->m_hResourceTree = nullptr;
    m_pApp->m_hTreeRefreshWindow = nullptr;
}

LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_MOVE: {
        // The base class handles the move or size first, and the placement is recorded from the
        // window's state after that.
        const LRESULT result = CFrameWindow::WindowProc(message, wParam, lParam);
        RecordPlacement(false);
        return result;
    }
    case WM_SIZE: {
        const LRESULT result = CFrameWindow::WindowProc(message, wParam, lParam);
        RecordPlacement(true);
        return result;
    }
    case WM_NOTIFY:
        if (lParam) {
            LRESULT result = 0;
            // A notification that OnTreeNotify does not claim goes on to the base class, as do
            // those of the other controls.
            if (OnTreeNotify(*reinterpret_cast<NMHDR*>(lParam), result)) return result;
        }
        break;
    case UM_TREE_REFRESH:
        // Only a wParam of -1 is handled here: it marks all three trees for refresh and passes
        // lParam on to RefreshProjectTree. Other values go to the base class.
        if (wParam == static_cast<WPARAM>(-1)) {
            m_pApp->SetTreeRefresh(true, true, true);
            RefreshProjectTree(static_cast<int>(lParam));
            return 0;
        }
        break;
    case WM_MENUCHAR:
        // For WM_MENUCHAR, lParam is the open menu and the low word of wParam the typed character.
        // A menu that is not owner-drawn, or a result of 0, leaves the key to the base class.
        if (const COwnerDrawMenu* menu = FindOwnerDrawMenu(reinterpret_cast<HMENU>(lParam)))
            if (const LRESULT found = menu->MenuChar(static_cast<char>(LOWORD(wParam)))) return found;
        break;
    case WM_DESTROY:
        // Runs before the base class sees the message, while the child windows still exist.
        ReleaseParts();
        break;
    }
    return CFrameWindow::WindowProc(message, wParam, lParam);
}
