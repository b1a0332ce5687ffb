// The main frame's commands: test, build, build and run, the sub-application, installer and
// HTML outputs, the settings dialogs, help, the two sibling tools, the recent files, the bar
// toggles of the View menu and the "Dialog Editor" toolbar. A project is open when the project
// engine has a file path; commands that need one do nothing otherwise.
#include "authoring/dialogeditor/dialog_editor.h"
#include "authoring/eventeditor/event_dialogs.h"
#include "authoring/eventeditor/event_editor.h"
#include "authoring/project/working_dialog.h"
#include "authoring/shell/app_settings_dialog.h"
#include "authoring/shell/editor_utils.h"
#include "authoring/shell/language_table.h"
#include "authoring/shell/main_frame.h"
#include "authoring/shell/preferences_dialog.h"
#include "authoring/shell/project_import.h"
#include "authoring/shell/sub_application_dialog.h"
#include "framework/common_dialogs.h"
#include "authoring/shell/hex_view.h"
#include "authoring/shell/image_viewer.h"
#include "authoring/shell/sound_preview.h"
#include "authoring/shell/selection_link.h"
#include "authoring/shell/run_file.h"
#include "authoring/shell/shell_resource_ids.h"
#include "authoring/shell/ztx_doc.h"
#include "authoring/shell/ztx_view.h"
#include "framework/doc_template.h"
#include "framework/message_box.h"

// Routes the frame's menu, toolbar and popup commands to their handlers: single ids through the
// switch, then three groups of ids, and whatever is left to the base class. A command handled here
// returns true even when its handler finds nothing to do. The handlers work on the project,
// document and editors held by the application object. Builds run inside a modal CWorkingDlg, and
// OnBuildProject leaves its result in lastBuild_ for BuildAndRunExe to read. Settings dialogs
// closed with OK mark the document as modified, while ToggleBar keeps the View menu's check marks
// in step with the bars.
bool CMainFrame::OnCommand(UINT id)
{
    switch (id) {
    case ID_BUILD_PROJECT:
    case ID_BUILD_PROJECT_BUTTON: OnBuildProject(); return true;
    case ID_BUILD_AND_RUN: BuildAndRunExe(); return true;
    case ID_TEST_APPLICATION:
    case ID_TEST_APPLICATION_BUTTON: OnTestApplication(); return true;
    case ID_BUILD_SUB_APPLICATION: RunBuildJob(static_cast<int>(BuildJob::SubApplication)); return true;
    case ID_MAKE_SETUP: RunBuildJob(static_cast<int>(BuildJob::ExecutableAndSetup)); return true;
    case ID_GENERATE_HTML: RunBuildJob(static_cast<int>(BuildJob::HtmlDocument)); return true;
    case ID_APPLICATION_SETTINGS: OnApplicationSettings(); return true;
    case ID_SUB_APPLICATION_SETTINGS: OnSubApplicationSettings(); return true;
    case ID_APP_COMMENT: OnAppComment(); return true;
    case ID_PREFERENCES: OnPreferences(); return true;
    case ID_IMPORT_PROJECT: OnImportProject(); return true;
    case ID_HELP_TOPICS:
    case ID_HELP_BUTTON: OnHelp(); return true;
    case ID_RUN_PICTOVA: OnRunTool(m_pApp->m_strIconEditorPath, "PICTOVA_NOTFOUND"); return true;
    case ID_RUN_MOVARA: OnRunTool(m_pApp->m_strAnimEditorPath, "MOVARA_NOTFOUND"); return true;
    case ID_VIEW_DIALOG_TOOLBAR: ToggleBar(m_wndDialogBar, id); return true;
    case ID_VIEW_PROJECT_BAR: ToggleBar(m_wndProjectBar, id); return true;
    case ID_VIEW_PROPERTY_BAR: ToggleBar(m_wndPropertyBar, id); return true;
    case ID_NEW_OBJECT: OnNewObject(); return true;
    }
    // The ids must stay consecutive, because OnRecentFile turns the distance from the first one
    // into a list index.
    if (id >= ID_RECENT_FILE_FIRST && id <= ID_RECENT_FILE_LAST) {
        OnRecentFile(id);
        return true;
    }
    // The alignment ids form one consecutive range; the four stacking commands are tested one by
    // one, so their values need not be adjacent.
    if ((id >= ID_ALIGN_LEFT && id <= ID_SAME_SIZE) || id == ID_TO_FRONT || id == ID_TO_BACK ||
        id == ID_FORWARD_ONE || id == ID_BACKWARD_ONE) {
        OnDialogEditorCommand(id);
        return true;
    }
    if (id >= ID_TREE_NEW_RESOURCE && id <= ID_TREE_REFRESH) {
        OnTreeCommand(id);
        return true;
    }
    return CFrameWindow::OnCommand(id);
}

