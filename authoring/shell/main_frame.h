// The main frame of the authoring program: the view in the middle, the "Main" and "Dialog
// Editor" toolbars, the status bar, the project bar with the project tree on the left and the
// property bar on the right; its owner-drawn menus in the interface language; the frame's
// commands; and the record of the window's placement. It publishes its parts in the
// application object, through which the editors reach them.
//
// Where the next parts plug in:
// - main_frame_tree.cpp: the project tree (RefreshProjectTree, the tree notifications, the
//   tree popups' commands OnTreeCommand 1950 to 1960).
// - main_frame_commands.cpp: the frame's commands; a dialog of its own issue (Preferences,
//   Sub Application, Comment, Import) is opened from there.
// - main_frame_menus.cpp: the menus and their language keys.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <array>
#include <string>

#include "authoring/dialogeditor/project_bar.h"
#include "authoring/dialogeditor/property_bar.h"
#include "authoring/project/working_dialog.h"
#include "authoring/shell/ztx_app.h"
#include "framework/frame.h"
#include "framework/status_bar.h"
#include "framework/toolbar_ex.h"
#include "runtime/services/owner_draw_menu.h"

class CZtxView;

// Sent to the frame (wParam -1): every pane of the project tree is rebuilt when shown, and the
// current one now; lParam names the dialog to expand in the objects pane (-1 none).
constexpr UINT UM_TREE_REFRESH = 0x0317;

class CMainFrame : public CFrameWindow {
public:
    CMainFrame();
    ~CMainFrame() override;

    // Shows the pane of the current tab and rebuilds it when its flag asks for it; dialogId is
    // the dialog to expand in the objects pane (-1 none).
    void RefreshProjectTree(int dialogId);
    // The commands of the project tree's popups (1950 to 1960).
    void OnTreeCommand(UINT id);
    // Greys the popup's items that do not fit the selected item; -1 tracks the popup at the
    // cursor, a command id runs that command unless it is greyed.
    void ShowTreePopup(int id);
    // The project tree's tab: 0 resources, 1 events, 2 objects.
    int CurrentTab() const;
    HWND ActiveTree() const { return m_pActiveTree; }
    // Greys the "Dialog Editor" toolbar's buttons; the dialog editor enables what its selection
    // allows.
    void GreyDialogToolBar();
    // Takes every text of the menus, tabs, tree roots and column titles from the language table.
    void BuildLocalizedMenus();

    CZtxView& View() { return *view_; }
    COwnerDrawMenu& FilePopup() { return m_menuPopup[0]; }
    COwnerDrawMenu& MenuBar() { return m_menuBar; }
    CToolBarEx& MainBar() { return m_wndMainBar; }
    CToolBarEx& DialogBar() { return m_wndDialogBar; }
    CProjectBar& ProjectBar() { return m_wndProjectBar; }
    CPropertyBar& PropertyBar() { return m_wndPropertyBar; }
    HWND Tree(int pane) const { return m_tree[pane]; }
    const std::array<std::string, 3>& RootTexts() const { return m_arrRootText; }

    bool OnCommand(UINT id) override;
    bool OnUpdateCommand(CCommandState& state) override;
    std::string IdleMessage() const override;
    std::string PromptOf(UINT id) const override;
    std::string TooltipOf(UINT id) const override;

protected:
    bool OnCreate(CREATESTRUCTA& create) override;
    void OnDropFiles(const std::vector<std::string>& paths) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool CreateBars();
    bool CreateProjectTree();
    void AttachEditors();
    void BuildMenus(HMENU resourceMenu);
    void BuildTreePopups();
    void RecordPlacement(bool sized);
    void ReleaseParts();
    void ToggleBar(CControlBar& bar, UINT command);

