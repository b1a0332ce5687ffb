/*
 * Starts and ends the program and holds the state the shell and the editors share. InitInstance
 * loads the language texts and catalogues, then either runs one unattended build and returns
 * false, or creates the editors, applies the settings to them and opens the main window around a
 * document and a frame. The remaining methods keep view mode, project tree, recent files and
 * clipboard in step with the open project. Many of them test for a null frame, toolbar or editor,
 * because they can be called before the window exists. ExitInstance saves first and then releases,
 * the users of an object before the object itself.
 */
#include "authoring/shell/ztx_app.h"

#include <objbase.h>

#include <algorithm>
#include <optional>

#include "authoring/dialogeditor/dialog_editor.h"
#include "authoring/dialogeditor/property_bar.h"
#include "authoring/eventeditor/event_editor.h"
#include "authoring/eventeditor/wizard_dialogs.h"
#include "authoring/project/instruction_catalogue.h"
#include "authoring/project/project_script.h"
#include "authoring/project/resource_kinds.h"
#include "authoring/project/working_dialog.h"
#include "authoring/shell/about_dialog.h"
#include "authoring/shell/build_switch.h"
#include "authoring/shell/language_table.h"
#include "authoring/shell/main_frame.h"
#include "authoring/shell/hex_view.h"
#include "authoring/shell/image_viewer.h"
#include "authoring/shell/sound_preview.h"
#include "authoring/shell/selection_link.h"
#include "authoring/shell/shell_resource_ids.h"
#include "authoring/shell/splash_window.h"
#include "authoring/shell/ztx_doc.h"
#include "authoring/shell/ztx_view.h"
#include "framework/controls.h"
#include "framework/doc_template.h"
#include "framework/message_box.h"
#include "framework/text.h"
#include "runtime/engine/registry_utils.h"

CZtxApp theApp;