// Returning true for the three bar toggles ends the update before the base class is asked, so the
// check mark set by ToggleBar stays as it is.
bool CMainFrame::OnUpdateCommand(CCommandState& state)
{
    // The frame's items stay enabled: the handlers test the project and the view mode. The View
    // menu's check marks are set by the toggles themselves.
    if (state.id == ID_VIEW_DIALOG_TOOLBAR || state.id == ID_VIEW_PROJECT_BAR ||
        state.id == ID_VIEW_PROPERTY_BAR)
        return true;
    return CFrameWindow::OnUpdateCommand(state);
}

void CMainFrame::OnBuildProject()
{
    RuntimeEngine& project = *m_pApp->m_pProject;
    if (project.ProjectFilePath.empty()) return;
    CWorkingDlg working(BuildJob::Executable, project);
    working.DoModal(nullptr);
    // The build saved the project first; only a save that succeeded leaves it unmodified.
    if (working.ProjectSaved() && m_pApp->m_pDoc) m_pApp->m_pDoc->SetModified(false);
    // Kept in a member because this method returns nothing. The early return above leaves the
    // value of an earlier build in place.
    lastBuild_ = working.Result();
}

void CMainFrame::BuildAndRunExe()
{
    RuntimeEngine& project = *m_pApp->m_pProject;
    // Tested here as well as in OnBuildProject: without a project that call would return without
    // touching lastBuild_, and an earlier success would then pass the check below.
    if (project.ProjectFilePath.empty()) return;
    OnBuildProject();
    // A build that fell back to the default icon still counts as one that can be run; every other
    // result stops here.
    if (lastBuild_ != BuildResult::Built && lastBuild_ != BuildResult::BuiltWithDefaultIcon) return;
    const std::string& path = project.ProjectFilePath;
    const size_t slash = path.rfind('\\');
    std::string title = slash == std::string::npos ? path : path.substr(slash + 1);
    // Only the last extension goes: for C:\Work\Quiz.v2.ext the slash is at 7, the title becomes
    // Quiz.v2.ext and then Quiz.v2, so Release\Quiz.v2.exe is run. Without a dot, rfind gives npos
    // and the whole name is kept.
    title = title.substr(0, title.rfind('.'));
    // ProjectFolder has to end with a backslash, since none is added before Release.
    RunFile(project.ProjectFolder + "Release\\" + title + ".exe", ".exe");
}

// Runs the sub-application, setup and HTML jobs, which differ only in the job number. The result
// is not stored in lastBuild_, which serves OnBuildProject and BuildAndRunExe.
void CMainFrame::RunBuildJob(int job)
{
    RuntimeEngine& project = *m_pApp->m_pProject;
    if (project.ProjectFilePath.empty()) return;
    CWorkingDlg working(static_cast<BuildJob>(job), project);
    // The document's events are rendered by a temporary event editor with the default colours.
    CEventEditor page;
    page.m_pProject = &project;
    page.m_bShown = 1;
    // The lambda refers to the local page, so the renderer may be called only while this function
    // runs; the modal call below keeps page alive for that time.
    working.SetEventHtmlRenderer([&page](int dialogId, int objectId, int event) {
        return page.EventToHtml(dialogId, objectId, event);
    });
    working.DoModal(nullptr);
}

