/*
 * The document behind the main window: New, Open, Save and the Edit commands. The project itself
 * lives in the application object's m_pProject. New and Open each prepare a project in a separate
 * engine and hand it to TakeProject only after the steps that can fail, so a failure leaves the
 * open project in place. TakeProject then clears the editors, swaps the contents and refreshes
 * what is shown. Undo and Select All go to the editor of the current view mode, while copy, cut
 * and paste go to the shared clipboard functions.
 */
#include "authoring/shell/ztx_doc.h"

#include <windows.h>

#include <memory>
#include <utility>

#include "authoring/dialogeditor/dialog_editor.h"
#include "authoring/dialogeditor/property_bar.h"
#include "authoring/eventeditor/event_editor.h"
#include "authoring/project/binary_resource_ids.h"
#include "authoring/project/binary_resources.h"
#include "authoring/project/instruction_catalogue.h"
#include "authoring/project/project_script.h"
#include "authoring/shell/editors_clipboard.h"
#include "authoring/shell/language_table.h"
#include "authoring/shell/new_project.h"
#include "authoring/shell/shell_resource_ids.h"
#include "authoring/shell/template_dialog.h"
#include "authoring/shell/ztx_app.h"
#include "framework/common_dialogs.h"
#include "framework/message_box.h"
#include "runtime/engine/folder_utils.h"
#include "runtime/engine/project_swap.h"

namespace {

constexpr char DefaultTemplate[] = "Default";

std::string WithExtension(const std::string& path, const std::string& extension)
{
    const size_t slash = path.rfind('\\');
    const size_t dot = path.rfind('.');
    // A dot before the last backslash belongs to a folder. "C:\a.b\game" has its dot at 4 and its
    // backslash at 6, so "ico" gives "C:\a.b\game.ico"; "C:\a\game.ztx" loses its old ending and
    // gives "C:\a\game.ico".
    const std::string base = dot == std::string::npos || (slash != std::string::npos && dot < slash)
                                 ? path
                                 : path.substr(0, dot);
    return base + "." + extension;
}

// The new project's file as the author chooses it (empty when cancelled).
std::string AskProjectPath(HWND owner)
{
    FileDialogOptions options;
    options.owner = owner;
    options.filter = LanguageLookup("FILE_FILTER", "NEW_PROJECT");
    options.defaultExtension = "ztx";
    options.flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_ENABLESIZING;
    std::vector<std::string> paths;
    if (!ChooseFilesToSave(options, paths) || paths.empty()) return {};
    return paths.front();
}

int CurrentYear()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    return now.wYear;
}

HWND MainWindowHandle(const CZtxApp& app)
{
    // Null while there is no main window; a box shown then has no owner.
    return app.MainWindow() ? app.MainWindow()->GetHwnd() : nullptr;
}

// A box of the language file's MSG section, with the file or folder it is about on a line of
// its own.
void Tell(const CZtxApp& app, const char* key, const std::string& path = "")
{
    ShowMessageBox(MainWindowHandle(app), LanguageLookup("MSG", key) + (path.empty() ? "" : "\n" + path),
                   "ZTX", MB_ICONEXCLAMATION);
}

