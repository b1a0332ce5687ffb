// The frame window of a single-document program: a top-level window with a menu, accelerators,
// control bars around one view, and the command routing of the program.
//
// A program's frame derives from CFrameWindow, holds its view and bars as members and creates
// them in OnCreate (see control_bar.h for the bars):
//
//     class CMainFrame : public CFrameWindow {
//         bool OnCreate(CREATESTRUCTA&) override {
//             if (!CreateView(view_)) return false;
//             ... bars ...
//             return true;
//         }
//         bool OnCommand(UINT id) override;             // the frame's own commands
//         bool OnUpdateCommand(CCommandState&) override;
//         CMyView view_;  CStatusBar status_;  CToolBar tools_;
//     };
//
// The single-document template (doc_template.h) creates the frame with LoadFrame and joins it to
// the document. Layout is one function, RecalcLayout: the fixed bars (the status bar) take their
// edges, then the dock sites top, bottom, left and right, and the view gets what is left; it
// runs on WM_SIZE and whenever a bar is shown, hidden, docked or floated.
//
// Commands (WM_COMMAND from menus, accelerators, toolbars) go to RouteCommand: the view, its
// document, the frame, the application. At idle the bars ask RouteUpdate for the state of their
// buttons and panes; a popup menu asks it for its items when it opens. The status bar's message
// pane shows the prompt of the menu item or toolbar button under the pointer (PromptOf, by
// default the first half of the command's string resource), and IdleMessage otherwise.
#pragma once
#include "framework/command.h"
#include "framework/control_bar.h"
#include "framework/dock_site.h"
#include "framework/window.h"

#include <array>
#include <string>
#include <vector>

class CDocument;
class CView;
class CStatusBar;

// The view's control identifier: the frame's first pane.
constexpr UINT kViewId = 0xE900;

class CFrameWindow : public CWindow, public CCommandTarget {
public:
    CFrameWindow();
    ~CFrameWindow() override;

    // Creates the window with the menu, accelerator table and icon of this resource number
    // (those that exist), titled with its string resource up to the first line feed (the
    // program's name). OnCreate runs inside; false when the window could not be created.
    bool LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                   HWND owner = nullptr);

    const std::string& AppName() const { return appName_; }
    void SetAppName(const std::string& name) { appName_ = name; }
    // "<document title> - <program name>", or the program's name without a document.
    void UpdateTitle();

    // The view: created as the child kViewId that the layout gives the middle to.
    bool CreateView(CView& view);
    CView* View() const { return view_; }
    CDocument* Document() const { return document_; }
    void SetDocument(CDocument* document);

    // Control bars.
    void EnableDocking(DWORD sides);
    // Docks the bar in a new last row of the side (0: its first allowed side, top first), or
    // at a place (a row and an offset, as DockPlaceAt finds them).
    void DockControlBar(CControlBar& bar, DWORD side = 0);
    void DockControlBar(CControlBar& bar, const DockPlace& place);
    // Floats the bar in a small tool window whose top-left corner is at the screen point.
    void FloatControlBar(CControlBar& bar, POINT topLeft);
    void ShowControlBar(CControlBar& bar, bool show);
    CControlBar* FindControlBar(UINT id) const;
    const std::vector<CControlBar*>& ControlBars() const { return bars_; }
    CDockSite* DockSite(DWORD side);
    // Lays out the bars and the view in the client area.
    void RecalcLayout();
    // The rectangle the view gets (frame client coordinates), as last laid out.
    const RECT& ViewArea() const { return viewArea_; }
    // Where a bar dragged with its top-left corner at the screen point would land.
    DockPlace DockPlaceAt(const CControlBar& bar, POINT pointer, POINT topLeft,
                          bool allowDocking) const;

    // Routing.
    bool RouteCommand(UINT id);
    // Asks the chain for the command's state; false when no target answered.
    bool RouteUpdate(CCommandState& state);
    // Idle work: the bars update what they show (called by the application's idle time).
    void OnIdleUpdate();
    // Asks the chain for the state of each item of a popup menu (on WM_INITMENUPOPUP; the view
    // does it for the menus it tracks).
    void UpdateMenuItems(HMENU popup);

    // The status bar's message pane.
    CStatusBar* StatusBar() const;
    void SetMessageText(const std::string& text);
    // Shows the prompt of a command, or the idle message for 0.
    void ShowCommandPrompt(UINT id);
    virtual std::string IdleMessage() const { return "Ready"; }
    virtual std::string PromptOf(UINT id) const { return CommandPrompt(id).status; }
    virtual std::string TooltipOf(UINT id) const { return CommandPrompt(id).tooltip; }

    // The smallest size the user can drag the window to.
    void SetMinTrackSize(SIZE size) { minTrackSize_ = size; }
    // The normal (restored) rectangle and whether the window is maximized; and putting them back.
    void GetPlacement(RECT& normal, bool& maximized) const;
    void SetPlacement(const RECT& normal, bool maximized);

    HACCEL Accelerators() const { return accelerators_; }
    void SetAccelerators(HACCEL accelerators) { accelerators_ = accelerators; }

    bool PreTranslateMessage(MSG& message) override;

protected:
    // WM_CREATE, after the window exists: create the view and the bars; false fails creation.
    virtual bool OnCreate(CREATESTRUCTA&) { return true; }
    // WM_CLOSE: by default asks the document to save its changes; the window closes on true.
    virtual bool OnClose();
    // Files dropped on the window: by default each is opened as the document in turn.
    virtual void OnDropFiles(const std::vector<std::string>& paths);

    // The bar toggles (cmd::ViewToolBar, cmd::ViewStatusBar: the bar with that id) and the
    // key indicators of the status bar.
    bool OnCommand(UINT id) override;
    bool OnUpdateCommand(CCommandState& state) override;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    friend class CControlBar;
    void AddControlBar(CControlBar& bar);
    void RemoveControlBar(CControlBar& bar);
    void OnMenuSelect(UINT item, UINT flags, HMENU menu);
    void RaiseFloatingBars();
    void ShowFloatingBar(CControlBar& bar);
    bool OnNotify(NMHDR& header, LRESULT& result);

    std::string appName_;
    HACCEL accelerators_ = nullptr;
    bool ownsAccelerators_ = false;
    CView* view_ = nullptr;
    CDocument* document_ = nullptr;
    std::vector<CControlBar*> bars_;
    std::array<CDockSite, 4> sites_;  // top, bottom, left, right: the order of the layout
    DWORD dockingSides_ = 0;
    RECT viewArea_{};
    SIZE minTrackSize_{0, 0};
    UINT promptShown_ = ~0u;
    bool floatOnTop_ = false;  // the program is in front: its floating bars stay on top
    bool raisingFloaters_ = false;
    std::string tooltip_;         // the text a tooltip asked for, kept while it shows
    std::wstring wideTooltip_;
};

// Enables or disables the child controls of a window by the command states the frame's routing
// gives for their identifiers (controls nobody answers for stay as they are).
void UpdateChildControls(HWND parent, CFrameWindow& frame);
