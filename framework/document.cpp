/*
 * Carries a document through new, open, save and closing questions, keeping the path, title and
 * modified flag in step. Save, Save As and the Yes answer of SaveModified all end in DoSave, which
 * writes through the OnSaveDocument hook first and takes over the path only when that succeeded. A
 * path change sets the title, and the title change updates the frame through the template.
 */
#include "framework/document.h"

#include "framework/doc_template.h"
#include "framework/frame.h"
#include "framework/message_box.h"

#include <commdlg.h>

namespace {

// The title of a file as the shell shows it (with or without its extension, as the user chose).
std::string FileTitleOf(const std::string& path)
{
    char title[MAX_PATH] = "";
    // GetFileTitleA returns 0 on success. Otherwise the part after the last slash serves, so
    // "C:\a\b.txt" gives "b.txt".
    if (GetFileTitleA(path.c_str(), title, sizeof title) == 0) return title;
    size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool CDocument::OnNewDocument()
{
    SetPathName("");
    SetModified(false);
    return true;
}

bool CDocument::OnOpenDocument(const std::string&)
{
    SetModified(false);
    return true;
}

bool CDocument::OnSaveDocument(const std::string&)
{
    SetModified(false);
    return true;
}

void CDocument::SetPathName(const std::string& path)
{
    path_ = path;
    SetTitle(path.empty() ? UntitledTitle() : FileTitleOf(path));
}

void CDocument::SetTitle(const std::string& title)
{
    title_ = title;
    if (template_) template_->Frame().UpdateTitle();
}

bool CDocument::SaveModified()
{
    if (!IsModified()) return true;
    HWND owner = template_ ? template_->Frame().GetHwnd() : nullptr;
    std::string caption = template_ ? template_->GetField(CSingleDocTemplate::AppName) : "";
    switch (ShowMessageBox(owner, SaveChangesQuestion(), caption,
                           MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDYES:
        return DoFileSave();
    case IDNO:
        return true;
    // Cancel, and a message box that could not be shown, both stop the caller's action.
    default:
        return false;
    }
}

bool CDocument::DoSave(const std::string& path)
{
    std::string target = path;
    if (target.empty()) {
        std::string suggested = path_.empty() ? title_ : path_;
        if (!template_ || !template_->ChooseFileToSave(suggested, target)) return false;
    }
    if (!OnSaveDocument(target)) return false;
    SetPathName(target);
    SetModified(false);
    if (template_) template_->RecentFiles().Add(target);
    return true;
}

bool CDocument::DoFileSave()
{
    // A read-only file goes the way of a document without a path: DoSave gets an empty string and
    // asks for another name.
    DWORD attributes = path_.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesA(path_.c_str());
    bool readOnly = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
    return DoSave(path_.empty() || readOnly ? std::string() : path_);
}

bool CDocument::OnCommand(UINT id)
{
    if (id == cmd::FileSave) {
        // The result is dropped: even a cancelled save counts as handled, so routing stops here.
        DoFileSave();
        return true;
    }
    if (id == cmd::FileSaveAs) {
        DoSave("");
        return true;
    }
    return false;
}