void RedrawDialogEditor(const CZtxApp& app)
{
    if (app.m_pDialogEditor && app.m_pDialogEditor->View())
        RedrawWindow(app.m_pDialogEditor->View(), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

}  // namespace

CZtxDoc::CZtxDoc() : m_pApp(&theApp)
{
    m_pApp->m_pDoc = this;
}

CZtxDoc::~CZtxDoc()
{
    // Cleared only if it still points here, so that another document registered in the meantime
    // keeps its place.
    if (m_pApp->m_pDoc == this) m_pApp->m_pDoc = nullptr;
}

bool CZtxDoc::IsModified() const
{
    // Without a project file there is nothing to save, so the empty document of the start counts
    // as unmodified whatever its flag says.
    return CDocument::IsModified() && m_pApp->m_pProject && !m_pApp->m_pProject->ProjectFilePath.empty();
}

bool CZtxDoc::OnNewDocument()
{
    // The empty document made while the program starts: no project.
    if (!m_pApp->m_bSettingsLoaded) {
        if (!CDocument::OnNewDocument()) return false;
        // The editors are emptied before the engine drops the records they may be showing.
        m_pApp->ResetEditorState();
        m_pApp->m_pProject->UnloadProject();
        return true;
    }
    // The new project is made apart and written before it is taken: a cancelled question, a
    // template that does not read, or a folder or file that cannot be written leaves the open
    // project, its file name and its editors as they were.
    std::string choice = m_pApp->m_strAppFolder + "Templates\\";
    CTemplateDlg templates(choice);
    if (templates.DoModal(MainWindowHandle(*m_pApp)) != IDOK || choice.empty()) return false;
    std::unique_ptr<RuntimeEngine> made = StartNewProject(choice);
    if (!made) return false;
    const std::string chosen = AskProjectPath(MainWindowHandle(*m_pApp));
    if (chosen.empty()) return false;
    const std::string projectPath = NewProjectPath(chosen, FileExists(chosen));
    // The file is written before the base class resets the document, so a failed save returns with
    // the document still as it was.
    if (!SaveNewProject(*made, choice, projectPath) || !CDocument::OnNewDocument()) return false;

    SetPathName(projectPath);
    TakeProject(std::move(made));
    return true;
}

std::unique_ptr<RuntimeEngine> CZtxDoc::StartNewProject(const std::string& choice)
{
    // The open project only lends its catalogue here; the new engine is filled separately.
    const RuntimeEngine& open = *m_pApp->m_pProject;
    if (choice == DefaultTemplate) {
        std::unique_ptr<RuntimeEngine> made = EngineWithCatalogueOf(open);
        BuildDefaultProject(*made, CurrentYear());
        return made;
    }
    const std::string file = TemplateProjectFile(choice);
    // A chosen folder without a project file gives an engine with the catalogue and no project
    // content. Its files are still copied by SaveNewProject.
    if (file.empty()) return EngineWithCatalogueOf(open);
    return ReadProjectApart(file, "TEMPLATE_READ_FAILED");
}

bool CZtxDoc::SaveNewProject(RuntimeEngine& made, const std::string& choice,
                             const std::string& projectPath)
{
    const size_t slash = projectPath.rfind('\\');
    if (slash != std::string::npos && !CreateFolderPath(projectPath.substr(0, slash))) {
        Tell(*m_pApp, "FOLDER_CREATE_FAILED", projectPath.substr(0, slash));
        return false;
    }
    if (choice == DefaultTemplate)
        made.SetupPicture = WithExtension(projectPath.substr(slash + 1), "bmp");
    if (!SaveProjectScript(made, projectPath)) return false;   // the writer said why
    if (choice == DefaultTemplate) {
        ExtractBinaryResource(WithExtension(projectPath, "ico"), PROGRAM_ICON_RESOURCE);
        ExtractBinaryResource(WithExtension(projectPath, "bmp"), SETUP_PICTURE_RESOURCE);
        return true;
    }
    // The template's files go over and beside the project saved as read (its project file is
    // the one read): should a copy fail, the project file still holds what was read.
    if (!CopyTemplateFiles(choice, projectPath)) Tell(*m_pApp, "TEMPLATE_COPY_FAILED");
    return true;
}

std::unique_ptr<RuntimeEngine> CZtxDoc::ReadProjectApart(const std::string& path, const char* failure)
{
    // A refused file is not read at all. The caller's failure text takes precedence over the
    // refusal; with neither of them, as when Open fails on a file that was not refused, nothing is
    // shown here.
    const char* refusal = ProjectScriptRefusal(path);
    std::unique_ptr<RuntimeEngine> read =
        refusal ? nullptr : ReadProjectScriptApart(*m_pApp->m_pProject, path);
    if (!read && (failure || refusal)) Tell(*m_pApp, failure ? failure : refusal, path);
    return read;
}

void CZtxDoc::TakeProject(std::unique_ptr<RuntimeEngine> project)
{
    m_pApp->ResetEditorState();   // the editors let go of the old project's records first
    // The contents change places and not the pointers, so the engine object m_pProject points to
    // stays the same. The local engine now holds the old project, and the reset frees it.
    SwapProjects(*m_pApp->m_pProject, *project);
    project.reset();
    RedrawDialogEditor(*m_pApp);
    // During start-up InitInstance fills the tree itself, after the command line has been handled.
    if (m_pApp->m_bSettingsLoaded) m_pApp->UpdateProjectTree();
    m_pApp->NoteRecentFile();
    // Comes last, so the freshly taken project starts unmodified even if a step above marked it as
    // changed.
    SetModified(false);
}

bool CZtxDoc::OnOpenDocument(const std::string& path)
{
    std::unique_ptr<RuntimeEngine> read = ReadProjectApart(path, nullptr);
    // The base class is told only after the file has been read, so an unreadable file does not
    // alter the document's state.
    if (!read || !CDocument::OnOpenDocument(path)) return false;
    TakeProject(std::move(read));
    return true;
}

bool CZtxDoc::SaveModified()
{
    // A value still being typed in the property bar is taken over first, so that it counts when
    // the base class decides whether to ask about saving.
    if (m_pApp->m_pPropertyBar) m_pApp->m_pPropertyBar->CommitOpenEdit();
    return CDocument::SaveModified();
}

std::string CZtxDoc::SaveChangesQuestion() const
{
    return LanguageFormat("MSG", "FILE_SAVE_CHANGES", {Title()});
}

std::string CZtxDoc::UntitledTitle() const
{
    return LanguageLookup("GENERAL", "UNTITLED");
}

bool CZtxDoc::OnSaveDocument(const std::string& path)
{
    // Puts a property still being edited into the project before it is written; otherwise the file
    // would lack it. If writing fails, the modified flag stays as it is.
    if (m_pApp->m_pPropertyBar) m_pApp->m_pPropertyBar->CommitOpenEdit();
    if (!SaveProjectScript(*m_pApp->m_pProject, path)) return false;   // the writer said why
    SetModified(false);
    return true;
}

bool CZtxDoc::OnCommand(UINT id)
{
    switch (id) {
    case ID_EDIT_UNDO: OnEditUndo(); return true;
    case ID_EDIT_SELECT_ALL: OnEditSelectAll(); return true;
    case ID_EDIT_REDO: return true;   // enabled, and does nothing
    case ID_EDIT_COPY: EditorsCopy(*m_pApp, false); return true;
    // The flag makes the same function remove what it copied.
    case ID_EDIT_CUT: EditorsCopy(*m_pApp, true); return true;
    case ID_EDIT_PASTE: EditorsPaste(*m_pApp); return true;
    }
    return CDocument::OnCommand(id);
}

void CZtxDoc::OnEditUndo()
{
    switch (m_pApp->GetViewMode()) {
    case ViewDialogEditor: m_pApp->m_pDialogEditor->Undo(); break;
    case ViewEventEditor:
        m_pApp->m_pEventEditor->Undo();
        // The event editor does not count on its own repaint here: its view is painted at once
        // after the change. In modes without undo the command does nothing.
        if (m_pApp->m_pEventEditor->View()) RedrawNow(m_pApp->m_pEventEditor->View());
        break;
    }
}

void CZtxDoc::OnEditSelectAll()
{
    switch (m_pApp->GetViewMode()) {
    case ViewDialogEditor: m_pApp->m_pDialogEditor->SelectAll(); break;
    case ViewEventEditor:
        m_pApp->m_pEventEditor->SelectAll();
        // The new selection is painted at once, as after Undo; the previews and the hex view
        // ignore the command.
        if (m_pApp->m_pEventEditor->View()) RedrawNow(m_pApp->m_pEventEditor->View());
        break;
    }
}