void CMainFrame::OnTestApplication()
{
    RuntimeEngine& project = *m_pApp->m_pProject;
    if (project.ProjectFilePath.empty()) return;
    // Saves to the project's own path without asking; with no document or a failed save the test
    // does not start.
    if (!m_pApp->m_pDoc || !m_pApp->m_pDoc->OnSaveDocument(project.ProjectFilePath)) return;
    m_pApp->RunProjectTest();
}

void CMainFrame::OnApplicationSettings()
{
    RuntimeEngine& project = *m_pApp->m_pProject;
    if (project.ProjectFilePath.empty()) return;
    CAppSettingsDlg settings(project);
    // The dialog works on the project by reference, so OK only has to mark the document as
    // modified.
    if (settings.DoModal(GetHwnd()) == IDOK && m_pApp->m_pDoc) m_pApp->m_pDoc->SetModified(true);
}

void CMainFrame::OnSubApplicationSettings()
{
    // The pointer is tested first, so the path is not read through a null project.
    if (!m_pApp->m_pProject || m_pApp->m_pProject->ProjectFilePath.empty()) return;
    CSubApplicationDlg dialog(*m_pApp);
    if (dialog.DoModal(GetHwnd()) == IDOK && m_pApp->m_pDoc) m_pApp->m_pDoc->SetModified(true);
}

void CMainFrame::OnAppComment()
{
    if (!m_pApp->m_pProject || m_pApp->m_pProject->ProjectFilePath.empty()) return;
    CCommentDlg dialog(*m_pApp->m_pProject);
    dialog.DoModal(GetHwnd());
}

void CMainFrame::OnPreferences()
{
    CPreferencesDlg preferences(*m_pApp);
    // Needs no open project. OK may have changed the interface language, so every text is fetched
    // again.
    if (preferences.DoModal(GetHwnd()) == IDOK) BuildLocalizedMenus();
}

void CMainFrame::OnImportProject()
{
    if (!m_pApp->m_pProject || m_pApp->m_pProject->ProjectFilePath.empty()) return;
    FileDialogOptions options;
    options.owner = GetHwnd();
    options.filter = LanguageLookup("FILE_FILTER", "IMPORT");
    options.flags = OFN_OVERWRITEPROMPT | OFN_ENABLESIZING;
    std::vector<std::string> paths;
    // Covers both a cancelled chooser and an empty list, so front() below has an element. Only the
    // first path is imported.
    if (!ChooseFilesToOpen(options, paths) || paths.empty()) return;
    CImportDlg dialog(*m_pApp, paths.front());
    // Owned by the frame, so that the project cannot be closed while the dialog works on it.
    dialog.DoModal(GetHwnd());
}

void CMainFrame::OnHelp()
{
    // An event in the event editor, a valid selection link or an open dialog each lead to the
    // tree's help command. Dialog id 0 counts as open, hence the comparison with >= 0. Otherwise
    // the general help file is opened.
    if (m_pApp->m_pEventEditor->HasEvent() || m_pApp->m_pSelectionLink->IsValid() ||
        m_pApp->m_pDialogEditor->DialogId() >= 0) {
        OnTreeCommand(ID_TREE_HELP);
        return;
    }
    if (!ShellOpenFile(m_pApp->m_strHelpPath, "", SW_SHOWNORMAL))
        ShowMessageBox(GetHwnd(), LanguageLookup("MSG", "HELP_NOTFOUND"), "ZTX", MB_ICONEXCLAMATION);
}