namespace {

// A project path as given on the command line, made absolute: the project's folder is where
// its resources are found and its program is written.
std::string FullPath(const std::string& path)
{
    // With no buffer the function returns the size needed including the closing null, and on
    // success the length without it. For an absolute path of 8 characters that is 9, then 8, so
    // the resize drops the null. A second result of 9 or more would mean the buffer no longer
    // suffices, and the path is returned as given.
    const DWORD length = GetFullPathNameA(path.c_str(), 0, nullptr, nullptr);
    if (length == 0) return path;
    std::string full(length, '\0');
    const DWORD written = GetFullPathNameA(path.c_str(), length, full.data(), nullptr);
    if (written == 0 || written >= length) return path;
    full.resize(written);
    return full;
}

constexpr size_t RecentTextLength = 60;

// A box of an unattended build, as one line on the standard error stream: its caption, a
// colon and its text with its line breaks as blanks. Nothing is agreed to without the author:
// a question is answered with its refusing button.
int WriteBoxToStandardError(const MessageBoxCall& box)
{
    std::string line = box.caption;
    line += ':';
    size_t start = 0;
    // Copies the text piece by piece between line feeds and skips empty pieces. With caption "ZTX"
    // and text "A\n\nB" the pieces are 0 to 1, 2 to 2 (skipped) and 3 to 4, which gives "ZTX: A
    // B". The condition allows start to equal the size, so an empty text passes through once and
    // adds nothing.
    while (start <= box.text.size()) {
        size_t end = box.text.find('\n', start);
        if (end == std::string::npos) end = box.text.size();
        if (end > start) line.append(1, ' ').append(box.text, start, end - start);
        start = end + 1;
    }
    line += "\r\n";
    DWORD written = 0;
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    // A process without an error stream gets a null handle. The line is then dropped, but the box
    // is still answered below.
    if (error && error != INVALID_HANDLE_VALUE)
        WriteFile(error, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    // The default covers the types that have a Cancel button, such as MB_OKCANCEL, MB_YESNOCANCEL
    // and MB_RETRYCANCEL. MB_OK has a single button, so it can only be answered with IDOK.
    switch (box.type & MB_TYPEMASK) {
    case MB_YESNO: return IDNO;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    case MB_OK: return IDOK;
    default: return IDCANCEL;
    }
}

}  // namespace

std::string RecentFileMenuText(const std::string& path)
{
    if (path.empty()) return "...";
    // A path of 60 characters is shown whole. One of 61 loses its first character and becomes 63
    // characters long with the dots.
    if (path.size() > RecentTextLength) return "..." + path.substr(path.size() - RecentTextLength);
    return path;
}

void PutFirstInRecentList(std::vector<std::string>& list, const std::string& path)
{
    const std::string lower = ToLowerText(path);
    // A path that is already first leaves the list untouched, its spelling and length included.
    // NoteRecentFile relies on this to tell whether the menu needs new texts.
    if (!list.empty() && ToLowerText(list.front()) == lower) return;
    list.insert(list.begin(), lower);
    // After an erase the next entry has moved to index i, so i advances only when nothing was
    // removed. Opening c in {a,b,c,d,e} gives {c,a,b,c,d,e}, and index 3 is erased. Opening e
    // leaves its duplicate at index 5, which the loop does not reach and the resize cuts off. A
    // shorter list is filled up with empty entries.
    for (size_t i = 1; i < list.size() && i < static_cast<size_t>(RecentFileCount);)
        if (ToLowerText(list[i]) == lower) list.erase(list.begin() + static_cast<long>(i));
        else ++i;
    list.resize(RecentFileCount);
}

CZtxApp::CZtxApp()
{
    // The folder names serve as display names until LoadKindDisplayNames has the language file to
    // look them up in.
    for (size_t k = 0; k < ResourceKindFolders.size(); ++k)
        m_arrKindFolder[k] = m_arrKindName[k] = ResourceKindFolders[k];

    const std::string program = ModuleFilePath();
    // For "C:\Tools\a.exe" the folder is "C:\Tools", and only m_strAppFolder gets the closing
    // backslash. The paths below add their own.
    const size_t slash = program.rfind('\\');
    const std::string folder =
        slash == std::string::npos ? std::string() : program.substr(0, slash);
    m_strAppFolder = slash == std::string::npos ? std::string() : folder + "\\";
    m_strHelpPath = folder + "\\Help\\Help.exe";
    m_strIconEditorPath = folder + "\\ZTX Pictova.exe";
    m_strAnimEditorPath = folder + "\\ZTX Movara.exe";
}

// Defined here and not in the header, where the classes held by unique_ptr are only declared:
// deleting them needs their full definitions.
CZtxApp::~CZtxApp() = default;

void CZtxApp::LoadKindDisplayNames()
{
    // The folder name stays the lookup key and is not overwritten, so calling this again starts
    // from the same keys.
    for (size_t k = 0; k < m_arrKindFolder.size(); ++k)
        m_arrKindName[k] = LanguageLookup("RESOURCE_NAME", m_arrKindFolder[k]);
}

bool CZtxApp::InitInstance()
{
    // An unattended build shows no window at all: what it would say in a box becomes a line
    // on the standard error stream, from the first catalogue message on.
    const std::optional<std::string> buildPath = FindBuildSwitch(GetCommandLineA());
    if (buildPath) SetMessageBoxWatcher(WriteBoxToStandardError);

    // The language file and the catalogues come first: every text and every engine needs them.
    // (They are read here rather than while globals are constructed, whose order between
    // files is not fixed.)
    LanguageTable.LoadLanguageFiles(m_strAppFolder);
    ParseCatalogue(theRunEngine, LanguageTable.CataloguePath());
    theRunEngine.DebugTexts = {LanguageLookup("DEBUG_WINDOW", "TITLE"), LanguageLookup("DEBUG_WINDOW", "RUNNING"),
                               LanguageLookup("DEBUG_WINDOW", "NEXT"), LanguageLookup("DEBUG_WINDOW", "STOP"),
                               LanguageLookup("DEBUG_WINDOW", "CONTINUE")};
    ParseCatalogue(m_clipboard, "");
    LoadKindDisplayNames();

    InitCommonControlClasses();
    LoadRichEditLibrary();
    // Balanced by CoUninitialize in ExitInstance, after the editors and the engines have let go of
    // what they hold.
    CoInitialize(nullptr);

    if (buildPath) {
        // The build's result is kept for ExitInstance to return. No editor exists on this path and
        // m_bSettingsLoaded stays false, so no settings are written at exit.
        exitCode_ = BuildFromCommandLine(*buildPath);
        return false;
    }
    // Read only by a start with a window, so that a build writes none of them back either.
    m_arrRecentFiles = ReadRecentFiles();

    ShowSplashWindow();
    // The editors must exist before the settings are read, because ReadSettings stores dialog
    // rectangles, colours and the cell size directly in them.
    CreateEditors();
    ReadSettings();

    document_ = std::make_unique<CZtxDoc>();
    frame_ = std::make_unique<CMainFrame>();
    template_ = std::make_unique<CSingleDocTemplate>(IDR_MAINFRAME, *document_, *frame_);
    template_->SetFilter(LanguageLookup("FILE_FILTER", "PROJECT"));
    SetDocTemplate(template_.get());
    // m_bSettingsLoaded is still false here. A new document made now is therefore the empty one,
    // without the Templates dialog, and TakeProject leaves the project tree alone for a file
    // opened now. The tree is filled below, once the flag is set.
    if (!template_->ProcessShellCommand(GetCommandLineA(), ShowCommand())) return false;

    PlaceMainWindow();
    DragAcceptFiles(frame_->GetHwnd(), TRUE);
    UpdateRecentFileMenu();
    m_bSettingsLoaded = true;
    if (!m_pProject->ProjectFilePath.empty()) UpdateProjectTree();

    UpdateFileAssociation(ModuleFilePath());
    // Set last, so that the placing of the window above is not recorded as if the author had moved
    // it.
    m_bStarted = true;
    return true;
}

void CZtxApp::CreateEditors()
{
    m_pProject = std::make_unique<RuntimeEngine>();
    ParseCatalogue(*m_pProject, LanguageTable.CataloguePath());
    m_pEventEditor = std::make_unique<CEventEditor>();
    m_pEventEditor->SetDialogs(MakeWizardDialogs());
    m_pDialogEditor = std::make_unique<CDialogEditor>();
    m_pSelectionLink = std::make_unique<SelectionLink>();
    m_pImageViewer = std::make_unique<CImageViewer>();
    m_pSoundPreview = std::make_unique<CSoundPreview>();
    m_pHexView = std::make_unique<CHexView>();
    // The order matters: unloading empties the engine, and the new record then becomes dialog 0,
    // the one ClearClipboardObjects works on.
    m_clipboard.UnloadProject();
    m_clipboard.NewDialogRecord();
}

void CZtxApp::ReadSettings()
{
    const ShellSettings s =
        ReadShellSettings(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    m_rcPlacement = s.placement;
    m_pEventEditor->SetDialogRects(s.dialogRects);
    m_nProjectBarWidth = s.projectBarWidth;
    m_nPropertyBarWidth = s.propertyBarWidth;
    // A colour missing from the settings leaves the editor's own default in place. The menu
    // colours below work the same way.
    for (size_t i = 0; i < s.editorColors.size(); ++i)
        if (s.editorColors[i]) m_pEventEditor->m_colors[i] = *s.editorColors[i];
    m_pDialogEditor->SetCellSize(s.cellWidth, s.cellHeight);
    // Each pointer is matched to s.menuColors by position alone. The order must follow that array,
    // and an entry added there needs a pointer here.
    COLORREF* const menuColors[] = {
        &m_menuStyle.m_clrBack, &m_menuStyle.m_clrBar, &m_menuStyle.m_clrSelBack,
        &m_menuStyle.m_clrSelEdge, &m_menuStyle.m_clrSelText, &m_menuStyle.m_clrText,
        &m_menuStyle.m_clrTextGrayed,
    };
    for (size_t i = 0; i < s.menuColors.size(); ++i)
        if (s.menuColors[i]) *menuColors[i] = *s.menuColors[i];
    m_strExtProg = s.externalPrograms;
}

// Collects the values from the places ReadSettings put them. The sizes and colours of the editors
// are read from the live objects, so this must run before ExitInstance releases them.
void CZtxApp::WriteSettings() const
{
    ShellSettings s;
    s.placement = m_rcPlacement;
    s.dialogRects = m_pEventEditor->DialogRects();
    s.projectBarWidth = m_nProjectBarWidth;
    s.propertyBarWidth = m_nPropertyBarWidth;
    for (size_t i = 0; i < s.editorColors.size(); ++i) s.editorColors[i] = m_pEventEditor->m_colors[i];
    s.cellWidth = m_pDialogEditor->CellWidth();
    s.cellHeight = m_pDialogEditor->CellHeight();
    s.externalPrograms = m_strExtProg;
    WriteShellSettings(s);
}

void CZtxApp::PlaceMainWindow()
{
    const HWND window = frame_->GetHwnd();
    if (m_rcPlacement.maximized) {
        // The current placement is read first so that only the show state changes and the restored
        // rectangle stays as the window has it. The length field must be filled in before the
        // call.
        WINDOWPLACEMENT placement{};
        placement.length = sizeof placement;
        GetWindowPlacement(window, &placement);
        placement.showCmd = SW_SHOWMAXIMIZED;
        SetWindowPlacement(window, &placement);
    } else {
        MoveWindow(window, m_rcPlacement.x, m_rcPlacement.y, m_rcPlacement.width,
                   m_rcPlacement.height, TRUE);
    }
}

CMainFrame* CZtxApp::MainFrame() const
{
    return frame_.get();
}

void CZtxApp::SetViewMode(int mode)
{
    m_nViewMode = mode;
    // A nonzero value greys the button: ViewImage sends TRUE, ViewEventEditor FALSE. The toolbar
    // pointer is null until the frame has created it.
    if (m_pDialogToolBar)
        SendMessageA(m_pDialogToolBar->GetHwnd(), TB_INDETERMINATE, ID_NEW_OBJECT,
                     MAKELPARAM(mode != ViewDialogEditor && mode != ViewEventEditor, 0));
}

CViewEditor* CZtxApp::ActiveEditor() const
{
    switch (m_nViewMode) {
    case ViewDialogEditor: return m_pDialogEditor.get();
    case ViewEventEditor: return m_pEventEditor.get();
    case ViewImage: return m_pImageViewer.get();
    case ViewSound: return m_pSoundPreview.get();
    case ViewHex: return m_pHexView.get();
    // ViewNone and ViewObjectProperties end here, so callers must be ready for null.
    default: return nullptr;
    }
}

void CZtxApp::SetTreeRefresh(bool resources, bool events, bool objects)
{
    if (!m_pTreeFlags) return;
    m_pTreeFlags->resources = resources;
    m_pTreeFlags->events = events;
    m_pTreeFlags->objects = objects;
}

void CZtxApp::UpdateProjectTree()
{
    // The flags are raised for all three panes before the refresh, so those not rebuilt now are
    // rebuilt when they are next shown.
    SetTreeRefresh(true, true, true);
    if (frame_ && frame_->GetHwnd()) frame_->RefreshProjectTree(-1);
}

void CZtxApp::ResetEditorState()
{
    // The bar may show an object of the project about to go.
    if (m_pPropertyBar) m_pPropertyBar->ClearObject(true);
    m_nViewMode = ViewNone;
    if (m_pDialogToolBar)
        SendMessageA(m_pDialogToolBar->GetHwnd(), TB_INDETERMINATE, ID_NEW_OBJECT, MAKELPARAM(TRUE, 0));
    // CreateEditors makes the editors together, so this one test stands for all those used below.
    // An index of -1 or an empty file name means nothing is selected.
    if (!m_pDialogEditor) return;
    m_pDialogEditor->LoadDialog(-1);
    m_pEventEditor->SelectEvent(-1, -1, -1);
    m_pSelectionLink->Select(-1, -1);
    m_pImageViewer->SetFile("");
    m_pSoundPreview->SetFile("");
    m_pHexView->SetFile("");
}

void CZtxApp::UpdateRecentFileMenu()
{
    if (!frame_ || !frame_->GetHwnd()) return;
    COwnerDrawMenu& file = frame_->FilePopup();
    HMENU menu = file.MenuHandle();
    int position = -1;
    // The items are found by the command of the first one, since their position depends on the
    // rest of the menu. The others must follow it directly, because the loop below counts on from
    // that position. A null menu leaves the position at -1.
    for (int i = 0; menu && i < GetMenuItemCount(menu); ++i)
        if (GetMenuItemID(menu, i) == ID_RECENT_FILE_FIRST) position = i;
    if (position < 0) return;
    for (int i = 0; i < RecentFileCount && i < static_cast<int>(m_arrRecentFiles.size()); ++i)
        file.RenameItemAt(position + i, RecentFileMenuText(m_arrRecentFiles[i]));
}

void CZtxApp::NoteRecentFile()
{
    // The project engine must already hold the newly opened project, as its path is what gets
    // listed. TakeProject therefore calls this after the swap.
    const std::vector<std::string> before = m_arrRecentFiles;
    PutFirstInRecentList(m_arrRecentFiles, m_pProject->ProjectFilePath);
    if (m_arrRecentFiles != before) UpdateRecentFileMenu();
}

void CZtxApp::ClearClipboardObjects()
{
    DialogRecord* dialog = m_clipboard.DialogAt(0);
    // The first slot behind the built-in objects is removed again and again until only the
    // built-in ones are left. A refused removal ends the loop, which would otherwise never finish.
    while (dialog && dialog->ObjectCount() > BuiltInObjectCount)
        if (!m_clipboard.RemoveObject(dialog->m_id, dialog->Slot(BuiltInObjectCount)->m_id)) break;
}

bool CZtxApp::OnCommand(UINT id)
{
    if (id == ID_APP_ABOUT) {
        OnAppAbout();
        return true;
    }
    return CApplication::OnCommand(id);
}

void CZtxApp::OnAppAbout()
{
    CAboutDlg about;
    about.DoModal(nullptr);
}

int CZtxApp::BuildFromCommandLine(const std::string& projectPath)
{
    if (projectPath.empty()) return static_cast<int>(BuildResult::Failed);
    // The build reads the project from its file, and says what is wrong with it, once. Nothing
    // is saved first: the file is built as it stands, even when it is read-only.
    auto project = std::make_unique<RuntimeEngine>();
    // The project gets an engine of its own, since m_pProject is not created for a build. The path
    // is made absolute because resources and output are located from its folder.
    SetProjectPaths(*project, FullPath(projectPath));
    CWorkingDlg working(BuildJob::Executable, *project, false);
    working.SetUnattended(true);
    if (working.DoModal() == -1) return static_cast<int>(BuildResult::Failed);
    return static_cast<int>(working.Result());
}

int CZtxApp::ExitInstance()
{
    // The bar belongs to the window about to go, so the pointer is cleared before anything can use
    // it.
    m_pPropertyBar = nullptr;
    // Without the flag, a start that failed halfway would write back values that were never read
    // in full.
    if (m_pEventEditor && m_bSettingsLoaded) WriteSettings();
    WriteRecentFiles(m_arrRecentFiles);
    // The template refers to the document and the frame and goes first. The project engine
    // outlives the editors, which work on its records.
    template_.reset();
    frame_.reset();
    document_.reset();
    m_pEventEditor.reset();
    m_pDialogEditor.reset();
    m_pSelectionLink.reset();
    m_pImageViewer.reset();
    m_pSoundPreview.reset();
    m_pHexView.reset();
    m_pProject.reset();
    m_clipboard.UnloadProject();
    CoUninitialize();
    return exitCode_;
}
