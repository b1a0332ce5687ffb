/*
 * Runs three dialogs that edit or export project data. The debug dialog writes its event's flag on
 * OK. The print dialog renders the event to HTML once, in its constructor, then hands the page to
 * the browser through a temporary file and builds the same page again for saving. The comment
 * dialog streams an RTF file into a rich edit control and back. Both kinds of save share one
 * helper that replaces the target file and reports a failure.
 */
#include "authoring/eventeditor/event_dialogs.h"

#include <richedit.h>

#include <fstream>
#include <sstream>

#include "authoring/eventeditor/event_editor.h"
#include "authoring/project/file_replace.h"
#include "authoring/shell/language_table.h"
#include "authoring/shell/shell_resource_ids.h"
#include "framework/common_dialogs.h"
#include "framework/controls.h"
#include "framework/message_box.h"
#include "runtime/engine/folder_utils.h"
#include "runtime/engine/path_utils.h"
#include "runtime/engine/runtime_engine.h"
#include "runtime/services/activex_views.h"

namespace {

constexpr char PagePrefix[] = "<HTML><BODY>\r\n";
constexpr char PageSuffix[] = "</BODY></HTML>";
constexpr int SaveButton = 3;

// Writes beside the target and moves into place, so a failed write leaves the old file whole.
bool ReplaceWithMessage(HWND owner, const std::string& path, const std::string& contents, const char* messageKey)
{
    const FileReplaceResult written = ReplaceFileContents(path, contents, "");
    if (written.replaced) return true;
    ShowMessageBox(owner, LanguageLookup("MSG", messageKey) + "\n" + path, "ZTX", MB_ICONWARNING);
    return false;
}

}  // namespace

// ---------------------------------------------------------------- Debug Mode

CDebugModeDlg::CDebugModeDlg(EventRecord& event) : CDialogBox(IDD_DEBUG_MODE), m_pEvent(&event) {}

bool CDebugModeDlg::OnInitDialog()
{
    SetText(LanguageLookup("DIALOG_EVENT_PROPERTY", "TITLE"));
    SetItemText(IDC_DEBUG_MODE_CHECK, LanguageLookup("DIALOG_EVENT_PROPERTY", "CHECKDEBUG"));
    CheckDlgButton(GetHwnd(), IDC_DEBUG_MODE_CHECK, m_pEvent->debugFlag ? BST_CHECKED : BST_UNCHECKED);
    return true;
}

void CDebugModeDlg::OnOK()
{
    // The event is written only here, as exactly 1 or 0.
    m_pEvent->debugFlag = IsDlgButtonChecked(GetHwnd(), IDC_DEBUG_MODE_CHECK) == BST_CHECKED ? 1 : 0;
    EndDialog(IDOK);
}

// ---------------------------------------------------------------- Print and Save Event

CPrintEventDlg::CPrintEventDlg(RuntimeEngine& project, int dialogId, int objectId, int event)
    : CDialogBox(IDD_PRINT_EVENT), m_browser(std::make_unique<CWebBrowserHost>())
{
    // A local editor serves as the renderer: it is pointed at the event and every line is
    // selected, so SelectionToHtml writes the whole event.
    CEventEditor page;
    page.m_pProject = &project;
    page.m_nEventDialog = dialogId;
    page.m_nEventObject = objectId;
    page.m_nEventIndex = event;
    page.m_bShown = 1;
    const EventLines* lines = page.Lines();
    page.m_nSelFirst = 0;
    // The end is exclusive: an event of 5 lines is selected as 0 to 5. Without lines m_strHtml
    // stays empty and the page is only its prefix and suffix.
    page.m_nSelEnd = lines ? static_cast<int>(lines->size()) : 0;
    if (lines) page.SelectionToHtml(&m_strHtml);
}

CPrintEventDlg::~CPrintEventDlg()
{
    // Covers a dialog destroyed without OnCancel, which deletes the file itself and clears the
    // name.
    if (!m_strTempFile.empty()) DeleteFileA(m_strTempFile.c_str());
}

std::string CPrintEventDlg::Page() const
{
    return PagePrefix + m_strHtml + PageSuffix;
}

