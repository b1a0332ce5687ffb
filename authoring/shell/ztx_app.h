// The authoring program's application object: the language table and catalogues, the project
// engine, the clipboard engine, the editors and previews, the recent files and the settings,
// and the start-up that either builds the project named after "/build" or opens the main
// window. Every part of the shell and the editors reaches the others through it (theApp).
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "authoring/shell/shell_settings.h"
#include "framework/app.h"
#include "runtime/engine/runtime_engine.h"
#include "runtime/services/owner_draw_menu.h"

class CDialogEditor;
class CEventEditor;
class CImageViewer;
class CSoundPreview;
class CHexView;
class SelectionLink;
class CViewEditor;
class CMainFrame;
class CZtxDoc;
class CZtxView;
class CPropertyBar;
class CStatusBar;
class CToolBarEx;
class CSingleDocTemplate;

// The view modes: which editor the view shows (0 and any other value: none).
enum ViewMode {
    ViewNone = 0,
    ViewDialogEditor = 1,
    ViewEventEditor = 2,
    ViewObjectProperties = 3,   // an object shown in the property bar, nothing in the view
    ViewImage = 4,
    ViewSound = 5,
    ViewHex = 6,
};

// The three bytes that ask the project tree to rebuild a pane when it is next shown.
struct TreeRefreshFlags {
    unsigned char resources = 1;
    unsigned char events = 1;
    unsigned char objects = 1;
};

class CZtxApp : public CApplication {
public:
    CZtxApp();
    ~CZtxApp() override;

    bool InitInstance() override;
    // Writes the settings back (when the program started with its window) and releases the
    // editors; the exit code.
    int ExitInstance() override;
    bool OnCommand(UINT id) override;

    // The resource kinds' display names, from section RESOURCE_NAME of the language file.
    void LoadKindDisplayNames();
    // The project engine (from the language's catalogue), the editors and previews, and the
    // clipboard engine holding one empty dialog.
    void CreateEditors();

    int GetViewMode() const { return m_nViewMode; }
    // Also greys the "New Object" button outside the two editors.
    void SetViewMode(int mode);
    // The editor the view shows in the current mode; null in modes without one.
    CViewEditor* ActiveEditor() const;
    void SetTreeRefresh(bool resources, bool events, bool objects);
    // Every pane of the project tree is rebuilt; the pane of the current tab now.
    void UpdateProjectTree();
    // After New, Open, Paste and the tree commands: no editor shows anything.
    void ResetEditorState();
    // The File menu's five recent-file items take the texts of the list.
    void UpdateRecentFileMenu();
    // The recent-file list after the project engine's file was opened or made.
    void NoteRecentFile();
    // Removes the copied controls from the clipboard's dialog.
    void ClearClipboardObjects();
    void OnAppAbout();
    // The test run of the open project inside this program (the main frame hides meanwhile).
    bool RunProjectTest();

    CMainFrame* MainFrame() const;

    // Set by the main frame while it creates itself.
    HWND m_hTreeRefreshWindow = nullptr;       // a child of the frame: UM_TREE_REFRESH goes there
    CStatusBar* m_pStatusBar = nullptr;
    CToolBarEx* m_pDialogToolBar = nullptr;    // the "Dialog Editor" toolbar
    HWND m_hTabControl = nullptr;
    HWND m_hResourceTree = nullptr;
    TreeRefreshFlags* m_pTreeFlags = nullptr;
    CPropertyBar* m_pPropertyBar = nullptr;

    CZtxDoc* m_pDoc = nullptr;
    std::unique_ptr<RuntimeEngine> m_pProject;
    std::unique_ptr<CEventEditor> m_pEventEditor;
    std::unique_ptr<CDialogEditor> m_pDialogEditor;
    std::unique_ptr<SelectionLink> m_pSelectionLink;
    std::unique_ptr<CImageViewer> m_pImageViewer;
    std::unique_ptr<CSoundPreview> m_pSoundPreview;
    std::unique_ptr<CHexView> m_pHexView;

    bool m_bStarted = false;          // the frame records its placement only from then on
    bool m_bSettingsLoaded = false;   // the settings are written on exit only when set
    MainWindowPlacement m_rcPlacement;
    // The tree window and item of the last selection in the project tree (none: null).
    HWND m_hSelTree = nullptr;
    HTREEITEM m_hSelResourceTree = nullptr;

    std::array<std::string, 9> m_arrKindFolder;   // "Dialog", "Image" ... "Application"
    std::array<std::string, 9> m_arrKindName;     // as the project tree shows them
    std::string m_strAppFolder;                   // ends with a backslash
    std::string m_strHelpPath;
    std::string m_strIconEditorPath;
    std::string m_strAnimEditorPath;

    RuntimeEngine m_clipboard;        // the editors' own clipboard: one dialog
    bool m_bClipboardObjects = false; // it holds copied controls (else a copied dialog)
    bool m_bClipboardDialog = false;  // a dialog was copied or cut into it (none at start)
    int m_nProjectBarWidth = 0;
    int m_nPropertyBarWidth = 0;
    COwnerDrawMenu m_menuStyle;       // the menu colours every menu copies
    std::vector<std::string> m_arrRecentFiles;    // five entries once started
    std::array<std::string, 5> m_strExtProg;      // external programs per resource kind
    int m_nViewMode = ViewNone;

private:
    // Builds the project into its program inside the working dialog; the exit code.
    int BuildFromCommandLine(const std::string& projectPath);
    void ReadSettings();
    void WriteSettings() const;
    void PlaceMainWindow();

    std::unique_ptr<CZtxDoc> document_;
    std::unique_ptr<CMainFrame> frame_;
    std::unique_ptr<CSingleDocTemplate> template_;
    int exitCode_ = 0;
};

extern CZtxApp theApp;

// The path shown for a recent-file entry: "..." for an empty one, "..." and the last 60
// characters for a longer one.
std::string RecentFileMenuText(const std::string& path);
// The list after path was opened: first, once (compared without case), five entries.
void PutFirstInRecentList(std::vector<std::string>& list, const std::string& path);