// The missingKey names an entry of the MSG section, shown when the shell cannot open the path.
void CMainFrame::OnRunTool(const std::string& path, const char* missingKey)
{
    if (!ShellOpenFile(path, "", SW_SHOWNORMAL))
        ShowMessageBox(GetHwnd(), LanguageLookup("MSG", missingKey), "ZTX", MB_ICONEXCLAMATION);
}

void CMainFrame::OnRecentFile(UINT id)
{
    // The first recent id gives 0 and the third gives 2. The size test below rejects menu entries
    // that have no path behind them.
    const size_t index = id - ID_RECENT_FILE_FIRST;
    if (index >= m_pApp->m_arrRecentFiles.size()) return;
    // A copy rather than a reference, so the path stays valid even if saving or opening changes
    // the list.
    const std::string path = m_pApp->m_arrRecentFiles[index];
    CZtxDoc* document = m_pApp->m_pDoc;
    if (path.empty() || !document) return;
    if (document->IsModified()) {
        const int answer = ShowMessageBox(GetHwnd(), LanguageLookup("MSG", "FILE_CONFIRMATION"),
                                          "ZTX", MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL) return;
        // A save that fails keeps the project open and unchanged: nothing is lost.
        if (answer == IDYES && !document->OnSaveDocument(m_pApp->m_pProject->ProjectFilePath)) return;
        // Reached after a successful save or after the answer No; in the second case clearing the
        // flag gives up the changes.
        document->SetModified(false);
    }
    if (CSingleDocTemplate* docTemplate = m_pApp->DocTemplate()) docTemplate->OpenDocumentFile(path);
}

void CMainFrame::ToggleBar(CControlBar& bar, UINT command)
{
    // The bar's real visibility decides, not the check mark: a visible bar is hidden and its item
    // unchecked, a hidden one is shown and checked.
    const bool show = !bar.IsVisible();
    ShowControlBar(bar, show);
    CheckMenuItem(m_menuPopup[2].MenuHandle(), command, MF_BYCOMMAND | (show ? MF_CHECKED : MF_UNCHECKED));
}

void CMainFrame::OnDialogEditorCommand(UINT id)
{
    if (m_pApp->GetViewMode() != ViewDialogEditor) return;
    CDialogEditor& editor = *m_pApp->m_pDialogEditor;
    if (id >= ID_ALIGN_LEFT && id <= ID_SAME_SIZE) {
        // The distance from ID_ALIGN_LEFT is the alignment number, 0 for ID_ALIGN_LEFT itself, so
        // the order of the ids must match the numbers AlignSelection expects.
        editor.AlignSelection(static_cast<int>(id - ID_ALIGN_LEFT));
        return;
    }
    switch (id) {
    case ID_TO_FRONT: editor.BringToFront(); break;
    case ID_TO_BACK: editor.SendToBack(); break;
    case ID_FORWARD_ONE: editor.ForwardOne(); break;
    case ID_BACKWARD_ONE: editor.BackwardOne(); break;
    }
    // Only the stacking commands get here; the alignment branch has returned already.
    RedrawNow(view_->GetHwnd());
}

void CMainFrame::OnNewObject()
{
    const int mode = m_pApp->GetViewMode();
    // The command depends on the view mode: the event editor handles it as one of its own popup
    // commands, the dialog editor opens at a position, and other modes ignore it.
    if (mode == ViewEventEditor) {
        m_pApp->m_pEventEditor->OnPopupCommand(ID_EVENT_POPUP_LAST);
        return;
    }
    if (mode != ViewDialogEditor) return;
    CDialogEditor& editor = *m_pApp->m_pDialogEditor;
    const DialogRecord* dialog = m_pApp->m_pProject->FindDialog(editor.DialogId());
    const ObjectRecord* self = dialog ? dialog->DialogObject() : nullptr;
    // The position starts 5 to the right of the dialog's width, level with its top: a width of 400
    // gives x 405, y 0. When the dialog or its own object is not found, 0, 0 is used.
    editor.NewObjectAt(POINT{self ? self->m_width + 5 : 0, 0});
}