bool CPrintEventDlg::OnInitDialog()
{
    SetText(LanguageLookup("DIALOG_EVENT_EVENT", "TITLE"));
    SetItemText(IDCANCEL, LanguageLookup("GENERAL", "CANCEL"));
    SetItemText(IDOK, LanguageLookup("DIALOG_EVENT_EVENT", "PRINT"));
    SetItemText(SaveButton, LanguageLookup("DIALOG_EVENT_EVENT", "SAVE"));
    // The browser loads the page from disk: a file of a name nobody can take first.
    const std::string page = Page();
    m_strTempFile = CreateTempFile(page.data(), page.size());
    // The placeholder only marks where the browser goes. It is destroyed before the browser is
    // created with the same ID, so that no two children share it.
    const HWND placeholder = Item(IDC_EVENT_BROWSER);
    RECT area{};
    GetWindowRect(placeholder, &area);
    // The rectangle is mapped as its two corner points, from screen to client coordinates.
    MapWindowPoints(nullptr, GetHwnd(), reinterpret_cast<POINT*>(&area), 2);
    DestroyWindow(placeholder);
    if (m_browser->CreateBrowserHost("", WS_CHILD | WS_VISIBLE | WS_BORDER, area, GetHwnd(), IDC_EVENT_BROWSER) &&
        !m_strTempFile.empty())
        m_browser->Navigate(m_strTempFile);
    return true;
}

// Opens the preview without ending the dialog, so the author can still save the page afterwards.
void CPrintEventDlg::OnOK()
{
    m_browser->PrintPreview();
}

bool CPrintEventDlg::SaveTo(const std::string& path)
{
    return ReplaceWithMessage(GetHwnd(), path, Page(), "EVENT_SAVE_FAILED");
}

void CPrintEventDlg::OnSave()
{
    FileDialogOptions options;
    options.owner = GetHwnd();
    options.filter = LanguageLookup("FILE_FILTER", "HTML");
    options.initialName = "event";
    options.defaultExtension = "htm";
    options.flags = OFN_OVERWRITEPROMPT | OFN_ENABLESIZING;
    std::vector<std::string> paths;
    // SaveTo shows its own message on failure, so its result is not needed here.
    if (ChooseFilesToSave(options, paths) && !paths.empty()) SaveTo(paths.front());
}

void CPrintEventDlg::OnCancel()
{
    if (!m_strTempFile.empty()) DeleteFileA(m_strTempFile.c_str());
    m_strTempFile.clear();
    EndDialog(IDCANCEL);
}

bool CPrintEventDlg::OnCommand(int id, int code, HWND control)
{
    if (id == SaveButton && code == BN_CLICKED) {
        OnSave();
        return true;
    }
    return CDialogBox::OnCommand(id, code, control);
}

// ---------------------------------------------------------------- Application Comment

CCommentDlg::CCommentDlg(const RuntimeEngine& project) : CDialogBox(IDD_COMMENT), m_project(project)
{
    // The rich edit window class must be registered before the dialog template is instantiated, or
    // its control could not be created.
    LoadRichEditLibrary(true);
}

std::string CCommentDlg::CommentPath(const RuntimeEngine& project)
{
    // Folder and title are joined without a separator, so ProjectFolder has to end in one.
    return project.ProjectFolder + GetFileTitleOfPath(project.ProjectFilePath) + ".rtf";
}

bool CCommentDlg::OnInitDialog()
{
    SetText(LanguageLookup("DIALOG_COMMENT", "TITLE"));
    SetItemText(IDCANCEL, LanguageLookup("GENERAL", "CANCEL"));
    // A project without a comment file opens with an empty note. Binary mode keeps the RTF bytes
    // unaltered.
    std::ifstream in(CommentPath(m_project), std::ios::binary);
    if (in) {
        std::ostringstream contents;
        contents << in.rdbuf();
        StreamInRichEdit(Item(IDC_COMMENT_EDIT), contents.str(), SF_RTF);
    }
    return true;
}

void CCommentDlg::OnOK()
{
    const std::string contents = StreamOutRichEdit(Item(IDC_COMMENT_EDIT), SF_RTF);
    // After a failed save the dialog stays open, so the text is not lost.
    if (!ReplaceWithMessage(GetHwnd(), CommentPath(m_project), contents, "COMMENT_SAVE_FAILED")) return;
    EndDialog(IDOK);
}