    // The project tree (main_frame_tree.cpp, project_tree_panes.cpp, project_tree_rename.cpp,
    // main_frame_tree_commands.cpp).
    bool OnTreeNotify(NMHDR& header, LRESULT& result);
    void FillResourceTree();
    void FillEventTree();
    void FillObjectTree(int dialogId);
    void ShowPropertyBar(bool show);
    // Opens what the selected item of a pane stands for; false when nothing opened.
    bool OnTreeSelection(int tab, HWND tree, HTREEITEM item);
    void OnTreeItemExpanded(HWND tree, HTREEITEM item);
    void OnTreeClick(int pane);
    void OnTreeRightClick(int pane);
    void OnTreeLabelEdited(HWND tree, HTREEITEM item, const std::string& name);
    void RenameResourceFile(int kind, const std::string& old, const std::string& name);
    void MarkProjectModified();
    // Shows the object in the property bar, when the bar shows one already.
    void ShowInPropertyBar(int dialogId, ObjectRecord* object);
    // At most 255 characters; empty for a null item.
    std::string GetTreeItemText(HWND tree, HTREEITEM item) const;
    // The events pane (main_frame_event_tree.cpp).
    bool OnEventTreeSelection(HTREEITEM item);
    void OnEventTreeClick();
    // The resource kind whose display name is the text; -1 when none.
    int KindOfName(const std::string& text) const;
    // 0 to 2 for the three panes, -1 for another window.
    int PaneOf(HWND window) const;
    // The project folder + the kind's folder name (no backslash at the end).
    std::string KindFolder(int kind) const;
    void AddResourceFiles(int kind);
    void AddResourceFile(int kind, const std::string& source, const std::string& name);
    void DuplicateResourceFile(int kind, const std::string& name);
    void RemoveResourceFile(int kind, const std::string& name);
    void DuplicateDialog(const std::string& name);
    void RemoveDialogNamed(const std::string& name);
    void RemoveObjectNamed(const std::string& dialogName, const std::string& name);
    // The New Object chooser for the named dialog; the chosen type is added there.
    void AddObjectTo(const std::string& dialogName);
    // Properties (debug mode) or Print/Save of the event the item stands for.
    void ShowEventDialog(UINT id, HTREEITEM item, const std::string& dialogName,
                         const std::string& objectName, const std::string& eventName);
    void ShowTreeHelp(const std::string& grandparentText, const std::string& parentText,
                      const std::string& text);

    // Commands (main_frame_commands.cpp).
    void OnBuildProject();
    void BuildAndRunExe();
    void OnTestApplication();
    void RunBuildJob(int job);
    void OnApplicationSettings();
    void OnSubApplicationSettings();
    void OnAppComment();
    void OnPreferences();
    void OnImportProject();
    void OnHelp();
    void OnRunTool(const std::string& path, const char* missingKey);
    void OnRecentFile(UINT id);
    void OnDialogEditorCommand(UINT id);
    void OnNewObject();

    std::array<std::string, 9> m_arrKindFolder;
    std::array<std::string, 9> m_arrKindName;
    CZtxApp* m_pApp;
    std::unique_ptr<CZtxView> view_;
    CStatusBar m_wndStatusBar;
    CToolBarEx m_wndMainBar;
    CToolBarEx m_wndDialogBar;
    CProjectBar m_wndProjectBar;
    CPropertyBar m_wndPropertyBar;
    COwnerDrawMenu m_menuBar;
    std::array<COwnerDrawMenu, 6> m_menuPopup;   // File, Edit, View, Settings, Build, Help
    COwnerDrawMenu m_menuTreeRes;
    COwnerDrawMenu m_menuTreeObj;
    COwnerDrawMenu m_menuTreeEvt;
    HWND m_hTab = nullptr;
    std::array<HWND, 3> m_tree{};                // resources, events, objects
    HWND m_pActiveTree = nullptr;
    CImageListHandle m_imlTree;
    CImageListHandle m_imlTab;
    bool m_bCreated = false;
    BuildResult lastBuild_ = BuildResult::Failed;
    std::array<unsigned, 9> m_arrKindExpanded{};
    TreeRefreshFlags m_treeRefresh;
    std::array<std::string, 3> m_arrRootText = {"Project Resources", "Project Events",
                                                "Project Objects"};
};
